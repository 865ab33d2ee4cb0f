// What Present costs on the real display: the back buffer of a full frame to
// the screen of an X server of our own (Xvfb, started per case with the
// screen the case names), through elDraw::Present as the game calls it,
// without the wait for the vertical blank. Cases:
//   window_360x480_32bit    game-window-480, a window of the game's size
//   full_800x600_16bit      game-full-600 on an 800x600 screen (1:1)
//   full_800x600_16bit_1024 game-full-600 on a 1024x768 screen (one smooth step)
//   full_640x480_16bit_1920 game-full-480 on 1920x1080 (x2, then one smooth step)
// The process's own processor time per frame is reported beside the wall time
// (the X server's copy runs in another process; part of it is waited for).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "config/BuildConfig.h"
#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "platform/pfWindow.h"
#include "tests/x11/OwnXvfb.h"

namespace {

// Every frame differs from the one before in its first and last rows, as a
// frame in play does (a scaled screen redraws only a frame that changed);
// `still` presents one unchanged frame over and over, as the title does.
void BM_Present(benchmark::State& state, const char* config, const char* screen, bool still) {
    const pid_t x = ownx::Start(screen);
    if (x == 0) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Each case has its own X server: SDL's video starts afresh on it.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    activeConfig = FindBuildConfig(config);
    ScreenLayout = ScreenLayoutRecord{};
    ScreenLayout.fullscreen = activeConfig->fullscreen;
    const int32_t window = pfWindow::Create("ZEPHYRON present bench", activeConfig->fullscreen,
                                            activeConfig->width, activeConfig->height);
    if (window == 0) {
        state.SkipWithError("no window");
    } else {
        pfWindow::Show(window);
        elDraw::Screen(activeConfig->width, activeConfig->height, activeConfig->paced ? 2 : 1);
        // A frame with something in every pixel.
        for (int32_t y = 0; y < backBuffer->height; ++y) {
            for (int32_t x0 = 0; x0 < backBuffer->width; ++x0) {
                pfSurface::SetPixel(
                    backBuffer, x0, y,
                    pfSurface::FromRgb(backBuffer->format, x0 * 7, y * 5, (x0 ^ y) * 3));
            }
        }
        for (int i = 0; i < 10; ++i) elDraw::Present();  // settle the window
        const double cpuBefore = static_cast<double>(std::clock());
        const int32_t last = backBuffer->height - 1;
        uint32_t tick = 0;
        for (auto _ : state) {
            if (!still) {
                ++tick;
                pfSurface::SetPixel(backBuffer, 0, 0,
                                    pfSurface::FromRgb(backBuffer->format, tick, 0, 0));
                pfSurface::SetPixel(backBuffer, 0, last,
                                    pfSurface::FromRgb(backBuffer->format, 0, tick, 0));
            }
            elDraw::SetWaitVBlank(0);
            elDraw::Present();
        }
        const double cpuSeconds = (static_cast<double>(std::clock()) - cpuBefore) / CLOCKS_PER_SEC;
        state.counters["cpu_us_per_frame"] =
            benchmark::Counter(cpuSeconds * 1e6 / static_cast<double>(state.iterations()));
        elDraw::Release();
        pfWindow::Destroy(window);
    }
    while (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    kill(x, SIGTERM);
    waitpid(x, nullptr, 0);
}
BENCHMARK_CAPTURE(BM_Present, window_360x480_32bit, "game-window-480", "1024x768", false)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Present, full_800x600_16bit, "game-full-600", "800x600", false)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Present, full_800x600_16bit_1024, "game-full-600", "1024x768", false)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Present, full_800x600_16bit_1024_still, "game-full-600", "1024x768", true)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Present, full_640x480_16bit_1920, "game-full-480", "1920x1080", false)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
