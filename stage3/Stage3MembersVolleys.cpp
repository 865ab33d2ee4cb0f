// Stage 3's line volleys: the SpeedVolley members (two seven-line fans, two
// pairs of fast straight volleys and ten pools nothing arms) and the two
// DriftVolley members. One constant row per member; each named entry point is
// a one-line call of its family routine over that row.
#include "game/Resources.h"
#include "patterns/FamilyRoutines.h"
#include "patterns/MemberEntryPoints.h"
#include "stage3/Stage3Families.h"
#include "stage3/Stage3MemberLooks.h"

// One pool per SpeedVolley member, the inert ones included, each sized by its own Records
// constant. ResetStage3Pools parks all thirty volley pools and CountActiveStage3Patterns adds all
// thirty, so a new member's pool must be added to both lists or it is neither parked nor counted.
AimedBullet speedVolley3_1Pool[kSpeedVolley3_1Records];
AimedBullet speedVolley3_2Pool[kSpeedVolley3_2Records];
AimedBullet speedVolley3_3Pool[kSpeedVolley3_3Records];
AimedBullet speedVolley3_4Pool[kSpeedVolley3_4Records];
AimedBullet speedVolley3_5Pool[kSpeedVolley3_5Records];
AimedBullet speedVolley3_6Pool[kSpeedVolley3_6Records];
AimedBullet speedVolley3_7Pool[kSpeedVolley3_7Records];
AimedBullet speedVolley3_8Pool[kSpeedVolley3_8Records];
AimedBullet speedVolley3_9Pool[kSpeedVolley3_9Records];
AimedBullet speedVolley3_10Pool[kSpeedVolley3_10Records];
AimedBullet speedVolley3_11Pool[kSpeedVolley3_11Records];
AimedBullet speedVolley3_12Pool[kSpeedVolley3_12Records];
AimedBullet speedVolley3_13Pool[kSpeedVolley3_13Records];
AimedBullet speedVolley3_14Pool[kSpeedVolley3_14Records];
AimedBullet speedVolley3_15Pool[kSpeedVolley3_15Records];
AimedBullet speedVolley3_16Pool[kSpeedVolley3_16Records];
AimedBullet speedVolley3_17Pool[kSpeedVolley3_17Records];
AimedBullet speedVolley3_18Pool[kSpeedVolley3_18Records];
AimedBullet speedVolley3_19Pool[kSpeedVolley3_19Records];
AimedBullet speedVolley3_20Pool[kSpeedVolley3_20Records];
AimedBullet speedVolley3_21Pool[kSpeedVolley3_21Records];
AimedBullet speedVolley3_22Pool[kSpeedVolley3_22Records];
AimedBullet speedVolley3_23Pool[kSpeedVolley3_23Records];
AimedBullet speedVolley3_24Pool[kSpeedVolley3_24Records];
AimedBullet speedVolley3_25Pool[kSpeedVolley3_25Records];
AimedBullet speedVolley3_26Pool[kSpeedVolley3_26Records];
AimedBullet speedVolley3_27Pool[kSpeedVolley3_27Records];
AimedBullet speedVolley3_28Pool[kSpeedVolley3_28Records];
// The two DriftVolley pools use the same AimedBullet record as the SpeedVolley pools. That is why
// the reset parks both kinds with the same ParkAimedBullets call.
AimedBullet driftVolley3_1Pool[kDriftVolley3_1Records];
AimedBullet driftVolley3_2Pool[kDriftVolley3_2Records];

