// No joysticks in tests.
#include "platform/pfJoystick.h"

namespace pfJoystick {

void ConfigChanged() {}
int Read(int, int32_t*, int32_t*) { return 0; }

}  // namespace pfJoystick
