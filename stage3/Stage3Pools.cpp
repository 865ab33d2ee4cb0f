// Stage 3's pattern pools as a whole: their place in the stage-object reset
// and the count of their flying records for the run digest.
#include "game/EnemyShots.h"
#include "game/StageReset.h"
#include "game/Weapons.h"
#include "patterns/BulletFamilies.h"
#include "stage3/Stage3.h"
#include "stage3/Stage3Families.h"

namespace {

// Stream shots draw no start cell and wait at a height of their own.
void ParkStreamShots(StreamShot* pool, int32_t count) {
    // Every record gets the same value: the integer park position, a zero float and a zero
    // integer. There is no random draw here, so unlike the pools that draw a start cell, these
    // calls take nothing from the random sequence the other pools rely on.
    for (int32_t i = 0; i < count; ++i) pool[i] = StreamShot{PARK_INT_X, PARK_INT_Y, 0.0f, 0};
}

}  // namespace

// The order is the reset's own (not the driver's, not the members'): each
// record draws its random start cell in this order, so it decides every
// later random number.
void ResetStage3Pools() {
    // The 21 FanBullet pools come first, in member order 1 to 21. Moving any of them changes which
    // random start cell every later record in this list receives.
    ResetFanBullets(aimedSpread3_1Pool, kAimedSpread3_1Records);
    ResetFanBullets(aimedSpread3_2Pool, kAimedSpread3_2Records);
    ResetFanBullets(aimedSpread3_3Pool, kAimedSpread3_3Records);
    ResetFanBullets(aimedSpread3_4Pool, kAimedSpread3_4Records);
    ResetFanBullets(aimedSpread3_5Pool, kAimedSpread3_5Records);
    ResetFanBullets(aimedSpread3_6Pool, kAimedSpread3_6Records);
    ResetFanBullets(aimedSpread3_7Pool, kAimedSpread3_7Records);
    ResetFanBullets(aimedSpread3_8Pool, kAimedSpread3_8Records);
    ResetFanBullets(aimedSpread3_9Pool, kAimedSpread3_9Records);
    ResetFanBullets(aimedSpread3_10Pool, kAimedSpread3_10Records);
    ResetFanBullets(aimedSpread3_11Pool, kAimedSpread3_11Records);
    ResetFanBullets(aimedSpread3_12Pool, kAimedSpread3_12Records);
    ResetFanBullets(aimedSpread3_13Pool, kAimedSpread3_13Records);
    ResetFanBullets(aimedSpread3_14Pool, kAimedSpread3_14Records);
    ResetFanBullets(aimedSpread3_15Pool, kAimedSpread3_15Records);
    ResetFanBullets(aimedSpread3_16Pool, kAimedSpread3_16Records);
    ResetFanBullets(aimedSpread3_17Pool, kAimedSpread3_17Records);
    ResetFanBullets(aimedSpread3_18Pool, kAimedSpread3_18Records);
    ResetFanBullets(aimedSpread3_19Pool, kAimedSpread3_19Records);
    ResetFanBullets(aimedSpread3_20Pool, kAimedSpread3_20Records);
    ResetFanBullets(aimedSpread3_21Pool, kAimedSpread3_21Records);
    // The six stream pools are parked here, between the fan pools and the whips. Because
    // ParkStreamShots draws nothing, the whips draw next in sequence after the last fan record.
    ParkStreamShots(steppedStream3_1Pool, kSteppedStream3_1Records);
    ParkStreamShots(steppedStream3_2Pool, kSteppedStream3_2Records);
    ParkStreamShots(steppedStream3_3Pool, kSteppedStream3_3Records);
    ParkStreamShots(steppedStream3_4Pool, kSteppedStream3_4Records);
    ParkStreamShots(steppedStream3_5Pool, kSteppedStream3_5Records);
    ParkStreamShots(steppedStream3_6Pool, kSteppedStream3_6Records);
    // Whip pools are reset in member order, mirrored pairs 3_1 and 3_2 first, then 3_3 and 3_4.
    ResetWhipSegments(whip3_1Pool, kWhip3_1Records);
    ResetWhipSegments(whip3_2Pool, kWhip3_2Records);
    ResetWhipSegments(whip3_3Pool, kWhip3_3Records);
    ResetWhipSegments(whip3_4Pool, kWhip3_4Records);
    // The small fans, members 24 and 25, live on RingBullet records but go through
    // ResetFanRuleRingBullets rather than the ResetRingBullets used for the unarmed members 22 and
    // 23 further down. Swapping the two calls would reset them by a different routine.
    ResetFanRuleRingBullets(aimedSpread3_24Pool, kAimedSpread3_24Records);
    ResetFanRuleRingBullets(aimedSpread3_25Pool, kAimedSpread3_25Records);
    // The volley pools are not parked in member order. The four fast lines and the two drift lines
    // come first, then SpeedVolley 1 to 24. Keep this order as written, since the order of the
    // list as a whole decides the random sequence.
    ParkAimedBullets(speedVolley3_25Pool, kSpeedVolley3_25Records);
    ParkAimedBullets(speedVolley3_26Pool, kSpeedVolley3_26Records);
    ParkAimedBullets(speedVolley3_27Pool, kSpeedVolley3_27Records);
    ParkAimedBullets(speedVolley3_28Pool, kSpeedVolley3_28Records);
    ParkAimedBullets(driftVolley3_1Pool, kDriftVolley3_1Records);
    ParkAimedBullets(driftVolley3_2Pool, kDriftVolley3_2Records);
    // The inert SpeedVolley pools are parked too, so their records start in the same parked state
    // as the armed ones.
    ParkAimedBullets(speedVolley3_1Pool, kSpeedVolley3_1Records);
    ParkAimedBullets(speedVolley3_2Pool, kSpeedVolley3_2Records);
    ParkAimedBullets(speedVolley3_3Pool, kSpeedVolley3_3Records);
    ParkAimedBullets(speedVolley3_4Pool, kSpeedVolley3_4Records);
    ParkAimedBullets(speedVolley3_5Pool, kSpeedVolley3_5Records);
    ParkAimedBullets(speedVolley3_6Pool, kSpeedVolley3_6Records);
    ParkAimedBullets(speedVolley3_7Pool, kSpeedVolley3_7Records);
    ParkAimedBullets(speedVolley3_8Pool, kSpeedVolley3_8Records);
    ParkAimedBullets(speedVolley3_9Pool, kSpeedVolley3_9Records);
    ParkAimedBullets(speedVolley3_10Pool, kSpeedVolley3_10Records);
    ParkAimedBullets(speedVolley3_11Pool, kSpeedVolley3_11Records);
    ParkAimedBullets(speedVolley3_12Pool, kSpeedVolley3_12Records);
    ParkAimedBullets(speedVolley3_13Pool, kSpeedVolley3_13Records);
    ParkAimedBullets(speedVolley3_14Pool, kSpeedVolley3_14Records);
    ParkAimedBullets(speedVolley3_15Pool, kSpeedVolley3_15Records);
    ParkAimedBullets(speedVolley3_16Pool, kSpeedVolley3_16Records);
    ParkAimedBullets(speedVolley3_17Pool, kSpeedVolley3_17Records);
    ParkAimedBullets(speedVolley3_18Pool, kSpeedVolley3_18Records);
    ParkAimedBullets(speedVolley3_19Pool, kSpeedVolley3_19Records);
    ParkAimedBullets(speedVolley3_20Pool, kSpeedVolley3_20Records);
    ParkAimedBullets(speedVolley3_21Pool, kSpeedVolley3_21Records);
    ParkAimedBullets(speedVolley3_22Pool, kSpeedVolley3_22Records);
    ParkAimedBullets(speedVolley3_23Pool, kSpeedVolley3_23Records);
    ParkAimedBullets(speedVolley3_24Pool, kSpeedVolley3_24Records);
    // The three twin-drop pools sit between the volleys and the two unarmed ring pools. Everything
    // from here on is reset with ResetDropBullets, apart from the two ResetRingBullets calls.
    ResetDropBullets(twinDrop3_1Pool, kTwinDrop3_1Records);
    ResetDropBullets(twinDrop3_2Pool, kTwinDrop3_2Records);
    ResetDropBullets(twinDrop3_3Pool, kTwinDrop3_3Records);
    // The unarmed ring pools, AimedSpread members 22 and 23, are reset here, after the twin drops
    // and before the arcs. They are not reset next to the small fans 24 and 25 they share a record
    // type with.
    ResetRingBullets(aimedSpread3_22Pool, kAimedSpread3_22Records);
    ResetRingBullets(aimedSpread3_23Pool, kAimedSpread3_23Records);
    // The seven spreading-arc pools, then the nine small-drop pools, close the reset in member
    // order.
    ResetDropBullets(spreadingArc3_1Pool, kSpreadingArc3_1Records);
    ResetDropBullets(spreadingArc3_2Pool, kSpreadingArc3_2Records);
    ResetDropBullets(spreadingArc3_3Pool, kSpreadingArc3_3Records);
    ResetDropBullets(spreadingArc3_4Pool, kSpreadingArc3_4Records);
    ResetDropBullets(spreadingArc3_5Pool, kSpreadingArc3_5Records);
    ResetDropBullets(spreadingArc3_6Pool, kSpreadingArc3_6Records);
    ResetDropBullets(spreadingArc3_7Pool, kSpreadingArc3_7Records);
    ResetDropBullets(smallDrop3_1Pool, kSmallDrop3_1Records);
    ResetDropBullets(smallDrop3_2Pool, kSmallDrop3_2Records);
    ResetDropBullets(smallDrop3_3Pool, kSmallDrop3_3Records);
    ResetDropBullets(smallDrop3_4Pool, kSmallDrop3_4Records);
    ResetDropBullets(smallDrop3_5Pool, kSmallDrop3_5Records);
    ResetDropBullets(smallDrop3_6Pool, kSmallDrop3_6Records);
    ResetDropBullets(smallDrop3_7Pool, kSmallDrop3_7Records);
    ResetDropBullets(smallDrop3_8Pool, kSmallDrop3_8Records);
    ResetDropBullets(smallDrop3_9Pool, kSmallDrop3_9Records);
}

