// Stage 2's aimed members: the line volleys from two guns, the fans, the rings
// and the ring pool nothing arms, and the two whips. One constant row per
// member; each named entry point is a one-line call of its family routine.
#include "game/Resources.h"
#include "patterns/FamilyRoutines.h"
#include "patterns/MemberEntryPoints.h"
#include "patterns/MemberLooks.h"
#include "stage2/Stage2Families.h"

// Each pool is sized by its Records constant and named by exactly one member row below.
AimedBullet speedVolley2_1Pool[kSpeedVolley2_1Records];
AimedBullet speedVolley2_2Pool[kSpeedVolley2_2Records];
AimedBullet speedVolley2_3Pool[kSpeedVolley2_3Records];
AimedBullet speedVolley2_4Pool[kSpeedVolley2_4Records];
AimedBullet speedVolley2_5Pool[kSpeedVolley2_5Records];
AimedBullet speedVolley2_6Pool[kSpeedVolley2_6Records];
AimedBullet speedVolley2_7Pool[kSpeedVolley2_7Records];
AimedBullet speedVolley2_8Pool[kSpeedVolley2_8Records];
AimedBullet speedVolley2_9Pool[kSpeedVolley2_9Records];
AimedBullet speedVolley2_10Pool[kSpeedVolley2_10Records];
AimedBullet speedVolley2_11Pool[kSpeedVolley2_11Records];
AimedBullet speedVolley2_12Pool[kSpeedVolley2_12Records];
// A ring pool, unlike the fans 2_2 to 2_8; it is the one that nothing arms.
RingBullet aimedSpread2_1Pool[kAimedSpread2_1Records];
// The seven fan pools, each entered through SLOT_MEMBER.
FanBullet aimedSpread2_2Pool[kAimedSpread2_2Records];
FanBullet aimedSpread2_3Pool[kAimedSpread2_3Records];
FanBullet aimedSpread2_4Pool[kAimedSpread2_4Records];
FanBullet aimedSpread2_5Pool[kAimedSpread2_5Records];
FanBullet aimedSpread2_6Pool[kAimedSpread2_6Records];
FanBullet aimedSpread2_7Pool[kAimedSpread2_7Records];
FanBullet aimedSpread2_8Pool[kAimedSpread2_8Records];
// Ring pools for the two armed ring members, entered through RING_MEMBER rather than SLOT_MEMBER.
RingBullet aimedSpread2_9Pool[kAimedSpread2_9Records];
RingBullet aimedSpread2_10Pool[kAimedSpread2_10Records];
// Whip segments; both pools are filled through FILL_MEMBER, like the volleys.
WhipSegment whip2_1Pool[kWhip2_1Records];
WhipSegment whip2_2Pool[kWhip2_2Records];

