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

#include "platform/sdl/SdlInternal.h"
#include "platform/sdl/SdlX11.h"

namespace {

void ReleaseOnX() {
    Display* display = SdlX11Display(SdlMainWindow());
    if (display == nullptr) return;
    using Suspend = void (*)(Display*, Bool);
    using Flush = int (*)(Display*);
    static const auto suspend =
        reinterpret_cast<Suspend>(SdlX11Function("libXss.so.1", "XScreenSaverSuspend"));
    static const auto flush = reinterpret_cast<Flush>(SdlX11Function("libX11.so.6", "XFlush"));
    if (suspend == nullptr || flush == nullptr) return;
    suspend(display, False);
    flush(display);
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
