// Stage 2's member rows where they differ from one another or from the
// family's usual member: the two mirrored volley guns, the rings against the
// fans, the split pair, the row arcs, the small-drop origins and steps, the
// arm pieces that never strike, and the pools that nothing arms.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/elRandom.h"
#include "families_world.h"
#include "game/Boss.h"
#include "game/EnemyShots.h"
#include "game/StageReset.h"
#include "patterns/FamilyRoutines.h"
#include "stage2/Stage2Families.h"

namespace {

// Each test starts from a reset family world, a fixed random seed and the boss at the origin.
// Tests that need another boss position set it themselves.
class Stage2Members : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFamilyWorld();
        SeedRandom(5);
        ResetStageObjects();
        stage2Boss.x = 0.0f;
        stage2Boss.y = 0.0f;
    }
};

// The twelve fire routines run once each, six on a gun at boss x + 115 and six on one at boss x +
// 355, with muzzles 100 px below the boss. The first five slots of each pool must carry speeds 170
// to 270 on the gun's aim line plus the row's offset. The two guns' offsets run in mirror order.
// The aim point is the ship plus (15, 15).
TEST_F(Stage2Members, OneFrameOfTheTwelveVolleysLaunchesSixLinesFromEachGunAboutItsAimLine) {
    struct Row {
        void (*fire)();
        AimedBullet* pool;
        float gunX;
        float offsetDegrees;
        bool straight;  // aimed straight at the ship: the other picture
    };
    const Row rows[] = {
        {FireSpeedVolley2_1, speedVolley2_1Pool, 115.0f, 54.0f, false},
        {FireSpeedVolley2_2, speedVolley2_2Pool, 115.0f, 36.0f, false},
        {FireSpeedVolley2_3, speedVolley2_3Pool, 115.0f, 18.0f, false},
        {FireSpeedVolley2_4, speedVolley2_4Pool, 115.0f, 0.0f, true},
        {FireSpeedVolley2_5, speedVolley2_5Pool, 115.0f, -18.0f, false},
        {FireSpeedVolley2_6, speedVolley2_6Pool, 115.0f, -36.0f, false},
        {FireSpeedVolley2_7, speedVolley2_7Pool, 355.0f, -54.0f, false},
        {FireSpeedVolley2_8, speedVolley2_8Pool, 355.0f, -36.0f, false},
        {FireSpeedVolley2_9, speedVolley2_9Pool, 355.0f, -18.0f, false},
        {FireSpeedVolley2_10, speedVolley2_10Pool, 355.0f, 0.0f, true},
        {FireSpeedVolley2_11, speedVolley2_11Pool, 355.0f, 18.0f, false},
        {FireSpeedVolley2_12, speedVolley2_12Pool, 355.0f, 36.0f, false},
    };
    stage2Boss.x = 10.0f;
    stage2Boss.y = 20.0f;
    PlayerState.x = 220.0f;  // aim point (235, 415)
    PlayerState.y = 400.0f;
    for (const Row& r : rows) r.fire();
    const float speeds[] = {170.0f, 200.0f, 230.0f, 250.0f, 270.0f};
    for (const Row& r : rows) {
        const float gx = 10.0f + r.gunX;
        const float aim = AimAngle(235.0f - gx, 415.0f - 120.0f);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(::testing::Message()
                         << "gun " << r.gunX << " offset " << r.offsetDegrees << " slot " << i);
            EXPECT_EQ(r.pool[i].active, 1);
            EXPECT_EQ(r.pool[i].x, gx);
            EXPECT_EQ(r.pool[i].y, 120.0f);
            EXPECT_EQ(r.pool[i].speed, speeds[i]);
            EXPECT_NEAR(r.pool[i].angle - aim, r.offsetDegrees * 3.1415927f / 180.0f, 1e-6f);
        }
    }
}

