// The vertical-blank wait of the builds that pace themselves to the display:
// the next boundary of the refresh grid after now, on the fake clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/fake/FakeClock.h"
#include "platform/pfClock.h"
#include "platform/pfRefresh.h"

namespace {

constexpr uint64_t kTop = UINT64_MAX;

TEST(RefreshGrid, NextBoundaryIsStrictlyAfterNow) {
    struct Case {
        const char* what;
        PfRefreshGrid grid;
        uint64_t now, next;
    } cases[] = {
        {"at the origin: a whole period", {0, 3000000, 60}, 0, 50000},
        {"just after a boundary", {0, 3000000, 60}, 1, 50000},
        {"just before a boundary", {0, 3000000, 60}, 49999, 50000},
        {"exactly on a boundary", {0, 3000000, 60}, 50000, 100000},
        {"late by most of a period", {0, 3000000, 60}, 50000 * 7 + 49000, 400000},
        {"late by several periods", {0, 3000000, 60}, 50000 * 7 + 30000, 400000},
        {"an origin of its own", {123, 3000000, 60}, 123, 50123},
        {"before the first boundary", {123, 3000000, 60}, 50122, 50123},
        // 1e9 / 60 ticks: boundaries on the tick at or after each exact multiple.
        {"uneven period, first", {0, 1000000000, 60}, 16666666, 16666667},
        {"uneven period, on it", {0, 1000000000, 60}, 16666667, 33333334},
        {"uneven period, whole again", {0, 1000000000, 60}, 33333334, 50000000},
        {"uneven period, after a year",
         {0, 1000000000, 60},
         31536000000000000 - 1,
         31536000000000000},
        {"three a second on ten ticks", {0, 10, 3}, 3, 4},
        {"three a second, on the first", {0, 10, 3}, 4, 7},
        {"three a second, on the third", {0, 10, 3}, 9, 10},
        {"a fast display", {5, 1000000, 144}, 5 + 6944, 5 + 6945},
        {"the counter wraps before the boundary", {kTop - 9999, 3000000, 60}, kTop, 40000},
        {"the counter has wrapped", {kTop - 9999, 3000000, 60}, 39999, 40000},
        {"on the wrapped boundary", {kTop - 9999, 3000000, 60}, 40000, 90000},
        {"a counter near its top", {0, 3000000, 60}, kTop - 20000, kTop - 20000 + 18385},
        {"the boundary lies past the wrap", {0, 3000000, 60}, kTop - 10, 48384},
        {"no frequency: no grid", {0, 0, 60}, 777, 777},
        {"no rate: no grid", {0, 3000000, 0}, 777, 777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pfRefresh::NextBoundary(c.grid, c.now), c.next);
    }
}

class RefreshWait : public ::testing::Test {
protected:
    void SetUp() override {
        fakeClock::Reset();
        fakeClock::SetSleepAdvances(1);
    }
    void TearDown() override { fakeClock::Reset(); }
    static uint64_t Counter() {
        int64_t now = 0;
        pfClock::QueryCounter(&now);
        return static_cast<uint64_t>(now);
    }
};

TEST_F(RefreshWait, SleepsToTheBoundaryAndNeverWakesEarly) {
    fakeClock::SetFrequency(1000000000);
    const PfRefreshGrid grid{0, 1000000000, 60};
    fakeClock::SetCounter(1000);
    EXPECT_EQ(pfRefresh::WaitForNext(grid), 16666667u);
    // 16665667 ticks are 16665.667 us: a whole microsecond more.
    EXPECT_EQ(fakeClock::SleptMicroseconds(), 16666u);
    EXPECT_GE(Counter(), 16666667u);
    EXPECT_LT(Counter(), 16666667u + 1000);
}

// Frames late by less than a period, by more, and on time: each shown on its
// own refresh, never two within one period, and none later than the first
// refresh after its work is done.
TEST_F(RefreshWait, LateFramesWaitForTheNextRefresh) {
    fakeClock::SetFrequency(3000000);
    const PfRefreshGrid grid{0, 3000000, 60};
    const int64_t period = 50000;
    const int64_t work[] = {
        period * 16 / 10, period / 10,      period * 9 / 10, period * 23 / 10, 0, period,
        period - 1,       period * 11 / 10, period / 2,      period * 2,       1, period * 19 / 10};
    // A microsecond is three ticks: a wake rounded up lands within it.
    const uint64_t microsecond = 3;
    std::vector<uint64_t> shown{pfRefresh::WaitForNext(grid)};
    EXPECT_EQ(shown.back(), static_cast<uint64_t>(period));
    for (const int64_t w : work) {
        SCOPED_TRACE(testing::Message() << "work " << w);
        fakeClock::AdvanceCounter(w);
        const uint64_t done = Counter();
        const uint64_t at = pfRefresh::WaitForNext(grid);
        EXPECT_GE(Counter(), at) << "never early";
        EXPECT_LT(Counter() - at, microsecond) << "woke at the boundary";
        EXPECT_EQ(at % period, 0u) << "on the grid";
        EXPECT_GT(at, done);
        EXPECT_LE(at - done, static_cast<uint64_t>(period));
        EXPECT_GE(at - shown.back(), static_cast<uint64_t>(period)) << "one frame a refresh";
        shown.push_back(at);
    }
}

TEST_F(RefreshWait, WithoutACounterNothingWaits) {
    fakeClock::SetFrequency(0);
    EXPECT_EQ(pfRefresh::WaitForNext(PfRefreshGrid{0, 3000000, 60}), 0u);
    EXPECT_EQ(fakeClock::SleepCount(), 0u);
}

}  // namespace
