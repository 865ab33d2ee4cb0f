// The display on SDL: our back buffer is converted once per frame into a
// 32-bit streaming texture and drawn through the renderer, 1:1 in a window
// or letterboxed on the desktop in fullscreen. There is no mode switch: a
// 16-bit "mode" only decides the format of our own surfaces.
#include "platform/pfDisplay.h"
#include "platform/pfWindow.h"
#include "platform/sdl/SdlInternal.h"

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int32_t textureWidth = 0, textureHeight = 0;
int32_t fullscreen = 0;
int32_t modeDepth = 0;     // 0 until a fullscreen mode is set: the desktop's
bool rendererWaits = false;  // the renderer itself waits for the vertical blank
bool vsyncOn = false;
bool waitNext = false;
uint64_t nextRefresh = 0;  // performance-counter time of the next refresh when we pace ourselves

int32_t RefreshRate() {
    SDL_DisplayMode mode;
    SDL_Window* w = SdlMainWindow();
    if (w != nullptr && SDL_GetWindowDisplayMode(w, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}

// Without a renderer that waits, sleep to the display's refresh period, so
// the free builds still run at the display's rate. Deadlines follow one
// another, so a loop that is already paced loses no frames to this.
void SleepToRefresh() {
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(RefreshRate());
    uint64_t now = SDL_GetPerformanceCounter();
    if (nextRefresh == 0 || now > nextRefresh + period) nextRefresh = now;
    while (now < nextRefresh) {
        const uint64_t ms = (nextRefresh - now) * 1000 / frequency;
        SDL_Delay(ms > 1 ? static_cast<uint32_t>(ms - 1) : 0);
        now = SDL_GetPerformanceCounter();
    }
    nextRefresh += period;
}

void SetVsync(bool on) {
    if (!rendererWaits || on == vsyncOn) return;
    if (SDL_RenderSetVSync(renderer, on ? 1 : 0) == 0) vsyncOn = on;
}

}  // namespace

namespace pfDisplay {

int32_t Open() {
    if (renderer != nullptr) return kPfOk;
    SDL_Window* window = SdlMainWindow();
    if (!SdlInitVideo() || window == nullptr) return kPfFailed;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) return kPfFailed;
    SDL_RendererInfo info;
    rendererWaits = SDL_GetRendererInfo(renderer, &info) == 0 &&
                    (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                    (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    vsyncOn = rendererWaits;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    return kPfOk;
}

int32_t SetCooperativeLevel(int32_t isFullscreen) {
    fullscreen = isFullscreen;
    return renderer != nullptr ? kPfOk : kPfFailed;
}

int32_t SetDisplayMode(int32_t, int32_t, int32_t bitsPerPixel) {
    if (renderer == nullptr || (bitsPerPixel != 16 && bitsPerPixel != 32)) return kPfFailed;
    modeDepth = bitsPerPixel;
    return kPfOk;
}

int32_t Depth() {
    if (modeDepth != 0) return modeDepth;
    const int32_t desktop = pfWindow::DesktopBitsPerPixel();
    return desktop == 16 ? 16 : 32;  // our surfaces come in these two depths
}

int32_t CreatePrimary(int32_t) { return renderer != nullptr ? kPfOk : kPfFailed; }

PfSurface* CreateBackBuffer(int32_t width, int32_t height, int32_t systemMemory) {
    if (renderer == nullptr) return nullptr;
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) return nullptr;
    textureWidth = width;
    textureHeight = height;
    // Fullscreen shows W x H letterboxed on whatever the desktop is.
    if (fullscreen) SDL_RenderSetLogicalSize(renderer, width, height);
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
    if (renderer == nullptr || texture == nullptr || backBuffer == nullptr) return kPfFailed;
    if (backBuffer->lost) return kPfSurfaceLost;
    const PfRect r{sourceRect[0], sourceRect[1], sourceRect[2], sourceRect[3]};
    if (r.left < 0 || r.top < 0 || r.right > backBuffer->width || r.bottom > backBuffer->height ||
        r.right - r.left > textureWidth || r.bottom - r.top > textureHeight || r.right <= r.left ||
        r.bottom <= r.top) {
        return kPfInvalid;
    }
    void* pixels;
    int pitch;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return kPfFailed;
    pfSurface::ReadXrgb(backBuffer, r, static_cast<uint32_t*>(pixels), pitch / 4);
    SDL_UnlockTexture(texture);
    const SDL_Rect area{0, 0, r.right - r.left, r.bottom - r.top};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, &area, &area);
    SetVsync(wait);
    if (wait && !rendererWaits) SleepToRefresh();
    SDL_RenderPresent(renderer);
    return kPfOk;
}

void ReleaseClipper() {}

void ReleasePrimary() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = nullptr;
}

void RestoreDisplayMode() { modeDepth = 0; }

void Close() {
    ReleasePrimary();
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    nextRefresh = 0;
}

}  // namespace pfDisplay
