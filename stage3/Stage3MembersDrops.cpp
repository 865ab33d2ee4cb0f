// Stage 3's dropping members: three twin drops, the spreading and drifting
// arcs (two of them pools nothing arms) and the nine small drops behind the
// score-mode gate. One constant row per member; each named entry point is a
// one-line call of its family routine over that row.
#include "game/Resources.h"
#include "patterns/FamilyRoutines.h"
#include "patterns/MemberEntryPoints.h"
#include "patterns/MemberLooks.h"
#include "stage3/Stage3Families.h"

DropBullet twinDrop3_1Pool[kTwinDrop3_1Records];
DropBullet twinDrop3_2Pool[kTwinDrop3_2Records];
DropBullet twinDrop3_3Pool[kTwinDrop3_3Records];
DropBullet spreadingArc3_1Pool[kSpreadingArc3_1Records];
DropBullet spreadingArc3_2Pool[kSpreadingArc3_2Records];
DropBullet spreadingArc3_3Pool[kSpreadingArc3_3Records];
DropBullet spreadingArc3_4Pool[kSpreadingArc3_4Records];
DropBullet spreadingArc3_5Pool[kSpreadingArc3_5Records];
DropBullet spreadingArc3_6Pool[kSpreadingArc3_6Records];
DropBullet spreadingArc3_7Pool[kSpreadingArc3_7Records];
DropBullet smallDrop3_1Pool[kSmallDrop3_1Records];
DropBullet smallDrop3_2Pool[kSmallDrop3_2Records];
DropBullet smallDrop3_3Pool[kSmallDrop3_3Records];
DropBullet smallDrop3_4Pool[kSmallDrop3_4Records];
DropBullet smallDrop3_5Pool[kSmallDrop3_5Records];
DropBullet smallDrop3_6Pool[kSmallDrop3_6Records];
DropBullet smallDrop3_7Pool[kSmallDrop3_7Records];
DropBullet smallDrop3_8Pool[kSmallDrop3_8Records];
DropBullet smallDrop3_9Pool[kSmallDrop3_9Records];