// With the boss at (10,0), ring member 9's gun is at (150,130). Slot 13 turns 13 × 30° from
// straight down: π/2 + 13·π/6.
TEST_F(Stage2Members, RingsTurnBySlotFromTheirOwnGunAndTheInertRingPoolNeverFlies) {
    stage2Boss.x = 10.0f;
    PlayerState.x = 130.0f;  // straight below ring member 9's gun (150, 130)
    PlayerState.y = 400.0f;
    FireAimedSpread2_9(13);
    EXPECT_EQ(aimedSpread2_9Pool[13].x, 150.0f);
    EXPECT_EQ(aimedSpread2_9Pool[13].speed, 140.0f);
    EXPECT_FLOAT_EQ(aimedSpread2_9Pool[13].angle, 1.5707964f + 13.0f * 0.52359878f);
    // Member 10's emitter: the first ring at call 30, the second at 50.
    for (int call = 1; call <= 50; ++call) {
        EmitAimedSpread2_10();
        const int32_t flying = CountActiveRecords(aimedSpread2_10Pool);
        ASSERT_EQ(flying, call < 30 ? 0 : (call < 50 ? 12 : 24)) << "call " << call;
    }
    EXPECT_EQ(aimedSpread2_10Pool[0].x, 350.0f);
    // The 200-record ring pool stays parked through any number of frames.
    GameFlow.dt = 1.0f / 60.0f;
    for (int f = 0; f < 300; ++f) UpdateAimedSpread2_1();
    EXPECT_EQ(CountActiveRecords(aimedSpread2_1Pool), 0);
    for (const RingBullet& b : aimedSpread2_1Pool) ASSERT_EQ(b.y, PARK_Y);
}

// The fan member strikes a ship 10 px to its right but not 10.5 px, so its box edge lies at 10.
// The ring member strikes from (+10,+20) but not from (−10,0), so its box is not the fan's.
TEST_F(Stage2Members, FansAndRingsRetireAndStrikeInTheirOwnBoxes) {
    struct Case {
        const char* name;
        void (*update)();
        FanBullet* record;
        float dx, dy;  // bullet minus ship
        bool hits;
    };
    const Case cases[] = {
        {"fan 2_2", UpdateAimedSpread2_2, &aimedSpread2_2Pool[0], -10.0f, 0.0f, true},
        {"fan 2_2", UpdateAimedSpread2_2, &aimedSpread2_2Pool[0], -10.5f, 0.0f, false},
        {"ring 2_9", UpdateAimedSpread2_9, &aimedSpread2_9Pool[0], 10.0f, 20.0f, true},
        {"ring 2_9", UpdateAimedSpread2_9, &aimedSpread2_9Pool[0], -10.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.name << " at " << c.dx << "," << c.dy);
        PlayerState.alive = 1;
        PlayerState.x = 200.0f;
        PlayerState.y = 200.0f;
        *c.record = FanBullet{0, 0, 200.0f + c.dx, 200.0f + c.dy, 0, 0, 0, 0, 0, 0, 1};
        c.update();
        EXPECT_EQ(PlayerState.alive, c.hits ? 0 : 1);
    }
    // At x = -30 a fan (margin 40) flies on; a ring (margin 20) is parked.
    PlayerState.x = 5000.0f;
    aimedSpread2_2Pool[0] = FanBullet{0, 0, -30.0f, 100.0f, 0, 0, 0, 0, 0, 0, 1};
    aimedSpread2_9Pool[0] = FanBullet{0, 0, -30.0f, 100.0f, 0, 0, 0, 0, 0, 0, 1};
    UpdateAimedSpread2_2();
    UpdateAimedSpread2_9();
    EXPECT_EQ(aimedSpread2_2Pool[0].active, 1);
    EXPECT_EQ(aimedSpread2_9Pool[0].active, 0);
    EXPECT_EQ(aimedSpread2_9Pool[0].x, PARK_X);
}

