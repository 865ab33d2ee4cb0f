// Stage 1's aimed members: the line volleys, the fans, the pool nothing arms,
// and the spirals. One constant row per member; each named entry point is a
// one-line call of its family routine over that row.
#include "game/Resources.h"
#include "patterns/FamilyRoutines.h"
#include "patterns/MemberEntryPoints.h"
#include "patterns/MemberLooks.h"
#include "stage1/Stage1Families.h"

// Defines stage 1's AimedBullet and FanBullet pools and one constant row per aimed member, then
// expands the named entry points from those rows. Line volleys are built by the VOLLEY macro and
// expanded with FILL_MEMBER. Fans and the first six spirals carry an emitter and their own Fire,
// and are expanded with SLOT_MEMBER. The remaining spirals and InertAimed name no Fire and are
// expanded with INERT_MEMBER. The spirals' per-slot thresholds are computed at compile time and
// shared by all six armed spirals.
AimedBullet speedVolley1_1Pool[kSpeedVolley1_1Records];
AimedBullet speedVolley1_2Pool[kSpeedVolley1_2Records];
AimedBullet speedVolley1_3Pool[kSpeedVolley1_3Records];
AimedBullet speedVolley1_4Pool[kSpeedVolley1_4Records];
AimedBullet speedVolley1_5Pool[kSpeedVolley1_5Records];
AimedBullet speedVolley1_6Pool[kSpeedVolley1_6Records];
AimedBullet speedVolley1_7Pool[kSpeedVolley1_7Records];
AimedBullet speedVolley1_8Pool[kSpeedVolley1_8Records];
AimedBullet speedVolley1_9Pool[kSpeedVolley1_9Records];
AimedBullet speedVolley1_10Pool[kSpeedVolley1_10Records];
FanBullet aimedSpread1_1Pool[kAimedSpread1_1Records];
FanBullet aimedSpread1_2Pool[kAimedSpread1_2Records];
FanBullet aimedSpread1_3Pool[kAimedSpread1_3Records];
FanBullet aimedSpread1_4Pool[kAimedSpread1_4Records];
AimedBullet inertAimed1_1Pool[kInertAimed1_1Records];
FanBullet spiral1_1Pool[kSpiral1_1Records];
FanBullet spiral1_2Pool[kSpiral1_2Records];
FanBullet spiral1_3Pool[kSpiral1_3Records];
FanBullet spiral1_4Pool[kSpiral1_4Records];
FanBullet spiral1_5Pool[kSpiral1_5Records];
FanBullet spiral1_6Pool[kSpiral1_6Records];
FanBullet spiral1_7Pool[kSpiral1_7Records];
FanBullet spiral1_8Pool[kSpiral1_8Records];
FanBullet spiral1_9Pool[kSpiral1_9Records];
FanBullet spiral1_10Pool[kSpiral1_10Records];
FanBullet spiral1_11Pool[kSpiral1_11Records];
FanBullet spiral1_12Pool[kSpiral1_12Records];

