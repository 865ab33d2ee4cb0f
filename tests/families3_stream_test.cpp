// The stepped streams: the closed step bands of the three path tables, the
// emitter counting in the boss record's pattern counters, retirement below
// the screen without parking, and no hit on the ship.
#include <gtest/gtest.h>

#include "families_world.h"
#include "patterns/FamilyRoutines.h"
#include "stage3/Stage3Families.h"

namespace {

struct StreamMember {
    const char* name;
    StreamShot* pool;
    void (*fire)(int32_t);
    void (*emit)();
    void (*update)();
    void (*draw)();
    int32_t ox, oy;
};

const StreamMember kMembers[] = {
    {"SteppedStream3_1", steppedStream3_1Pool, FireSteppedStream3_1, EmitSteppedStream3_1,
     UpdateSteppedStream3_1, DrawSteppedStream3_1, 135, 135},
    {"SteppedStream3_2", steppedStream3_2Pool, FireSteppedStream3_2, EmitSteppedStream3_2,
     UpdateSteppedStream3_2, DrawSteppedStream3_2, 275, 135},
    {"SteppedStream3_3", steppedStream3_3Pool, FireSteppedStream3_3, EmitSteppedStream3_3,
     UpdateSteppedStream3_3, DrawSteppedStream3_3, 130, 130},
    {"SteppedStream3_4", steppedStream3_4Pool, FireSteppedStream3_4, EmitSteppedStream3_4,
     UpdateSteppedStream3_4, DrawSteppedStream3_4, 270, 130},
    {"SteppedStream3_5", steppedStream3_5Pool, FireSteppedStream3_5, EmitSteppedStream3_5,
     UpdateSteppedStream3_5, DrawSteppedStream3_5, 125, 105},
    {"SteppedStream3_6", steppedStream3_6Pool, FireSteppedStream3_6, EmitSteppedStream3_6,
     UpdateSteppedStream3_6, DrawSteppedStream3_6, 265, 105},
};

void ParkStreams() {
    for (const StreamMember& m : kMembers) {
        for (int32_t i = 0; i < kSteppedStreamRecords; ++i) {
            m.pool[i] = StreamShot{PARK_INT_X, PARK_INT_Y, 0.0f, 0};
        }
    }
    stage3Boss = BossState{};
}

class SteppedStream : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFamilyWorld();
        ParkStreams();
    }
};

TEST_F(SteppedStream, EveryClosedBandHoldingTheTimerAddsItsStepOnce) {
    struct Case {
        int32_t member;  // index into kMembers
        float timer;     // where the timer stands on the update (dt = 0 keeps it there)
        int32_t dx, dy;
    };
    const Case cases[] = {
        // The common start, member 1 (left gun, table A).
        {0, 0.0f, -6, 0},
        {0, 3.0f, -6, 0},
        {0, 3.5f, 0, 0},  // between two bands: no move at all
        {0, 4.0f, -6, 3},
        {0, 9.0f, -6, 6},
        {0, 10.0f, -3, 6},
        {0, 13.0f, 0, 6},
        {0, 16.0f, 1, 6},
        {0, 21.0f, 2, 6},
        // Table A's long ending, and past it.
        {0, 22.0f, 3, 6},
        {0, 250.0f, 3, 6},
        {0, 250.5f, 0, 0},
        // The right gun mirrors it.
        {1, 0.0f, 6, 0},
        {1, 16.0f, -1, 6},
        {1, 22.0f, -3, 6},
        // Table B: two short bands, then the long one.
        {2, 22.0f, 3, 6},
        {2, 25.0f, 4, 6},
        {2, 27.5f, 0, 0},
        {2, 28.0f, 5, 6},
        {3, 250.0f, -5, 6},
        // Table C: short bands to 39, then the steepest ending to 280.
        {4, 31.0f, 6, 6},
        {4, 37.0f, 8, 6},
        {5, 34.0f, -7, 6},
        {5, 40.0f, -10, 6},
        {5, 280.0f, -10, 6},
        {5, 280.5f, 0, 0},
    };
    for (const Case& c : cases) {
        const StreamMember& m = kMembers[c.member];
        SCOPED_TRACE(::testing::Message() << m.name << " timer " << c.timer);
        m.pool[7] = StreamShot{100, 200, c.timer, 1};
        m.update();
        EXPECT_EQ(m.pool[7].x, 100 + c.dx);
        EXPECT_EQ(m.pool[7].y, 200 + c.dy);
        EXPECT_EQ(m.pool[7].timer, c.timer);
    }
}

TEST_F(SteppedStream, TheTimerRunsAtTheMembersRateAndStepsCountFrames) {
    // Member 1 at 20 units/s: 1/20 s per update moves the timer by exactly 1.
    GameFlow.dt = 1.0f / 20.0f;
    steppedStream3_1Pool[3] = StreamShot{100, 100, 0.0f, 1};
    steppedStream3_1Pool[4] = StreamShot{300, 100, 0.0f, 0};  // inactive: untouched
    int32_t x = 100;
    int32_t y = 100;
    const int32_t dx[] = {-6, -6, -6, -6, -6, -6, -6, -6, -6, -3};  // timers 1..10
    const int32_t dy[] = {0, 0, 0, 3, 3, 3, 6, 6, 6, 6};
    for (int32_t f = 0; f < 10; ++f) {
        UpdateSteppedStream3_1();
        x += dx[f];
        y += dy[f];
        ASSERT_EQ(steppedStream3_1Pool[3].x, x) << "update " << f;
        ASSERT_EQ(steppedStream3_1Pool[3].y, y) << "update " << f;
    }
    EXPECT_FLOAT_EQ(steppedStream3_1Pool[3].timer, 10.0f);
    EXPECT_EQ(steppedStream3_1Pool[4].x, 300);
    EXPECT_EQ(steppedStream3_1Pool[4].timer, 0.0f);
    // Member 5 at 40 units/s: the same frame time moves its timer by 2.
    steppedStream3_5Pool[3] = StreamShot{100, 100, 0.0f, 1};
    UpdateSteppedStream3_5();
    EXPECT_FLOAT_EQ(steppedStream3_5Pool[3].timer, 2.0f);
}