// The member rows read as tables, one row per member.
// clang-format off
namespace {

// Angles are in radians: kDeg90 is pi/2, kDeg60 is pi/3 and kDeg30 is pi/6. FAN_LINE takes them as
// its off value, and their negatives give the other half of each fan.
constexpr float kDeg90 = 1.5707964f;
constexpr float kDeg60 = 1.0471976f;
constexpr float kDeg30 = 0.52359879f;

// The fans' slower line and the straight volleys' faster one.
#define FAN_LINE(pool, ox, off) \
    {pool, &stage3Boss, ox, 100.0f, 15.0f, off, {170.0f, 200.0f, 230.0f, 250.0f, 270.0f}, 30.0f, kHitVolley, kLookVall3011}
// FAST_LINE differs from FAN_LINE in three ways. The gun height oy is a parameter instead of a
// fixed 100, the offset is always 0, and the five-value row is 260, 280, 300, 320, 340. Each of
// those is higher than the fan row's matching value: 170, 200, 230, 250, 270.
#define FAST_LINE(pool, ox, oy) \
    {pool, &stage3Boss, ox, oy, 15.0f, 0.0f, {260.0f, 280.0f, 300.0f, 320.0f, 340.0f}, 30.0f, kHitVolley, kLookVall3011}
// Nothing arms these: no gun, no aim, only the shared retire box, hit box and look.
#define INERT_LINE(pool) \
    {pool, &stage3Boss, 0.0f, 0.0f, 0.0f, 0.0f, {}, 30.0f, kHitVolley, kLookVall3011}

// Members 1 and 2 are INERT_LINE rows and get INERT_MEMBER entry points below. Their pools are
// still parked by the reset and counted by CountActiveStage3Patterns.
constexpr SpeedVolleyDef kSpeedVolley3_1 = INERT_LINE(speedVolley3_1Pool);
constexpr SpeedVolleyDef kSpeedVolley3_2 = INERT_LINE(speedVolley3_2Pool);
// The left fan is seven members, 3_3 to 3_9, all from x = 85. They share the same slower row and
// differ only in offset, stepping 30 degrees from +90 down to -90, so each member is one line of
// the fan.
constexpr SpeedVolleyDef kSpeedVolley3_3 = FAN_LINE(speedVolley3_3Pool, 85.0f, kDeg90);
constexpr SpeedVolleyDef kSpeedVolley3_4 = FAN_LINE(speedVolley3_4Pool, 85.0f, kDeg60);
constexpr SpeedVolleyDef kSpeedVolley3_5 = FAN_LINE(speedVolley3_5Pool, 85.0f, kDeg30);
constexpr SpeedVolleyDef kSpeedVolley3_6 = FAN_LINE(speedVolley3_6Pool, 85.0f, 0.0f);
constexpr SpeedVolleyDef kSpeedVolley3_7 = FAN_LINE(speedVolley3_7Pool, 85.0f, -kDeg30);
constexpr SpeedVolleyDef kSpeedVolley3_8 = FAN_LINE(speedVolley3_8Pool, 85.0f, -kDeg60);
constexpr SpeedVolleyDef kSpeedVolley3_9 = FAN_LINE(speedVolley3_9Pool, 85.0f, -kDeg90);
// Members 10 to 14 sit between the two fans and, like 1 and 2, are inert rows.
constexpr SpeedVolleyDef kSpeedVolley3_10 = INERT_LINE(speedVolley3_10Pool);
constexpr SpeedVolleyDef kSpeedVolley3_11 = INERT_LINE(speedVolley3_11Pool);
constexpr SpeedVolleyDef kSpeedVolley3_12 = INERT_LINE(speedVolley3_12Pool);
constexpr SpeedVolleyDef kSpeedVolley3_13 = INERT_LINE(speedVolley3_13Pool);
constexpr SpeedVolleyDef kSpeedVolley3_14 = INERT_LINE(speedVolley3_14Pool);
// The right fan, 3_15 to 3_21, fires from x = 325. Since 85 + 325 = 410, the two guns sit
// symmetric about x = 205. Its offsets run the other way, -90 up to +90, so 3_15 and 3_3 have
// offsets of equal size and opposite sign, and likewise down each fan.
constexpr SpeedVolleyDef kSpeedVolley3_15 = FAN_LINE(speedVolley3_15Pool, 325.0f, -kDeg90);
constexpr SpeedVolleyDef kSpeedVolley3_16 = FAN_LINE(speedVolley3_16Pool, 325.0f, -kDeg60);
constexpr SpeedVolleyDef kSpeedVolley3_17 = FAN_LINE(speedVolley3_17Pool, 325.0f, -kDeg30);
constexpr SpeedVolleyDef kSpeedVolley3_18 = FAN_LINE(speedVolley3_18Pool, 325.0f, 0.0f);
constexpr SpeedVolleyDef kSpeedVolley3_19 = FAN_LINE(speedVolley3_19Pool, 325.0f, kDeg30);
constexpr SpeedVolleyDef kSpeedVolley3_20 = FAN_LINE(speedVolley3_20Pool, 325.0f, kDeg60);
constexpr SpeedVolleyDef kSpeedVolley3_21 = FAN_LINE(speedVolley3_21Pool, 325.0f, kDeg90);
// Members 22 to 24 are inert as well, which leaves only 25 to 28 after the fans.
constexpr SpeedVolleyDef kSpeedVolley3_22 = INERT_LINE(speedVolley3_22Pool);
constexpr SpeedVolleyDef kSpeedVolley3_23 = INERT_LINE(speedVolley3_23Pool);
constexpr SpeedVolleyDef kSpeedVolley3_24 = INERT_LINE(speedVolley3_24Pool);
// The fast lines come in two mirrored pairs: x = 105 and 305 at height 100, then x = 75 and 335 at
// height 140. Each pair's x values also sum to 410.
constexpr SpeedVolleyDef kSpeedVolley3_25 = FAST_LINE(speedVolley3_25Pool, 105.0f, 100.0f);
constexpr SpeedVolleyDef kSpeedVolley3_26 = FAST_LINE(speedVolley3_26Pool, 305.0f, 100.0f);
constexpr SpeedVolleyDef kSpeedVolley3_27 = FAST_LINE(speedVolley3_27Pool, 75.0f, 140.0f);
constexpr SpeedVolleyDef kSpeedVolley3_28 = FAST_LINE(speedVolley3_28Pool, 335.0f, 140.0f);
#undef FAN_LINE
#undef FAST_LINE
#undef INERT_LINE

// DRIFT_LINE has an eight-value row, 260 to 400 in steps of 20, and adds a sign argument after it.
// The gun height is fixed at 100, as in FAN_LINE.
#define DRIFT_LINE(pool, ox, sign) \
    {pool, &stage3Boss, ox, 100.0f, 15.0f, {260.0f, 280.0f, 300.0f, 320.0f, 340.0f, 360.0f, 380.0f, 400.0f}, sign, 30.0f, kHitVolley, kLookVall3011}
// The drift pair uses the same x values as the first fast pair, 105 and 305. The left gun takes
// sign -1 and the right gun +1.
constexpr DriftVolleyDef kDriftVolley3_1 = DRIFT_LINE(driftVolley3_1Pool, 105.0f, -1.0f);
constexpr DriftVolleyDef kDriftVolley3_2 = DRIFT_LINE(driftVolley3_2Pool, 305.0f, 1.0f);
#undef DRIFT_LINE

}  // namespace
// clang-format on