// The member rows read as tables, one row per member.
// clang-format off
namespace {

// 54 degrees in radians (0.3π); with kDeg36 and kDeg18 these set the volleys' offsets.
constexpr float kDeg54 = 0.94247782f;
// 36 degrees in radians (0.2π).
constexpr float kDeg36 = 0.62831855f;

// Used only by the middle line of each gun, 2_4 and 2_10; every other line uses kLookVall301.
constexpr Look kLookVall302 = {LookKind::Still, &imgVALL302, 0, 0, 30, 30, 1, 0, 0, 0, 0};
constexpr Look kLookVal40L2 = {LookKind::Still, &imgVAL40L2, 0, 0, 39, 39, 1, 0, 0, 0, 0};

// Two guns of six lines each; the right gun's offsets are the left's mirrored.
#define VOLLEY(pool, ox, off, look) \
    {pool, &stage2Boss, ox, 100.0f, 15.0f, off, {170.0f, 200.0f, 230.0f, 250.0f, 270.0f}, 30.0f, kHitVolley, look}
// The left gun sits at 115 and the right at 355, 240 apart; the left's offsets 54, 36, 18, 0, -18
// and -36 are negated on the right, and every line shares the speed table and the 30 that follows
// it.
constexpr SpeedVolleyDef kSpeedVolley2_1 = VOLLEY(speedVolley2_1Pool, 115.0f, kDeg54, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley2_2 = VOLLEY(speedVolley2_2Pool, 115.0f, kDeg36, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley2_3 = VOLLEY(speedVolley2_3Pool, 115.0f, kDeg18, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley2_4 = VOLLEY(speedVolley2_4Pool, 115.0f, 0.0f, kLookVall302);
constexpr SpeedVolleyDef kSpeedVolley2_5 = VOLLEY(speedVolley2_5Pool, 115.0f, -kDeg18, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley2_6 = VOLLEY(speedVolley2_6Pool, 115.0f, -kDeg36, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley2_7 = VOLLEY(speedVolley2_7Pool, 355.0f, -kDeg54, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley2_8 = VOLLEY(speedVolley2_8Pool, 355.0f, -kDeg36, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley2_9 = VOLLEY(speedVolley2_9Pool, 355.0f, -kDeg18, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley2_10 = VOLLEY(speedVolley2_10Pool, 355.0f, 0.0f, kLookVall302);
constexpr SpeedVolleyDef kSpeedVolley2_11 = VOLLEY(speedVolley2_11Pool, 355.0f, kDeg18, kLookVall301);
constexpr SpeedVolleyDef kSpeedVolley2_12 = VOLLEY(speedVolley2_12Pool, 355.0f, kDeg36, kLookVall301);
#undef VOLLEY

// n is used twice, as the member's count and inside its emitter row, so the two cannot disagree.
#define FAN(id, n, ox) \
    {aimedSpread##id##Pool, kAimedSpread##id##Records, n, &stage2Boss, ox, 130.0f, 10.0f, 220.0f, {260, 0, n, 5, kFanEvery40}, 40.0f, kHitWide, kLookVal40L2, FireAimedSpread##id}
// Fans of 3, 7 and 11; each pair is placed symmetric about 230 (130 + 330 = 110 + 350 = 100 + 360
// = 460), and the lone 11-fan 2_6 sits at 230 itself.
constexpr AimedSpreadDef kAimedSpread2_2 = FAN(2_2, 3, 130.0f);
constexpr AimedSpreadDef kAimedSpread2_3 = FAN(2_3, 3, 330.0f);
constexpr AimedSpreadDef kAimedSpread2_4 = FAN(2_4, 7, 110.0f);
constexpr AimedSpreadDef kAimedSpread2_5 = FAN(2_5, 7, 350.0f);
constexpr AimedSpreadDef kAimedSpread2_6 = FAN(2_6, 11, 230.0f);
constexpr AimedSpreadDef kAimedSpread2_7 = FAN(2_7, 11, 100.0f);
constexpr AimedSpreadDef kAimedSpread2_8 = FAN(2_8, 11, 360.0f);
#undef FAN

// Six rings a cycle, then 80 calls of quiet.
constexpr int32_t kRingThresholds[] = {30, 50, 90, 110, 130, 150};
// The 80 quiet calls are the 50 from the last threshold, 150, up to 200, plus the 30 before the
// first threshold.
constexpr EmitterDef kRingEmitter = {200, 0, 12, 6, kRingThresholds};
// Both ring guns share kRingEmitter, so they fire on the same calls; their x values, 140 and 340,
// are 200 apart.
constexpr RingSpreadDef kAimedSpread2_9 = {aimedSpread2_9Pool, kAimedSpread2_9Records, &stage2Boss, 140.0f, 130.0f, 20.0f, 140.0f, kRingEmitter, 20.0f, kHitSmall, kLookVal20241, FireAimedSpread2_9};
constexpr RingSpreadDef kAimedSpread2_10 = {aimedSpread2_10Pool, kAimedSpread2_10Records, &stage2Boss, 340.0f, 130.0f, 20.0f, 140.0f, kRingEmitter, 20.0f, kHitSmall, kLookVal20241, FireAimedSpread2_10};
// The large ring pool nothing arms: no gun, no emitter, no Fire.
constexpr RingSpreadDef kAimedSpread2_1 = {aimedSpread2_1Pool, kAimedSpread2_1Records, &stage2Boss, 0.0f, 0.0f, 0.0f, 0.0f, {}, 20.0f, kHitSmall, kLookVal20241, nullptr};

// The two whips mirror each other: opposite sign and start angle, x 185 and 285 either side of
// 235, the same turn, and the left or right looks.
constexpr WhipDef kWhip2_1 = {whip2_1Pool, &stage2Boss, -1.0f, 185.0f, 30.0f, -kWhipStart, kWhipTurn140, kLookWhipBodyLeft, kLookWhipHeadLeft};
constexpr WhipDef kWhip2_2 = {whip2_2Pool, &stage2Boss, 1.0f, 285.0f, 30.0f, kWhipStart, kWhipTurn140, kLookWhipBodyRight, kLookWhipHeadRight};

}  // namespace
// clang-format on

FILL_MEMBER(SpeedVolley, 2_1)
FILL_MEMBER(SpeedVolley, 2_2)
FILL_MEMBER(SpeedVolley, 2_3)
FILL_MEMBER(SpeedVolley, 2_4)
FILL_MEMBER(SpeedVolley, 2_5)
FILL_MEMBER(SpeedVolley, 2_6)
FILL_MEMBER(SpeedVolley, 2_7)
FILL_MEMBER(SpeedVolley, 2_8)
FILL_MEMBER(SpeedVolley, 2_9)
FILL_MEMBER(SpeedVolley, 2_10)
FILL_MEMBER(SpeedVolley, 2_11)
FILL_MEMBER(SpeedVolley, 2_12)
INERT_MEMBER(AimedSpread, 2_1)
SLOT_MEMBER(AimedSpread, 2_2)
SLOT_MEMBER(AimedSpread, 2_3)
SLOT_MEMBER(AimedSpread, 2_4)
SLOT_MEMBER(AimedSpread, 2_5)
SLOT_MEMBER(AimedSpread, 2_6)
SLOT_MEMBER(AimedSpread, 2_7)
SLOT_MEMBER(AimedSpread, 2_8)
RING_MEMBER(AimedSpread, 2_9)
RING_MEMBER(AimedSpread, 2_10)
FILL_MEMBER(Whip, 2_1)
FILL_MEMBER(Whip, 2_2)
