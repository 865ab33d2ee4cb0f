// Stage 1's dropping members: twin drops, triple drops, the spreading arc,
// the small drops nothing arms and the arms behind the shot-set gate. One
// constant row per member; each named entry point is a one-line call of its
// family routine over that row.
#include "game/Resources.h"
#include "patterns/FamilyRoutines.h"
#include "patterns/MemberEntryPoints.h"
#include "patterns/MemberLooks.h"
#include "stage1/Stage1Families.h"

// Defines the twelve DropBullet pools of stage 1's dropping members and one constant row for each,
// every row pointing at stage1Boss. One entry-point set per member is then expanded from those
// rows. Twin, triple, arc and arm rows carry an emitter and name their own Fire entry point, and
// expand as slot members. Small drops use the inert form, with no emitter and no Fire. The rows
// sit in an unnamed namespace, so only this file's expansions reach them.
DropBullet twinDrop1_1Pool[kTwinDrop1_1Records];
DropBullet twinDrop1_2Pool[kTwinDrop1_2Records];
DropBullet twinDrop1_3Pool[kTwinDrop1_3Records];
DropBullet twinDrop1_4Pool[kTwinDrop1_4Records];
DropBullet tripleDrop1_1Pool[kTripleDrop1_1Records];
DropBullet tripleDrop1_2Pool[kTripleDrop1_2Records];
DropBullet spreadingArc1_1Pool[kSpreadingArc1_1Records];
DropBullet smallDrop1_1Pool[kSmallDrop1_1Records];
DropBullet smallDrop1_2Pool[kSmallDrop1_2Records];
DropBullet smallDrop1_3Pool[kSmallDrop1_3Records];
DropBullet arm1_1Pool[kArm1_1Records];
DropBullet arm1_2Pool[kArm1_2Records];

