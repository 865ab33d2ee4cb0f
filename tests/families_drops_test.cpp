// Dropping families on tiny members of their own: what Fire writes beyond the
// armed record, sideways steps on parked records, the bottom edge, and the
// order of spreading and falling; plus the stage-1 rows whose dead groups
// must stay parked.
#include <gtest/gtest.h>

#include "families_world.h"
#include "patterns/FamilyRoutines.h"
#include "stage1/Stage1Families.h"

namespace {

DropBullet drops[14];
BossState boss;
int32_t picture = 0;
const Look kLook = {LookKind::Still, &picture, 0, 0, 20, 20, 1, 0, 0, 0, 0};
const HitBox kHit = {10.0f, 30.0f, 20.0f, 30.0f};
const int32_t kNever[7] = {DeadThreshold, DeadThreshold, DeadThreshold, DeadThreshold,
                           DeadThreshold, DeadThreshold, DeadThreshold};
void NoFire(int32_t, int32_t) {}

// clang-format off
const TwinDropDef kTwin = {drops, 4, &boss, {10, 0, 2, 2, kNever}, 20.0f, 80.0f, 30.0f, 100.0f, 120.0f, 1,
                           kHit, kLook, NoFire};
const TripleDropDef kTriple = {drops, 6, &boss, {10, 0, 3, 2, kNever}, 50.0f, {90.0f, 113.0f, 120.0f},
                               120.0f, {10.0f, 20.0f, 30.0f}, kHit, kLook, NoFire};
const SpreadingArcDef kArc = {drops, 14, 7, &boss, {10, 0, 7, 2, kNever}, 200.0f,
                              {154.0f, 183.0f, 194.0f, 200.0f, 194.0f, 183.0f, 154.0f},
                              {-30.0f, -20.0f, -10.0f, 0.0f, 10.0f, 20.0f, 30.0f}, 200.0f,
                              nullptr, 0.0f, kHit, kLook, NoFire};
// The row and drifting variants of later stages, on five-record groups.
const float kRowX[5] = {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f};
const SpreadingArcDef kRow = {drops, 10, 5, &boss, {10, 0, 5, 2, kNever}, 0.0f,
                              {60.0f, 83.0f, 90.0f, 83.0f, 60.0f}, {-20.0f, 0.0f, 0.0f, 0.0f, 20.0f},
                              100.0f, kRowX, 0.0f, kHit, kLook, NoFire};
const SpreadingArcDef kDrift = {drops, 10, 5, &boss, {10, 0, 5, 2, kNever}, 0.0f,
                                {60.0f, 83.0f, 90.0f, 83.0f, 60.0f}, {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f},
                                100.0f, nullptr, -90.0f, kHit, kLook, NoFire};
const SmallDropDef kSmall = {drops, 2, &boss, 5.0f, 6.0f, {-30.0f, 30.0f}, 190.0f, kLook};
const ArmDef kArm = {drops, 4, &boss, {200, 10, 1, 4, kNever}, 0.0f, 100.0f, 150.0f, kHit, kLook, NoFire, 0.0f, 1};
// clang-format on

void Park(DropBullet* pool, int count) {
    for (int i = 0; i < count; ++i) pool[i] = DropBullet{0, 0, PARK_X, PARK_Y, 0.0f, 0};
}

class Drops : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFamilyWorld();
        Park(drops, 14);
        boss = BossState{};
        boss.x = 100.0f;
        boss.y = 10.0f;
    }
};

TEST_F(Drops, TwinFireWritesBothXOfThePairAndOnlyTheArmedY) {
    // The partner is still falling from an earlier release.
    drops[1] = DropBullet{0, 0, 7.0f, 300.0f, 100.0f, 1};
    FireTwinDrop(kTwin, 0, 0);
    EXPECT_EQ(drops[0].active, 1);
    EXPECT_EQ(drops[0].x, 120.0f);
    EXPECT_EQ(drops[0].y, 40.0f);
    EXPECT_EQ(drops[1].x, 180.0f);  // moved sideways under its own feet
    EXPECT_EQ(drops[1].y, 300.0f);  // but keeps its height
    // Arming the right bullet of a parked pair places the left one's x too,
    // which stays parked below the screen.
    FireTwinDrop(kTwin, 3, 2);
    EXPECT_EQ(drops[2].x, 120.0f);
    EXPECT_EQ(drops[2].y, PARK_Y);
    EXPECT_EQ(drops[2].active, 0);
    EXPECT_EQ(drops[3].active, 1);
    EXPECT_EQ(drops[3].y, 40.0f);
}

