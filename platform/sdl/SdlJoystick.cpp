/*
 * Reads a joystick's first two axes through SDL; the joystick subsystem starts only once
 * ConfigChanged is called.
 */
#include <SDL.h>

#include "platform/pfJoystick.h"

namespace pfJoystick {

void ConfigChanged() {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_InitSubSystem(SDL_INIT_JOYSTICK);
}

int Read(int index, int32_t* x, int32_t* y) {
    // Before that, or for an index past the sticks present, returns 0 and leaves x and y
    // untouched.
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) || index >= SDL_NumJoysticks()) return 0;
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    if (stick == nullptr) return 0;
    SDL_JoystickUpdate();
    *x = SDL_JoystickGetAxis(stick, 0);
    *y = SDL_JoystickGetAxis(stick, 1);
    SDL_JoystickClose(stick);
    return 1;
}

}  // namespace pfJoystick
