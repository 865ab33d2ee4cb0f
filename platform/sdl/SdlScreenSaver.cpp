// The screen saver, blocked only while the game's window is the active one.
//
// SDL blocks it through the desktop bus where a screen saver listens there,
// and otherwise through the X server's screen-saver extension. SDL 2.26
// never lifts the X block again: its release ends at the bus ("nothing was
// inhibited there") before it reaches X. So we lift it on X ourselves. The X
// server counts blocks per client, so where SDL went by the bus instead our
// release finds nothing to undo.
#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include "platform/sdl/SdlInternal.h"

namespace {

void ReleaseOnX() {
    SDL_Window* window = SdlMainWindow();
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    // Looked up as SDL itself looks them up, so the game needs no X
    // libraries of its own where it runs on another video driver.
    using Suspend = void (*)(Display*, Bool);
    using Flush = int (*)(Display*);
    static Suspend suspend = nullptr;
    static Flush flush = nullptr;
    static bool looked = false;
    if (!looked) {
        looked = true;
        void* xss = dlopen("libXss.so.1", RTLD_NOW | RTLD_LOCAL);
        void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (xss != nullptr) suspend = reinterpret_cast<Suspend>(dlsym(xss, "XScreenSaverSuspend"));
        if (x11 != nullptr) flush = reinterpret_cast<Flush>(dlsym(x11, "XFlush"));
    }
    if (suspend == nullptr || flush == nullptr) return;
    suspend(info.info.x11.display, False);
    flush(info.info.x11.display);
}

}  // namespace

void SdlSetScreenSaverBlocked(int blocked) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (blocked) {
        SDL_DisableScreenSaver();
    } else if (!SDL_IsScreenSaverEnabled()) {
        SDL_EnableScreenSaver();
        ReleaseOnX();
    }
}
