// Stage 2's dropping members: the twin drops, the spreading arcs and rows, the
// small drops that open each timeline pass, and the arms behind the shot-set
// gate, with the pools of each family that nothing arms. One constant row per
// member; each named entry point is a one-line call of its family routine.
#include "game/Resources.h"
#include "patterns/FamilyRoutines.h"
#include "patterns/MemberEntryPoints.h"
#include "patterns/MemberLooks.h"
#include "stage2/Stage2Families.h"

// Every family here uses the same DropBullet record; each pool is sized by its Records constant
// and named by one member row below.
DropBullet twinDrop2_1Pool[kTwinDrop2_1Records];
DropBullet twinDrop2_2Pool[kTwinDrop2_2Records];
DropBullet twinDrop2_3Pool[kTwinDrop2_3Records];
DropBullet twinDrop2_4Pool[kTwinDrop2_4Records];
DropBullet spreadingArc2_1Pool[kSpreadingArc2_1Records];
DropBullet spreadingArc2_2Pool[kSpreadingArc2_2Records];
DropBullet spreadingArc2_3Pool[kSpreadingArc2_3Records];
DropBullet spreadingArc2_4Pool[kSpreadingArc2_4Records];
DropBullet spreadingArc2_5Pool[kSpreadingArc2_5Records];
DropBullet spreadingArc2_6Pool[kSpreadingArc2_6Records];
DropBullet spreadingArc2_7Pool[kSpreadingArc2_7Records];
DropBullet spreadingArc2_8Pool[kSpreadingArc2_8Records];
DropBullet spreadingArc2_9Pool[kSpreadingArc2_9Records];
DropBullet spreadingArc2_10Pool[kSpreadingArc2_10Records];
DropBullet spreadingArc2_11Pool[kSpreadingArc2_11Records];
DropBullet spreadingArc2_12Pool[kSpreadingArc2_12Records];
// The first seven small-drop pools are inert; 2_8 to 2_16 are the ones that the opening timeline
// row fires.
DropBullet smallDrop2_1Pool[kSmallDrop2_1Records];
DropBullet smallDrop2_2Pool[kSmallDrop2_2Records];
DropBullet smallDrop2_3Pool[kSmallDrop2_3Records];
DropBullet smallDrop2_4Pool[kSmallDrop2_4Records];
DropBullet smallDrop2_5Pool[kSmallDrop2_5Records];
DropBullet smallDrop2_6Pool[kSmallDrop2_6Records];
DropBullet smallDrop2_7Pool[kSmallDrop2_7Records];
DropBullet smallDrop2_8Pool[kSmallDrop2_8Records];
DropBullet smallDrop2_9Pool[kSmallDrop2_9Records];
DropBullet smallDrop2_10Pool[kSmallDrop2_10Records];
DropBullet smallDrop2_11Pool[kSmallDrop2_11Records];
DropBullet smallDrop2_12Pool[kSmallDrop2_12Records];
DropBullet smallDrop2_13Pool[kSmallDrop2_13Records];
DropBullet smallDrop2_14Pool[kSmallDrop2_14Records];
DropBullet smallDrop2_15Pool[kSmallDrop2_15Records];
DropBullet smallDrop2_16Pool[kSmallDrop2_16Records];
// Arm pools; the timeline fires these only when the shot set is 3, but their pool steps run every
// frame.
DropBullet arm2_1Pool[kArm2_1Records];
DropBullet arm2_2Pool[kArm2_2Records];
DropBullet arm2_3Pool[kArm2_3Records];
DropBullet arm2_4Pool[kArm2_4Records];
DropBullet arm2_5Pool[kArm2_5Records];
DropBullet arm2_6Pool[kArm2_6Records];
DropBullet arm2_7Pool[kArm2_7Records];
DropBullet arm2_8Pool[kArm2_8Records];
DropBullet arm2_9Pool[kArm2_9Records];

