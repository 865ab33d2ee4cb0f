// The display on SDL. Our back buffer reaches the screen one of two ways:
// - where a GPU draws for us (a local render node), through SDL's GL
//   renderer: one 32-bit streaming texture, the vertical blank waited for;
// - everywhere else, straight into the window's own surface, which SDL
//   hands to the X server as shared memory. A GL renderer without a GPU is a
//   software rasteriser with a thread per core: slow to start, tens of
//   megabytes, and several times dearer per frame than one conversion.
// Either way a picture smaller than the screen (fullscreen) grows by the
// largest whole multiple that fits, then by one smooth step (pfScale), and
// mouse positions are mapped back through the same plan. There is no mode
// switch: a 16-bit "mode" only decides the format of our own surfaces.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/pfDisplay.h"
#include "platform/pfFrameChange.h"
#include "platform/pfPages.h"
#include "platform/pfRefresh.h"
#include "platform/pfScale.h"
#include "platform/pfWindow.h"
#include "platform/sdl/SdlInternal.h"

namespace {

SDL_Renderer* renderer = nullptr;     // the GPU path; null on the window-surface path
SDL_Texture* texture = nullptr;       // the back buffer, on the GPU
SDL_Texture* grownTexture = nullptr;  // the whole multiple, before the smooth step
SDL_Surface* grown = nullptr;         // the same on a window surface not of 32 bits
PfScaler scaler{};                    // both steps at once, on a 32-bit window surface
bool displayOpen = false;
int32_t gameWidth = 0, gameHeight = 0;
PfScalePlan plan{};
SDL_Surface* shownOn = nullptr;  // the window surface last drawn on, bars cleared
Uint32 shownOnWindow = 0;        // the window it belongs to
// The last frame shown, so that a window that lost its picture (covered,
// minimised, resized) shows it again at once, also while nothing presents,
// as when the game is paused. A scaled screen keeps a copy in the back
// buffer's own format anyway, so that a frame no different (a still title)
// costs no scaling and no copy to the X server. A 1:1 window presents every
// frame without one (there the copy is cheap and a comparison would only add
// to it): its own surface holds the frame, which is copied out only when SDL
// is about to replace that surface.
struct ShownFrame {
    uint8_t* pixels;
    size_t size;            // bytes taken
    int32_t width, height;  // of the picture kept
    PfPixelFormat format;
    bool valid;  // the pixels hold the last frame shown
};
ShownFrame lastShown{};
bool shownOnSurface = false;  // shownOn holds the last frame, 1:1 where the plan puts it
SDL_Rect textureShown{};      // the GPU path: the part of the texture last shown
bool windowLost = false;      // the window lost its picture since it was last drawn whole
bool showAgain = false;       // and the last frame is yet to be shown again
int32_t fullscreen = 0;
int32_t modeDepth = 0;       // 0 until a fullscreen mode is set: the desktop's
bool rendererWaits = false;  // the renderer itself waits for the vertical blank
bool vsyncOn = false;
bool waitNext = false;

// A GPU this process may draw with: a render node it can open, on a local
// X server (a remote one would draw through the network either way).
bool HaveGpu() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && display[0] != ':' && std::strncmp(display, "unix:", 5) != 0)
        return false;
    DIR* dir = opendir("/dev/dri");
    if (dir == nullptr) return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, "renderD", 7) != 0) continue;
        char path[300];
        std::snprintf(path, sizeof path, "/dev/dri/%s", entry->d_name);
        const int fd = ::open(path, O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

// Without a renderer that waits, sleep to the display's next refresh, so the
// free builds still run at the display's rate and show one frame a refresh,
// however late a frame comes. The grid starts at the counter's zero: one
// phase is as good as another, and none needs remembering.
void SleepToRefresh() {
    pfRefresh::WaitForNext(
        PfRefreshGrid{0, SDL_GetPerformanceFrequency(), static_cast<uint32_t>(SdlRefreshRate())});
}

void SetVsync(bool on) {
    if (!rendererWaits || on == vsyncOn) return;
    if (SDL_RenderSetVSync(renderer, on ? 1 : 0) == 0) vsyncOn = on;
}

void FreeGrown() {
    pfScale::Release(&scaler);
    if (grownTexture != nullptr) SDL_DestroyTexture(grownTexture);
    grownTexture = nullptr;
    if (grown != nullptr) {
        const size_t bytes = static_cast<size_t>(grown->pitch) * static_cast<size_t>(grown->h);
        uint8_t* pixels = static_cast<uint8_t*>(grown->pixels);
        SDL_FreeSurface(grown);
        pfPages::ReleaseLasting(pixels, bytes);
    }
    grown = nullptr;
}

void ForgetShown() {
    pfPages::ReleaseLasting(lastShown.pixels, lastShown.size);
    lastShown = ShownFrame{};
    shownOnSurface = false;
    textureShown = SDL_Rect{};
}

bool SameFormat(const PfPixelFormat& a, const PfPixelFormat& b) {
    return a.bitsPerPixel == b.bitsPerPixel && a.redMask == b.redMask &&
           a.greenMask == b.greenMask && a.blueMask == b.blueMask;
}

// Room to keep a frame of w x h in the given format; what is kept stays
// valid only when it has that shape. False when there are no pages for it.
bool KeepRoom(int32_t w, int32_t h, const PfPixelFormat& format) {
    const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * (format.bitsPerPixel / 8);
    if (w != lastShown.width || h != lastShown.height || !SameFormat(format, lastShown.format)) {
        lastShown.valid = false;
    }
    lastShown.width = w;
    lastShown.height = h;
    lastShown.format = format;
    if (lastShown.pixels != nullptr && lastShown.size == size) return true;
    pfPages::ReleaseLasting(lastShown.pixels, lastShown.size);
    lastShown.pixels = pfPages::TakeLasting(size);
    lastShown.size = lastShown.pixels != nullptr ? size : 0;
    lastShown.valid = false;
    return lastShown.pixels != nullptr;
}

// The kept frame as a surface to show it from.
PfSurface KeptFrame() {
    PfSurface kept{};
    kept.width = lastShown.width;
    kept.height = lastShown.height;
    kept.pitch = lastShown.width * (lastShown.format.bitsPerPixel / 8);
    kept.format = lastShown.format;
    kept.pixels = lastShown.pixels;
    return kept;
}

// The scaled picture before its smooth step, in pages that come cheaply.
SDL_Surface* MakeGrown(int32_t w, int32_t h) {
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    uint8_t* pixels = pfPages::TakeLasting(bytes);
    if (pixels == nullptr) return nullptr;
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
    if (s == nullptr) pfPages::ReleaseLasting(pixels, bytes);
    return s;
}

// The window's own pixels are shared memory the X server hands us; faulting
// them in one call is far cheaper than a fault per page on the first frame.
void FaultIn(SDL_Surface* screen) {
#if defined(MADV_POPULATE_WRITE)
    if (screen == nullptr || screen->pixels == nullptr) return;
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t from = reinterpret_cast<uintptr_t>(screen->pixels) & ~(page - 1);
    const uintptr_t to = reinterpret_cast<uintptr_t>(screen->pixels) +
                         static_cast<uintptr_t>(screen->pitch) * static_cast<uintptr_t>(screen->h);
    madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)screen;
#endif
}

