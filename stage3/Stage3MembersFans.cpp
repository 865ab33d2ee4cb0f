// Stage 3's aimed fans: 21 members in triples of one fan size, 3 to 15
// bullets, one from the middle gun and two from side guns that move outwards
// as the fans widen; two small 3-way fans on ring records at the boss's outer
// edges; and two ring pools nothing arms. One constant row per member; each named entry point is a
// one-line call of its family routine over that row.
#include "game/Resources.h"
#include "patterns/FamilyRoutines.h"
#include "patterns/MemberEntryPoints.h"
#include "patterns/MemberLooks.h"
#include "stage3/Stage3Families.h"

FanBullet aimedSpread3_1Pool[kAimedSpread3_1Records];
FanBullet aimedSpread3_2Pool[kAimedSpread3_2Records];
FanBullet aimedSpread3_3Pool[kAimedSpread3_3Records];
FanBullet aimedSpread3_4Pool[kAimedSpread3_4Records];
FanBullet aimedSpread3_5Pool[kAimedSpread3_5Records];
FanBullet aimedSpread3_6Pool[kAimedSpread3_6Records];
FanBullet aimedSpread3_7Pool[kAimedSpread3_7Records];
FanBullet aimedSpread3_8Pool[kAimedSpread3_8Records];
FanBullet aimedSpread3_9Pool[kAimedSpread3_9Records];
FanBullet aimedSpread3_10Pool[kAimedSpread3_10Records];
FanBullet aimedSpread3_11Pool[kAimedSpread3_11Records];
FanBullet aimedSpread3_12Pool[kAimedSpread3_12Records];
FanBullet aimedSpread3_13Pool[kAimedSpread3_13Records];
FanBullet aimedSpread3_14Pool[kAimedSpread3_14Records];
FanBullet aimedSpread3_15Pool[kAimedSpread3_15Records];
FanBullet aimedSpread3_16Pool[kAimedSpread3_16Records];
FanBullet aimedSpread3_17Pool[kAimedSpread3_17Records];
FanBullet aimedSpread3_18Pool[kAimedSpread3_18Records];
FanBullet aimedSpread3_19Pool[kAimedSpread3_19Records];
FanBullet aimedSpread3_20Pool[kAimedSpread3_20Records];
FanBullet aimedSpread3_21Pool[kAimedSpread3_21Records];
RingBullet aimedSpread3_22Pool[kAimedSpread3_22Records];
RingBullet aimedSpread3_23Pool[kAimedSpread3_23Records];
RingBullet aimedSpread3_24Pool[kAimedSpread3_24Records];
RingBullet aimedSpread3_25Pool[kAimedSpread3_25Records];