TEST_F(SteppedStream, EachMemberCountsInItsOwnBossCounterAndFiresOneSlotEveryThirdCall) {
    for (int32_t k = 0; k < 6; ++k) {
        const StreamMember& m = kMembers[k];
        SCOPED_TRACE(m.name);
        ParkStreams();
        // A boss standing at fractions left of the screen: the origin truncates.
        stage3Boss.x = -70.6f;
        stage3Boss.y = 20.9f;
        m.emit();
        m.emit();
        for (int32_t c = 0; c < 6; ++c) EXPECT_EQ(stage3Boss.patternCounters[c], c == k ? 2 : 0);
        EXPECT_EQ(m.pool[1].active, 0);
        m.emit();  // the third call: slot 1
        EXPECT_EQ(m.pool[1].active, 1);
        EXPECT_EQ(m.pool[1].x, -70 + m.ox);
        EXPECT_EQ(m.pool[1].y, 20 + m.oy);
        for (int32_t i = 2; i < kSteppedStreamRecords; ++i) EXPECT_EQ(m.pool[i].active, 0);
    }
}

TEST_F(SteppedStream, APassOfOneHundredFiftyCallsFiresSlotsOneToFortyNineAndNeverSlotZero) {
    std::vector<int32_t> firedAt(kSteppedStreamRecords, 0);
    for (int32_t call = 1; call <= 150; ++call) {
        EmitSteppedStream3_2();
        for (int32_t i = 0; i < kSteppedStreamRecords; ++i) {
            if (steppedStream3_2Pool[i].active != 0 && firedAt[i] == 0) firedAt[i] = call;
        }
    }
    EXPECT_EQ(firedAt[0], 0);
    for (int32_t i = 1; i < kSteppedStreamRecords; ++i)
        EXPECT_EQ(firedAt[i], 3 * i) << "slot " << i;
    EXPECT_EQ(stage3Boss.patternCounters[1], 0);  // call 150 wraps and fires nothing
    // A shot still flying is skipped when its turn comes again; a retired one
    // leaves again from where the boss now stands.
    steppedStream3_2Pool[2].active = 0;
    steppedStream3_2Pool[1].x = 1234;
    stage3Boss.x = 10.0f;
    stage3Boss.y = 10.0f;
    for (int32_t call = 0; call < 6; ++call) EmitSteppedStream3_2();
    EXPECT_EQ(steppedStream3_2Pool[1].x, 1234);
    EXPECT_EQ(steppedStream3_2Pool[2].x, 10 + 275);
    EXPECT_EQ(steppedStream3_2Pool[2].y, 10 + 135);
}

TEST_F(SteppedStream, FireLeavesTheTimerAsTheLastRetirementLeftIt) {
    steppedStream3_3Pool[5] = StreamShot{7, 8, 0.0f, 0};
    FireSteppedStream3_3(5);
    EXPECT_EQ(steppedStream3_3Pool[5].timer, 0.0f);
    steppedStream3_3Pool[6] = StreamShot{7, 8, 9.5f, 0};  // never happens in play
    FireSteppedStream3_3(6);
    EXPECT_EQ(steppedStream3_3Pool[6].timer, 9.5f);
    EXPECT_EQ(steppedStream3_3Pool[6].active, 1);
}

TEST_F(SteppedStream, AShotPastTheBottomStopsWhereItIsWithItsTimerBackAtZero) {
    struct Case {
        const char* layout;
        int32_t y;  // after the update's step of (3, 6) (table A's ending)
        bool retires;
    };
    const Case cases[] = {
        {"game-window-480", 480, false},
        {"game-window-480", 481, true},
        {"game-full-600", 600, false},
        {"game-full-600", 601, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.layout << " y " << c.y);
        activeConfig = FindBuildConfig(c.layout);
        steppedStream3_1Pool[9] = StreamShot{-50, c.y - 6, 100.0f, 1};
        UpdateSteppedStream3_1();
        EXPECT_EQ(steppedStream3_1Pool[9].active, c.retires ? 0 : 1);
        EXPECT_EQ(steppedStream3_1Pool[9].timer, c.retires ? 0.0f : 100.0f);
        // Not parked, and no edge but the bottom retires it.
        EXPECT_EQ(steppedStream3_1Pool[9].x, -47);
        EXPECT_EQ(steppedStream3_1Pool[9].y, c.y);
    }
}

TEST_F(SteppedStream, AShotOverTheShipDoesNothingToIt) {
    for (const StreamMember& m : kMembers) {
        m.pool[1] = StreamShot{200, 300, 100.0f, 1};
        PlayerState.x = 203.0f;
        PlayerState.y = 306.0f;  // where every member's shot lands this frame, or close to it
        m.update();
        EXPECT_EQ(PlayerState.alive, 1) << m.name;
    }
}

}  // namespace