// What the rectangle of the back buffer holds that the last scaled present
// did not show, as game pixels within the rectangle: empty when it is the
// same frame. Either way the copy holds the frame afterwards. Without room
// for a copy every frame is new throughout.
PfRect ChangedSinceShown(const PfSurface* back, const PfRect& r) {
    const int32_t rows = r.bottom - r.top, columns = r.right - r.left;
    const PfRect all{0, 0, columns, rows};
    if (!KeepRoom(columns, rows, back->format)) return all;
    const int32_t pixelBytes = back->format.bitsPerPixel / 8;
    const uint8_t* frame = back->pixels + static_cast<size_t>(r.top) * back->pitch +
                           static_cast<size_t>(r.left) * pixelBytes;
    if (lastShown.valid) {
        return pfFrameChange::Take(lastShown.pixels, frame, back->pitch, columns, rows, pixelBytes);
    }
    const size_t rowBytes = static_cast<size_t>(columns) * pixelBytes;
    for (int32_t y = 0; y < rows; ++y) {
        std::memcpy(lastShown.pixels + static_cast<size_t>(y) * rowBytes,
                    frame + static_cast<size_t>(y) * back->pitch, rowBytes);
    }
    lastShown.valid = true;
    return all;
}

// A frame that lives only on the window's surface, copied out before SDL
// replaces that surface.
void KeepFrameOfSurface(SDL_Window* window) {
    if (!shownOnSurface || shownOn == nullptr) return;
    shownOnSurface = false;
    if (SDL_GetWindowID(window) != shownOnWindow) return;  // gone with its window
    if (!KeepRoom(plan.w, plan.h, kPfFormatXrgb)) return;
    const size_t rowBytes = static_cast<size_t>(plan.w) * 4;
    for (int32_t y = 0; y < plan.h; ++y) {
        std::memcpy(lastShown.pixels + static_cast<size_t>(y) * rowBytes,
                    static_cast<const uint8_t*>(shownOn->pixels) +
                        static_cast<size_t>(plan.y + y) * shownOn->pitch +
                        static_cast<size_t>(plan.x) * 4,
                    rowBytes);
    }
    lastShown.valid = true;
}

