// The drift volleys on a tiny member of their own: the stored timer and its
// clamp, the drift before the aimed move, the group retire that ignores the
// clear flag, and the two stage-3 members' guns, speeds and sides.
#include <gtest/gtest.h>

#include <cmath>

#include "families_world.h"
#include "patterns/FamilyRoutines.h"
#include "stage3/Stage3Families.h"

namespace {

AimedBullet pool[kDriftVolleyRecords];
BossState boss;
int32_t picture = 0;

DriftVolleyDef Member(float sign) {
    return {pool,
            &boss,
            50.0f,
            10.0f,
            15.0f,
            {260.0f, 280.0f, 300.0f, 320.0f, 340.0f, 360.0f, 380.0f, 400.0f},
            sign,
            30.0f,
            {0.0f, 30.0f, 10.0f, 30.0f},
            {LookKind::Still, &picture, 0, 0, 30, 30, 1, 0, 0, 0, 0}};
}

void Fly(AimedBullet* records, int32_t count, float x, float y, float angle, float timer) {
    for (int32_t i = 0; i < count; ++i) {
        records[i].active = 1;
        records[i].x = x;
        records[i].y = y;
        records[i].angle = angle;
        records[i].driftTimer = timer;
    }
}

class DriftVolley : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFamilyWorld();
        for (AimedBullet& b : pool) b = AimedBullet{0, PARK_X, PARK_Y, 0, 0, 0, 0, 0, 0, 0, 0};
        for (int32_t i = 0; i < kDriftVolleyRecords; ++i) pool[i].speed = 260.0f + 20.0f * i;
        boss = BossState{};
    }
};

TEST_F(DriftVolley, TheStoredTimerDecidesTheDriftThenClampsAtItsLimit) {
    // Heading 0 (to the right) and dt = 0.5 keep every amount exact: slot 0
    // (260 px/s) drifts 65 px sideways and 13 px down, then moves 130 px on
    // its heading; slot 7 (400 px/s) drifts 100 and 20, then moves 200.
    struct Case {
        float sign, timer, dt;
        float timerAfter;
        bool drifts;
    };
    const Case cases[] = {
        {-1.0f, 0.0f, 0.5f, 130.0f, true},     // first update after the arming
        {-1.0f, 170.0f, 0.5f, 300.0f, true},   // lands exactly on the limit: still drifts
        {-1.0f, 171.0f, 0.5f, 300.0f, false},  // passes it: no drift, back to the limit
        {-1.0f, 300.0f, 0.5f, 300.0f, false},  // flying straight: stays there
        {1.0f, 0.0f, 0.5f, 130.0f, true},     {1.0f, 300.0f, 0.5f, 300.0f, false},
        {-1.0f, 299.0f, 0.0f, 299.0f, true},  // dt = 0: nothing advances, nothing moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "sign " << c.sign << " timer " << c.timer << " dt " << c.dt);
        Fly(pool, kDriftVolleyRecords, 100.0f, 200.0f, 0.0f, c.timer);
        GameFlow.dt = c.dt;
        UpdateDriftVolley(Member(c.sign));
        for (int32_t i : {0, 7}) {
            const float speed = 260.0f + 20.0f * i;
            const float drift = c.drifts ? speed * c.dt : 0.0f;
            EXPECT_EQ(pool[i].driftTimer, c.timerAfter) << "slot " << i;
            EXPECT_EQ(pool[i].x, 100.0f + c.sign * drift / 2.0f + speed * c.dt) << "slot " << i;
            EXPECT_EQ(pool[i].y, 200.0f + drift / 10.0f) << "slot " << i;
            EXPECT_EQ(pool[i].active, 1) << "slot " << i;
        }
    }
}

TEST_F(DriftVolley, TheLineStaysStraightThroughTheGunWhileItDriftsAndAfter) {
    // Drift and aimed motion both scale with each bullet's own speed, so the
    // eight bullets always lie on one line through the gun point.
    boss.x = 100.0f;
    boss.y = 20.0f;
    PlayerState.x = 40.0f;  // aim down and to the left of the gun (150, 30)
    PlayerState.y = 400.0f;
    FireDriftVolley(Member(1.0f));
    PlayerState.x = 5000.0f;
    GameFlow.dt = 1.0f / 60.0f;
    const float gx = 150.0f;
    const float gy = 30.0f;
    bool sawDrift = false;
    bool sawStraight = false;
    for (int frame = 0; frame < 120 && pool[0].active != 0; ++frame) {
        UpdateDriftVolley(Member(1.0f));
        (pool[0].driftTimer < 300.0f ? sawDrift : sawStraight) = true;
        const float ux = pool[7].x - gx;
        const float uy = pool[7].y - gy;
        const float length = std::sqrt(ux * ux + uy * uy);
        for (int32_t i = 0; i < kDriftVolleyRecords - 1; ++i) {
            // Distance of bullet i from the line through the gun and bullet 7.
            const float off = std::fabs(ux * (pool[i].y - gy) - uy * (pool[i].x - gx)) / length;
            ASSERT_LT(off, 0.05f) << "frame " << frame << " slot " << i;
        }
    }
    EXPECT_TRUE(sawDrift);
    EXPECT_TRUE(sawStraight);
}