// The member rows read as tables, one row per member.
// clang-format off
namespace {

constexpr Look kLookVal40L1 = {LookKind::Still, &imgVAL40L1, 0, 0, 39, 39, 1, 0, 0, 0, 0};

#define FAN(id, n, ox) \
    {aimedSpread3_##id##Pool, kAimedSpread3_##id##Records, n, &stage3Boss, ox, 130.0f, 10.0f, 220.0f, \
     {260, 0, n, 5, kFanEvery40}, 40.0f, kHitWide, kLookVal40L1, FireAimedSpread3_##id}

constexpr AimedSpreadDef kAimedSpread3_1 = FAN(1, 3, 200.0f);
constexpr AimedSpreadDef kAimedSpread3_2 = FAN(2, 3, 100.0f);
constexpr AimedSpreadDef kAimedSpread3_3 = FAN(3, 3, 300.0f);
constexpr AimedSpreadDef kAimedSpread3_4 = FAN(4, 5, 200.0f);
constexpr AimedSpreadDef kAimedSpread3_5 = FAN(5, 5, 80.0f);
constexpr AimedSpreadDef kAimedSpread3_6 = FAN(6, 5, 320.0f);
constexpr AimedSpreadDef kAimedSpread3_7 = FAN(7, 7, 200.0f);
constexpr AimedSpreadDef kAimedSpread3_8 = FAN(8, 7, 80.0f);
constexpr AimedSpreadDef kAimedSpread3_9 = FAN(9, 7, 320.0f);
constexpr AimedSpreadDef kAimedSpread3_10 = FAN(10, 9, 200.0f);
constexpr AimedSpreadDef kAimedSpread3_11 = FAN(11, 9, 70.0f);
constexpr AimedSpreadDef kAimedSpread3_12 = FAN(12, 9, 330.0f);
constexpr AimedSpreadDef kAimedSpread3_13 = FAN(13, 11, 200.0f);
constexpr AimedSpreadDef kAimedSpread3_14 = FAN(14, 11, 70.0f);
constexpr AimedSpreadDef kAimedSpread3_15 = FAN(15, 11, 330.0f);
constexpr AimedSpreadDef kAimedSpread3_16 = FAN(16, 13, 200.0f);
constexpr AimedSpreadDef kAimedSpread3_17 = FAN(17, 13, 60.0f);
constexpr AimedSpreadDef kAimedSpread3_18 = FAN(18, 13, 340.0f);
constexpr AimedSpreadDef kAimedSpread3_19 = FAN(19, 15, 200.0f);
constexpr AimedSpreadDef kAimedSpread3_20 = FAN(20, 15, 50.0f);
constexpr AimedSpreadDef kAimedSpread3_21 = FAN(21, 15, 350.0f);
#undef FAN

// The small fans keep the fan rule on ring records: three bullets 12 degrees
// apart, released at calls 20, 40, 90, 110 and 160 of 200.
constexpr int32_t kFanBGroups[] = {20, 40, 90, 110, 160};
#define FAN_B(id, ox) \
    {aimedSpread3_##id##Pool, kAimedSpread3_##id##Records, 3, &stage3Boss, ox, 100.0f, 20.0f, 150.0f, \
     {200, 0, 3, 5, kFanBGroups}, 20.0f, kHitSmall, kLookVal20241, FireAimedSpread3_##id}
constexpr AimedSpreadDef kAimedSpread3_24 = FAN_B(24, 60.0f);
constexpr AimedSpreadDef kAimedSpread3_25 = FAN_B(25, 360.0f);
#undef FAN_B

// Ring pools nothing arms: no gun, no emitter, no Fire.
constexpr RingSpreadDef kAimedSpread3_22 = {aimedSpread3_22Pool, kAimedSpread3_22Records, &stage3Boss, 0.0f, 0.0f, 0.0f, 0.0f, {}, 20.0f, kHitSmall, kLookVal20241, nullptr};
constexpr RingSpreadDef kAimedSpread3_23 = {aimedSpread3_23Pool, kAimedSpread3_23Records, &stage3Boss, 0.0f, 0.0f, 0.0f, 0.0f, {}, 20.0f, kHitSmall, kLookVal20241, nullptr};

}  // namespace
// clang-format on

SLOT_MEMBER(AimedSpread, 3_1)
SLOT_MEMBER(AimedSpread, 3_2)
SLOT_MEMBER(AimedSpread, 3_3)
SLOT_MEMBER(AimedSpread, 3_4)
SLOT_MEMBER(AimedSpread, 3_5)
SLOT_MEMBER(AimedSpread, 3_6)
SLOT_MEMBER(AimedSpread, 3_7)
SLOT_MEMBER(AimedSpread, 3_8)
SLOT_MEMBER(AimedSpread, 3_9)
SLOT_MEMBER(AimedSpread, 3_10)
SLOT_MEMBER(AimedSpread, 3_11)
SLOT_MEMBER(AimedSpread, 3_12)
SLOT_MEMBER(AimedSpread, 3_13)
SLOT_MEMBER(AimedSpread, 3_14)
SLOT_MEMBER(AimedSpread, 3_15)
SLOT_MEMBER(AimedSpread, 3_16)
SLOT_MEMBER(AimedSpread, 3_17)
SLOT_MEMBER(AimedSpread, 3_18)
SLOT_MEMBER(AimedSpread, 3_19)
SLOT_MEMBER(AimedSpread, 3_20)
SLOT_MEMBER(AimedSpread, 3_21)
INERT_MEMBER(AimedSpread, 3_22)
INERT_MEMBER(AimedSpread, 3_23)
SLOT_MEMBER(AimedSpread, 3_24)
SLOT_MEMBER(AimedSpread, 3_25)
