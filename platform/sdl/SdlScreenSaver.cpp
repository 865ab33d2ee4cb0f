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

// Only a server with the extension, at 1.1 or later, knows of blocks; on
// any other the call would have Xlib print a complaint at every focus loss.
// SDL asks the same before it blocks, so there is nothing to lift there.
void ReleaseOnX() {
    Display* display = SdlX11Display(SdlMainWindow());
    if (display == nullptr) return;
    using QueryExtension = Bool (*)(Display*, int*, int*);
    using QueryVersion = Status (*)(Display*, int*, int*);
    using Suspend = void (*)(Display*, Bool);
    using Flush = int (*)(Display*);
    static const auto queryExtension = reinterpret_cast<QueryExtension>(
        SdlX11Function("libXss.so.1", "XScreenSaverQueryExtension"));
    static const auto queryVersion =
        reinterpret_cast<QueryVersion>(SdlX11Function("libXss.so.1", "XScreenSaverQueryVersion"));
    static const auto suspend =
        reinterpret_cast<Suspend>(SdlX11Function("libXss.so.1", "XScreenSaverSuspend"));
    static const auto flush = reinterpret_cast<Flush>(SdlX11Function("libX11.so.6", "XFlush"));
    if (queryExtension == nullptr || queryVersion == nullptr || suspend == nullptr ||
        flush == nullptr)
        return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!queryExtension(display, &event, &error) || !queryVersion(display, &major, &minor) ||
        major < 1 || (major == 1 && minor < 1))
        return;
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
