// Stage 3's member rows where they differ from one another or from the
// family's usual member: the volley fans' quarter-turn edges, the widest
// aimed fan, the fan-B members' first fans, the widening and splitting twin
// drops, the whips' two bends, the drifting arcs and the small groups.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/elRandom.h"
#include "families_world.h"
#include "game/Boss.h"
#include "game/StageReset.h"
#include "patterns/FamilyRoutines.h"
#include "stage3/Stage3Families.h"

namespace {

// A float pi, so that headings compared against it carry the same rounding as the routines' own
// float angles.
constexpr float kPi = 3.1415927f;
// Converts radians to degrees so fan headings can be checked as whole-degree steps; for example,
// kPi / 2 gives 90.
float Degrees(float radians) { return radians * 180.0f / kPi; }

// Each test starts from a reset world, a random seed of 5 so that any random draws repeat, and
// fresh stage objects.
class Stage3Members : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFamilyWorld();
        SeedRandom(5);
        ResetStageObjects();
        // With the boss at the origin, each gun point equals its member's offset, so the rows can
        // list guns as plain screen positions.
        stage3Boss.x = 0.0f;
        stage3Boss.y = 0.0f;
    }
};

TEST_F(Stage3Members, TheQuarterTurnVolleysFlySidewaysWhenTheShipIsStraightBelowOrAbove) {
    // dx = 0: the aim is straight down for dy > 0 and straight up otherwise;
    // the outermost lines add or take a quarter turn to that.
    struct Row {
        const char* name;
        void (*fire)();
        AimedBullet* pool;
        float gunX;
        float below, above;  // headings in radians for dy > 0 and dy <= 0
    };
    // Straight down reads as pi/2 here, so its quarter-turn neighbours are 0 and pi. Straight up
    // reads as 3pi/2, giving pi and 2pi. The two pairs of rows turn their outer line in opposite
    // directions.
    const Row rows[] = {
        {"SpeedVolley3_9", FireSpeedVolley3_9, speedVolley3_9Pool, 85.0f, 0.0f, kPi},
        {"SpeedVolley3_15", FireSpeedVolley3_15, speedVolley3_15Pool, 325.0f, 0.0f, kPi},
        {"SpeedVolley3_3", FireSpeedVolley3_3, speedVolley3_3Pool, 85.0f, kPi, 2.0f * kPi},
        {"SpeedVolley3_21", FireSpeedVolley3_21, speedVolley3_21Pool, 325.0f, kPi, 2.0f * kPi},
    };
    for (const Row& r : rows) {
        for (float dy : {200.0f, 0.0f, -50.0f}) {
            SCOPED_TRACE(::testing::Message() << r.name << " dy " << dy);
            // The first five records are idled before each pass, so every fire call arms a fresh
            // volley and never finds one still flying.
            for (int32_t i = 0; i < 5; ++i) r.pool[i].active = 0;
            // The ship minus the 15 aim offset puts the aim point at the gun's x, so dx = 0. The y
            // offset leaves the vertical difference at exactly dy, and dy = 0 falls on the upward
            // branch.
            PlayerState.x = r.gunX - 15.0f;
            PlayerState.y = 100.0f + dy - 15.0f;
            r.fire();
            EXPECT_EQ(r.pool[0].x, r.gunX);
            EXPECT_EQ(r.pool[0].y, 100.0f);
            EXPECT_NEAR(r.pool[0].angle, dy > 0.0f ? r.below : r.above, 1e-6f);
            // The last record's speed is the same for every row and every aim.
            EXPECT_EQ(r.pool[4].speed, 270.0f);
        }
    }
}

// The four faster members each keep their own gun offset. Their records run from 260 px/s in slot
// 0 to 340 px/s in slot 4.
TEST_F(Stage3Members, TheFastVolleysLeaveTheirOwnGunsAtTheFasterSpeeds) {
    struct Row {
        void (*fire)();
        AimedBullet* pool;
        float gunX, gunY;
    };
    const Row rows[] = {
        {FireSpeedVolley3_25, speedVolley3_25Pool, 105.0f, 100.0f},
        {FireSpeedVolley3_26, speedVolley3_26Pool, 305.0f, 100.0f},
        {FireSpeedVolley3_27, speedVolley3_27Pool, 75.0f, 140.0f},
        {FireSpeedVolley3_28, speedVolley3_28Pool, 335.0f, 140.0f},
    };
    // The boss is moved off the origin, so each gun position must follow the boss rather than sit
    // at a fixed point.
    stage3Boss.x = -70.0f;
    stage3Boss.y = 25.0f;
    PlayerState.x = 200.0f;
    PlayerState.y = 400.0f;
    for (const Row& r : rows) {
        r.fire();
        EXPECT_EQ(r.pool[2].x, -70.0f + r.gunX);
        EXPECT_EQ(r.pool[2].y, 25.0f + r.gunY);
        EXPECT_EQ(r.pool[0].speed, 260.0f);
        EXPECT_EQ(r.pool[4].speed, 340.0f);
        // 215 and 415 are the ship's position plus the 15 aim offset, so slot 3 must head from its
        // own spot straight at the ship.
        EXPECT_FLOAT_EQ(r.pool[3].angle, AimAngle(215.0f - r.pool[3].x, 415.0f - r.pool[3].y));
    }
}

