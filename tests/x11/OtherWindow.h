// A plain window of the test's own beside the game's: another program on
// the same X server, to hand the keyboard to and take it back from; and the
// game's own window as the X server knows it.
#pragma once

#include <unistd.h>

#include "platform/sdl/SdlInternal.h"
#include "tests/x11/RealDesktop.h"

// X's headers define None and friends as macros: they come after the rest.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace desktop {

// The X window behind the game's SDL window; 0 (no window) when SDL cannot
// say which it is.
inline Window GameXWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(SdlMainWindow(), &info) ? info.info.x11.window : 0;
}

// A square window at the given place, shown; 0 when the server has not
// shown it within a minute.
inline Window ShowOtherWindow(Display* x, int left, int top, unsigned size) {
    const Window w = XCreateSimpleWindow(x, DefaultRootWindow(x), left, top, size, size, 0, 0, 0);
    XMapWindow(x, w);
    XSync(x, False);
    XWindowAttributes a{};
    const bool shown = WaitUntil(
        60,
        [&] {
            XGetWindowAttributes(x, w, &a);
            return a.map_state == IsViewable;
        },
        0.01);
    if (shown) return w;
    XDestroyWindow(x, w);
    return 0;
}

// Gives the window the keyboard, as a window manager would; once our window
// goes, the keyboard follows the pointer again.
inline void GiveFocus(Display* x, Window w) {
    XSetInputFocus(x, w, RevertToPointerRoot, CurrentTime);
    XSync(x, False);
}

// The window with the keyboard (or PointerRoot, or None).
inline Window FocusedWindow(Display* x) {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(x, &w, &revert);
    return w;
}

}  // namespace desktop
