// The rules every bullet-pattern member shares: emitters, arming, the place
// offset of fans, the stage reset of the records and the boss timeline.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/elRandom.h"
#include "game/BulletRules.h"
#include "game/PlayerState.h"
#include "patterns/BulletFamilies.h"

namespace {

// Each fire callback records (slot, groupBase) here; every test clears it before relying on it.
std::vector<std::pair<int32_t, int32_t>> fired;
void RecordFire(int32_t slot, int32_t groupBase) { fired.emplace_back(slot, groupBase); }

// Counts emitter calls until the pool's first fire; returns the call number.
int CallsUntilFirstFire(DropBullet* pool, int32_t count, const EmitterDef& def) {
    // If nothing fires within 1000 calls the helper returns -1. The pool's counter carries over
    // between searches.
    for (int call = 1; call <= 1000; ++call) {
        PerSlotEmitter(pool, count, def, RecordFire);
        if (!fired.empty()) return call;
    }
    return -1;
}

}  // namespace

TEST(PerSlotEmitter, FiresEachGroupWholeOnItsThresholdInGroupOrder) {
    DropBullet pool[6] = {};
    const int32_t thresholds[3] = {3, 3, DeadThreshold};
    // Six slots in three groups of two (bases 0, 2, 4) count up together. Groups 0 and 1 both
    // reach 3 on the third call and fire whole, group 0 first.
    const EmitterDef def{10, 0, 2, 3, thresholds};
    fired.clear();
    for (int call = 0; call < 3; ++call) PerSlotEmitter(pool, 6, def, RecordFire);
    const std::vector<std::pair<int32_t, int32_t>> expected{{0, 0}, {1, 0}, {2, 2}, {3, 2}};
    EXPECT_EQ(fired, expected);
    // The dead group never fires, however long the emitter runs.
    fired.clear();
    // With a wrap at 10, a hundred calls pass threshold 3 many times, yet slots 4 and 5 never
    // appear.
    for (int call = 0; call < 100; ++call) PerSlotEmitter(pool, 6, def, RecordFire);
    for (const auto& f : fired) EXPECT_LT(f.first, 4);
}

TEST(PerSlotEmitter, WrapsAtTheLimitToItsRestartValue) {
    struct Case {
        int32_t wrapAt, wrapTo, threshold;
        int firstFire, secondFire;  // call numbers
    };
    // A zero restart refires every wrapAt calls; a restart at 10 fires the
    // group whose threshold is 10 on the very call that wraps.
    const Case cases[] = {
        {5, 0, 2, 2, 7},
        {200, 10, 10, 10, 200},
        {200, 10, 190, 190, 380},
        {150, 0, 149, 149, 299},
    };
    for (const Case& c : cases) {
        // The trace value wrapAt * 1000 + threshold tells the cases apart in failure output.
        SCOPED_TRACE(c.wrapAt * 1000 + c.threshold);
        DropBullet pool[1] = {};
        const int32_t thresholds[1] = {c.threshold};
        const EmitterDef def{c.wrapAt, c.wrapTo, 1, 1, thresholds};
        fired.clear();
        EXPECT_EQ(CallsUntilFirstFire(pool, 1, def), c.firstFire);
        fired.clear();
        // The second search continues from the first one's counter, so adding firstFire turns its
        // result into an absolute call number.
        EXPECT_EQ(CallsUntilFirstFire(pool, 1, def) + c.firstFire, c.secondFire);
    }
}

TEST(PerSlotEmitter, ResumesWhereItStoodWhenItsWindowReopens) {
    DropBullet pool[1] = {};
    const int32_t thresholds[1] = {20};
    const EmitterDef def{100, 0, 1, 1, thresholds};
    fired.clear();
    for (int call = 0; call < 15; ++call) PerSlotEmitter(pool, 1, def, RecordFire);
    // The window closes: frames without a call leave the count alone.
    EXPECT_EQ(pool[0].counter, 15);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(CallsUntilFirstFire(pool, 1, def), 5);
}

TEST(PerSlotEmitter, ASharedCounterFiresTheGroupItsCountMeets) {
    int32_t counter = 0;
    const int32_t thresholds[3] = {10, 20, 30};
    // This overload keeps one counter for all three single-slot groups. It wraps at 30 back to 10,
    // so from call 30 on it cycles 10, 20, 10: call 40 reaches 20 and call 50 wraps to 10 again.
    const EmitterDef def{30, 10, 1, 3, thresholds};
    fired.clear();
    std::vector<int32_t> callsOfSlot0;
    for (int call = 1; call <= 60; ++call) {
        const size_t before = fired.size();
        PerSlotEmitter(counter, def, RecordFire);
        // Only calls whose latest fire was slot 0 are kept.
        if (fired.size() > before && fired.back().first == 0) callsOfSlot0.push_back(call);
    }
    // 10, then 20; the wrap at 30 lands on 10 and fires slot 0 at once; slot 2
    // (threshold 30) is never reached.
    EXPECT_EQ(callsOfSlot0, (std::vector<int32_t>{10, 30, 50}));
    for (const auto& f : fired) EXPECT_NE(f.first, 2);
}

