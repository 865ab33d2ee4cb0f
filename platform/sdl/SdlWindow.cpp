// The game window on SDL: desktop fullscreen or a centred window whose client
// area is the game's size; the cursor over it.
#include <SDL.h>

#include <cstdio>

#include "platform/pfEvent.h"
#include "platform/pfPages.h"
#include "platform/pfResource.h"
#include "platform/pfWindow.h"
#include "platform/sdl/SdlInternal.h"
#include "platform/sdl/SdlThreadStart.h"
#include "platform/sdl/SdlWindowState.h"
#include "platform/sdl/SdlX11.h"

namespace {

constexpr int32_t kWindowHandle = 1;

// A fullscreen window on an X server with no window manager: a borderless
// window over the whole screen, which is all fullscreen could be there.
int coversScreen = 0;

SDL_Window* WindowOf(int32_t window) { return window == kWindowHandle ? sdlMainWindow : nullptr; }

int IsFullscreen(SDL_Window* window) {
    return coversScreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// SDL asks the window manager for fullscreen once the window is shown and
// waits a tenth of a second for it to act; where none runs, nobody does.
void CoverScreenWithoutWindowManager(SDL_Window* window, int width, int height) {
    if (!SdlX11WithoutWindowManager(window)) return;
    // Still hidden, so none of these waits for anyone.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, 0, 0);
    SDL_SetWindowSize(window, width, height);
    coversScreen = 1;
}

void SetIcon(SDL_Window* window) {
    int w = 0, h = 0;
    const uint32_t* pixels = pfResource::FindIcon("MAIN", &w, &h);
    if (pixels == nullptr) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), w, h, 32,
                                                           w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

// One line for a user who started the game and sees nothing happen.
void CannotOpen(const char* title, const char* why) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", title != nullptr ? title : "", why);
    std::fflush(stderr);
}

// What the game takes beyond what it holds as it opens its window: its
// pictures (39 MiB at 32 bits), the screens, the X libraries, the threads'
// stacks and the heap, the window's own pixels aside; no music, which asks
// for its own room as it loads and goes without. Every deliverable played
// through stage 1 (one heap) from 70 MiB more of each, on any desktop, the
// window's pixels given; with about a quarter more to spare.
constexpr uint64_t kDataToPlay = uint64_t{88} << 20;
constexpr uint64_t kSpaceToPlay = uint64_t{88} << 20;

// The window's own pixels, which the X server shares with us (address
// space, not data): what a fullscreen window asks for grows with the
// desktop, 33 MB on a 4K one.
uint64_t WindowBytes(int width, int height) {
    return uint64_t{4} * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
}

int DesktopMode(SDL_DisplayMode* mode) {
    return SdlInitVideo() && SDL_GetDesktopDisplayMode(0, mode) == 0;
}

}  // namespace

namespace pfWindow {

int32_t Create(const char* title, int fullscreen, int clientWidth, int clientHeight) {
    if (sdlMainWindow != nullptr) return 0;
    // Before anything else starts a thread.
    pfPages::UseOneHeap();
    if (!pfPages::RoomToPlay(title, "cannot open a window", kSpaceToPlay, kDataToPlay)) return 0;
    if (!SdlReadyForErrors()) {
        pfPages::SayNoRoom(title, "cannot open a window");
        return 0;
    }
    if (!SdlInitVideo()) {
        CannotOpen(title, SdlVideoFailure());
        return 0;
    }
    Uint32 flags = SDL_WINDOW_HIDDEN;
    int w = clientWidth, h = clientHeight;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        w = ScreenWidth();
        h = ScreenHeight();
    }
    // Judged again with the window's own pixels, now that its size is known
    // (the first look kept the X libraries from starting where there is no
    // room even without them).
    if (!pfPages::RoomToPlay(title, "cannot open a window", kSpaceToPlay + WindowBytes(w, h),
                             kDataToPlay)) {
        return 0;
    }
    SdlX11Making();
    sdlMainWindow =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    SdlX11Watch(sdlMainWindow);
    if (sdlMainWindow == nullptr) {
        CannotOpen(title, SDL_GetError());
        return 0;
    }
    coversScreen = 0;
    if (fullscreen) CoverScreenWithoutWindowManager(sdlMainWindow, w, h);
    SetIcon(sdlMainWindow);
    return kWindowHandle;
}

void Show(int32_t window) {
    SDL_Window* w = WindowOf(window);
    if (w == nullptr) return;
    // Gone before it was shown: the pump gives the close.
    if (!SdlX11ShowWindow(w)) return;
    SDL_RaiseWindow(w);
    SdlSetScreenSaverBlocked(1);
    // A window that is shown is the active application's; X servers without
    // a window manager never send the focus that would say so, and the
    // fullscreen builds wait for it before their first frame.
    pfEvent::Post(window, kMsgActivateApp, 1, 0);
    // Where the client area lies, and the cursor check, as a newly shown
    // window hears them before any mouse move.
    int x = 0, y = 0;
    SDL_GetWindowPosition(w, &x, &y);
    pfEvent::Post(window, kMsgMove, 0, PackPoint(x, y));
    pfEvent::Post(window, kMsgSetCursor, 0, 0);
}

void SetTopmost(int32_t window, int topmost) {
    if (SDL_Window* w = WindowOf(window))
        SDL_SetWindowAlwaysOnTop(w, topmost ? SDL_TRUE : SDL_FALSE);
}

void Minimise(int32_t window) {
    if (SDL_Window* w = WindowOf(window)) SDL_MinimizeWindow(w);
}

void RestoreAndRaise(int32_t window) {
    if (SDL_Window* w = WindowOf(window)) {
        if (!SdlX11ShowWindow(w)) return;
        SDL_RestoreWindow(w);
        SDL_RaiseWindow(w);
        SdlX11TakeFocus(w);
    }
}

void Destroy(int32_t window) {
    if (SDL_Window* w = WindowOf(window)) {
        if (!SdlX11Destroying()) SDL_DestroyWindow(w);
        sdlMainWindow = nullptr;
    }
}

int ScreenWidth() {
    SDL_DisplayMode mode;
    return DesktopMode(&mode) ? mode.w : 0;
}

int ScreenHeight() {
    SDL_DisplayMode mode;
    return DesktopMode(&mode) ? mode.h : 0;
}

int DesktopBitsPerPixel() {
    SDL_DisplayMode mode;
    if (!DesktopMode(&mode)) return 0;
    // 24-bit colour in 32-bit pixels counts as 32, as the game expects.
    return SDL_BYTESPERPIXEL(mode.format) * 8;
}

void ShowCursor(int show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }
void SetNoCursor() { SDL_ShowCursor(SDL_DISABLE); }

int ClipCursor(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    SDL_Window* w = sdlMainWindow;
    if (w == nullptr) return 0;
    if (IsFullscreen(w)) {
        // The picture is scaled to the desktop: keep the cursor on the window.
        SDL_SetWindowGrab(w, SDL_TRUE);
        return 1;
    }
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(w, &wx, &wy);
    SDL_Rect inside{left - wx, top - wy, right - left, bottom - top};
    return SDL_SetWindowMouseRect(w, &inside) == 0;
}

void ReleaseCursorClip() {
    if (SDL_Window* w = sdlMainWindow) {
        SDL_SetWindowMouseRect(w, nullptr);
        SDL_SetWindowGrab(w, SDL_FALSE);
    }
}

int CursorPosition(int32_t* x, int32_t* y) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    int gx = 0, gy = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    *x = gx;
    *y = gy;
    return 1;
}

void EnableIme(int flag) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (flag) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

}  // namespace pfWindow