// After 150 calls of each emitter, slots 16 to 19 of both pools are still unarmed.
TEST_F(Stage2Members, TheSplitPairDriftsApartAndItsLastTwoPairsNeverFire) {
    stage2Boss.x = 10.0f;
    stage2Boss.y = 20.0f;
    for (int call = 0; call < 150; ++call) {
        EmitTwinDrop2_3();
        EmitTwinDrop2_4();
    }
    for (int slot = 16; slot < 20; ++slot) {
        EXPECT_EQ(twinDrop2_3Pool[slot].active, 0) << slot;
        EXPECT_EQ(twinDrop2_4Pool[slot].active, 0) << slot;
    }
    // Pair 0 of both starts 160 px wide at the boss's row.
    EXPECT_EQ(twinDrop2_4Pool[0].x, 160.0f);
    EXPECT_EQ(twinDrop2_4Pool[1].x, 320.0f);
    EXPECT_EQ(twinDrop2_4Pool[0].y, 150.0f);
    const float parkedX = twinDrop2_4Pool[18].x;
    // Half a second is 0.5 × 120 = 60 px sideways for the split member and 0.5 × 250 = 125 px
    // down. The plain member falls 0.5 × 280 = 140 px.
    GameFlow.dt = 0.5f;
    UpdateTwinDrop2_3();
    UpdateTwinDrop2_4();
    // The split member moves 60 px out each side, parked records too; the plain one falls straight.
    EXPECT_EQ(twinDrop2_4Pool[0].x, 100.0f);
    EXPECT_EQ(twinDrop2_4Pool[1].x, 380.0f);
    EXPECT_EQ(twinDrop2_4Pool[0].y, 150.0f + 125.0f);
    EXPECT_EQ(twinDrop2_4Pool[18].x, parkedX - 60.0f);
    EXPECT_EQ(twinDrop2_3Pool[0].x, 160.0f);
    EXPECT_EQ(twinDrop2_3Pool[0].y, 150.0f + 140.0f);
}

// Slot 3 is still falling from an earlier row. Firing takes it back into the new row rather than
// skipping it. The row spans x 86 to 174 in 22-px steps, boss x + 76 onwards, on an arch whose
// middle is lowest at y 100.
TEST_F(Stage2Members, ARowGroupTakesItsRowBackAndOnlyItsEndsSpread) {
    stage2Boss.x = 10.0f;
    stage2Boss.y = 20.0f;
    spreadingArc2_11Pool[3].active = 1;  // still falling from the last row
    spreadingArc2_11Pool[3].y = 400.0f;
    FireSpreadingArc2_11(0, 0);
    const float rowX[] = {86.0f, 108.0f, 130.0f, 152.0f, 174.0f};
    const float rowY[] = {70.0f, 93.0f, 100.0f, 93.0f, 70.0f};
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(spreadingArc2_11Pool[p].x, rowX[p]) << p;
        EXPECT_EQ(spreadingArc2_11Pool[p].y, rowY[p]) << p;
    }
    // In a quarter second the ends move 25 px out (86 → 61 and 174 → 199), the middle stays at
    // 130, and each record falls 45 px, which is 180 px/s.
    GameFlow.dt = 0.25f;
    UpdateSpreadingArc2_11();
    // Five additions of -20, 0, 0, 0, +20 px/s a frame: the ends 25 px out.
    EXPECT_EQ(spreadingArc2_11Pool[0].x, 61.0f);
    EXPECT_EQ(spreadingArc2_11Pool[2].x, 130.0f);
    EXPECT_EQ(spreadingArc2_11Pool[4].x, 199.0f);
    EXPECT_EQ(spreadingArc2_11Pool[0].y, 70.0f + 45.0f);
}

// All three groups start at (252,220), which is boss + (242,200).
TEST_F(Stage2Members, TheThreeLowestSmallGroupsLeaveOnePointAndSeparate) {
    stage2Boss.x = 10.0f;
    stage2Boss.y = 20.0f;
    FireSmallDrop2_8();
    FireSmallDrop2_11();
    FireSmallDrop2_16();
    for (const DropBullet* pool : {smallDrop2_8Pool, smallDrop2_11Pool, smallDrop2_16Pool}) {
        EXPECT_EQ(pool[0].x, 252.0f);
        EXPECT_EQ(pool[0].y, 220.0f);
    }
    // Half-second steps: member 8's record 1 moves +15 and falls 70; member 11's record 0 moves
    // −19.5 and falls 60; member 16's records 3 and 1 move +40 and +14 and fall 55.
    GameFlow.dt = 0.5f;
    UpdateSmallDrop2_8();
    UpdateSmallDrop2_11();
    UpdateSmallDrop2_16();
    // n steps of d[p] a frame, and the falls of 140, 120 and 110 px/s.
    EXPECT_EQ(smallDrop2_8Pool[1].x, 252.0f + 15.0f);
    EXPECT_EQ(smallDrop2_8Pool[1].y, 220.0f + 70.0f);
    EXPECT_EQ(smallDrop2_11Pool[0].x, 252.0f - 19.5f);
    EXPECT_EQ(smallDrop2_11Pool[2].y, 220.0f + 60.0f);
    EXPECT_EQ(smallDrop2_16Pool[3].x, 252.0f + 40.0f);
    EXPECT_EQ(smallDrop2_16Pool[1].x, 252.0f + 14.0f);
    EXPECT_EQ(smallDrop2_16Pool[3].y, 220.0f + 55.0f);
    // Fire again while they fall: nothing re-arms.
    FireSmallDrop2_8();
    EXPECT_EQ(smallDrop2_8Pool[1].y, 290.0f);
}