TEST(SlotFire, ArmsOnlyAFreeRecord) {
    // A zeroed record counts as free; once armed, a second SlotFire refuses it and returns false.
    DropBullet b{};
    EXPECT_TRUE(SlotFire(b));
    EXPECT_EQ(b.active, 1);
    EXPECT_FALSE(SlotFire(b));
}

TEST(FillFire, ArmsEveryFreeRecordAndLeavesFlyingOnesAlone) {
    FanBullet pool[4] = {};
    pool[1].active = 1;
    pool[1].x = 77.0f;
    const int32_t armed =
        FillFire(pool, 4, [](FanBullet& b, int32_t slot) { b.x = static_cast<float>(slot * 10); });
    EXPECT_EQ(armed, 3);
    EXPECT_EQ(pool[0].x, 0.0f);
    EXPECT_EQ(pool[1].x, 77.0f);
    EXPECT_EQ(pool[3].x, 30.0f);
    for (const FanBullet& b : pool) EXPECT_EQ(b.active, 1);
    // With all four records now active the callback must never run, since FAIL would trip, and the
    // count must be 0.
    EXPECT_EQ(FillFire(pool, 4, [](FanBullet&, int32_t) { FAIL(); }), 0);
}

TEST(FanPlaceOffset, CentresTheFanOnTheAimLine) {
    struct Case {
        int32_t slot, base, n;
        float degrees;
    };
    // Every case fits a 12° step per slot from the fan's middle slot. For slot 14, base 10, n 5:
    // slot 4 of the fan, 2 past the middle, gives 24°.
    const Case cases[] = {{0, 0, 5, -24}, {2, 0, 5, 0},  {14, 10, 5, 24},
                          {0, 0, 7, -36}, {6, 0, 7, 36}, {4, 3, 3, 0}};
    for (const Case& c : cases) {
        EXPECT_NEAR(FanPlaceOffset(c.slot, c.base, c.n), c.degrees * 3.14159265f / 180.0f, 1e-6f)
            << c.slot << " of a " << c.n << "-way fan";
    }
}

TEST(ResetBullets, ParksEveryRecordAndDrawsOneStartCellEach) {
    FanBullet fans[40];
    DropBullet drops[25];
    // Non-zero values in every field show that the reset overwrites each one.
    for (FanBullet& b : fans) b = FanBullet{9, 5, 1, 2, 3, 4, 5, 6, 7, 8, 1};
    for (DropBullet& b : drops) b = DropBullet{9, 5, 1, 2, 3, 1};
    SeedRandom(1234);
    ResetFanBullets(fans, 40);
    ResetDropBullets(drops, 25);
    // Capturing the generator state here lets the hand replay below confirm the exact number of
    // draws.
    const uint32_t afterReset = RandomState();
    // The same seed, drawn by hand: one draw per record, fans % 7, drops % 10.
    SeedRandom(1234);
    for (const FanBullet& b : fans) {
        EXPECT_EQ(b.frame, Random() % 7);
        EXPECT_EQ(b.counter, 0);
        EXPECT_EQ(b.x, PARK_X);
        EXPECT_EQ(b.y, PARK_Y);
        EXPECT_EQ(b.speed, 0.0f);
        EXPECT_EQ(b.dx + b.dy + b.x0 + b.y0, 0.0f);
        // -0.05235988 rad is -3°.
        EXPECT_FLOAT_EQ(b.angle, -0.05235988f);
        EXPECT_EQ(b.active, 0);
    }
    for (const DropBullet& b : drops) {
        EXPECT_EQ(b.frame, Random() % 10);
        EXPECT_EQ(b.counter, 0);
        EXPECT_EQ(b.x, PARK_X);
        EXPECT_EQ(b.y, PARK_Y);
        EXPECT_EQ(b.speed, 0.0f);
        EXPECT_EQ(b.active, 0);
    }
    // Matching the state after the replay shows that the two resets drew exactly 65 numbers, one
    // per record, fans first.
    EXPECT_EQ(RandomState(), afterReset);
}

// ---- boss timeline ----------------------------------------------------------

namespace {
// CallA logs 1 and CallB logs 2, so the order of window callbacks can be compared as a list.
std::vector<int> calls;
void CallA() { calls.push_back(1); }
void CallB() { calls.push_back(2); }
bool gateOpen = false;
bool Gate() { return gateOpen; }

// Each row is an inclusive window of counter values, an optional gate that must return true, and
// callbacks run in order. The cases bear this out: n = 3 falls inside both of the first two
// windows.
const TimelineRow kRows[] = {
    {0, 3, nullptr, {CallA}},
    {3, 5, nullptr, {CallA, CallB}},
    {4300, 4300, nullptr, {CallB}},
    {2, 2, Gate, {CallB}},
};
constexpr int32_t kRowCount = 4;
}  // namespace