// Returns the sum of CountActiveRecords over all 84 pools, the same set ResetStage3Pools resets.
// That is 30 volley, 25 aimed-spread, 3 twin-drop, 4 whip, 6 stream, 7 arc and 9 small-drop pools.
// The inert pools are included.
int32_t CountActiveStage3Patterns() {
    // The terms follow a different order from the reset. For a sum the order has no effect, but a
    // pool missing here drops its flying records from the run digest count.
    return CountActiveRecords(speedVolley3_1Pool) + CountActiveRecords(speedVolley3_2Pool) +
           CountActiveRecords(speedVolley3_3Pool) + CountActiveRecords(speedVolley3_4Pool) +
           CountActiveRecords(speedVolley3_5Pool) + CountActiveRecords(speedVolley3_6Pool) +
           CountActiveRecords(speedVolley3_7Pool) + CountActiveRecords(speedVolley3_8Pool) +
           CountActiveRecords(speedVolley3_9Pool) + CountActiveRecords(speedVolley3_10Pool) +
           CountActiveRecords(speedVolley3_11Pool) + CountActiveRecords(speedVolley3_12Pool) +
           CountActiveRecords(speedVolley3_13Pool) + CountActiveRecords(speedVolley3_14Pool) +
           CountActiveRecords(speedVolley3_15Pool) + CountActiveRecords(speedVolley3_16Pool) +
           CountActiveRecords(speedVolley3_17Pool) + CountActiveRecords(speedVolley3_18Pool) +
           CountActiveRecords(speedVolley3_19Pool) + CountActiveRecords(speedVolley3_20Pool) +
           CountActiveRecords(speedVolley3_21Pool) + CountActiveRecords(speedVolley3_22Pool) +
           CountActiveRecords(speedVolley3_23Pool) + CountActiveRecords(speedVolley3_24Pool) +
           CountActiveRecords(speedVolley3_25Pool) + CountActiveRecords(speedVolley3_26Pool) +
           CountActiveRecords(speedVolley3_27Pool) + CountActiveRecords(speedVolley3_28Pool) +
           CountActiveRecords(driftVolley3_1Pool) + CountActiveRecords(driftVolley3_2Pool) +
           CountActiveRecords(aimedSpread3_1Pool) + CountActiveRecords(aimedSpread3_2Pool) +
           CountActiveRecords(aimedSpread3_3Pool) + CountActiveRecords(aimedSpread3_4Pool) +
           CountActiveRecords(aimedSpread3_5Pool) + CountActiveRecords(aimedSpread3_6Pool) +
           CountActiveRecords(aimedSpread3_7Pool) + CountActiveRecords(aimedSpread3_8Pool) +
           CountActiveRecords(aimedSpread3_9Pool) + CountActiveRecords(aimedSpread3_10Pool) +
           CountActiveRecords(aimedSpread3_11Pool) + CountActiveRecords(aimedSpread3_12Pool) +
           CountActiveRecords(aimedSpread3_13Pool) + CountActiveRecords(aimedSpread3_14Pool) +
           CountActiveRecords(aimedSpread3_15Pool) + CountActiveRecords(aimedSpread3_16Pool) +
           CountActiveRecords(aimedSpread3_17Pool) + CountActiveRecords(aimedSpread3_18Pool) +
           CountActiveRecords(aimedSpread3_19Pool) + CountActiveRecords(aimedSpread3_20Pool) +
           CountActiveRecords(aimedSpread3_21Pool) + CountActiveRecords(aimedSpread3_22Pool) +
           CountActiveRecords(aimedSpread3_23Pool) + CountActiveRecords(aimedSpread3_24Pool) +
           CountActiveRecords(aimedSpread3_25Pool) + CountActiveRecords(twinDrop3_1Pool) +
           CountActiveRecords(twinDrop3_2Pool) + CountActiveRecords(twinDrop3_3Pool) +
           CountActiveRecords(whip3_1Pool) + CountActiveRecords(whip3_2Pool) +
           CountActiveRecords(whip3_3Pool) + CountActiveRecords(whip3_4Pool) +
           CountActiveRecords(steppedStream3_1Pool) + CountActiveRecords(steppedStream3_2Pool) +
           CountActiveRecords(steppedStream3_3Pool) + CountActiveRecords(steppedStream3_4Pool) +
           CountActiveRecords(steppedStream3_5Pool) + CountActiveRecords(steppedStream3_6Pool) +
           CountActiveRecords(spreadingArc3_1Pool) + CountActiveRecords(spreadingArc3_2Pool) +
           CountActiveRecords(spreadingArc3_3Pool) + CountActiveRecords(spreadingArc3_4Pool) +
           CountActiveRecords(spreadingArc3_5Pool) + CountActiveRecords(spreadingArc3_6Pool) +
           CountActiveRecords(spreadingArc3_7Pool) + CountActiveRecords(smallDrop3_1Pool) +
           CountActiveRecords(smallDrop3_2Pool) + CountActiveRecords(smallDrop3_3Pool) +
           CountActiveRecords(smallDrop3_4Pool) + CountActiveRecords(smallDrop3_5Pool) +
           CountActiveRecords(smallDrop3_6Pool) + CountActiveRecords(smallDrop3_7Pool) +
           CountActiveRecords(smallDrop3_8Pool) + CountActiveRecords(smallDrop3_9Pool);
}

// Registers stage 3's reset calls under stage number 3, with ParkDebris3 listed before
// ResetStage3Pools and the third entry left null.
void InstallStage3() { SetStageResetCalls(3, {ParkDebris3, ResetStage3Pools, nullptr}); }