// The member rows read as tables, one row per member.
// clang-format off
namespace {

// ---- twin drops: a plain and a split member, and two pools nothing arms.
constexpr TwinDropDef kTwinDrop2_3 = {twinDrop2_3Pool, kTwinDrop2_3Records, &stage2Boss, kTwinBurstEmitter,
    150.0f, 310.0f, 130.0f, 280.0f, 0.0f, 0, kHitTwin, kLookVal405, FireTwinDrop2_3};
// The split member differs from 2_3 only in the fourth value (250 against 280), the 120 and the 1
// after it, and its split look.
constexpr TwinDropDef kTwinDrop2_4 = {twinDrop2_4Pool, kTwinDrop2_4Records, &stage2Boss, kTwinBurstEmitter,
    150.0f, 310.0f, 130.0f, 250.0f, 120.0f, 1, kHitTwin, kLookVal405Split, FireTwinDrop2_4};
// The inert twin drops keep an empty emitter, a zero origin and no Fire; only their pool steps and
// INERT_MEMBER reach them.
constexpr TwinDropDef kTwinDrop2_1 = {twinDrop2_1Pool, kTwinDrop2_1Records, &stage2Boss, {},
    0.0f, 0.0f, 0.0f, 200.0f, 0.0f, 0, kHitWide, kLookVal405, nullptr};
constexpr TwinDropDef kTwinDrop2_2 = {twinDrop2_2Pool, kTwinDrop2_2Records, &stage2Boss, {},
    0.0f, 0.0f, 0.0f, 200.0f, 0.0f, 0, kHitWide, kLookVal405, nullptr};

// ---- spreading arcs and rows: ten groups of five.
constexpr Look kLookVal402 = {LookKind::PlaceCells, &imgVAL402, 0, 0, 40, 40, 5, 0, 0, 0, 0};
// Each threshold table has ten entries, and each stays below the first emitter value of the rows
// that use it: 200 < 230, 800 < 860, 200 < 260 and 100 < 150.
constexpr int32_t kArcEvery20[] = {20, 40, 60, 80, 100, 120, 140, 160, 180, 200};
constexpr int32_t kArcEvery80[] = {80, 160, 240, 320, 400, 480, 560, 640, 720, 800};
// Three bursts: 10 to 40, 100 to 120 and 180 to 200, in steps of 10.
constexpr int32_t kArcBursts[] = {10, 20, 30, 40, 100, 110, 120, 180, 190, 200};
constexpr int32_t kRowEvery10[] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100};
// Five places 22 apart; the right row is the left one shifted by 240, so 76 maps to 316 and 164 to
// 404.
constexpr float kRowLeft[] = {76.0f, 98.0f, 120.0f, 142.0f, 164.0f};
constexpr float kRowRight[] = {316.0f, 338.0f, 360.0f, 382.0f, 404.0f};

// Nothing arms the first five: no origin, no emitter, no Fire.
#define INERT_ARC(id, fall, look) \
    {spreadingArc##id##Pool, kSpreadingArc##id##Records, 5, &stage2Boss, {}, 0.0f, {}, \
     {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f}, fall, nullptr, 0.0f, kHitSmall, look, nullptr}
// The inert arcs keep only a fall speed and a look: 2_1 falls at 230, 2_2 and 2_3 at 90, and 2_4
// and 2_5 at 120.
constexpr SpreadingArcDef kSpreadingArc2_1 = INERT_ARC(2_1, 230.0f, kLookVal20241);
constexpr SpreadingArcDef kSpreadingArc2_2 = INERT_ARC(2_2, 90.0f, kLookVal20241);
constexpr SpreadingArcDef kSpreadingArc2_3 = INERT_ARC(2_3, 90.0f, kLookVal20241);
constexpr SpreadingArcDef kSpreadingArc2_4 = INERT_ARC(2_4, 120.0f, kLookVall20);
constexpr SpreadingArcDef kSpreadingArc2_5 = INERT_ARC(2_5, 120.0f, kLookVall20);
#undef INERT_ARC

// The lone arc: its five values are symmetric, largest in the middle (140) and smallest at the
// ends (110), with the outward spread running from -20 to 20.
constexpr SpreadingArcDef kSpreadingArc2_6 = {spreadingArc2_6Pool, kSpreadingArc2_6Records, 5, &stage2Boss, {230, 0, 5, 10, kArcEvery20},
    240.0f, {110.0f, 133.0f, 140.0f, 133.0f, 110.0f}, {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f}, 130.0f, nullptr, 0.0f, kHitSmall, kLookVal20241, FireSpreadingArc2_6};