// The plan for a picture of w x h on a screen of the given size; a picture
// that has grown needs a buffer of its grown size.
bool Replan(int32_t w, int32_t h, int32_t screenWidth, int32_t screenHeight) {
    const PfScalePlan next = pfScale::Plan(w, h, screenWidth, screenHeight);
    const bool sameGrowth = next.whole == plan.whole && next.linear == plan.linear &&
                            next.gameWidth == plan.gameWidth && next.gameHeight == plan.gameHeight;
    const bool changed =
        !sameGrowth || next.x != plan.x || next.y != plan.y || next.w != plan.w || next.h != plan.h;
    if (!sameGrowth) FreeGrown();
    if (changed) pfScale::Release(&scaler);
    plan = next;
    return changed;
}

// Rows of the back buffer widened to XRGB, each pixel repeated `whole`
// times across and each row `whole` times down.
void Grow(const PfSurface* back, const PfRect& r, int32_t whole, uint32_t* out, int32_t outPitch) {
    if (whole == 1) return pfSurface::ReadXrgb(back, r, out, outPitch);
    const int32_t w = r.right - r.left;
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint32_t* row = out + static_cast<size_t>(y - r.top) * whole * outPitch;
        uint32_t* narrow = row + static_cast<size_t>(w) * (whole - 1);  // the row's own tail
        pfSurface::ReadXrgb(back, PfRect{r.left, y, r.right, y + 1}, narrow, outPitch);
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = narrow[x];
            for (int32_t k = 0; k < whole; ++k) row[x * whole + k] = p;
        }
        for (int32_t k = 1; k < whole; ++k) {
            std::memcpy(row + static_cast<size_t>(k) * outPitch, row,
                        static_cast<size_t>(w) * whole * 4);
        }
    }
}

// A frame drawn on the window's surface and not yet sent to the X server.
struct Unsent {
    SDL_Window* window;  // null: nothing to send, the window shows the frame already
    SDL_Rect dst;
    bool fresh;  // the whole window goes, bars and all
    bool again;
    bool scaled;
};