// Each piece starts where half a second of its own motion takes it onto the ship at (200,200). The
// update raises its speed from 0 to 143, which is 71.5 px per half second. The diagonal pieces
// also slide 71.5 px sideways. Only the straight pieces 2_1 and 2_4 kill the ship.
TEST_F(Stage2Members, DiagonalArmPiecesSlideOutAndNeverStrike) {
    struct Case {
        const char* name;
        void (*update)();
        DropBullet* pool;
        float sideways;  // px moved in the half-second frame
        bool strikes;
    };
    const Case cases[] = {
        {"2_1", UpdateArm2_1, arm2_1Pool, 0.0f, true},
        {"2_2", UpdateArm2_2, arm2_2Pool, -71.5f, false},
        {"2_3", UpdateArm2_3, arm2_3Pool, 71.5f, false},
        {"2_4", UpdateArm2_4, arm2_4Pool, 0.0f, true},
        {"2_6", UpdateArm2_6, arm2_6Pool, 71.5f, false},
        {"2_8", UpdateArm2_8, arm2_8Pool, -71.5f, false},
    };
    GameFlow.dt = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerState.alive = 1;
        PlayerState.x = 200.0f;
        PlayerState.y = 200.0f;
        // After the fall of 71.5 px the piece lies on the ship's own corner.
        c.pool[0] = DropBullet{0, 0, 200.0f - c.sideways, 128.5f, 0, 1};
        c.update();
        EXPECT_EQ(c.pool[0].x, 200.0f);
        EXPECT_EQ(c.pool[0].y, 200.0f);
        EXPECT_EQ(c.pool[0].speed, 143.0f);
        EXPECT_EQ(PlayerState.alive, c.strikes ? 0 : 1);
    }
}

// Six update routines run for 2300 frames at 1/60 s, over 38 seconds. No record becomes active,
// twin-drop member 1's pool stays at `PARK_Y`, and the ship is never struck.
TEST_F(Stage2Members, PoolsNothingArmsStayParkedThroughAWholeCycle) {
    const std::vector<std::pair<const char*, std::function<void()>>> inert = {
        {"TwinDrop2_1", UpdateTwinDrop2_1},         {"TwinDrop2_2", UpdateTwinDrop2_2},
        {"SpreadingArc2_1", UpdateSpreadingArc2_1}, {"SpreadingArc2_4", UpdateSpreadingArc2_4},
        {"SmallDrop2_1", UpdateSmallDrop2_1},       {"SmallDrop2_7", UpdateSmallDrop2_7},
    };
    GameFlow.dt = 1.0f / 60.0f;
    for (int f = 0; f < 2300; ++f) {
        for (const auto& m : inert) m.second();
    }
    EXPECT_EQ(CountActiveRecords(twinDrop2_1Pool) + CountActiveRecords(twinDrop2_2Pool) +
                  CountActiveRecords(spreadingArc2_1Pool) +
                  CountActiveRecords(spreadingArc2_4Pool) + CountActiveRecords(smallDrop2_1Pool) +
                  CountActiveRecords(smallDrop2_7Pool),
              0);
    for (const DropBullet& b : twinDrop2_1Pool) ASSERT_EQ(b.y, PARK_Y);
    EXPECT_EQ(PlayerState.alive, 1);
}

}  // namespace