// Fifteen places 12 degrees apart, centred on straight down: place 7 gives 6 + 84 = 90. The outer
// places sit 84 degrees to either side.
TEST_F(Stage3Members, AFifteenWayFanAimedStraightDownSpansSixToOneHundredSeventyFourDegrees) {
    struct Row {
        const char* name;
        void (*fire)(int32_t, int32_t);
        FanBullet* pool;
        float gunX;
    };
    const Row rows[] = {
        {"AimedSpread3_19", FireAimedSpread3_19, aimedSpread3_19Pool, 200.0f},
        {"AimedSpread3_20", FireAimedSpread3_20, aimedSpread3_20Pool, 50.0f},
        {"AimedSpread3_21", FireAimedSpread3_21, aimedSpread3_21Pool, 350.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PlayerState.x = r.gunX - 10.0f;  // aim offset 10: dx = 0
        PlayerState.y = 400.0f;
        // Group 3 is slots 45 to 59.
        for (int32_t slot = 45; slot < 60; ++slot) r.fire(slot, 45);
        for (int32_t p = 0; p < 15; ++p) {
            const FanBullet& b = r.pool[45 + p];
            // Place p is expected at 6 + 12p degrees, for example 6 at place 0 and 174 at place
            // 14.
            EXPECT_NEAR(Degrees(b.angle), 6.0f + 12.0f * p, 1e-3f) << "place " << p;
            EXPECT_EQ(b.speed, 220.0f);
            EXPECT_EQ(b.x, r.gunX);
            // The fan leaves 130 below the boss's y, which is zero here.
            EXPECT_EQ(b.y, 130.0f);
        }
    }
}

// The emitter counts its calls. Nineteen calls release nothing, and the twentieth arms only the
// first three records.
TEST_F(Stage3Members, TheFanBMembersReleaseTheirFirstThreeWayFanOnTheTwentiethCall) {
    struct Row {
        const char* name;
        void (*emit)();
        RingBullet* pool;
        float gunX;
    };
    const Row rows[] = {
        {"AimedSpread3_24", EmitAimedSpread3_24, aimedSpread3_24Pool, 60.0f},
        {"AimedSpread3_25", EmitAimedSpread3_25, aimedSpread3_25Pool, 360.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PlayerState.x = r.gunX - 20.0f;  // aim offset 20: straight down
        PlayerState.y = 400.0f;
        // Calls 1 through 19: every one of the first fifteen records must still be idle
        // afterwards.
        for (int32_t call = 1; call < 20; ++call) r.emit();
        for (int32_t i = 0; i < 15; ++i) ASSERT_EQ(r.pool[i].active, 0);
        r.emit();
        for (int32_t p = 0; p < 3; ++p) {
            const RingBullet& b = r.pool[p];
            EXPECT_EQ(b.active, 1);
            EXPECT_EQ(b.x, r.gunX);
            EXPECT_EQ(b.y, 100.0f);
            EXPECT_EQ(b.speed, 150.0f);
            // Places 0 to 2 are 78, 90 and 102 degrees, so the middle one points straight down at
            // the ship.
            EXPECT_NEAR(Degrees(b.angle), 78.0f + 12.0f * p, 1e-3f) << "place " << p;
        }
        // Only a three-way fan leaves, so records 3 to 14 stay idle.
        for (int32_t i = 3; i < 15; ++i) EXPECT_EQ(r.pool[i].active, 0);
    }
}

// The pair widths are 160, 200 and 240 px. Only the third member splits, at 20 px/s per side, so
// half a second moves each side 10 px.
TEST_F(Stage3Members, TheFirstPairsWidenAndOnlyTheSplitPairDriftsApartParkedOrNot) {
    struct Row {
        void (*fire)(int32_t, int32_t);
        void (*update)();
        DropBullet* pool;
        float left, right, row, split;  // split: px/s each side moves
    };
    const Row rows[] = {
        {FireTwinDrop3_1, UpdateTwinDrop3_1, twinDrop3_1Pool, 120.0f, 280.0f, 200.0f, 0.0f},
        {FireTwinDrop3_2, UpdateTwinDrop3_2, twinDrop3_2Pool, 100.0f, 300.0f, 180.0f, 0.0f},
        {FireTwinDrop3_3, UpdateTwinDrop3_3, twinDrop3_3Pool, 80.0f, 320.0f, 180.0f, 20.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.right - r.left);
        // The first argument picks the slot: slot 0 takes the left position and slot 1 the right,
        // both from group base 0.
        r.fire(0, 0);
        r.fire(1, 0);
        EXPECT_EQ(r.pool[0].x, r.left);
        EXPECT_EQ(r.pool[1].x, r.right);
        EXPECT_EQ(r.pool[1].y, r.row);
        GameFlow.dt = 0.5f;
        r.update();
        GameFlow.dt = 0.0f;
        EXPECT_EQ(r.pool[0].x, r.left - r.split / 2.0f);
        EXPECT_EQ(r.pool[1].x, r.right + r.split / 2.0f);
        // Every member falls 200 px/s, so half a second adds 100 to the row.
        EXPECT_EQ(r.pool[0].y, r.row + 100.0f);
        // Parked pairs drift apart too.
        EXPECT_EQ(r.pool[18].x, PARK_X - r.split / 2.0f);
        // Slots 18 and 19 were never fired, yet the update still moves them apart from the parking
        // point.
        EXPECT_EQ(r.pool[19].x, PARK_X + r.split / 2.0f);
    }
}

TEST_F(Stage3Members, TheSecondWhipPairBendsLessThanTheFirst) {
    // Sixty frames a second: the turning clock stays at most 17 for 51
    // frames, so the first pair turns 51 x pi/140 (65.6 degrees) and the
    // second 51 x pi/160 (57.4 degrees).
    struct Row {
        const char* name;
        void (*fire)();
        void (*update)();
        WhipSegment* pool;
        float ox, oy, bend;
    };
    const Row rows[] = {
        {"Whip3_1", FireWhip3_1, UpdateWhip3_1, whip3_1Pool, 205.0f, 30.0f, 65.57f},
        {"Whip3_2", FireWhip3_2, UpdateWhip3_2, whip3_2Pool, 205.0f, 30.0f, 65.57f},
        {"Whip3_3", FireWhip3_3, UpdateWhip3_3, whip3_3Pool, 165.0f, 20.0f, 57.38f},
        {"Whip3_4", FireWhip3_4, UpdateWhip3_4, whip3_4Pool, 245.0f, 20.0f, 57.38f},
    };
    stage3Boss.x = 0.0f;
    stage3Boss.y = 100.0f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GameFlow.dt = 0.0f;
        r.update();  // the first update after the reset sets the turning fields
        r.fire();
        EXPECT_EQ(r.pool[6].x, r.ox);
        EXPECT_EQ(r.pool[6].y, 100.0f + r.oy);
        const float start = r.pool[6].angle;
        // The start heading is 36 degrees in radians, and its sign depends on the form. The
        // magnitude is compared so that both forms pass.
        EXPECT_NEAR(std::fabs(start), 0.62831855f, 1e-7f);
        GameFlow.dt = 1.0f / 60.0f;
        // Seventy frames run past the 51 turning frames, so the bend measured afterwards is the
        // final one.
        for (int frame = 0; frame < 70; ++frame) r.update();
        // Taking the absolute change lets left and right forms, which turn in opposite directions,
        // share one expected bend.
        EXPECT_NEAR(Degrees(std::fabs(r.pool[6].angle - start)), r.bend, 0.02f);
    }
}

// Each arc spreads by place and also slides sideways by its member's drift of plus or minus 90
// px/s. Records that are still parked get only the spread.
TEST_F(Stage3Members, DriftingArcsSlideWhileTheyFallAndParkedOnesOnlySpread) {
    struct Row {
        const char* name;
        void (*fire)(int32_t, int32_t);
        void (*update)();
        DropBullet* pool;
        float x, drift;
    };
    const Row rows[] = {
        {"SpreadingArc3_4", FireSpreadingArc3_4, UpdateSpreadingArc3_4, spreadingArc3_4Pool, 150.0f,
         90.0f},
        {"SpreadingArc3_5", FireSpreadingArc3_5, UpdateSpreadingArc3_5, spreadingArc3_5Pool, 270.0f,
         -90.0f},
    };
    // The spread is symmetric about the middle place, which has no sideways speed of its own.
    const float spread[5] = {-100.0f, -50.0f, 0.0f, 50.0f, 100.0f};  // px/s by place
    // The start heights form an arch: the middle place is highest on screen at 90 and the ends
    // lowest at 60.
    const float rows0[5] = {60.0f, 83.0f, 90.0f, 83.0f, 60.0f};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Five slots in group 0 fill places 0 to 4. Slots 5 to 9 stay parked.
        for (int32_t slot = 0; slot < 5; ++slot) r.fire(slot, 0);
        for (int32_t p = 0; p < 5; ++p) EXPECT_EQ(r.pool[p].y, rows0[p]);
        GameFlow.dt = 0.5f;
        r.update();
        for (int32_t p = 0; p < 5; ++p) {
            // Place 4 of the right-drifting arc moves at +190 px/s, place 0 at -10.
            EXPECT_EQ(r.pool[p].x, r.x + (spread[p] + r.drift) * 0.5f) << "place " << p;
            // All five places fall at the same rate, 110 px/s, so half a second adds 55.
            EXPECT_EQ(r.pool[p].y, rows0[p] + 55.0f) << "place " << p;
            EXPECT_EQ(r.pool[5 + p].x, PARK_X + spread[p] * 0.5f) << "parked place " << p;
        }
        // Only the bottom edge retires: far off the side, the record still falls.
        r.pool[4].x = -1000.0f;
        // A second half-second update with the record far off the left side shows that only the
        // bottom edge retires it.
        r.update();
        EXPECT_EQ(r.pool[4].active, 1);
        GameFlow.dt = 0.0f;
    }
}