// 2_7 and 2_8 differ only in the 200 and 260 after the emitter row, either side of 230, and fire
// on the same 80-step thresholds.
constexpr SpreadingArcDef kSpreadingArc2_7 = {spreadingArc2_7Pool, kSpreadingArc2_7Records, 5, &stage2Boss, {860, 0, 5, 10, kArcEvery80},
    200.0f, {60.0f, 83.0f, 90.0f, 83.0f, 60.0f}, {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f}, 120.0f, nullptr, 0.0f, kHitTwin, kLookVal402, FireSpreadingArc2_7};
constexpr SpreadingArcDef kSpreadingArc2_8 = {spreadingArc2_8Pool, kSpreadingArc2_8Records, 5, &stage2Boss, {860, 0, 5, 10, kArcEvery80},
    260.0f, {60.0f, 83.0f, 90.0f, 83.0f, 60.0f}, {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f}, 120.0f, nullptr, 0.0f, kHitTwin, kLookVal402, FireSpreadingArc2_8};
// 2_9 and 2_10 sit at 110 and 350, again either side of 230, and share the burst table.
constexpr SpreadingArcDef kSpreadingArc2_9 = {spreadingArc2_9Pool, kSpreadingArc2_9Records, 5, &stage2Boss, {260, 0, 5, 10, kArcBursts},
    110.0f, {60.0f, 83.0f, 90.0f, 83.0f, 60.0f}, {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f}, 120.0f, nullptr, 0.0f, kHitTwin, kLookVal402, FireSpreadingArc2_9};
constexpr SpreadingArcDef kSpreadingArc2_10 = {spreadingArc2_10Pool, kSpreadingArc2_10Records, 5, &stage2Boss, {260, 0, 5, 10, kArcBursts},
    350.0f, {60.0f, 83.0f, 90.0f, 83.0f, 60.0f}, {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f}, 120.0f, nullptr, 0.0f, kHitTwin, kLookVal402, FireSpreadingArc2_10};
// Rows: five side by side, only the end places moving outward.
constexpr SpreadingArcDef kSpreadingArc2_11 = {spreadingArc2_11Pool, kSpreadingArc2_11Records, 5, &stage2Boss, {150, 0, 5, 10, kRowEvery10},
    0.0f, {50.0f, 73.0f, 80.0f, 73.0f, 50.0f}, {-20.0f, 0.0f, 0.0f, 0.0f, 20.0f}, 180.0f, kRowLeft, 0.0f, kHitSmall, kLookVal20241, FireSpreadingArc2_11};
// The two rows differ only in their x table; their origin value is 0, and their spread moves just
// the end places.
constexpr SpreadingArcDef kSpreadingArc2_12 = {spreadingArc2_12Pool, kSpreadingArc2_12Records, 5, &stage2Boss, {150, 0, 5, 10, kRowEvery10},
    0.0f, {50.0f, 73.0f, 80.0f, 73.0f, 50.0f}, {-20.0f, 0.0f, 0.0f, 0.0f, 20.0f}, 180.0f, kRowRight, 0.0f, kHitSmall, kLookVal20241, FireSpreadingArc2_12};