// Draws the rectangle of a frame on the window's own surface: a new frame
// from the back buffer, or (again) the kept frame, which then stays kept.
// The X server is sent it apart (Send), so that a frame can be drawn before
// the wait for its refresh and reach the screen right after it.
int32_t DrawOnWindowSurface(const PfSurface* back, const PfRect& r, bool again, Unsent* unsent) {
    *unsent = Unsent{};
    SDL_Window* window = SdlMainWindow();
    SDL_Surface* screen = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (screen == nullptr) return kPfFailed;
    const bool moved = Replan(r.right - r.left, r.bottom - r.top, screen->w, screen->h);
    const bool fresh = again || windowLost || moved || screen != shownOn;
    if (fresh) SDL_FillRect(screen, nullptr, 0);  // the bars, once
    shownOn = screen;
    shownOnWindow = SDL_GetWindowID(window);
    SDL_Rect dst{plan.x, plan.y, plan.w, plan.h};
    const bool xrgb = screen->format->format == SDL_PIXELFORMAT_RGB888;
    const bool scaled = plan.whole != 1 || plan.linear || !xrgb;
    PfRect changed{0, 0, r.right - r.left, r.bottom - r.top};
    if (!again && scaled) {
        // The window keeps what it was given; when it lost it, the X server
        // says so (an exposure), and the kept frame is shown again.
        const PfRect since = ChangedSinceShown(back, r);
        if (since.right <= since.left && !fresh) return kPfOk;
        if (!fresh) changed = since;
    }
    // A frame that never reached the screen must not count as shown.
    if (!again) lastShown.valid = false;
    shownOnSurface = false;
    if (scaled && xrgb && scaler.columns == nullptr &&
        !pfScale::Prepare(&scaler, plan, pfScale::kMaxBands)) {
        return kPfFailed;
    }
    if (SDL_MUSTLOCK(screen) && SDL_LockSurface(screen) != 0) return kPfFailed;
    uint32_t* picture = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(screen->pixels) +
                                                    static_cast<size_t>(dst.y) * screen->pitch) +
                        dst.x;
    if (!scaled) {
        // The usual case, a window of the game's size: one conversion.
        pfSurface::ReadXrgb(back, r, picture, screen->pitch / 4);
    } else if (xrgb) {
        // Both steps at once, straight onto the screen, and only where the
        // frame changed: the rest of the picture is still there.
        const PfRect area = pfScale::Reach(scaler, changed);
        pfScale::DrawBanded(scaler, back, r.left, r.top, area, picture, screen->pitch / 4);
        dst = SDL_Rect{plan.x + area.left, plan.y + area.top, area.right - area.left,
                       area.bottom - area.top};
    }
    if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
    if (scaled && !xrgb) {
        // A screen of another depth: the whole multiple, then SDL's
        // nearest-pixel conversion onto it.
        const int32_t w = (r.right - r.left) * plan.whole, h = (r.bottom - r.top) * plan.whole;
        if (grown == nullptr) grown = MakeGrown(w, h);
        if (grown == nullptr) return kPfFailed;
        Grow(back, r, plan.whole, static_cast<uint32_t*>(grown->pixels), grown->pitch / 4);
        SDL_BlitScaled(grown, nullptr, screen, &dst);
    }
    *unsent = Unsent{window, dst, fresh, again, scaled};
    return kPfOk;
}

// The X server copies what was drawn before the call returns, so the
// surface may be drawn on again at once.
int32_t Send(const Unsent& u) {
    if (u.window == nullptr) return kPfOk;
    const int failed = u.fresh ? SDL_UpdateWindowSurface(u.window)
                               : SDL_UpdateWindowSurfaceRects(u.window, &u.dst, 1);
    if (!u.again) {
        lastShown.valid = u.scaled && !failed && lastShown.pixels != nullptr;
        shownOnSurface = !u.scaled && !failed;
    }
    if (!failed) windowLost = false;
    return failed ? kPfFailed : kPfOk;
}

int32_t ShowOnWindowSurface(const PfSurface* back, const PfRect& r, bool again) {
    Unsent unsent;
    const int32_t drawn = DrawOnWindowSurface(back, r, again, &unsent);
    return drawn == kPfOk ? Send(unsent) : drawn;
}

