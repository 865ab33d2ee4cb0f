// What a frame of drawing costs: one colour-keyed sprite beside SDL's own
// keyed blit of the same sprite in the same format, and a frame's fixed
// cost (clear, a 5000-tile strip walked through the clipper, present).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "config/BuildConfig.h"
#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "platform/fake/FakeDisplay.h"

namespace {

constexpr int32_t kSprite = 60;

// A round sprite: colour inside, the black key around it.
uint32_t SpritePixel(int32_t x, int32_t y, const PfPixelFormat& format) {
    const int32_t dx = x - kSprite / 2, dy = y - kSprite / 2;
    if (dx * dx + dy * dy > (kSprite / 2) * (kSprite / 2)) return 0;
    return pfSurface::FromRgb(format, 64 + x * 3, 200 - y * 2, 128 + ((x ^ y) & 63));
}

// Sets up the display of one deliverable on the fake backend.
void OpenDisplay(const char* config) {
    fakeDisplay::Reset();
    activeConfig = FindBuildConfig(config);
    ScreenLayout = ScreenLayoutRecord{};
    ScreenLayout.fullscreen = activeConfig->fullscreen;
    elDraw::Screen(activeConfig->width, activeConfig->height, activeConfig->paced ? 2 : 1);
    const int32_t OX = (activeConfig->width - 360) / 2;
    elDraw::SetClipRect(OX, 0, OX + 360, activeConfig->height);
}

int32_t MakeSprite() {
    const int32_t id = elDraw::CreateObject(kSprite, kSprite, 1);
    PfSurface* s = objectTable[id].surface;
    for (int32_t y = 0; y < kSprite; ++y) {
        for (int32_t x = 0; x < kSprite; ++x)
            pfSurface::SetPixel(s, x, y, SpritePixel(x, y, s->format));
    }
    return id;
}

// The 640x480 paced layout is 16-bit, the 360x480 windowed one 32-bit.
const char* ConfigFor(int bits) { return bits == 16 ? "game-full-480" : "game-window-480"; }

void BM_DrawObject(benchmark::State& state) {
    OpenDisplay(ConfigFor(static_cast<int>(state.range(0))));
    const int32_t id = MakeSprite();
    const int32_t x0 = ScreenLayout.clipLeft + 20;
    int32_t i = 0;
    for (auto _ : state) {
        elDraw::DrawObject(x0 + (i & 127), 40 + (i & 255), id, 0, 0, kSprite, kSprite);
        ++i;
    }
    benchmark::DoNotOptimize(backBuffer->pixels);
    elDraw::Release();
}
BENCHMARK(BM_DrawObject)->Arg(16)->Arg(32);

// SDL's keyed blit of the same sprite into a surface of the same format.
void SdlKeyedBlit(benchmark::State& state, bool rle) {
    const int bits = static_cast<int>(state.range(0));
    const Uint32 sdlFormat = bits == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    const PfPixelFormat ours = bits == 16 ? kPfFormat565 : kPfFormatXrgb;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kSprite, kSprite, bits, sdlFormat);
    // The same destination size as the back buffer of that layout.
    const BuildConfig* layout = FindBuildConfig(ConfigFor(bits));
    SDL_Surface* dst =
        SDL_CreateRGBSurfaceWithFormat(0, layout->width, layout->height, bits, sdlFormat);
    SDL_LockSurface(src);
    for (int32_t y = 0; y < kSprite; ++y) {
        uint8_t* row = static_cast<uint8_t*>(src->pixels) + y * src->pitch;
        for (int32_t x = 0; x < kSprite; ++x) {
            const uint32_t p = SpritePixel(x, y, ours);
            if (bits == 16) {
                reinterpret_cast<uint16_t*>(row)[x] = static_cast<uint16_t>(p);
            } else {
                reinterpret_cast<uint32_t*>(row)[x] = p;
            }
        }
    }
    SDL_UnlockSurface(src);
    SDL_SetColorKey(src, SDL_TRUE, 0);
    SDL_SetSurfaceRLE(src, rle ? 1 : 0);
    int32_t i = 0;
    for (auto _ : state) {
        SDL_Rect from{0, 0, kSprite, kSprite};
        SDL_Rect to{(layout->width - 360) / 2 + 20 + (i & 127), 40 + (i & 255), kSprite, kSprite};
        SDL_BlitSurface(src, &from, dst, &to);
        ++i;
    }
    benchmark::DoNotOptimize(dst->pixels);
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
}

void BM_SdlKeyedBlit(benchmark::State& state) { SdlKeyedBlit(state, false); }
void BM_SdlKeyedBlitRle(benchmark::State& state) { SdlKeyedBlit(state, true); }
BENCHMARK(BM_SdlKeyedBlit)->Arg(16)->Arg(32);
BENCHMARK(BM_SdlKeyedBlitRle)->Arg(16)->Arg(32);

// Clear, a background strip of 5000 tiles 480 pixels apart walked through
// the clipper (only the one or two on screen draw), and present.
void BM_FrameFixedCost(benchmark::State& state, const char* config) {
    OpenDisplay(config);
    const int32_t H = activeConfig->height;
    const int32_t OX = (activeConfig->width - 360) / 2;
    const int32_t tile = elDraw::CreateObject(360, 480, 1);
    pfSurface::Fill(objectTable[tile].surface, PfRect{0, 0, 360, 480},
                    pfSurface::FromRgb(objectTable[tile].surface->format, 20, 40, 60));
    int32_t scroll = 0;
    for (auto _ : state) {
        elDraw::ClearScreen();
        for (int32_t k = 0; k < 5000; ++k) {
            elDraw::DrawObject(OX, H - 480 + scroll - k * 480, tile, 0, 0, 360, 480);
        }
        elDraw::SetWaitVBlank(1);
        elDraw::Present();
        scroll = (scroll + 3) % 480;
    }
    elDraw::Release();
}
BENCHMARK_CAPTURE(BM_FrameFixedCost, window_360x480_32bit, "game-window-480")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameFixedCost, full_800x600_16bit, "game-full-600")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameFixedCost, full_800x600_32bit, "game-full-600-free")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
