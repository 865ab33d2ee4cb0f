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
#include <spawn.h>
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

extern char** environ;

namespace {

// Starts Xvfb with the given screen; it picks its own display number.
pid_t StartX(const char* screen) {
    int fds[2];
    if (pipe(fds) != 0) return 0;
    const std::string fd = std::to_string(fds[1]);
    const std::string size = std::string(screen) + "x24";
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size.c_str(), "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char number[16] = {};
    size_t got = 0;
    while (spawned == 0 && got < sizeof number - 1) {
        const ssize_t n = read(fds[0], number + got, sizeof number - 1 - got);
        if (n <= 0 || std::strchr(number, '\n') != nullptr) break;
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    if (spawned != 0 || number[0] < '0' || number[0] > '9') return 0;
    setenv("DISPLAY", (std::string(":") + std::to_string(std::atoi(number))).c_str(), 1);
    return pid;
}

void BM_Present(benchmark::State& state, const char* config, const char* screen) {
    const pid_t x = StartX(screen);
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
                pfSurface::SetPixel(backBuffer, x0, y,
                                    pfSurface::FromRgb(backBuffer->format, x0 * 7, y * 5, (x0 ^ y) * 3));
            }
        }
        for (int i = 0; i < 10; ++i) elDraw::Present();  // settle the window
        const double cpuBefore = static_cast<double>(std::clock());
        for (auto _ : state) {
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
BENCHMARK_CAPTURE(BM_Present, window_360x480_32bit, "game-window-480", "1024x768")
    ->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Present, full_800x600_16bit, "game-full-600", "800x600")
    ->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Present, full_800x600_16bit_1024, "game-full-600", "1024x768")
    ->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Present, full_640x480_16bit_1920, "game-full-480", "1920x1080")
    ->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
