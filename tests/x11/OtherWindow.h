// A plain window of the test's own beside the game's: another program on
// the same X server, to hand the keyboard to and take it back from.
#pragma once

#include <unistd.h>

#include "tests/x11/RealDesktop.h"

// X's headers define None and friends as macros: they come after the rest.
#include <X11/Xlib.h>

namespace desktop {

// A square window at the given place, shown; 0 when the server has not
// shown it within a minute.
inline Window ShowOtherWindow(Display* x, int left, int top, unsigned size) {
    const Window w = XCreateSimpleWindow(x, DefaultRootWindow(x), left, top, size, size, 0, 0, 0);
    XMapWindow(x, w);
    XSync(x, False);
    XWindowAttributes a{};
    for (const double end = Seconds() + 60; Seconds() < end; usleep(10000)) {
        XGetWindowAttributes(x, w, &a);
        if (a.map_state == IsViewable) return w;
    }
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