TEST(BossTimeline, RunsTheWindowsThatHoldInTableOrderWithDuplicates) {
    struct Case {
        int32_t n;
        bool gate;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1, false, {1}},    {2, false, {1}}, {2, true, {1, 2}},  {3, false, {1, 1, 2}},
        {5, false, {1, 2}}, {6, false, {}},  {4300, false, {2}},
    };
    for (const Case& c : cases) {
        calls.clear();
        gateOpen = c.gate;
        // Rows are checked in table order, and every row whose window holds runs, so overlaps
        // duplicate calls.
        RunTimelineWindows(kRows, kRowCount, c.n);
        EXPECT_EQ(calls, c.expected) << "n = " << c.n;
    }
}

TEST(BossTimeline, StepsOnlyInsideTheHpGate) {
    struct Case {
        float hp;
        bool runs;
    };
    // The timeline steps only for hp strictly between 0 and the 1010 gate: 1010 itself and 0 are
    // both excluded.
    const Case cases[] = {{1020.0f, false}, {1010.0f, false}, {1009.9f, true},
                          {1.0f, true},     {0.0f, false},    {-5.0f, false}};
    for (const Case& c : cases) {
        int32_t counter = 7;
        calls.clear();
        EXPECT_EQ(BossTimeline(counter, c.hp, 1010.0f, 4300, kRows, kRowCount), c.runs) << c.hp;
        // When it runs, the counter goes up by exactly one before the windows are checked.
        EXPECT_EQ(counter, c.runs ? 8 : 7) << c.hp;
    }
}

TEST(BossTimeline, TheCycleLengthRunsItsOwnWindowsThenRestartsAtOne) {
    int32_t counter = 4299;
    calls.clear();
    gateOpen = false;
    // 4299 steps to 4300, runs that row's window, then resets to 0; the next call steps to 1 and
    // runs row 0's window.
    BossTimeline(counter, 500.0f, 1010.0f, 4300, kRows, kRowCount);
    EXPECT_EQ(calls, std::vector<int>{2});  // n = 4300's window ran
    EXPECT_EQ(counter, 0);
    calls.clear();
    BossTimeline(counter, 500.0f, 1010.0f, 4300, kRows, kRowCount);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(calls, std::vector<int>{1});
    // No cycle: the count runs on.
    counter = 4299;
    // A cycle length of 0 disables the wrap, so 4299 simply steps to 4300.
    BossTimeline(counter, 500.0f, 1010.0f, 0, kRows, kRowCount);
    EXPECT_EQ(counter, 4300);
}

// ---- the shared hit test and aim angle ----------------------------------------

TEST(AimAngle, PointsAlongTheAimVectorAndStraightUpWhenOnTheAimPoint) {
    struct Case {
        float dx, dy, expected;
    };
    // Every expected angle lies in [0, 2π). For example, (-10, -10) gives 5π/4 ≈ 3.927 rather than
    // -3π/4, and (0, 0) is given the straight-up value 3π/2.
    const Case cases[] = {
        {0.0f, 5.0f, 1.5707964f},      // straight down
        {0.0f, -5.0f, 4.712389f},      // straight up
        {0.0f, 0.0f, 4.712389f},       // start point on the aim point: up
        {10.0f, 0.0f, 0.0f},           // right
        {-10.0f, 0.0f, 3.1415927f},    // left: half a turn added
        {10.0f, 10.0f, 0.78539819f},   // down-right
        {-10.0f, -10.0f, 3.9269910f},  // up-left, not normalised into (-pi, pi]
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AimAngle(c.dx, c.dy), c.expected, 1e-6f) << c.dx << ", " << c.dy;
    }
}

TEST(HitTest, EveryEdgeOfTheBoxCounts) {
    struct Case {
        float ex, ey;
        int32_t alive;
    };
    // Box [-10, 30] x [0, 30] relative to a ship at (100, 200).
    const Case cases[] = {
        {-10.0f, 0.0f, 0},  {30.0f, 30.0f, 0}, {-10.0f, 30.0f, 0}, {10.0f, 15.0f, 0},
        {-10.5f, 15.0f, 1}, {30.5f, 15.0f, 1}, {10.0f, -0.5f, 1},  {10.0f, 30.5f, 1},
    };
    for (const Case& c : cases) {
        PlayerState.x = 100.0f;
        PlayerState.y = 200.0f;
        PlayerState.alive = 1;
        // The arguments are the shot position followed by the box's left, right, top and bottom
        // offsets from the ship.
        HitTest(100.0f + c.ex, 200.0f + c.ey, -10.0f, 30.0f, 0.0f, 30.0f);
        EXPECT_EQ(PlayerState.alive, c.alive) << c.ex << ", " << c.ey;
    }
}