// The member rows read as tables, one row per member.
// clang-format off
namespace {

constexpr Look kLookVal13 = {LookKind::Still, &imgVAL13, 0, 0, 16, 16, 1, 0, 0, 0, 0};

constexpr TwinDropDef kTwinDrop3_1 = {twinDrop3_1Pool, kTwinDrop3_1Records, &stage3Boss, kTwinRunEmitter,
    120.0f, 280.0f, 200.0f, 200.0f, 0.0f, 0, kHitWide, kLookVal405, FireTwinDrop3_1};
constexpr TwinDropDef kTwinDrop3_2 = {twinDrop3_2Pool, kTwinDrop3_2Records, &stage3Boss, kTwinRunEmitter,
    100.0f, 300.0f, 180.0f, 200.0f, 0.0f, 0, kHitWide, kLookVal405, FireTwinDrop3_2};
// Splits at 20 px/s a side, as two additions of 10 x dt, yet keeps one cell.
constexpr TwinDropDef kTwinDrop3_3 = {twinDrop3_3Pool, kTwinDrop3_3Records, &stage3Boss, kTwinRunEmitter,
    80.0f, 320.0f, 180.0f, 200.0f, 10.0f, 2, kHitWide, kLookVal405, FireTwinDrop3_3};

constexpr int32_t kArc3_1Groups[] = {10, 20, 30, 40, 50, 80, 90, 100, 120, 130};
constexpr int32_t kArcBursts[] = {10, 20, 30, 60, 70, 80, 110, 120, 130, 140};
constexpr int32_t kArcEvery60[] = {60, 120, 180, 240, 300, 360, 420, 480, 540, 600};

#define ARC(id, x, ylo, ymid, ytop, wrap, thresholds, fall, drift, look, fire) \
    {spreadingArc##id##Pool, kSpreadingArc##id##Records, 5, &stage3Boss, {wrap, 0, 5, 10, thresholds}, x, \
     {ylo, ymid, ytop, ymid, ylo}, {-20.0f, -10.0f, 0.0f, 10.0f, 20.0f}, fall, nullptr, drift, kHitSmall, look, fire}
constexpr SpreadingArcDef kSpreadingArc3_1 = ARC(3_1, 210.0f, 60.0f, 83.0f, 90.0f, 150, kArc3_1Groups, 210.0f, 0.0f, kLookVall20, FireSpreadingArc3_1);
// The two pools nothing arms still spread sideways every frame while parked.
constexpr SpreadingArcDef kSpreadingArc3_2 = ARC(3_2, 0.0f, 0.0f, 0.0f, 0.0f, 0, nullptr, 250.0f, 30.0f, kLookVal20241, nullptr);
constexpr SpreadingArcDef kSpreadingArc3_3 = ARC(3_3, 0.0f, 0.0f, 0.0f, 0.0f, 0, nullptr, 250.0f, -30.0f, kLookVal20241, nullptr);
constexpr SpreadingArcDef kSpreadingArc3_4 = ARC(3_4, 150.0f, 60.0f, 83.0f, 90.0f, 200, kArcBursts, 110.0f, 90.0f, kLookVall20, FireSpreadingArc3_4);
constexpr SpreadingArcDef kSpreadingArc3_5 = ARC(3_5, 270.0f, 60.0f, 83.0f, 90.0f, 200, kArcBursts, 110.0f, -90.0f, kLookVall20, FireSpreadingArc3_5);
constexpr SpreadingArcDef kSpreadingArc3_6 = ARC(3_6, 90.0f, 30.0f, 53.0f, 60.0f, 720, kArcEvery60, 280.0f, 0.0f, kLookVall20, FireSpreadingArc3_6);
constexpr SpreadingArcDef kSpreadingArc3_7 = ARC(3_7, 330.0f, 30.0f, 53.0f, 60.0f, 720, kArcEvery60, 280.0f, 0.0f, kLookVall20, FireSpreadingArc3_7);
#undef ARC

// Steps and fall by group size, as in stage 2; the spray is centred on boss.x + 212.
#define SMALL2(id, ox, oy) {smallDrop##id##Pool, 2, &stage3Boss, ox, oy, {-15.0f, 15.0f}, 140.0f, kLookVal13}
#define SMALL3(id, ox, oy) {smallDrop##id##Pool, 3, &stage3Boss, ox, oy, {-13.0f, 0.0f, 13.0f}, 120.0f, kLookVal13}
#define SMALL4(id, ox, oy) {smallDrop##id##Pool, 4, &stage3Boss, ox, oy, {-7.0f, 7.0f, -20.0f, 20.0f}, 110.0f, kLookVal13}
constexpr SmallDropDef kSmallDrop3_1 = SMALL2(3_1, 212.0f, 200.0f);
constexpr SmallDropDef kSmallDrop3_2 = SMALL2(3_2, 182.0f, 110.0f);
constexpr SmallDropDef kSmallDrop3_3 = SMALL2(3_3, 242.0f, 110.0f);
constexpr SmallDropDef kSmallDrop3_4 = SMALL3(3_4, 212.0f, 200.0f);
constexpr SmallDropDef kSmallDrop3_5 = SMALL3(3_5, 162.0f, 150.0f);
constexpr SmallDropDef kSmallDrop3_6 = SMALL3(3_6, 262.0f, 150.0f);
constexpr SmallDropDef kSmallDrop3_7 = SMALL3(3_7, 132.0f, 110.0f);
constexpr SmallDropDef kSmallDrop3_8 = SMALL3(3_8, 292.0f, 110.0f);
constexpr SmallDropDef kSmallDrop3_9 = SMALL4(3_9, 212.0f, 200.0f);
#undef SMALL2
#undef SMALL3
#undef SMALL4

}  // namespace
// clang-format on

SLOT_MEMBER(TwinDrop, 3_1)
SLOT_MEMBER(TwinDrop, 3_2)
SLOT_MEMBER(TwinDrop, 3_3)
SLOT_MEMBER(SpreadingArc, 3_1)
INERT_MEMBER(SpreadingArc, 3_2)
INERT_MEMBER(SpreadingArc, 3_3)
SLOT_MEMBER(SpreadingArc, 3_4)
SLOT_MEMBER(SpreadingArc, 3_5)
SLOT_MEMBER(SpreadingArc, 3_6)
SLOT_MEMBER(SpreadingArc, 3_7)
FILL_MEMBER(SmallDrop, 3_1)
FILL_MEMBER(SmallDrop, 3_2)
FILL_MEMBER(SmallDrop, 3_3)
FILL_MEMBER(SmallDrop, 3_4)
FILL_MEMBER(SmallDrop, 3_5)
FILL_MEMBER(SmallDrop, 3_6)
FILL_MEMBER(SmallDrop, 3_7)
FILL_MEMBER(SmallDrop, 3_8)
FILL_MEMBER(SmallDrop, 3_9)
