// What the fullscreen picture costs to scale, per frame, on the processor:
// the 800x600 16-bit picture of game-full-600 onto desktops of 1024x768,
// 1920x1080, 3840x2160 and 7680x4320, drawn whole (a new screen) or only
// where the play field reaches (a frame of play: the field's 360 columns
// change, the panels beside it do not). Beside it the two steps as separate
// passes through SDL (the whole multiple into a picture of its own, then
// SDL's linear stretch of all of it), which is how the picture was made
// before. Arguments: screen width, height, 1 for the play field only, the
// path by the width of its vectors (256, 128 or 0, the plain one), 1 for
// bands on the worker threads where the area is large enough (0: the
// calling thread alone). Time is the wall time of a frame; CPU, the calling
// thread's alone. Run under ZEPHYRON_NO_AVX2=1, every other pixel loop
// (the rows read from the game's picture among them) runs as on a
// processor without 256-bit vectors too, and the 256-bit cases are skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/pfCpu.h"
#include "platform/pfScale.h"
#include "platform/pfSurface.h"

namespace {

constexpr int32_t kGameW = 800, kGameH = 600;
constexpr PfRect kField{220, 0, 580, 600};

PfSurface* GamePicture() {
    PfSurface* s = pfSurface::Create(kGameW, kGameH, kPfFormat565);
    std::mt19937 random(1);
    for (int32_t y = 0; y < kGameH; ++y) {
        for (int32_t x = 0; x < kGameW; ++x) pfSurface::SetPixel(s, x, y, random() & 0xFFFF);
    }
    return s;
}

void BM_ScaleFrame(benchmark::State& state) {
    const int32_t sw = static_cast<int32_t>(state.range(0)),
                  sh = static_cast<int32_t>(state.range(1));
    const bool field = state.range(2) != 0;
    const int32_t vectorBits = static_cast<int32_t>(state.range(3));
    const bool banded = state.range(4) != 0;
    if (vectorBits == 256 && !pfCpu::HasAvx2()) {
        return state.SkipWithError("no 256-bit vectors here");
    }
#if !defined(__SSE2__)
    if (vectorBits == 128) return state.SkipWithError("no 128-bit path here");
#endif
    PfSurface* game = GamePicture();
    const PfScalePlan plan = pfScale::Plan(kGameW, kGameH, sw, sh);
    PfScaler scaler{};
    if (!pfScale::Prepare(&scaler, plan, pfScale::kMaxBands))
        return state.SkipWithError("no memory");
    scaler.vectorBits = vectorBits;
    std::vector<uint32_t> screen(static_cast<size_t>(sw) * sh);
    uint32_t* picture = screen.data() + static_cast<size_t>(plan.y) * sw + plan.x;
    const PfRect area = field ? pfScale::Reach(scaler, kField) : PfRect{0, 0, plan.w, plan.h};
    int32_t bands = 1;
    for (auto _ : state) {
        if (banded) {
            bands = pfScale::DrawBanded(scaler, game, 0, 0, area, picture, sw);
        } else {
            pfScale::Draw(scaler, game, 0, 0, area, picture, sw, 0);
        }
        benchmark::ClobberMemory();
    }
    state.counters["bands"] = bands;
    state.counters["Mpixels"] = benchmark::Counter(static_cast<double>(area.right - area.left) *
                                                   (area.bottom - area.top) * 1e-6);
    pfScale::Release(&scaler);
    pfSurface::Destroy(game);
}
BENCHMARK(BM_ScaleFrame)
    ->ArgNames({"w", "h", "field", "vectors", "banded"})
    ->ArgsProduct({{1024}, {768}, {0, 1}, {0, 128, 256}, {0}})
    ->ArgsProduct({{1920}, {1080}, {0, 1}, {0, 128, 256}, {0}})
    ->ArgsProduct({{3840}, {2160}, {0, 1}, {0, 128, 256}, {0, 1}})
    ->ArgsProduct({{7680}, {4320}, {0, 1}, {0, 128, 256}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The whole picture the way it was made before: every game pixel widened
// and repeated into the whole multiple, then SDL's linear stretch.
void BM_ScaleFrameInTwoPasses(benchmark::State& state) {
    const int32_t sw = static_cast<int32_t>(state.range(0)),
                  sh = static_cast<int32_t>(state.range(1));
    PfSurface* game = GamePicture();
    const PfScalePlan plan = pfScale::Plan(kGameW, kGameH, sw, sh);
    const int32_t k = plan.whole;
    SDL_Surface* grown =
        SDL_CreateRGBSurfaceWithFormat(0, kGameW * k, kGameH * k, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_RGB888);
    if (grown == nullptr || screen == nullptr) return state.SkipWithError("no memory");
    std::vector<uint32_t> row(kGameW);
    SDL_Rect dst{plan.x, plan.y, plan.w, plan.h};
    for (auto _ : state) {
        for (int32_t y = 0; y < kGameH; ++y) {
            pfSurface::ReadXrgb(game, PfRect{0, y, kGameW, y + 1}, row.data(), kGameW);
            for (int32_t r = 0; r < k; ++r) {
                uint32_t* out =
                    reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(grown->pixels) +
                                                static_cast<size_t>(y * k + r) * grown->pitch);
                for (int32_t x = 0; x < kGameW * k; ++x) out[x] = row[x / k];
            }
        }
        SDL_SoftStretchLinear(grown, nullptr, screen, &dst);
        benchmark::ClobberMemory();
    }
    SDL_FreeSurface(grown);
    SDL_FreeSurface(screen);
    pfSurface::Destroy(game);
}
BENCHMARK(BM_ScaleFrameInTwoPasses)
    ->ArgNames({"w", "h"})
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Args({7680, 4320})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