INERT_MEMBER(SpeedVolley, 3_1)
INERT_MEMBER(SpeedVolley, 3_2)
FILL_MEMBER(SpeedVolley, 3_3)
FILL_MEMBER(SpeedVolley, 3_4)
FILL_MEMBER(SpeedVolley, 3_5)
FILL_MEMBER(SpeedVolley, 3_6)
FILL_MEMBER(SpeedVolley, 3_7)
FILL_MEMBER(SpeedVolley, 3_8)
FILL_MEMBER(SpeedVolley, 3_9)
INERT_MEMBER(SpeedVolley, 3_10)
INERT_MEMBER(SpeedVolley, 3_11)
INERT_MEMBER(SpeedVolley, 3_12)
INERT_MEMBER(SpeedVolley, 3_13)
INERT_MEMBER(SpeedVolley, 3_14)
FILL_MEMBER(SpeedVolley, 3_15)
FILL_MEMBER(SpeedVolley, 3_16)
FILL_MEMBER(SpeedVolley, 3_17)
FILL_MEMBER(SpeedVolley, 3_18)
FILL_MEMBER(SpeedVolley, 3_19)
FILL_MEMBER(SpeedVolley, 3_20)
FILL_MEMBER(SpeedVolley, 3_21)
INERT_MEMBER(SpeedVolley, 3_22)
INERT_MEMBER(SpeedVolley, 3_23)
INERT_MEMBER(SpeedVolley, 3_24)
FILL_MEMBER(SpeedVolley, 3_25)
FILL_MEMBER(SpeedVolley, 3_26)
FILL_MEMBER(SpeedVolley, 3_27)
FILL_MEMBER(SpeedVolley, 3_28)
FILL_MEMBER(DriftVolley, 3_1)
FILL_MEMBER(DriftVolley, 3_2)
