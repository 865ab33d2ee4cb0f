// SDL's video subsystem and the one window's handle, shared by the SDL modules.
#include "platform/sdl/SdlInternal.h"
#include "platform/sdl/SdlWindowState.h"

SDL_Window* sdlMainWindow = nullptr;

SDL_Window* SdlMainWindow() { return sdlMainWindow; }

int SdlInitVideo() {
    static int state = 0;  // 0 not tried, 1 running, -1 failed
    if (state == 0) state = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? 1 : -1;
    return state == 1;
}

// Leak reports of sanitizer builds leave out what the desktop bus, X and
// font libraries keep for the life of the process; the game cannot free it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libfontconfig.so\n";
}
