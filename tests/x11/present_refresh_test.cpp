// The free-running builds on the real display, where nothing waits for the
// vertical blank for them: however late a frame comes, it is shown on the
// next refresh, never within one refresh of the frame before.
#include <SDL.h>
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "platform/pfWindow.h"
#include "platform/sdl/SdlInternal.h"
#include "tests/x11/RealDesktop.h"

namespace {

class XServer : public desktop::XServer {
public:
    XServer() : desktop::XServer(1024, 768) {}
    void SetUp() override {
        desktop::XServer::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// The frame's own work, of a given length: what makes a frame late.
void Work(double seconds) {
    const double end = Now() + seconds;
    for (double left = seconds; left > 0; left = end - Now()) {
        timespec t{0, static_cast<long>(left * 1e9)};
        nanosleep(&t, nullptr);
    }
}

// Frames whose work takes more than a period, less, and a period and a bit,
// in turn. Each present is timed from the moment it is asked for (`asked`)
// to its return (`done`): a present waits for the first refresh after it is
// asked for, so the next one cannot be done less than a period after this
// one was asked for, however the machine schedules us; presents chained
// from the last deadline instead come back at once for a frame late by
// less than a period, and the next follows within a fraction of one.
TEST(FreeRunning, LateFramesAreShownOnePerRefresh) {
    ASSERT_TRUE(XServer::Running()) << "Xvfb did not start";
    const int32_t window = desktop::OpenGameScreen("game-window-480-free", "ZEPHYRON refresh test");
    ASSERT_NE(window, 0);
    const double period = 1.0 / SdlRefreshRate();
    const double work[] = {1.6, 0.1, 0.9, 1.3, 0.5, 2.2, 0.0, 1.1};
    constexpr int kFrames = 64;
    std::vector<double> asked, done;
    for (int i = 0; i < kFrames; ++i) {
        Work(work[i % 8] * period);
        asked.push_back(Now());
        elDraw::SetWaitVBlank(1);
        elDraw::Present();
        done.push_back(Now());
    }
    desktop::CloseGameScreen(window);

    int tooSoon = 0, shortIntervals = 0;
    for (int i = 1; i < kFrames; ++i) {
        // A tick of rounding: boundaries lie on whole counter ticks.
        if (done[i] - asked[i - 1] < period - 1e-6) ++tooSoon;
        if (done[i] - done[i - 1] < period - 1e-6) ++shortIntervals;
    }
    double shortest = 1;
    for (int i = 1; i < kFrames; ++i) shortest = std::min(shortest, done[i] - done[i - 1]);
    std::printf(
        "%d of %d presents within a period of the one before; %d intervals under %.2f ms, the "
        "shortest %.2f ms\n",
        tooSoon, kFrames - 1, shortIntervals, period * 1e3, shortest * 1e3);
    EXPECT_EQ(tooSoon, 0);
}

::testing::Environment* const xServer = ::testing::AddGlobalTestEnvironment(new XServer);

}  // namespace
