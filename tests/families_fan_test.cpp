// Fans, spirals and the aimed pool nothing arms, on tiny members of their own
// and on the stage-1 rows where the row itself is what matters.
#include <gtest/gtest.h>

#include <vector>

#include "families_world.h"
#include "patterns/FamilyRoutines.h"
#include "stage1/Stage1Families.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDeg = kPi / 180.0f;

FanBullet fans[10];
AimedBullet aimed[3];
BossState boss;
int32_t picture = 0;
const Look kLook = {LookKind::Still, &picture, 0, 0, 20, 20, 1, 0, 0, 0, 0};
const HitBox kHit = {10.0f, 30.0f, 20.0f, 30.0f};
const int32_t kFirstCall[2] = {1, DeadThreshold};

void FireFan(int32_t slot, int32_t groupBase);
const AimedSpreadDef kFan = {
    fans,  10,   5,     &boss,  40.0f, 30.0f, 10.0f, 100.0f, {50, 0, 5, 2, kFirstCall},
    20.0f, kHit, kLook, FireFan};
void FireFan(int32_t slot, int32_t groupBase) { FireAimedSpread(kFan, slot, groupBase); }

int32_t spiralThresholds[4] = {10, 20, 30, 40};
void FireTinySpiral(int32_t slot, int32_t groupBase);
// Four slots, counted in entry 7, wrapping from 40 to 10 like the real ones from 360.
const SpiralDef kSpiral = {fans,  4,
                           &boss, {40, 10, 1, 4, spiralThresholds},
                           7,     0.0f,
                           0.0f,  0.17453293f,
                           60.0f, 0,
                           20.0f, kHit,
                           kLook, FireTinySpiral};
void FireTinySpiral(int32_t slot, int32_t groupBase) { FireSpiral(kSpiral, slot, groupBase); }

class Fans : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFamilyWorld();
        for (FanBullet& b : fans) b = FanBullet{0, 0, PARK_X, PARK_Y, 0, 0, 0, 0, 0, 0, 0};
        for (AimedBullet& b : aimed) b = AimedBullet{0, PARK_X, PARK_Y, 0, 0, 0, 0, 0, 0, 0, 0};
        boss = BossState{};
    }
};

TEST_F(Fans, AFiveWayFanSpreadsTwelveDegreesAboutTheAimLine) {
    struct Case {
        float shipX, shipY;  // the aim point is the ship plus 10
        float middle;        // heading of place 2
    };
    const Case cases[] = {
        {30.0f, 200.0f, kPi / 2.0f},          // straight below the gun (40, 30)
        {30.0f, 20.0f, 3.0f * kPi / 2.0f},    // on the gun itself: straight up
        {30.0f, -100.0f, 3.0f * kPi / 2.0f},  // straight above
        {200.0f, 20.0f, 0.0f},                // straight right
        {-200.0f, 20.0f, kPi},                // straight left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "ship " << c.shipX << "," << c.shipY);
        SetUp();
        PlayerState.x = c.shipX;
        PlayerState.y = c.shipY;
        EmitAimedSpread(kFan);
        for (int p = 0; p < 5; ++p) {
            EXPECT_EQ(fans[p].active, 1);
            EXPECT_NEAR(fans[p].angle, c.middle + (12.0f * p - 24.0f) * kDeg, 1e-5f)
                << "place " << p;
        }
        // The second group's threshold is dead: it never leaves.
        for (int s = 5; s < 10; ++s) EXPECT_EQ(fans[s].active, 0);
    }
}

