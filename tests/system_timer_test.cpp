// The frame limiter and the timed waits, on the fake clocks.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDialog.h"

namespace {

// Each Limiter test starts with the fake clocks and dialog reset, the limiter switched on and dt
// at zero, and leaves limiterEnabled at 0 when it ends. With the limiter off, every IsFrameDue
// call reports due, as DisabledLimiterIsAlwaysDue shows.
class Limiter : public ::testing::Test {
protected:
    void SetUp() override {
        fakeClock::Reset();
        fakeDialog::Reset();
        limiterEnabled = 1;
        GameFlow.dt = 0.0f;
    }
    void TearDown() override { limiterEnabled = 0; }
};

TEST_F(Limiter, PeriodFollowsTheCounter) {
    // Each row gives a clock setup and a rate, then the period and clock that SetFrameRate must
    // pick. 3000000 Hz / 60 gives 50000 ticks, and 1000000000 / 60 gives 16666666 with the
    // fraction dropped. The millisecond clocks take 16. With no counter, a minimum period of 1
    // picks the multimedia clock, while 0 or 10 fall back to the tick count. Rates 0 and -5 give a
    // period of 0 and are stored as given.
    struct Case {
        int64_t frequency;  // 0: no high-resolution counter
        uint32_t minimumPeriod;
        int rate;
        int64_t ticks;
        int perf;
        int multimedia;
    } cases[] = {
        {3000000, 1, 60, 50000, 1, 1}, {1000000000, 1, 60, 16666666, 1, 1},
        {0, 1, 60, 16, 0, 1},          {0, 0, 60, 16, 0, 0},  // cannot tell the period: tick count
        {0, 10, 60, 16, 0, 0},                                // too coarse for the multimedia clock
        {3000000, 1, 0, 0, 1, 1},      {0, 1, -5, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frequency << " Hz, rate " << c.rate);
        fakeClock::SetFrequency(c.frequency);
        fakeClock::SetMinimumPeriod(c.minimumPeriod);
        // SetFrameRate reports success for every row, even a zero or negative rate.
        EXPECT_EQ(elSystem::SetFrameRate(c.rate), 1);
        EXPECT_EQ(ticksPerFrame, c.ticks);
        EXPECT_EQ(usePerfCounter, c.perf);
        EXPECT_EQ(useMultimediaClock, c.multimedia);
        EXPECT_EQ(framesPerSecond, c.rate);
    }
}

TEST_F(Limiter, FirstFrameIsDueOnlyAfterAFullPeriod) {
    // The deadline counts from the counter reading at SetFrameRate. So 1000 + 50000 = 51000 is the
    // first due reading, and 50999 is not.
    fakeClock::SetCounter(1000);
    elSystem::SetFrameRate(60);
    fakeClock::AdvanceCounter(49999);
    EXPECT_EQ(elSystem::IsFrameDue(), 0);
    fakeClock::AdvanceCounter(1);
    EXPECT_EQ(elSystem::IsFrameDue(), 1);
    // Re-based on the due frame, not on the previous deadline.
    fakeClock::AdvanceCounter(49999);
    EXPECT_EQ(elSystem::IsFrameDue(), 0);
}

TEST_F(Limiter, MillisecondClocksUseSixteenMilliseconds) {
    for (uint32_t minimumPeriod : {1u, 0u}) {
        SCOPED_TRACE(minimumPeriod ? "multimedia clock" : "tick count");
        // Reset on each pass, so the second pass starts from the same clock values instead of
        // those the first pass left.
        fakeClock::Reset();
        fakeClock::SetFrequency(0);
        fakeClock::SetMinimumPeriod(minimumPeriod);
        fakeClock::SetMilliseconds(5000);
        elSystem::SetFrameRate(60);
        fakeClock::AdvanceMilliseconds(15);
        EXPECT_EQ(elSystem::IsFrameDue(), 0);
        fakeClock::AdvanceMilliseconds(1);
        EXPECT_EQ(elSystem::IsFrameDue(), 1);
    }
    // Only the tick count moves: the fallback must be reading it.
    fakeClock::SetTickCount(5016 + 16);
    // The second pass left its last due frame at 5016, so 5032 is exactly one 16 ms period later.
    EXPECT_EQ(elSystem::IsFrameDue(), 1);
}

TEST_F(Limiter, RateZeroIsAlwaysDue) {
    // A rate of 0 gives a period of 0, so every call is due even though no time passes between
    // calls.
    elSystem::SetFrameRate(0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(elSystem::IsFrameDue(), 1);
}

TEST_F(Limiter, DisabledLimiterIsAlwaysDue) {
    limiterEnabled = 0;
    elSystem::SetFrameRate(60);
    EXPECT_EQ(elSystem::IsFrameDue(), 1);
}

TEST_F(Limiter, CounterRunningBackwardsIsNotDueAndMeasuresFromThere) {
    fakeClock::SetCounter(1000000);
    elSystem::SetFrameRate(60);
    // This sets the counter 600000 below the value SetFrameRate saw, so the clock runs backwards.
    fakeClock::SetCounter(400000);
    EXPECT_EQ(elSystem::IsFrameDue(), 0);
    // A backwards reading is not due but becomes the new base. So lastDue takes it, and
    // FrameWaitMs again reports a full 50000-tick period, 16.67 ms truncated to 16.
    EXPECT_EQ(lastDue, 400000);
    EXPECT_EQ(elSystem::FrameWaitMs(), 16u);
    // From the new base, the first due reading is 400000 + 50000, just as after an ordinary due
    // frame.
    fakeClock::AdvanceCounter(49999);
    EXPECT_EQ(elSystem::IsFrameDue(), 0);
    fakeClock::AdvanceCounter(1);
    EXPECT_EQ(elSystem::IsFrameDue(), 1);
}

TEST_F(Limiter, MillisecondClockWrapIsNotDueThenMeasuresAfresh) {
    fakeClock::SetFrequency(0);
    fakeClock::SetMilliseconds(0xFFFFFFF0u);
    elSystem::SetFrameRate(60);
    fakeClock::AdvanceMilliseconds(0x20);  // wraps to 0x10
    // 32 ms have passed across the wrap, more than one period, yet the wrapped reading is not due.
    // It becomes the new base instead, so 0x10 + 16 = 0x20 is the first due reading.
    EXPECT_EQ(elSystem::IsFrameDue(), 0);
    fakeClock::AdvanceMilliseconds(16);
    EXPECT_EQ(elSystem::IsFrameDue(), 1);
}

TEST_F(Limiter, DueFrameMeasuresDtSinceThePreviousDueFrame) {
    fakeClock::SetMilliseconds(100);
    elSystem::SetFrameRate(60);
    // The counter decides whether the frame is due, and the millisecond clock gives dt. The first
    // dt runs from the reading at SetFrameRate, 100 → 120. In the second frame the counter moves
    // 50000 ticks (16.67 ms), yet dt is 0.017, from the 17 ms step.
    fakeClock::AdvanceCounter(60000);
    fakeClock::AdvanceMilliseconds(20);
    ASSERT_EQ(elSystem::IsFrameDue(), 1);
    EXPECT_FLOAT_EQ(GameFlow.dt, 0.020f);
    fakeClock::AdvanceCounter(50000);
    fakeClock::AdvanceMilliseconds(17);
    ASSERT_EQ(elSystem::IsFrameDue(), 1);
    EXPECT_FLOAT_EQ(GameFlow.dt, 0.017f);
}

TEST_F(Limiter, ReactivationDoesNotCarryTheInactiveTimeIntoDt) {
    elSystem::SetFrameRate(60);
    fakeClock::AdvanceCounter(50000);
    fakeClock::AdvanceMilliseconds(16);
    ASSERT_EQ(elSystem::IsFrameDue(), 1);
    // Ten inactive seconds, then the window is active again.
    fakeClock::AdvanceCounter(30000000);
    fakeClock::AdvanceMilliseconds(10000);
    // ResetFrameClock zeroes dt and takes the current millisecond reading, 16 + 10000 = 10016, as
    // the base. So the next due frame's dt covers only the 3 ms after it, and that frame comes due
    // with no further counter movement.
    elSystem::ResetFrameClock();
    EXPECT_EQ(GameFlow.dt, 0.0f);
    EXPECT_EQ(frameClock, 10016u);
    fakeClock::AdvanceMilliseconds(3);
    ASSERT_EQ(elSystem::IsFrameDue(), 1);
    EXPECT_FLOAT_EQ(GameFlow.dt, 0.003f);
}

TEST_F(Limiter, WaitUntilTheNextFrameComesFromANonNegativeDifference) {
    fakeClock::SetCounter(3000000);
    elSystem::SetFrameRate(60);
    // The base is 3000000. Each row sets the counter and expects the remaining time in whole
    // milliseconds, truncated: 25000 ticks left is 8.33 ms → 8, and 3000 left is 1 ms → 1. At or
    // past the deadline, or before the base, the wait is 0.
    struct Case {
        int64_t counter;
        uint32_t ms;
    } cases[] = {
        {3000000, 16},        {3000000 + 25000, 8}, {3000000 + 47000, 1}, {3000000 + 50000, 0},
        {3000000 + 90000, 0}, {2000000, 0},  // backwards: no wait derived from it
    };
    for (const Case& c : cases) {
        fakeClock::SetCounter(c.counter);
        EXPECT_EQ(elSystem::FrameWaitMs(), c.ms) << c.counter;
    }
}

// Each Waits test starts with the fake clocks reset and every wait slot cleared.
class Waits : public ::testing::Test {
protected:
    void SetUp() override {
        fakeClock::Reset();
        fakeDialog::Reset();
        elSystem::ClearWaits();
    }
};

TEST_F(Waits, UnsetSlotReportsZeroHoweverLongTheProgramRuns) {
    // The clock values include 0 and the top of the 32-bit range, so an unarmed slot must never
    // read as a deadline that has passed.
    for (uint32_t ms : {0u, 1000u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        fakeClock::SetMilliseconds(ms);
        for (int slot = 1; slot <= 10; ++slot) EXPECT_EQ(elSystem::IsWaitOver(slot), 0);
    }
}

TEST_F(Waits, ArmedSlotIsOverFromItsDeadlineOnAndStaysOver) {
    for (uint32_t start : {5000u, 0xFFFFFF00u}) {  // the second deadline lies past the wrap
        SCOPED_TRACE(start);
        // The deadline is start + 1000. From 0xFFFFFF00 that wraps to 744, yet the slot must read
        // as over only from 1000 ms on, and still be over 100000 ms later.
        fakeClock::SetMilliseconds(start);
        EXPECT_EQ(elSystem::SetWait(1, 1000), 1);
        EXPECT_EQ(elSystem::IsWaitOver(1), 0);
        fakeClock::AdvanceMilliseconds(999);
        EXPECT_EQ(elSystem::IsWaitOver(1), 0);
        fakeClock::AdvanceMilliseconds(1);
        EXPECT_EQ(elSystem::IsWaitOver(1), 1);
        fakeClock::AdvanceMilliseconds(100000);
        EXPECT_EQ(elSystem::IsWaitOver(1), 1);
        EXPECT_EQ(elSystem::IsWaitOver(2), 0) << "slots are independent";
    }
}

TEST_F(Waits, RearmingReplacesTheDeadline) {
    elSystem::SetWait(3, 10);
    fakeClock::AdvanceMilliseconds(10);
    ASSERT_EQ(elSystem::IsWaitOver(3), 1);
    // Rearming a slot that is already over makes it not over again until the new 500 ms have
    // passed.
    elSystem::SetWait(3, 500);
    EXPECT_EQ(elSystem::IsWaitOver(3), 0);
    fakeClock::AdvanceMilliseconds(500);
    EXPECT_EQ(elSystem::IsWaitOver(3), 1);
}

TEST_F(Waits, SlotsOutsideOneToTenAreReportedAndChangeNothing) {
    // Slot 10 is armed first, so the end of the test can show that the bad slot numbers left it
    // alone.
    elSystem::SetWait(10, 5);
    for (int slot : {0, 11, -1}) {
        SCOPED_TRACE(slot);
        // The dialog counts are reset for each slot, so each bad call must report exactly once and
        // beep exactly once.
        fakeDialog::Reset();
        EXPECT_EQ(elSystem::SetWait(slot, 1), 0);
        EXPECT_EQ(fakeDialog::ReportCount(), 1);
        EXPECT_STREQ(fakeDialog::LastReportText(), "elSystem::SetWait : ウェイトNoが範囲外です");
        EXPECT_EQ(fakeDialog::BeepCount(), 1);
        EXPECT_EQ(elSystem::IsWaitOver(slot), 0);
    }
    fakeClock::AdvanceMilliseconds(5);
    // Slot 10 still comes due on time, and slot 1 stays unarmed after the bad calls.
    EXPECT_EQ(elSystem::IsWaitOver(10), 1);
    EXPECT_EQ(elSystem::IsWaitOver(1), 0);
}

}  // namespace

namespace {

TEST_F(Limiter, InitTimerSetsUpSixtyFramesWithTheFinePeriod) {
    // limiterEnabled and waitVBlank start opposite to what InitTimer must leave, so each assertion
    // sees a change.
    limiterEnabled = 0;
    waitVBlank = 1;
    elSystem::InitTimer();
    EXPECT_EQ(limiterEnabled, 1);
    EXPECT_EQ(framesPerSecond, 60);
    EXPECT_EQ(ticksPerFrame, 50000);
    EXPECT_EQ(waitVBlank, 0) << "each frame asks for the vertical blank itself";
    // InitTimer raises the fake clock's period depth to 1 and EndTimer brings it back to 0, so the
    // two calls go in pairs.
    EXPECT_EQ(fakeClock::PeriodDepth(), 1);
    elSystem::EndTimer();
    EXPECT_EQ(fakeClock::PeriodDepth(), 0);
}

}  // namespace