// ---- small drops: the stage's step table and fall speed by group size.
constexpr Look kLookVal1 = {LookKind::Animated, &imgVAL1, 0, 0, 16, 16, 16, 0, 0, 0, 0};
// Fall speed drops as the group grows: 140 for two, 120 for three and 110 for four.
#define SMALL2(id, x, y, look) {smallDrop##id##Pool, kSmallDrop##id##Records, &stage2Boss, x, y, {-15.0f, 15.0f}, 140.0f, look}
#define SMALL3(id, x, y, look) {smallDrop##id##Pool, kSmallDrop##id##Records, &stage2Boss, x, y, {-13.0f, 0.0f, 13.0f}, 120.0f, look}
// The four-group puts an inner pair at ±7 and an outer pair at ±20, unlike the evenly spaced pairs
// and triples.
#define SMALL4(id, x, y, look) {smallDrop##id##Pool, kSmallDrop##id##Records, &stage2Boss, x, y, {-7.0f, 7.0f, -20.0f, 20.0f}, 110.0f, look}
// Nothing arms the first seven, so they have no origin.
constexpr SmallDropDef kSmallDrop2_1 = SMALL2(2_1, 0.0f, 0.0f, kLookVal12);
constexpr SmallDropDef kSmallDrop2_2 = SMALL3(2_2, 0.0f, 0.0f, kLookVal12);
constexpr SmallDropDef kSmallDrop2_3 = SMALL3(2_3, 0.0f, 0.0f, kLookVal12);
constexpr SmallDropDef kSmallDrop2_4 = SMALL3(2_4, 0.0f, 0.0f, kLookVal12);
constexpr SmallDropDef kSmallDrop2_5 = SMALL3(2_5, 0.0f, 0.0f, kLookVal12);
constexpr SmallDropDef kSmallDrop2_6 = SMALL3(2_6, 0.0f, 0.0f, kLookVal12);
constexpr SmallDropDef kSmallDrop2_7 = SMALL4(2_7, 0.0f, 0.0f, kLookVal12);
// The armed drops centre on 242: 212 and 272 are 30 either side at y 110, 192 and 292 are 50
// either side at y 150, and 162 and 322 are 80 either side at y 110; the three at 242 start at y
// 200.
constexpr SmallDropDef kSmallDrop2_8 = SMALL2(2_8, 242.0f, 200.0f, kLookVal1);
constexpr SmallDropDef kSmallDrop2_9 = SMALL2(2_9, 212.0f, 110.0f, kLookVal1);
constexpr SmallDropDef kSmallDrop2_10 = SMALL2(2_10, 272.0f, 110.0f, kLookVal1);
constexpr SmallDropDef kSmallDrop2_11 = SMALL3(2_11, 242.0f, 200.0f, kLookVal1);
constexpr SmallDropDef kSmallDrop2_12 = SMALL3(2_12, 192.0f, 150.0f, kLookVal1);
constexpr SmallDropDef kSmallDrop2_13 = SMALL3(2_13, 292.0f, 150.0f, kLookVal1);
constexpr SmallDropDef kSmallDrop2_14 = SMALL3(2_14, 162.0f, 110.0f, kLookVal1);
constexpr SmallDropDef kSmallDrop2_15 = SMALL3(2_15, 322.0f, 110.0f, kLookVal1);
constexpr SmallDropDef kSmallDrop2_16 = SMALL4(2_16, 242.0f, 200.0f, kLookVal1);
#undef SMALL2
#undef SMALL3
#undef SMALL4

// ---- arms: three groups of a straight piece that strikes and two diagonal
// pieces that never do.
constexpr float kArmFall = 143.0f;
// The middle box's first pair spans 120 units (-90 to 30) and the side box's spans 60 (-30 to 30),
// matching the first size values of kLookArm70 and kLookArm73.
constexpr HitBox kHitArmMiddle = {-90.0f, 30.0f, -80.0f, 30.0f};
constexpr HitBox kHitArmSide = {-30.0f, 30.0f, -80.0f, 30.0f};
constexpr HitBox kNoHit = {0.0f, 0.0f, 0.0f, 0.0f};  // unused: the diagonals never test
// The middle straight piece and its diagonals use 120 and 120 as size values; the side straight
// piece uses 60 and 120, and the side diagonals use 60 and 60.
constexpr Look kLookArm70 = {LookKind::Still, &imgVALARM70, 0, 0, 120, 120, 1, 0, 0, 0, 0};
constexpr Look kLookArm71 = {LookKind::Still, &imgVALARM71, 0, 0, 120, 120, 1, 0, 0, 0, 0};
constexpr Look kLookArm72 = {LookKind::Still, &imgVALARM72, 0, 0, 120, 120, 1, 0, 0, 0, 0};
constexpr Look kLookArm73 = {LookKind::Still, &imgVALARM73, 0, 0, 60, 120, 1, 0, 0, 0, 0};
constexpr Look kLookArm74 = {LookKind::Still, &imgVALARM74, 0, 0, 60, 60, 1, 0, 0, 0, 0};
constexpr Look kLookArm75 = {LookKind::Still, &imgVALARM75, 0, 0, 60, 60, 1, 0, 0, 0, 0};
// The side value is 0 for the straight pieces and ±kArmFall for the diagonals, equal in size to
// their fall of 143, which is what makes them diagonal; hits is 1 only for the straight pieces.
#define ARM(id, ox, oy, hit, look, side, hits) \
    {arm##id##Pool, kArm##id##Records, &stage2Boss, kArmEmitter, ox, oy, kArmFall, hit, look, FireArm##id, side, hits}
// The three groups stand at x 190, 30 and 410; in each, the diagonals start 24 greater in y than
// the straight piece, 150 against 126 and 90 against 66.
constexpr ArmDef kArm2_1 = ARM(2_1, 190.0f, 126.0f, kHitArmMiddle, kLookArm70, 0.0f, 1);
// The left and right diagonals differ only in the sign of the side value and in their look.
constexpr ArmDef kArm2_2 = ARM(2_2, 190.0f, 150.0f, kNoHit, kLookArm71, -kArmFall, 0);
constexpr ArmDef kArm2_3 = ARM(2_3, 190.0f, 150.0f, kNoHit, kLookArm72, kArmFall, 0);
constexpr ArmDef kArm2_4 = ARM(2_4, 30.0f, 66.0f, kHitArmSide, kLookArm73, 0.0f, 1);
constexpr ArmDef kArm2_5 = ARM(2_5, 30.0f, 90.0f, kNoHit, kLookArm74, -kArmFall, 0);
constexpr ArmDef kArm2_6 = ARM(2_6, 30.0f, 90.0f, kNoHit, kLookArm75, kArmFall, 0);
// The right group repeats the left at 410 with the same looks; only its origin x differs.
constexpr ArmDef kArm2_7 = ARM(2_7, 410.0f, 66.0f, kHitArmSide, kLookArm73, 0.0f, 1);
constexpr ArmDef kArm2_8 = ARM(2_8, 410.0f, 90.0f, kNoHit, kLookArm74, -kArmFall, 0);
constexpr ArmDef kArm2_9 = ARM(2_9, 410.0f, 90.0f, kNoHit, kLookArm75, kArmFall, 0);
#undef ARM

}  // namespace
// clang-format on

