// A few X calls of our own on SDL's X connection, looked up as SDL itself
// looks them up, so the game needs no X libraries of its own where it runs on
// another video driver.
#include "platform/sdl/SdlX11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <dlfcn.h>

void* SdlX11Function(const char* library, const char* name) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    return handle != nullptr ? dlsym(handle, name) : nullptr;
}

namespace {

// SDL's X connection and X window of the window; 0 on any other video driver.
int X11Of(SDL_Window* window, Display** display, Window* xWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    *display = info.info.x11.display;
    *xWindow = info.info.x11.window;
    return 1;
}

}  // namespace

Display* SdlX11Display(SDL_Window* window) {
    Display* display = nullptr;
    Window xWindow = 0;
    return X11Of(window, &display, &xWindow) ? display : nullptr;
}

int SdlX11WithoutWindowManager(SDL_Window* window) {
    Display* display = SdlX11Display(window);
    if (display == nullptr) return 0;
    using InternAtom = Atom (*)(Display*, const char*, Bool);
    using RootWindowOf = Window (*)(Display*);
    using GetProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*,
                                unsigned long*, unsigned long*, unsigned char**);
    using Free = int (*)(void*);
    static const auto intern =
        reinterpret_cast<InternAtom>(SdlX11Function("libX11.so.6", "XInternAtom"));
    static const auto root =
        reinterpret_cast<RootWindowOf>(SdlX11Function("libX11.so.6", "XDefaultRootWindow"));
    static const auto get =
        reinterpret_cast<GetProperty>(SdlX11Function("libX11.so.6", "XGetWindowProperty"));
    static const auto release = reinterpret_cast<Free>(SdlX11Function("libX11.so.6", "XFree"));
    if (intern == nullptr || root == nullptr || get == nullptr || release == nullptr) return 0;
    // A window manager that follows the desktop conventions names its own
    // window on the root; an atom nobody ever made means none ever ran.
    const Atom check = intern(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return 1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int got = get(display, root(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                        &count, &after, &data);
    if (data != nullptr) release(data);
    return got == Success && (type != XA_WINDOW || count == 0);
}

void SdlX11TakeFocus(SDL_Window* window) {
    Display* display = nullptr;
    Window xWindow = 0;
    if (!X11Of(window, &display, &xWindow) || !SdlX11WithoutWindowManager(window)) return;
    using Attributes = Status (*)(Display*, Window, XWindowAttributes*);
    using SetFocus = int (*)(Display*, Window, int, Time);
    using Flush = int (*)(Display*);
    static const auto attributes =
        reinterpret_cast<Attributes>(SdlX11Function("libX11.so.6", "XGetWindowAttributes"));
    static const auto setFocus =
        reinterpret_cast<SetFocus>(SdlX11Function("libX11.so.6", "XSetInputFocus"));
    static const auto flush = reinterpret_cast<Flush>(SdlX11Function("libX11.so.6", "XFlush"));
    if (attributes == nullptr || setFocus == nullptr || flush == nullptr) return;
    // The server refuses the focus to a window that cannot be seen, and
    // Xlib ends the program on that error.
    XWindowAttributes a{};
    if (!attributes(display, xWindow, &a) || a.map_state != IsViewable) return;
    setFocus(display, xWindow, RevertToPointerRoot, CurrentTime);
    flush(display);
}
