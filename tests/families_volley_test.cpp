// The line volleys on a tiny member of their own: arming, the group retire
// at the edges of its box, and hit tests on records that have retired.
#include <gtest/gtest.h>

#include "families_world.h"
#include "patterns/FamilyRoutines.h"

namespace {

AimedBullet pool[kVolleyRecords];
BossState boss;
int32_t picture = 0;
const Look kLook = {LookKind::Still, &picture, 0, 0, 30, 30, 1, 0, 0, 0, 0};
const HitBox kHit = {0.0f, 30.0f, 10.0f, 30.0f};

SpeedVolleyDef Member(float margin, float angleOffset = 0.0f) {
    return {
        pool,   &boss, 50.0f, 10.0f, 15.0f, angleOffset, {100.0f, 120.0f, 140.0f, 160.0f, 180.0f},
        margin, kHit,  kLook};
}

class SpeedVolley : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFamilyWorld();
        for (AimedBullet& b : pool) b = AimedBullet{0, PARK_X, PARK_Y, 0, 0, 0, 0, 0, 0, 0, 0};
        boss = BossState{};
    }
};

TEST_F(SpeedVolley, SlotZeroOnTheBoxEdgeKeepsTheGroupAndOnePixelBeyondClearsItInPlace) {
    struct Case {
        const char* layout;
        float margin, x, y;
        bool retires;
    };
    const Case cases[] = {
        {"game-window-480", 20.0f, -20.0f, 100.0f, false},
        {"game-window-480", 20.0f, -21.0f, 100.0f, true},
        {"game-window-480", 30.0f, -30.0f, 100.0f, false},
        {"game-window-480", 30.0f, -31.0f, 100.0f, true},
        {"game-window-480", 20.0f, 360.0f, 100.0f, false},
        {"game-window-480", 20.0f, 361.0f, 100.0f, true},
        {"game-window-480", 20.0f, 100.0f, -20.0f, false},
        {"game-window-480", 20.0f, 100.0f, -21.0f, true},
        {"game-window-480", 20.0f, 100.0f, 480.0f, false},
        {"game-window-480", 20.0f, 100.0f, 481.0f, true},
        {"game-full-600", 30.0f, 800.0f, 100.0f, false},
        {"game-full-600", 30.0f, 801.0f, 100.0f, true},
        {"game-full-600", 30.0f, 100.0f, 600.0f, false},
        {"game-full-600", 30.0f, 100.0f, 601.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.layout << " m=" << c.margin << " at " << c.x << "," << c.y);
        activeConfig = FindBuildConfig(c.layout);
        for (int i = 0; i < kVolleyRecords; ++i) {
            pool[i].active = 1;
            // The faster records lie further on, here well off the screen.
            pool[i].x = i == 0 ? c.x : 2000.0f + 10.0f * i;
            pool[i].y = i == 0 ? c.y : 100.0f;
        }
        UpdateSpeedVolley(Member(c.margin));  // dt = 0: nothing moves, the tests still run
        for (int i = 0; i < kVolleyRecords; ++i) {
            EXPECT_EQ(pool[i].active, c.retires ? 0 : 1) << "slot " << i;
            // Retired or not, nobody is parked.
            EXPECT_EQ(pool[i].x, i == 0 ? c.x : 2000.0f + 10.0f * i) << "slot " << i;
        }
    }
}

TEST_F(SpeedVolley, FasterBulletsFlyOffScreenUntilSlotZeroLeavesThenTheVolleyReArmsWhole) {
    boss.x = 100.0f;
    boss.y = 200.0f;
    PlayerState.x = 300.0f - 15.0f;  // aim point straight to the right of the gun (150, 210)
    PlayerState.y = 210.0f - 15.0f;
    FireSpeedVolley(Member(30.0f));
    PlayerState.x = 5000.0f;  // out of the way of the flying line
    GameFlow.dt = 1.0f / 60.0f;
    int frames = 0;
    bool sawFrontOffScreenWhileFlying = false;
    while (pool[0].active != 0 && frames < 1000) {
        UpdateSpeedVolley(Member(30.0f));
        ++frames;
        if (pool[0].active != 0 && pool[4].x > 360.0f) {
            sawFrontOffScreenWhileFlying = true;
            EXPECT_EQ(pool[4].active, 1);
        }
    }
    ASSERT_TRUE(sawFrontOffScreenWhileFlying);
    EXPECT_GT(pool[0].x, 360.0f);
    for (const AimedBullet& b : pool) EXPECT_EQ(b.active, 0);
    // The next call arms all five again from where the boss stands now.
    boss.x = -40.0f;
    boss.y = 30.0f;
    FireSpeedVolley(Member(30.0f));
    for (const AimedBullet& b : pool) {
        EXPECT_EQ(b.active, 1);
        EXPECT_EQ(b.x, 10.0f);
        EXPECT_EQ(b.y, 40.0f);
    }
}

TEST_F(SpeedVolley, FireSkipsFlyingSlotsButRewritesEverySpeed) {
    pool[2].active = 1;
    pool[2].x = 77.0f;
    pool[2].speed = 999.0f;
    pool[2].angle = 1.0f;
    PlayerState.x = 50.0f - 15.0f;  // aim point straight below the gun
    PlayerState.y = 300.0f;
    FireSpeedVolley(Member(30.0f, 0.31415927f));
    const float speeds[kVolleyRecords] = {100.0f, 120.0f, 140.0f, 160.0f, 180.0f};
    for (int i = 0; i < kVolleyRecords; ++i) {
        EXPECT_EQ(pool[i].active, 1);
        EXPECT_EQ(pool[i].speed, speeds[i]) << "slot " << i;
    }
    EXPECT_EQ(pool[2].x, 77.0f);
    EXPECT_EQ(pool[2].angle, 1.0f);
    // dx = 0 and dy > 0: straight down, then the member's offset.
    EXPECT_FLOAT_EQ(pool[0].angle, 1.5707964f + 0.31415927f);
    EXPECT_EQ(pool[0].x0, 50.0f);
    EXPECT_EQ(pool[0].dy, 300.0f + 15.0f - 10.0f);
}

TEST_F(SpeedVolley, RetiredRecordsAreStillHitTested) {
    // A retired line stays where it was; a ship reaching it is hit.
    for (int i = 0; i < kVolleyRecords; ++i) {
        pool[i].active = 0;
        pool[i].x = 340.0f + 5.0f * i;
        pool[i].y = 470.0f;
    }
    PlayerState.x = pool[3].x - 10.0f;
    PlayerState.y = pool[3].y - 20.0f;
    UpdateSpeedVolley(Member(30.0f));
    EXPECT_EQ(PlayerState.alive, 0);
}

}  // namespace