// The member rows read as tables, one row per member.
// clang-format off
namespace {

// 10 degrees in radians (π/18). Stepping by it over 36 spiral slots makes a full turn.
constexpr float kDeg10 = 0.17453293f;

// Looks of the aimed members.
constexpr Look kLookVal201 = {LookKind::Animated, &imgVAL201, 0, 0, 20, 20, 7, 0, 0, 0, 0};
// A single 39 x 39 cell, used by AimedSpread 1_1.
constexpr Look kLookVal40L = {LookKind::Still, &imgVAL40L, 0, 0, 39, 39, 1, 0, 0, 0, 0};

// Each volley starts at y 100 and has five speeds, one per record, so a volley pool must hold 5.
#define VOLLEY(pool, ox, k, off, m, hit, look) \
    {pool, &stage1Boss, ox, 100.0f, k, off, {260.0f, 280.0f, 300.0f, 320.0f, 340.0f}, m, hit, look}
// 1_1 and 1_2 mirror each other: origins 90 and 330, sum 420.
constexpr SpeedVolleyDef kSpeedVolley1_1 = VOLLEY(speedVolley1_1Pool, 90.0f, 20.0f, 0.0f, 20.0f, kHitSmall, kLookVal201);
constexpr SpeedVolleyDef kSpeedVolley1_2 = VOLLEY(speedVolley1_2Pool, 330.0f, 20.0f, 0.0f, 20.0f, kHitSmall, kLookVal201);
// 1_3 to 1_5 fire from x 85 with offsets +kDeg18, 0 and -kDeg18. 1_6 to 1_8 repeat the three
// offsets from 325.
constexpr SpeedVolleyDef kSpeedVolley1_3 = VOLLEY(speedVolley1_3Pool, 85.0f, 15.0f, kDeg18, 30.0f, kHitVolley, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley1_4 = VOLLEY(speedVolley1_4Pool, 85.0f, 9.0f, 0.0f, 30.0f, kHitVolley, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley1_5 = VOLLEY(speedVolley1_5Pool, 85.0f, 9.0f, -kDeg18, 30.0f, kHitVolley, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley1_6 = VOLLEY(speedVolley1_6Pool, 325.0f, 15.0f, kDeg18, 30.0f, kHitVolley, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley1_7 = VOLLEY(speedVolley1_7Pool, 325.0f, 15.0f, 0.0f, 30.0f, kHitVolley, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley1_8 = VOLLEY(speedVolley1_8Pool, 325.0f, 15.0f, -kDeg18, 30.0f, kHitVolley, kLookVall301);
// 1_9 and 1_10 fire with offset 0 from 105 and 305.
constexpr SpeedVolleyDef kSpeedVolley1_9 = VOLLEY(speedVolley1_9Pool, 105.0f, 15.0f, 0.0f, 30.0f, kHitVolley, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley1_10 = VOLLEY(speedVolley1_10Pool, 305.0f, 15.0f, 0.0f, 30.0f, kHitVolley, kLookVall301);
#undef VOLLEY

// Four multiples of 30, then DeadThreshold in the fifth place.
constexpr int32_t kFanEvery30[] = {30, 60, 90, 120, DeadThreshold};
// Five thresholds 20 apart, used by AimedSpread 1_4.
constexpr int32_t kFanEvery20[] = {20, 40, 60, 80, 100};

// Fan width 5 with emitter {260, 0, 5, 5, ...}: 5 bullets in 5 groups fill the 25 records.
constexpr AimedSpreadDef kAimedSpread1_1 = {aimedSpread1_1Pool, kAimedSpread1_1Records, 5, &stage1Boss,
    200.0f, 130.0f, 10.0f, 220.0f, {260, 0, 5, 5, kFanEvery40},
    40.0f, kHitWide, kLookVal40L, FireAimedSpread1_1};
constexpr AimedSpreadDef kAimedSpread1_2 = {aimedSpread1_2Pool, kAimedSpread1_2Records, 5, &stage1Boss,
    210.0f, 130.0f, 20.0f, 220.0f, {260, 0, 5, 5, kFanEvery40},
    20.0f, kHitSmall, kLookVal20241, FireAimedSpread1_2};
// Width 7 over 5 groups fills 35. 1_3 and 1_4 differ in the first emitter value, the schedule and
// the look.
constexpr AimedSpreadDef kAimedSpread1_3 = {aimedSpread1_3Pool, kAimedSpread1_3Records, 7, &stage1Boss,
    210.0f, 130.0f, 20.0f, 200.0f, {150, 0, 7, 5, kFanEvery30},
    20.0f, kHitSmall, kLookVall20, FireAimedSpread1_3};
constexpr AimedSpreadDef kAimedSpread1_4 = {aimedSpread1_4Pool, kAimedSpread1_4Records, 7, &stage1Boss,
    210.0f, 130.0f, 20.0f, 200.0f, {130, 0, 7, 5, kFanEvery20},
    20.0f, kHitSmall, kLookVal20241, FireAimedSpread1_4};

// No owner, emitter or Fire: just the pool, its count, one float, the hit box and the look.
constexpr InertAimedDef kInertAimed1_1 = {inertAimed1_1Pool, kInertAimed1_1Records, 20.0f, kHitSmall, kLookVall20};

// Slot s of a spiral fires when the count reaches 10 (s + 1); slot 35 would
// need 360, which wraps to 10 first, so it never leaves.
constexpr int32_t kSpiralSlots = 36;
// Wraps the array so that a constexpr function can return it by value.
struct SpiralThresholds {
    int32_t at[kSpiralSlots];
};
// Slot 0 gets 10 and slot 35 gets 360.
constexpr SpiralThresholds MakeSpiralThresholds() {
    SpiralThresholds t{};
    for (int32_t s = 0; s < kSpiralSlots; ++s) t.at[s] = 10 * (s + 1);
    return t;
}
// Built once at compile time; each SPIRAL row points its emitter at .at.
constexpr SpiralThresholds kSpiralThresholds = MakeSpiralThresholds();

// One bullet per slot across 36 slots. Stepping ±kDeg10 per slot turns 36 × 10 = 360 degrees.
#define SPIRAL(pool, counter, ox, step, backward, fire)                                       \
    {pool, kSpiralSlots, &stage1Boss, {360, 10, 1, kSpiralSlots, kSpiralThresholds.at}, counter, \
     ox, 130.0f, step, 110.0f, backward, 20.0f, kHitSmall, kLookVal20241, fire}
// Members 4 and 5 count in each other's order: 4 in entry 4, 5 in entry 3.
constexpr SpiralDef kSpiral1_1 = SPIRAL(spiral1_1Pool, 0, 210.0f, -kDeg10, 1, FireSpiral1_1);
// Each pair shares an origin (210, 120, 300) and has one member per direction. In every row, a
// negative step goes with backward 1.
constexpr SpiralDef kSpiral1_2 = SPIRAL(spiral1_2Pool, 1, 210.0f, kDeg10, 0, FireSpiral1_2);
constexpr SpiralDef kSpiral1_3 = SPIRAL(spiral1_3Pool, 2, 120.0f, -kDeg10, 1, FireSpiral1_3);
constexpr SpiralDef kSpiral1_4 = SPIRAL(spiral1_4Pool, 4, 120.0f, kDeg10, 0, FireSpiral1_4);
constexpr SpiralDef kSpiral1_5 = SPIRAL(spiral1_5Pool, 3, 300.0f, kDeg10, 0, FireSpiral1_5);
constexpr SpiralDef kSpiral1_6 = SPIRAL(spiral1_6Pool, 5, 300.0f, -kDeg10, 1, FireSpiral1_6);
#undef SPIRAL

// The six large pools nothing arms: no gun, no counter, no Fire; only the
// direction of travel differs between them.
#define INERT_SPIRAL(pool, backward) \
    {pool, kSpiral1_7Records, &stage1Boss, {}, 0, 0.0f, 0.0f, 0.0f, 110.0f, backward, 20.0f, kHitSmall, kLookVal20241, nullptr}
// Backward alternates 1, 0 down the six rows. The count comes from kSpiral1_7Records for all of
// them.
constexpr SpiralDef kSpiral1_7 = INERT_SPIRAL(spiral1_7Pool, 1);
constexpr SpiralDef kSpiral1_8 = INERT_SPIRAL(spiral1_8Pool, 0);
constexpr SpiralDef kSpiral1_9 = INERT_SPIRAL(spiral1_9Pool, 1);
constexpr SpiralDef kSpiral1_10 = INERT_SPIRAL(spiral1_10Pool, 0);
constexpr SpiralDef kSpiral1_11 = INERT_SPIRAL(spiral1_11Pool, 1);
constexpr SpiralDef kSpiral1_12 = INERT_SPIRAL(spiral1_12Pool, 0);
#undef INERT_SPIRAL

}  // namespace
// clang-format on

FILL_MEMBER(SpeedVolley, 1_1)
FILL_MEMBER(SpeedVolley, 1_2)
FILL_MEMBER(SpeedVolley, 1_3)
FILL_MEMBER(SpeedVolley, 1_4)
FILL_MEMBER(SpeedVolley, 1_5)
FILL_MEMBER(SpeedVolley, 1_6)
FILL_MEMBER(SpeedVolley, 1_7)
FILL_MEMBER(SpeedVolley, 1_8)
FILL_MEMBER(SpeedVolley, 1_9)
FILL_MEMBER(SpeedVolley, 1_10)
SLOT_MEMBER(AimedSpread, 1_1)
SLOT_MEMBER(AimedSpread, 1_2)
SLOT_MEMBER(AimedSpread, 1_3)
SLOT_MEMBER(AimedSpread, 1_4)
INERT_MEMBER(InertAimed, 1_1)
SLOT_MEMBER(Spiral, 1_1)
SLOT_MEMBER(Spiral, 1_2)
SLOT_MEMBER(Spiral, 1_3)
SLOT_MEMBER(Spiral, 1_4)
SLOT_MEMBER(Spiral, 1_5)
SLOT_MEMBER(Spiral, 1_6)
INERT_MEMBER(Spiral, 1_7)
INERT_MEMBER(Spiral, 1_8)
INERT_MEMBER(Spiral, 1_9)
INERT_MEMBER(Spiral, 1_10)
INERT_MEMBER(Spiral, 1_11)
INERT_MEMBER(Spiral, 1_12)