// The part of the texture that holds w x h of a frame, on the renderer's
// output as the plan places it, bars black.
bool DrawTexture(int32_t w, int32_t h) {
    int outputWidth = 0, outputHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) return false;
    Replan(w, h, outputWidth, outputHeight);
    const SDL_Rect area{0, 0, w, h};
    const SDL_Rect dst{plan.x, plan.y, plan.w, plan.h};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    const bool twoSteps = plan.linear && plan.whole > 1;
    if (twoSteps && grownTexture == nullptr) {
        grownTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                                         w * plan.whole, h * plan.whole);
        if (grownTexture != nullptr) SDL_SetTextureScaleMode(grownTexture, SDL_ScaleModeLinear);
    }
    if (twoSteps && grownTexture != nullptr) {
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_SetRenderTarget(renderer, grownTexture);
        SDL_RenderCopy(renderer, texture, &area, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, grownTexture, nullptr, &dst);
    } else {
        SDL_SetTextureScaleMode(texture, plan.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, &area, &dst);
    }
    return true;
}

int32_t PresentThroughRenderer(const PfSurface* back, const PfRect& r, bool wait) {
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    void* pixels;
    int pitch;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return kPfFailed;
    pfSurface::ReadXrgb(back, r, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(texture);
    textureShown = SDL_Rect{0, 0, w, h};
    if (!DrawTexture(w, h)) return kPfFailed;
    SetVsync(wait);
    if (wait && !rendererWaits) SleepToRefresh();
    SDL_RenderPresent(renderer);
    windowLost = false;
    return kPfOk;
}

}  // namespace