INERT_MEMBER(TwinDrop, 2_1)
INERT_MEMBER(TwinDrop, 2_2)
SLOT_MEMBER(TwinDrop, 2_3)
SLOT_MEMBER(TwinDrop, 2_4)
INERT_MEMBER(SpreadingArc, 2_1)
INERT_MEMBER(SpreadingArc, 2_2)
INERT_MEMBER(SpreadingArc, 2_3)
INERT_MEMBER(SpreadingArc, 2_4)
INERT_MEMBER(SpreadingArc, 2_5)
SLOT_MEMBER(SpreadingArc, 2_6)
SLOT_MEMBER(SpreadingArc, 2_7)
SLOT_MEMBER(SpreadingArc, 2_8)
SLOT_MEMBER(SpreadingArc, 2_9)
SLOT_MEMBER(SpreadingArc, 2_10)
SLOT_MEMBER(SpreadingArc, 2_11)
SLOT_MEMBER(SpreadingArc, 2_12)
INERT_MEMBER(SmallDrop, 2_1)
INERT_MEMBER(SmallDrop, 2_2)
INERT_MEMBER(SmallDrop, 2_3)
INERT_MEMBER(SmallDrop, 2_4)
INERT_MEMBER(SmallDrop, 2_5)
INERT_MEMBER(SmallDrop, 2_6)
INERT_MEMBER(SmallDrop, 2_7)
FILL_MEMBER(SmallDrop, 2_8)
FILL_MEMBER(SmallDrop, 2_9)
FILL_MEMBER(SmallDrop, 2_10)
FILL_MEMBER(SmallDrop, 2_11)
FILL_MEMBER(SmallDrop, 2_12)
FILL_MEMBER(SmallDrop, 2_13)
FILL_MEMBER(SmallDrop, 2_14)
FILL_MEMBER(SmallDrop, 2_15)
FILL_MEMBER(SmallDrop, 2_16)
SLOT_MEMBER(Arm, 2_1)
SLOT_MEMBER(Arm, 2_2)
SLOT_MEMBER(Arm, 2_3)
SLOT_MEMBER(Arm, 2_4)
SLOT_MEMBER(Arm, 2_5)
SLOT_MEMBER(Arm, 2_6)
SLOT_MEMBER(Arm, 2_7)
SLOT_MEMBER(Arm, 2_8)
SLOT_MEMBER(Arm, 2_9)
