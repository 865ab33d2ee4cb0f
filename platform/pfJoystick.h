// Two joystick positions, read once at screen set-up (nothing steers by them).
#pragma once

#include <cstdint>

namespace pfJoystick {

void ConfigChanged();
// 1 with the X and Y positions of joystick index (0 or 1), else 0.
int Read(int index, int32_t* x, int32_t* y);

}  // namespace pfJoystick