// The member rows read as tables, one row per member.
// clang-format off
namespace {

// Seven cells, the same count as the arc's seven bullets per group.
constexpr Look kLookVal404 = {LookKind::PlaceCells, &imgVAL404, 0, 0, 40, 40, 7, 0, 0, 0, 0};
// The two arm looks differ only in image; each is a single 150 x 180 cell.
constexpr Look kLookArm11 = {LookKind::Still, &imgVALARM11, 0, 0, 150, 180, 1, 0, 0, 0, 0};
constexpr Look kLookArm12 = {LookKind::Still, &imgVALARM12, 0, 0, 150, 180, 1, 0, 0, 0, 0};

// Shared by both arm rows.
constexpr HitBox kHitArm = {-120.0f, 30.0f, -140.0f, 30.0f};

constexpr TwinDropDef kTwinDrop1_1 = {twinDrop1_1Pool, kTwinDrop1_1Records, &stage1Boss, kTwinBurstEmitter,
    120.0f, 280.0f, 130.0f, 280.0f, 0.0f, 0, kHitTwin, kLookVal405, FireTwinDrop1_1};
// 1_2 differs from 1_1 only in the fourth and fifth floats, the integer 1 and the split look.
constexpr TwinDropDef kTwinDrop1_2 = {twinDrop1_2Pool, kTwinDrop1_2Records, &stage1Boss, kTwinBurstEmitter,
    120.0f, 280.0f, 130.0f, 250.0f, 120.0f, 1, kHitTwin, kLookVal405Split, FireTwinDrop1_2};
// 1_3 and 1_4 use the run emitter, and their first two floats sit evenly about 210 (110 + 310 = 75
// + 345 = 420).
constexpr TwinDropDef kTwinDrop1_3 = {twinDrop1_3Pool, kTwinDrop1_3Records, &stage1Boss, kTwinRunEmitter,
    110.0f, 310.0f, 170.0f, 200.0f, 0.0f, 0, kHitSmall, kLookVall20, FireTwinDrop1_3};
constexpr TwinDropDef kTwinDrop1_4 = {twinDrop1_4Pool, kTwinDrop1_4Records, &stage1Boss, kTwinRunEmitter,
    75.0f, 345.0f, 150.0f, 200.0f, 0.0f, 0, kHitSmall, kLookVall20, FireTwinDrop1_4};

// Ten thresholds 60 apart; the 10 in kTripleEmitter is this array's length.
constexpr int32_t kTripleEvery60[] = {60, 120, 180, 240, 300, 360, 420, 480, 540, 600};
constexpr EmitterDef kTripleEmitter = {800, 0, kTripleGroup, 10, kTripleEvery60};
constexpr TripleDropDef kTripleDrop1_1 = {tripleDrop1_1Pool, kTripleDrop1_1Records, &stage1Boss, kTripleEmitter,
    90.0f, {90.0f, 113.0f, 120.0f}, 120.0f, {10.0f, 20.0f, 30.0f}, kHitSmall, kLookVall20, FireTripleDrop1_1};
// 1_2 mirrors 1_1: origin 330 instead of 90 (again summing to 420), with every offset negated.
constexpr TripleDropDef kTripleDrop1_2 = {tripleDrop1_2Pool, kTripleDrop1_2Records, &stage1Boss, kTripleEmitter,
    330.0f, {90.0f, 113.0f, 120.0f}, 120.0f, {-10.0f, -20.0f, -30.0f}, kHitSmall, kLookVall20, FireTripleDrop1_2};

// Five thresholds, one per group of the arc's emitter {140, 0, 7, 5, ...}.
constexpr int32_t kArcEvery25[] = {25, 50, 75, 100, 125};
// Speeds and offsets line up by index. The centre bullet (offset 0) gets 200, and speeds fall off
// evenly on both sides to 154 at ±30.
constexpr SpreadingArcDef kSpreadingArc1_1 = {spreadingArc1_1Pool, kSpreadingArc1_1Records, 7, &stage1Boss,
    {140, 0, 7, 5, kArcEvery25}, 200.0f,
    {154.0f, 183.0f, 194.0f, 200.0f, 194.0f, 183.0f, 154.0f},
    {-30.0f, -20.0f, -10.0f, 0.0f, 10.0f, 20.0f, 30.0f}, 200.0f, nullptr, 0.0f, kHitWide, kLookVal404,
    FireSpreadingArc1_1};

// Nothing arms the stage-1 small drops, so they have no origin.
constexpr SmallDropDef kSmallDrop1_1 = {smallDrop1_1Pool, kSmallDrop1_1Records, &stage1Boss, 0.0f, 0.0f,
    {-30.0f, 30.0f}, 190.0f, kLookVal12};
// Three offsets for three records.
constexpr SmallDropDef kSmallDrop1_2 = {smallDrop1_2Pool, kSmallDrop1_2Records, &stage1Boss, 0.0f, 0.0f,
    {-23.0f, 0.0f, 23.0f}, 220.0f, kLookVal12};
// Four offsets for four records.
constexpr SmallDropDef kSmallDrop1_3 = {smallDrop1_3Pool, kSmallDrop1_3Records, &stage1Boss, 0.0f, 0.0f,
    {-7.0f, 7.0f, -20.0f, 20.0f}, 260.0f, kLookVal12};

// Both arms share kArmEmitter and differ in the first float (0 versus 290), in look and in Fire.
constexpr ArmDef kArm1_1 = {arm1_1Pool, kArm1_1Records, &stage1Boss, kArmEmitter, 0.0f, 100.0f, 150.0f,
    kHitArm, kLookArm11, FireArm1_1, 0.0f, 1};
constexpr ArmDef kArm1_2 = {arm1_2Pool, kArm1_2Records, &stage1Boss, kArmEmitter, 290.0f, 100.0f, 150.0f,
    kHitArm, kLookArm12, FireArm1_2, 0.0f, 1};

}  // namespace
// clang-format on

SLOT_MEMBER(TwinDrop, 1_1)
SLOT_MEMBER(TwinDrop, 1_2)
SLOT_MEMBER(TwinDrop, 1_3)
SLOT_MEMBER(TwinDrop, 1_4)
SLOT_MEMBER(TripleDrop, 1_1)
SLOT_MEMBER(TripleDrop, 1_2)
SLOT_MEMBER(SpreadingArc, 1_1)
INERT_MEMBER(SmallDrop, 1_1)
INERT_MEMBER(SmallDrop, 1_2)
INERT_MEMBER(SmallDrop, 1_3)
SLOT_MEMBER(Arm, 1_1)
SLOT_MEMBER(Arm, 1_2)