TEST_F(Stage3Members, TheSmallGroupsLeaveTheirPointsUnderTheBossAndSpreadByTheirSize) {
    // Half a second: each record takes n additions of its step and one fall.
    struct Row {
        const char* name;
        void (*fire)();
        void (*update)();
        DropBullet* pool;
        int32_t n;
        float x, y;
    };
    const Row rows[] = {
        {"SmallDrop3_1", FireSmallDrop3_1, UpdateSmallDrop3_1, smallDrop3_1Pool, 2, 212.0f, 200.0f},
        {"SmallDrop3_2", FireSmallDrop3_2, UpdateSmallDrop3_2, smallDrop3_2Pool, 2, 182.0f, 110.0f},
        {"SmallDrop3_3", FireSmallDrop3_3, UpdateSmallDrop3_3, smallDrop3_3Pool, 2, 242.0f, 110.0f},
        {"SmallDrop3_4", FireSmallDrop3_4, UpdateSmallDrop3_4, smallDrop3_4Pool, 3, 212.0f, 200.0f},
        {"SmallDrop3_5", FireSmallDrop3_5, UpdateSmallDrop3_5, smallDrop3_5Pool, 3, 162.0f, 150.0f},
        {"SmallDrop3_6", FireSmallDrop3_6, UpdateSmallDrop3_6, smallDrop3_6Pool, 3, 262.0f, 150.0f},
        {"SmallDrop3_7", FireSmallDrop3_7, UpdateSmallDrop3_7, smallDrop3_7Pool, 3, 132.0f, 110.0f},
        {"SmallDrop3_8", FireSmallDrop3_8, UpdateSmallDrop3_8, smallDrop3_8Pool, 3, 292.0f, 110.0f},
        {"SmallDrop3_9", FireSmallDrop3_9, UpdateSmallDrop3_9, smallDrop3_9Pool, 4, 212.0f, 200.0f},
    };
    // Sideways px per half second by group size and place, and the fall.
    const float side[5][4] = {
        {}, {}, {-15.0f, 15.0f}, {-19.5f, 0.0f, 19.5f}, {-14.0f, 14.0f, -40.0f, 40.0f}};
    // The fall over half a second by group size: 70 px for pairs, 60 for threes and 55 for fours.
    // Sizes 0 and 1 are unused padding.
    const float fall[5] = {0.0f, 0.0f, 70.0f, 60.0f, 55.0f};
    stage3Boss.x = -40.0f;
    stage3Boss.y = 10.0f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.fire();
        r.fire();  // the driver calls one member twice a frame: the second finds it flying
        for (int32_t i = 0; i < r.n; ++i) {
            EXPECT_EQ(r.pool[i].active, 1);
            // Every record of a group starts from one point below the boss, which is offset by
            // (-40, 10).
            EXPECT_EQ(r.pool[i].x, -40.0f + r.x);
            EXPECT_EQ(r.pool[i].y, 10.0f + r.y);
        }
        GameFlow.dt = 0.5f;
        r.update();
        GameFlow.dt = 0.0f;
        for (int32_t i = 0; i < r.n; ++i) {
            // For example, SmallDrop3_5's record 0 ends at -40 + 162 - 19.5 = 102.5.
            EXPECT_EQ(r.pool[i].x, -40.0f + r.x + side[r.n][i]) << "record " << i;
            EXPECT_EQ(r.pool[i].y, 10.0f + r.y + fall[r.n]) << "record " << i;
        }
    }
}

}  // namespace