TEST_F(DriftVolley, SlotZeroLeavingTheBoxRetiresTheGroupInPlaceAndTheClearFlagDoesNot) {
    struct Case {
        float x, y;
        int32_t clear;
        bool retires;
    };
    const Case cases[] = {
        {-30.0f, 100.0f, 0, false}, {-31.0f, 100.0f, 0, true},  {360.0f, 100.0f, 0, false},
        {361.0f, 100.0f, 0, true},  {100.0f, -30.0f, 0, false}, {100.0f, -31.0f, 0, true},
        {100.0f, 480.0f, 0, false}, {100.0f, 481.0f, 0, true},  {100.0f, 100.0f, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " clear " << c.clear);
        PlayerState.clearBullets = c.clear;
        Fly(pool, kDriftVolleyRecords, 2000.0f, 100.0f, 0.0f, 300.0f);
        pool[0].x = c.x;
        pool[0].y = c.y;
        UpdateDriftVolley(Member(-1.0f));  // dt = 0: nothing moves, the tests still run
        for (int32_t i = 0; i < kDriftVolleyRecords; ++i) {
            EXPECT_EQ(pool[i].active, c.retires ? 0 : 1) << "slot " << i;
            EXPECT_EQ(pool[i].x, i == 0 ? c.x : 2000.0f) << "slot " << i;  // never parked
        }
    }
}

TEST_F(DriftVolley, FireArmsAllEightOnceAndRestartsTheTimer) {
    for (AimedBullet& b : pool) b.driftTimer = 300.0f;  // left by an earlier volley
    boss.x = 100.0f;
    boss.y = 20.0f;
    PlayerState.x = 150.0f - 15.0f;  // straight below the gun (150, 30)
    PlayerState.y = 300.0f;
    FireDriftVolley(Member(-1.0f));
    for (int32_t i = 0; i < kDriftVolleyRecords; ++i) {
        EXPECT_EQ(pool[i].active, 1);
        EXPECT_EQ(pool[i].driftTimer, 0.0f);
        EXPECT_EQ(pool[i].speed, 260.0f + 20.0f * i);
        EXPECT_EQ(pool[i].x, 150.0f);
        EXPECT_EQ(pool[i].x0, 150.0f);
        EXPECT_EQ(pool[i].y0, 30.0f);
        EXPECT_FLOAT_EQ(pool[i].angle, 1.5707964f);  // no offset: straight down
    }
    // A call while the volley flies, drifting or not, changes nothing.
    Fly(pool, kDriftVolleyRecords, 222.0f, 111.0f, 0.5f, 42.0f);
    boss.x = 0.0f;
    FireDriftVolley(Member(-1.0f));
    for (const AimedBullet& b : pool) {
        EXPECT_EQ(b.driftTimer, 42.0f);
        EXPECT_EQ(b.x, 222.0f);
        EXPECT_EQ(b.angle, 0.5f);
    }
}

TEST_F(DriftVolley, RetiredRecordsAreStillHitTested) {
    Fly(pool, kDriftVolleyRecords, 2000.0f, 100.0f, 0.0f, 300.0f);
    for (AimedBullet& b : pool) b.active = 0;
    pool[5].x = 200.0f;
    PlayerState.x = 200.0f;
    PlayerState.y = 100.0f - 10.0f;  // box [0, 30] x [10, 30]: the top edge
    UpdateDriftVolley(Member(1.0f));
    EXPECT_EQ(PlayerState.alive, 0);
}

TEST_F(DriftVolley, TheStageMembersDriftAwayFromEachOtherFromTheirOwnGuns) {
    struct Member3 {
        const char* name;
        AimedBullet* records;
        void (*fire)();
        void (*update)();
        float gunX, side;
    };
    const Member3 members[] = {
        {"DriftVolley3_1", driftVolley3_1Pool, FireDriftVolley3_1, UpdateDriftVolley3_1, 105.0f,
         -1.0f},
        {"DriftVolley3_2", driftVolley3_2Pool, FireDriftVolley3_2, UpdateDriftVolley3_2, 305.0f,
         1.0f},
    };
    for (const Member3& m : members) {
        SCOPED_TRACE(m.name);
        ResetFamilyWorld();
        for (int32_t i = 0; i < kDriftVolleyRecords; ++i) m.records[i].active = 0;
        stage3Boss.x = -40.0f;
        stage3Boss.y = 30.0f;
        const float gx = -40.0f + m.gunX;
        const float gy = 30.0f + 100.0f;
        PlayerState.x = gx + 200.0f - 15.0f;  // aim straight to the right
        PlayerState.y = gy - 15.0f;
        m.fire();
        PlayerState.x = 5000.0f;
        GameFlow.dt = 0.5f;
        m.update();
        // Slot 0 drifts 130 px/s sideways and 26 down, slot 7 200 and 40.
        EXPECT_EQ(m.records[0].x, gx + m.side * 65.0f + 130.0f);
        EXPECT_EQ(m.records[0].y, gy + 13.0f);
        EXPECT_EQ(m.records[7].x, gx + m.side * 100.0f + 200.0f);
        EXPECT_EQ(m.records[7].y, gy + 20.0f);
    }
}

}  // namespace