TEST_F(Drops, ReArmingAGroupMovesItsStillFallingRecordsBackUp) {
    struct Case {
        const char* family;
        void (*fire)(int32_t slot, int32_t groupBase);
        int32_t base, falling;   // group base and the record still in flight
        float expectX, expectY;  // where the falling record is put back
        float armedX;            // where the armed record stands
    };
    const Case cases[] = {
        {"triple", [](int32_t s, int32_t b) { FireTripleDrop(kTriple, s, b); }, 3, 4, 33.0f,
         10.0f + 113.0f, 150.0f},
        {"arc", [](int32_t s, int32_t b) { FireSpreadingArc(kArc, s, b); }, 7, 10, 33.0f,
         10.0f + 200.0f, 300.0f},
        // A row also gets its place's x back.
        {"row", [](int32_t s, int32_t b) { FireSpreadingArc(kRow, s, b); }, 5, 8, 100.0f + 20.0f,
         10.0f + 83.0f, 60.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        SetUp();
        drops[c.falling] = DropBullet{0, 0, 33.0f, 400.0f, 120.0f, 1};
        c.fire(c.base, c.base);
        EXPECT_EQ(drops[c.falling].y, c.expectY);
        EXPECT_EQ(drops[c.falling].x, c.expectX);
        EXPECT_EQ(drops[c.falling].active, 1);
        EXPECT_EQ(drops[c.base].active, 1);
        EXPECT_EQ(drops[c.base].x, c.armedX);
    }
}

TEST_F(Drops, RecordsOnTheBottomEdgeFallOnAndOneBeyondIsParked) {
    struct Case {
        const char* family;
        void (*update)();
        int32_t slot;
    };
    const Case cases[] = {
        {"twin", [] { UpdateTwinDrop(kTwin); }, 1},
        {"triple", [] { UpdateTripleDrop(kTriple); }, 4},
        {"arc", [] { UpdateSpreadingArc(kArc); }, 3},
        {"small", [] { UpdateSmallDrop(kSmall); }, 1},
        {"arm", [] { UpdateArm(kArm); }, 2},
    };
    for (const Case& c : cases) {
        for (float y : {480.0f, 480.5f}) {
            SCOPED_TRACE(::testing::Message() << c.family << " y=" << y);
            SetUp();
            drops[c.slot] = DropBullet{0, 0, 100.0f, y, 0.0f, 1};
            c.update();  // dt = 0: no fall, the retire test still runs
            EXPECT_EQ(drops[c.slot].active, y > 480.0f ? 0 : 1);
            EXPECT_EQ(drops[c.slot].y, y > 480.0f ? PARK_Y : y);
        }
    }
}

TEST_F(Drops, TheClearFlagRetiresEveryDropExceptTheTripleColumns) {
    struct Case {
        const char* family;
        void (*update)();
        bool retires;
    };
    const Case cases[] = {
        {"twin", [] { UpdateTwinDrop(kTwin); }, true},
        {"triple", [] { UpdateTripleDrop(kTriple); }, false},
        {"arc", [] { UpdateSpreadingArc(kArc); }, true},
        {"small", [] { UpdateSmallDrop(kSmall); }, true},
        {"arm", [] { UpdateArm(kArm); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        SetUp();
        PlayerState.clearBullets = 1;
        drops[0] = DropBullet{0, 0, 100.0f, 100.0f, 0.0f, 1};
        c.update();
        EXPECT_EQ(drops[0].active, c.retires ? 0 : 1);
    }
}

TEST_F(Drops, SidewaysStepsMoveParkedRecordsToo) {
    GameFlow.dt = 0.25f;
    UpdateTwinDrop(kTwin);
    EXPECT_EQ(drops[0].x, PARK_X - 30.0f);
    EXPECT_EQ(drops[1].x, PARK_X + 30.0f);
    SetUp();
    GameFlow.dt = 0.25f;
    UpdateTripleDrop(kTriple);
    EXPECT_EQ(drops[2].x, PARK_X + 3.0f * 7.5f);
    SetUp();
    GameFlow.dt = 0.25f;
    UpdateSpreadingArc(kArc);
    EXPECT_EQ(drops[7].x, PARK_X - 7.0f * 7.5f);
    EXPECT_EQ(drops[10].x, PARK_X);  // the middle place has no step
    for (const DropBullet& b : drops) EXPECT_EQ(b.y, PARK_Y);
}

TEST_F(Drops, AnArcPlaceSpreadsByNSeparateAdditions) {
    // With these values N additions of step x dt round differently from one
    // addition of N x step x dt; the family adds N times.
    GameFlow.dt = 0.016f;
    float x = 100.3f;
    for (int a = 0; a < 7; ++a) x += -30.0f * GameFlow.dt;
    const float multiplied = 100.3f + 7.0f * -30.0f * GameFlow.dt;
    ASSERT_NE(x, multiplied);
    drops[0].x = 100.3f;
    UpdateSpreadingArc(kArc);
    EXPECT_EQ(drops[0].x, x);
}

TEST_F(Drops, ADriftingArcMovesSidewaysAfterItsFallAndIsTestedThere) {
    GameFlow.dt = 0.5f;
    // Place 2 has no spreading step; only the drift moves it sideways.
    drops[2] = DropBullet{0, 0, 200.0f, 100.0f, 0.0f, 1};
    drops[7] = DropBullet{0, 0, 200.0f, 100.0f, 0.0f, 0};
    PlayerState.x = 155.0f - 20.0f;  // in the box only after the drift
    PlayerState.y = 150.0f - 25.0f;
    UpdateSpreadingArc(kDrift);
    EXPECT_EQ(drops[2].x, 155.0f);
    EXPECT_EQ(drops[2].y, 150.0f);
    EXPECT_EQ(PlayerState.alive, 0);
    EXPECT_EQ(drops[7].x, 200.0f);  // a parked record does not drift
}

TEST_F(Drops, SmallDropRecordZeroFallsAfterOnlyTheFirstSpreadingStep) {
    GameFlow.dt = 1.0f;
    drops[0] = DropBullet{0, 0, 100.0f, 50.0f, 0.0f, 1};
    // After one step record 0 stands at x 70 (the box holds it), after both
    // at 40 (the box would not); it falls to y 240.
    PlayerState.x = 70.0f - 20.0f;
    PlayerState.y = 240.0f - 27.0f;
    UpdateSmallDrop(kSmall);
    EXPECT_EQ(PlayerState.alive, 0);
    EXPECT_EQ(drops[0].x, 40.0f);
    EXPECT_EQ(drops[0].speed, 190.0f);
}

TEST_F(Drops, SmallDropFireArmsOnlyTheFreeRecordsAtOnePoint) {
    drops[1] = DropBullet{0, 0, 1.0f, 2.0f, 0.0f, 1};
    FireSmallDrop(kSmall);
    EXPECT_EQ(drops[0].active, 1);
    EXPECT_EQ(drops[0].x, 105.0f);
    EXPECT_EQ(drops[0].y, 16.0f);
    EXPECT_EQ(drops[1].x, 1.0f);
}

TEST_F(Drops, StageOneDeadGroupsStayParkedThroughWholeCycles) {
    struct Case {
        const char* member;
        void (*emit)();
        DropBullet* pool;
        int32_t count, calls, firstDead;
    };
    const Case cases[] = {
        {"TwinDrop1_1", EmitTwinDrop1_1, twinDrop1_1Pool, kTwinDrop1_1Records, 300, 16},
        {"TwinDrop1_2", EmitTwinDrop1_2, twinDrop1_2Pool, kTwinDrop1_2Records, 300, 16},
        {"Arm1_1", EmitArm1_1, arm1_1Pool, kArm1_1Records, 400, 19},
    };
    stage1Boss = BossState{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Park(c.pool, c.count);
        for (int call = 0; call < c.calls; ++call) c.emit();
        for (int s = 0; s < c.count; ++s) {
            EXPECT_EQ(c.pool[s].active, s < c.firstDead ? 1 : 0) << "slot " << s;
        }
    }
}

TEST_F(Drops, ArmPiecesLeaveEveryTenCallsAndRestartFromTen) {
    stage1Boss = BossState{};
    stage1Boss.x = 20.0f;
    stage1Boss.y = 30.0f;
    Park(arm1_2Pool, kArm1_2Records);
    for (int call = 1; call <= 10; ++call) EmitArm1_2();
    EXPECT_EQ(arm1_2Pool[0].active, 1);
    EXPECT_EQ(arm1_2Pool[0].x, 310.0f);
    EXPECT_EQ(arm1_2Pool[0].y, 130.0f);
    EXPECT_EQ(arm1_2Pool[1].active, 0);
    // Record 0 retires; the count wraps from 200 to 10 and it leaves again on that call.
    arm1_2Pool[0].active = 0;
    for (int call = 11; call < 200; ++call) EmitArm1_2();
    EXPECT_EQ(arm1_2Pool[0].active, 0);
    EmitArm1_2();
    EXPECT_EQ(arm1_2Pool[0].counter, 10);
    EXPECT_EQ(arm1_2Pool[0].active, 1);
}

}  // namespace