TEST_F(Fans, ARecordOnTheBoxEdgeFliesAndOneBeyondIsParked) {
    struct Case {
        float x, y;
        bool parked;
    };
    const Case cases[] = {
        {-20.0f, 100.0f, false}, {-20.5f, 100.0f, true},  {360.0f, 100.0f, false},
        {360.5f, 100.0f, true},  {100.0f, -20.0f, false}, {100.0f, -20.5f, true},
        {100.0f, 480.0f, false}, {100.0f, 480.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        for (auto update : {+[] { UpdateAimedSpread(kFan); }, +[] { UpdateSpiral(kSpiral); }}) {
            fans[3].active = 1;
            fans[3].x = c.x;
            fans[3].y = c.y;
            update();
            EXPECT_EQ(fans[3].active, c.parked ? 0 : 1);
            EXPECT_EQ(fans[3].y, c.parked ? PARK_Y : c.y);
        }
    }
}

TEST_F(Fans, OnlyFlyingFanRecordsHitTheShip) {
    // A record in the hit box hits while it flies and is skipped while it is not.
    for (int active = 0; active <= 1; ++active) {
        SetUp();
        fans[0].active = active;
        fans[0].x = 100.0f;
        fans[0].y = 100.0f;
        PlayerState.x = 100.0f - 30.0f;  // edge of the box: ex = 30, ey = 20
        PlayerState.y = 100.0f - 20.0f;
        UpdateAimedSpread(kFan);
        EXPECT_EQ(PlayerState.alive, active != 0 ? 0 : 1);
        EXPECT_EQ(fans[0].active, active);  // a hit does not spend a fan bullet
    }
}

TEST_F(Fans, SpiralCountWrapsTo10AndFiresSlotSOnTheCount10TimesSPlus1) {
    std::vector<int32_t> firedOnCall;  // call number at which each slot armed
    std::vector<int32_t> armedSlots;
    for (int call = 1; call <= 40; ++call) {
        int32_t before[4];
        for (int s = 0; s < 4; ++s) before[s] = fans[s].active;
        EmitSpiral(kSpiral);
        for (int s = 0; s < 4; ++s) {
            if (before[s] == 0 && fans[s].active != 0) {
                firedOnCall.push_back(call);
                armedSlots.push_back(s);
            }
        }
    }
    EXPECT_EQ(firedOnCall, (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(armedSlots, (std::vector<int32_t>{0, 1, 2}));
    // Call 40 reached the wrap: the count restarted at 10, so slot 3 never left.
    EXPECT_EQ(boss.patternCounters[7], 10);
    EXPECT_EQ(fans[3].active, 0);
    // Slot 0 is free again when the count wraps: it leaves on the wrapping call.
    fans[0].active = 0;
    for (int call = 41; call <= 69; ++call) EmitSpiral(kSpiral);
    EXPECT_EQ(boss.patternCounters[7], 39);
    EXPECT_EQ(fans[0].active, 0);
    EmitSpiral(kSpiral);
    EXPECT_EQ(boss.patternCounters[7], 10);
    EXPECT_EQ(fans[0].active, 1);
    // Slot s flies on s x step, from the gun.
    EXPECT_EQ(fans[2].angle, 2.0f * 0.17453293f);
    // The record's own counter is not the spiral's.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(fans[s].counter, 0);
}

TEST_F(Fans, BackwardSpiralsFlyTheOppositeWay) {
    GameFlow.dt = 0.5f;
    for (int backward = 0; backward <= 1; ++backward) {
        SpiralDef def = kSpiral;
        def.backward = backward;
        fans[0] = FanBullet{0, 0, 100.0f, 100.0f, 0, 0, 0, 0, 0.5f, 60.0f, 1};
        UpdateSpiral(def);
        const float sign = backward != 0 ? -1.0f : 1.0f;
        EXPECT_FLOAT_EQ(fans[0].x, 100.0f + sign * std::cos(0.5f) * 30.0f);
        EXPECT_FLOAT_EQ(fans[0].y, 100.0f + sign * std::sin(0.5f) * 30.0f);
    }
}

TEST_F(Fans, StageOneSpiralsCountInTheirOwnEntriesWithFourAndFiveSwapped) {
    struct Case {
        void (*emit)();
        int32_t entry;
    };
    const Case cases[] = {{EmitSpiral1_1, 0}, {EmitSpiral1_2, 1}, {EmitSpiral1_3, 2},
                          {EmitSpiral1_4, 4}, {EmitSpiral1_5, 3}, {EmitSpiral1_6, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        stage1Boss = BossState{};
        c.emit();
        for (int e = 0; e < kBossPatternCounters; ++e)
            EXPECT_EQ(stage1Boss.patternCounters[e], e == c.entry ? 1 : 0);
    }
}

TEST_F(Fans, AStageOneSpiralCyclesThrough35SlotsIn350Calls) {
    stage1Boss = BossState{};
    for (FanBullet& b : spiral1_2Pool) b = FanBullet{0, 0, PARK_X, PARK_Y, 0, 0, 0, 0, 0, 0, 0};
    int32_t lastArmed = -1;
    for (int call = 1; call <= 359; ++call) {
        EmitSpiral1_2();
        if (call % 10 == 0) {
            ASSERT_EQ(spiral1_2Pool[call / 10 - 1].active, 1) << "call " << call;
            lastArmed = call / 10 - 1;
        }
    }
    EXPECT_EQ(lastArmed, 34);
    EXPECT_EQ(stage1Boss.patternCounters[1], 359);
    EXPECT_EQ(spiral1_2Pool[35].active, 0);  // its count, 360, never comes
    // Slot 0 has landed by now in play; the wrapping call fires it again.
    spiral1_2Pool[0].active = 0;
    EmitSpiral1_2();
    EXPECT_EQ(stage1Boss.patternCounters[1], 10);
    EXPECT_EQ(spiral1_2Pool[0].active, 1);
    EXPECT_EQ(spiral1_2Pool[35].active, 0);
}

TEST_F(Fans, StageOneFanThreeNeverReleasesItsLastGroup) {
    // 150 calls: one whole emitter cycle of member 3 (groups 0-3 at 30..120).
    stage1Boss = BossState{};
    for (FanBullet& b : aimedSpread1_3Pool)
        b = FanBullet{0, 0, PARK_X, PARK_Y, 0, 0, 0, 0, 0, 0, 0};
    for (int call = 0; call < 150; ++call) EmitAimedSpread1_3();
    for (int s = 0; s < kAimedSpread1_3Records; ++s) {
        EXPECT_EQ(aimedSpread1_3Pool[s].active, s < 28 ? 1 : 0) << "slot " << s;
        if (s >= 28) {
            EXPECT_EQ(aimedSpread1_3Pool[s].y, PARK_Y);
        }
    }
}

TEST_F(Fans, TheInertAimedPoolSpendsABulletThatHits) {
    InertAimedDef def = {aimed, 3, 20.0f, kHit, kLook};
    aimed[0] = AimedBullet{0, 100.0f, 100.0f, 0, 0, 0, 0, 0, 0, 0, 1};
    aimed[1] = AimedBullet{0, 200.0f, 100.0f, 0, 0, 0, 0, 0, 0, 0, 1};
    PlayerState.x = 100.0f - 10.0f;
    PlayerState.y = 100.0f - 20.0f;
    UpdateInertAimed(def);
    EXPECT_EQ(PlayerState.alive, 0);
    EXPECT_EQ(aimed[0].active, 0);
    EXPECT_EQ(aimed[0].y, PARK_Y);
    EXPECT_EQ(aimed[1].active, 1);  // the ship was already down when it was tested
}

}  // namespace