int32_t SdlRefreshRate() {
    SDL_DisplayMode mode;
    SDL_Window* w = SdlMainWindow();
    if (w != nullptr && SDL_GetWindowDisplayMode(w, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

void SdlDisplayExposed() {
    windowLost = true;
    showAgain = true;
}

void SdlDisplayResized() {
    if (SDL_Window* window = SdlMainWindow()) KeepFrameOfSurface(window);
    SdlDisplayExposed();
}

void SdlDisplayShowAgain() {
    if (!showAgain || !displayOpen) return;
    showAgain = false;
    SDL_Window* window = SdlMainWindow();
    if (window == nullptr) return;
    if (renderer != nullptr) {
        if (textureShown.w == 0 || !DrawTexture(textureShown.w, textureShown.h)) return;
        SDL_RenderPresent(renderer);
        windowLost = false;
        return;
    }
    if (shownOnSurface) {
        // The surface still holds the frame: the X server only needs it again.
        if (SDL_UpdateWindowSurface(window) == 0) windowLost = false;
        return;
    }
    // Nothing shown yet: the first present draws everything.
    if (!lastShown.valid) return;
    const PfSurface kept = KeptFrame();
    ShowOnWindowSurface(&kept, PfRect{0, 0, kept.width, kept.height}, true);
}

void SdlGamePoint(int32_t* x, int32_t* y) {
    if (plan.gameWidth == 0) {
        // Nothing shown yet: the client area is the game's until a display
        // says otherwise; without a window there is nothing to clamp to.
        SDL_Window* window = SdlMainWindow();
        if (window == nullptr) return;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        pfScale::ScreenToGame(pfScale::Plan(w, h, w, h), x, y);
        return;
    }
    pfScale::ScreenToGame(plan, x, y);
}

namespace pfDisplay {

int32_t Open() {
    if (displayOpen) return kPfOk;
    SDL_Window* window = SdlMainWindow();
    if (!SdlInitVideo() || window == nullptr) return kPfFailed;
    if (HaveGpu()) {
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer != nullptr) {
        SDL_RendererInfo info;
        rendererWaits = SDL_GetRendererInfo(renderer, &info) == 0 &&
                        (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                        (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    } else {
        // The window's own surface, not a texture SDL would put behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Surface* screen = SDL_GetWindowSurface(window);
        if (screen == nullptr) return kPfFailed;
        FaultIn(screen);
        rendererWaits = false;
    }
    vsyncOn = rendererWaits;
    displayOpen = true;
    return kPfOk;
}

int32_t SetCooperativeLevel(int32_t isFullscreen) {
    fullscreen = isFullscreen;
    return displayOpen ? kPfOk : kPfFailed;
}

int32_t SetDisplayMode(int32_t, int32_t, int32_t bitsPerPixel) {
    if (!displayOpen || (bitsPerPixel != 16 && bitsPerPixel != 32)) return kPfFailed;
    modeDepth = bitsPerPixel;
    return kPfOk;
}

int32_t Depth() {
    if (modeDepth != 0) return modeDepth;
    const int32_t desktop = pfWindow::DesktopBitsPerPixel();
    return desktop == 16 ? 16 : 32;  // our surfaces come in these two depths
}

int32_t CreatePrimary(int32_t) { return displayOpen ? kPfOk : kPfFailed; }

PfSurface* CreateBackBuffer(int32_t width, int32_t height, int32_t systemMemory) {
    if (!displayOpen) return nullptr;
    if (renderer != nullptr) {
        if (texture != nullptr) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
        if (texture == nullptr) return nullptr;
    }
    FreeGrown();
    ForgetShown();
    gameWidth = width;
    gameHeight = height;
    int w = width, h = height;
    if (SDL_Window* window = SdlMainWindow()) SDL_GetWindowSize(window, &w, &h);
    Replan(width, height, w, h);
    shownOn = nullptr;
    return CreateSurface(width, height, systemMemory);
}

PfSurface* CreateSurface(int32_t width, int32_t height, int32_t) {
    return pfSurface::Create(width, height, Depth() == 16 ? kPfFormat565 : kPfFormatXrgb);
}

int32_t CreateClipper() { return kPfOk; }
int32_t SetClipperWindow() { return SdlMainWindow() != nullptr ? kPfOk : kPfFailed; }
int32_t AttachClipper() { return kPfOk; }

int32_t GetPixelFormat(const PfSurface* surface, PfPixelFormat* format) {
    if (surface == nullptr || format == nullptr) return kPfInvalid;
    *format = surface->format;
    return kPfOk;
}

int32_t WaitForVerticalBlank() {
    waitNext = true;
    return kPfOk;
}

int32_t RestorePrimary() { return kPfOk; }

int32_t Present(PfSurface* backBuffer, const int32_t sourceRect[4], const int32_t[4]) {
    const bool wait = waitNext;
    waitNext = false;
    if (!displayOpen || (renderer != nullptr && texture == nullptr) || backBuffer == nullptr)
        return kPfFailed;
    if (backBuffer->lost) return kPfSurfaceLost;
    const PfRect r{sourceRect[0], sourceRect[1], sourceRect[2], sourceRect[3]};
    if (r.left < 0 || r.top < 0 || r.right > backBuffer->width || r.bottom > backBuffer->height ||
        r.right - r.left > gameWidth || r.bottom - r.top > gameHeight || r.right <= r.left ||
        r.bottom <= r.top) {
        return kPfInvalid;
    }
    if (renderer != nullptr) return PresentThroughRenderer(backBuffer, r, wait);
    // Drawn first, sent on the refresh: what the X server is given then is
    // the whole of the wait's work.
    Unsent unsent;
    const int32_t drawn = DrawOnWindowSurface(backBuffer, r, false, &unsent);
    if (wait) SleepToRefresh();
    return drawn == kPfOk ? Send(unsent) : drawn;
}

void ReleaseClipper() {}

void ReleasePrimary() {
    FreeGrown();
    ForgetShown();
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = nullptr;
    shownOn = nullptr;
}

void RestoreDisplayMode() { modeDepth = 0; }

void Close() {
    ReleasePrimary();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    displayOpen = false;
    windowLost = false;
    showAgain = false;
    plan = PfScalePlan{};
}

}  // namespace pfDisplay
