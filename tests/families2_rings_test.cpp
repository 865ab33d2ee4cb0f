// The ring form of the aimed spreads on a tiny member of its own: Fire takes
// the slot alone and turns each bullet 30 degrees per slot of the whole pool,
// the emitter releases whole rings, and a ring fired while some of its
// bullets still fly leaves with gaps.
#include <gtest/gtest.h>

#include "families_world.h"
#include "patterns/FamilyRoutines.h"

namespace {

constexpr int32_t kRecords = 24;  // two rings of twelve
constexpr float kStep = 0.52359878f;
constexpr float kHalfTurn = 1.5707964f;

RingBullet pool[kRecords];
BossState boss;
int32_t picture = 0;
int32_t fired[kRecords];
const int32_t kThresholds[] = {2, 4};

void CountingFire(int32_t slot);
const RingSpreadDef kRing = {pool,
                             kRecords,
                             &boss,
                             40.0f,
                             30.0f,
                             20.0f,
                             140.0f,
                             {6, 0, 12, 2, kThresholds},
                             20.0f,
                             {10.0f, 30.0f, 20.0f, 30.0f},
                             {LookKind::Still, &picture, 0, 0, 20, 20, 1, 0, 0, 0, 0},
                             CountingFire};
void CountingFire(int32_t slot) {
    ++fired[slot];
    FireAimedSpread(kRing, slot);
}

class Ring : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFamilyWorld();
        for (RingBullet& b : pool) b = RingBullet{0, 0, PARK_X, PARK_Y, 0, 0, 0, 0, -0.05f, 0, 0};
        for (int32_t& f : fired) f = 0;
        boss = BossState{};
        boss.x = 100.0f;
        boss.y = 50.0f;
        // The ship's aim point (ship + 20) straight below the gun (140, 80).
        PlayerState.x = 120.0f;
        PlayerState.y = 300.0f;
    }
};

TEST_F(Ring, FireAimsThenTurnsThirtyDegreesPerSlotOfTheWholePool) {
    for (int32_t slot : {0, 1, 11, 12, 13, 23}) {
        SCOPED_TRACE(slot);
        FireAimedSpread(kRing, slot);
        const RingBullet& b = pool[slot];
        EXPECT_EQ(b.active, 1);
        EXPECT_EQ(b.x, 140.0f);
        EXPECT_EQ(b.y, 80.0f);
        EXPECT_EQ(b.x0, 140.0f);
        EXPECT_EQ(b.y0, 80.0f);
        EXPECT_EQ(b.dx, 0.0f);
        EXPECT_EQ(b.dy, 240.0f);
        EXPECT_EQ(b.speed, 140.0f);
        // Straight down first, never reduced to one turn: slot 13 is 480 degrees on.
        EXPECT_FLOAT_EQ(b.angle, kHalfTurn + kStep * static_cast<float>(slot));
    }
    // A flying bullet is left alone.
    pool[1].x = 7.0f;
    FireAimedSpread(kRing, 1);
    EXPECT_EQ(pool[1].x, 7.0f);
}

TEST_F(Ring, EveryRingHasTheSameTwelveHeadingsAboutItsOwnAimLine) {
    for (int call = 0; call < 4; ++call) EmitAimedSpread(kRing);
    for (int32_t p = 0; p < 12; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(fired[p], 1);
        EXPECT_EQ(fired[12 + p], 1);
        // A whole turn apart: the same heading on screen.
        EXPECT_NEAR(pool[12 + p].angle - pool[p].angle, 12.0f * kStep, 1e-5f);
    }
}

TEST_F(Ring, ARingWhoseThresholdComesWhileSomeBulletsFlyLeavesWithGaps) {
    pool[3].active = 1;
    pool[3].x = 5.0f;
    pool[3].angle = 9.0f;
    for (int call = 0; call < 2; ++call) EmitAimedSpread(kRing);
    for (int32_t p = 0; p < 12; ++p) EXPECT_EQ(fired[p], 1) << p;
    for (int32_t p = 12; p < kRecords; ++p) EXPECT_EQ(fired[p], 0) << p;
    EXPECT_EQ(pool[3].x, 5.0f);
    EXPECT_EQ(pool[3].angle, 9.0f);
    EXPECT_EQ(pool[4].x, 140.0f);
}

TEST_F(Ring, UpdateRetiresPastTheMarginAndHitTestsOnlyFlyingBullets) {
    struct Case {
        float x, y;
        int32_t active;
        bool staysActive;
    };
    const Case cases[] = {
        {-20.0f, 100.0f, 1, true},  {-20.5f, 100.0f, 1, false}, {360.0f, 100.0f, 1, true},
        {360.5f, 100.0f, 1, false}, {100.0f, 480.5f, 1, false}, {100.0f, -20.5f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        pool[0] = RingBullet{0, 0, c.x, c.y, 0, 0, 0, 0, 0, 0, c.active};
        UpdateAimedSpread(kRing);
        EXPECT_EQ(pool[0].active, c.staysActive ? 1 : 0);
        if (!c.staysActive) {
            EXPECT_EQ(pool[0].y, PARK_Y);
        }
    }
    // The hit box [10, 30] x [20, 30]: a parked-flag record in it does nothing.
    PlayerState.x = 200.0f;
    PlayerState.y = 200.0f;
    pool[0] = RingBullet{0, 0, 210.0f, 220.0f, 0, 0, 0, 0, 0, 0, 0};
    UpdateAimedSpread(kRing);
    EXPECT_EQ(PlayerState.alive, 1);
    pool[0].active = 1;
    UpdateAimedSpread(kRing);
    EXPECT_EQ(PlayerState.alive, 0);
}

}  // namespace
