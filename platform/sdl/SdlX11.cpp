// A few X calls of our own on SDL's X connection, looked up as SDL itself
// looks them up, so the game needs no X libraries of its own where it runs on
// another video driver.
#include "platform/sdl/SdlX11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>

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

// The game's window as the X server names it (kept once we have destroyed
// it), and what we know of it.
enum WindowFate : int { kThere, kGone, kGoneTold, kDestroyedByUs };
std::atomic<unsigned long> watched{0};
std::atomic<int> fate{kThere};

using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler previousHandler = nullptr;

void MarkGone() {
    int there = kThere;
    fate.compare_exchange_strong(there, kGone);
}

bool Gone(int f) { return f == kGone || f == kGoneTold; }

// What we take from the X server's errors, and only that:
// - An error saying that our window does not exist (on SDL's connection, or
//   its second one, which wakes the first through the window) means that
//   another program destroyed it; once we have destroyed it ourselves, that
//   a request SDL sent before meets that program's destroy. The window is
//   gone, which the pump turns into the close button's quit.
// - Once it is gone, SDL goes on acting on it for a moment (on its unmap a
//   fullscreen window leaves fullscreen), and a query of it that failed
//   leaves SDL to use ids the server never gave it: a window or drawable
//   the server does not know is that loss too. Such a query names our
//   window and fails first, so we know of the loss before any of these.
// Any other error goes, as it always did, to the handler before ours (SDL's,
// which puts the desktop's mode back and passes it to Xlib's, which says
// what failed and ends the program): nothing we cannot explain is hidden.
// SDL's short-lived handlers around a few calls of its own take every error
// meanwhile and give ours back after.
int OnXError(Display* display, XErrorEvent* e) {
    const unsigned long ours = watched.load();
    if (ours != 0 && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
        if (e->resourceid == ours) {
            MarkGone();
            return 0;
        }
        if (Gone(fate.load())) return 0;
    }
    return previousHandler != nullptr ? previousHandler(display, e) : 0;
}

// SDL passes over a DestroyNotify of its window. Where nothing touches the
// window any more (out of sight, minimised, the fullscreen builds waiting
// for their activation), that event is all that says it has gone. Every X
// event comes here once SDL is asked for them, before SDL acts on it; none
// is queued.
int OnSdlEvent(void*, SDL_Event* e) {
    if (e->type != SDL_SYSWMEVENT) return 1;
    const SDL_SysWMmsg* m = e->syswm.msg;
    if (m != nullptr && m->subsystem == SDL_SYSWM_X11 && m->msg.x11.event.type == DestroyNotify &&
        m->msg.x11.event.xdestroywindow.window == watched.load())
        MarkGone();
    return 0;
}

}  // namespace

void SdlX11GuardWindow() {
    static bool guarded = false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (guarded || driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    using SetHandler = ErrorHandler (*)(ErrorHandler);
    const auto set =
        reinterpret_cast<SetHandler>(SdlX11Function("libX11.so.6", "XSetErrorHandler"));
    if (set == nullptr) return;
    guarded = true;
    previousHandler = set(OnXError);
    // Setting a filter drops whatever waits in SDL's queue: here, as the
    // video starts, nothing of ours does yet.
    SDL_SetEventFilter(OnSdlEvent, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void SdlX11Watch(SDL_Window* window) {
    Display* display = nullptr;
    Window xWindow = 0;
    if (!X11Of(window, &display, &xWindow)) xWindow = 0;
    watched.store(xWindow);
    fate.store(kThere);
}

int SdlX11Destroying() {
    int there = kThere;
    return !fate.compare_exchange_strong(there, kDestroyedByUs) && Gone(there);
}

int SdlX11GoneUntold() { return fate.load() == kGone; }

int SdlX11TellGone() {
    int gone = kGone;
    return fate.compare_exchange_strong(gone, kGoneTold);
}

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
