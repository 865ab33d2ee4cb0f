// A few X calls of our own on SDL's X connection, looked up as SDL itself
// looks them up, so the game needs no X libraries of its own where it runs on
// another video driver.
#include "platform/sdl/SdlX11.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <dlfcn.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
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

// While SDL makes the window its id is not yet ours to judge errors by:
// the first error about each window or drawable named meanwhile is held
// (on the frame thread, which alone uses the X connection then) and judged
// once the window is known. A name past these is judged at once.
constexpr int kHeldNames = 8;
std::atomic<bool> making{false};
XErrorEvent held[kHeldNames];
int heldCount = 0;

bool Hold(const XErrorEvent& e) {
    for (int i = 0; i < heldCount; ++i) {
        if (held[i].resourceid == e.resourceid) return true;
    }
    if (heldCount == kHeldNames) return false;
    held[heldCount++] = e;
    return true;
}

// As it makes the window SDL queries no other, and goes on with whatever a
// failed query of its attributes leaves as its size and visual: it crashed
// on that (a fullscreen window destroyed at once). Such a window is gone
// before SDL knew it, and before the game loaded anything: the game ends
// there, as its close button would end it, with status 0 and not a word
// (nothing done at exit touches the X connection).
bool AttributesQuery(const XErrorEvent& e) {
    return e.request_code == X_GetWindowAttributes || e.request_code == X_GetGeometry;
}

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
    const bool aboutWindow = e->error_code == BadWindow || e->error_code == BadDrawable;
    if (aboutWindow && making.load()) {
        if (AttributesQuery(*e)) std::exit(0);
        if (Hold(*e)) return 0;
    }
    const unsigned long ours = watched.load();
    if (ours != 0 && aboutWindow) {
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

// What the X server has said of the window so far, from SDL's queue of its
// events, which keeps them all for SDL.
struct Heard {
    Window window;
    bool mapped, destroyed;
};

Bool Hear(Display*, XEvent* e, XPointer arg) {
    Heard* heard = reinterpret_cast<Heard*>(arg);
    if (e->type == MapNotify && e->xmap.window == heard->window) heard->mapped = true;
    if (e->type == DestroyNotify && e->xdestroywindow.window == heard->window) {
        heard->destroyed = true;
    }
    return False;
}

// Where a window manager runs it maps the window when it gets to it, in a
// moment; one that never does leaves SDL to hear of the mapping later.
constexpr Uint64 kMapWaitMs = 5000;

struct MapCalls {
    Status (*attributes)(Display*, Window, XWindowAttributes*);
    int (*mapRaised)(Display*, Window);
    Bool (*checkIf)(Display*, XEvent*, Bool (*)(Display*, XEvent*, XPointer), XPointer);
    int (*connection)(Display*);
};

// The X calls of a mapping of our own; nullptr where one is missing.
const MapCalls* MapCallsOrNull() {
    static const MapCalls calls = {
        reinterpret_cast<decltype(MapCalls::attributes)>(
            SdlX11Function("libX11.so.6", "XGetWindowAttributes")),
        reinterpret_cast<decltype(MapCalls::mapRaised)>(
            SdlX11Function("libX11.so.6", "XMapRaised")),
        reinterpret_cast<decltype(MapCalls::checkIf)>(
            SdlX11Function("libX11.so.6", "XCheckIfEvent")),
        reinterpret_cast<decltype(MapCalls::connection)>(
            SdlX11Function("libX11.so.6", "XConnectionNumber")),
    };
    const bool all = calls.attributes != nullptr && calls.mapRaised != nullptr &&
                     calls.checkIf != nullptr && calls.connection != nullptr;
    return all ? &calls : nullptr;
}

enum class Mapping { kMapped, kGone, kNotYet };

// Asks for the window to be mapped and waits for the X server to say that
// it is, or that it is gone (its destruction, or an error naming it), at
// most kMapWaitMs. The MapNotify is left where SDL's own wait finds it.
Mapping MapAndWait(const MapCalls& x, Display* display, Window w) {
    x.mapRaised(display, w);
    const Uint64 end = SDL_GetTicks64() + kMapWaitMs;
    for (;;) {
        // Flushes the request, reads what has come (an error goes to our
        // handler) and looks through the queue, taking nothing from it.
        Heard heard{w, false, false};
        XEvent unused;
        x.checkIf(display, &unused, Hear, reinterpret_cast<XPointer>(&heard));
        if (heard.destroyed) MarkGone();
        if (Gone(fate.load())) return Mapping::kGone;
        if (heard.mapped) return Mapping::kMapped;
        const Uint64 now = SDL_GetTicks64();
        if (now >= end) return Mapping::kNotYet;
        pollfd readable{x.connection(display), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(std::min<Uint64>(end - now, 100)));
    }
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

void SdlX11Making() {
    heldCount = 0;
    watched.store(0);
    fate.store(kThere);
    making.store(true);
}

void SdlX11Watch(SDL_Window* window) {
    Display* display = nullptr;
    Window xWindow = 0;
    if (!X11Of(window, &display, &xWindow)) xWindow = 0;
    watched.store(xWindow);
    fate.store(kThere);
    making.store(false);
    // What was held is judged as it would have been had the window been
    // known: those naming it first, so that the rest may count as its loss.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < heldCount; ++i) {
            if ((held[i].resourceid == xWindow) == (pass == 0)) OnXError(held[i].display, &held[i]);
        }
    }
    heldCount = 0;
}

int SdlX11ShowWindow(SDL_Window* window) {
    Display* display = nullptr;
    Window xWindow = 0;
    const MapCalls* x = MapCallsOrNull();
    if (x == nullptr || !X11Of(window, &display, &xWindow) || xWindow != watched.load()) {
        SDL_ShowWindow(window);
        return 1;
    }
    if (Gone(fate.load())) return 0;
    XWindowAttributes a{};
    const bool known = x->attributes(display, xWindow, &a) != 0;
    if (Gone(fate.load())) return 0;
    if (known && a.map_state == IsUnmapped) {
        const Mapping mapping = MapAndWait(*x, display, xWindow);
        if (mapping == Mapping::kGone) return 0;
        // Unmapped still: SDL hears of the mapping when it comes.
        if (mapping == Mapping::kNotYet) return 1;
    }
    // Mapped: SDL waits for nothing, or finds the MapNotify waiting.
    SDL_ShowWindow(window);
    return !Gone(fate.load());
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
