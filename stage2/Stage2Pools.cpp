// Stage 2's pattern pools as a whole: their two places in the stage-object
// reset and the count of their flying records for the run digest.
#include "game/EnemyShots.h"
#include "game/StageReset.h"
#include "patterns/BulletFamilies.h"
#include "stage2/Stage2.h"
#include "stage2/Stage2Families.h"

// Both orders are the reset's own (not the driver's, not the members'): each
// record draws its random start cell in this order, so it decides every later
// random number.
void ResetStage2InertPools() {
    // Fifteen pools are reset here: twin drops 2_1 and 2_2, ring 2_1, spreading arcs 2_1 to 2_5
    // and small drops 2_1 to 2_7. The higher-numbered members of the same families reset in
    // ResetStage2Pools instead, so a new member needs both a list and a slot in that list.
    ResetDropBullets(twinDrop2_1Pool, kTwinDrop2_1Records);
    ResetDropBullets(twinDrop2_2Pool, kTwinDrop2_2Records);
    // aimedSpread2_1 takes the ring reset, while aimedSpread2_2 to 2_8 take the fan reset and 2_9
    // and 2_10 take the ring reset again. The routine is chosen per pool, so a new aimed spread
    // must copy the call of the member whose record kind it shares, not the member next to it in
    // number.
    ResetRingBullets(aimedSpread2_1Pool, kAimedSpread2_1Records);
    ResetDropBullets(spreadingArc2_1Pool, kSpreadingArc2_1Records);
    ResetDropBullets(spreadingArc2_2Pool, kSpreadingArc2_2Records);
    ResetDropBullets(spreadingArc2_3Pool, kSpreadingArc2_3Records);
    ResetDropBullets(spreadingArc2_4Pool, kSpreadingArc2_4Records);
    ResetDropBullets(spreadingArc2_5Pool, kSpreadingArc2_5Records);
    // The seven small drops close this list. A call appended after them draws its start cells
    // after theirs and leaves every earlier record's draw as it was, whereas a call inserted above
    // them shifts every draw that follows.
    ResetDropBullets(smallDrop2_1Pool, kSmallDrop2_1Records);
    ResetDropBullets(smallDrop2_2Pool, kSmallDrop2_2Records);
    ResetDropBullets(smallDrop2_3Pool, kSmallDrop2_3Records);
    ResetDropBullets(smallDrop2_4Pool, kSmallDrop2_4Records);
    ResetDropBullets(smallDrop2_5Pool, kSmallDrop2_5Records);
    ResetDropBullets(smallDrop2_6Pool, kSmallDrop2_6Records);
    ResetDropBullets(smallDrop2_7Pool, kSmallDrop2_7Records);
}

// Fifty pools in eight runs: two whips, fan spreads 2_2 to 2_8, arms 2_1 to 2_9, speed volleys 2_1
// to 2_12, twin drops 2_3 and 2_4, rings 2_9 and 2_10, spreading arcs 2_6 to 2_12 and small drops
// 2_8 to 2_16. With the fifteen inert pools, that makes the sixty-five pools that
// CountActiveStage2Patterns sums.
void ResetStage2Pools() {
    ResetWhipSegments(whip2_1Pool, kWhip2_1Records);
    ResetWhipSegments(whip2_2Pool, kWhip2_2Records);
    ResetFanBullets(aimedSpread2_2Pool, kAimedSpread2_2Records);
    ResetFanBullets(aimedSpread2_3Pool, kAimedSpread2_3Records);
    ResetFanBullets(aimedSpread2_4Pool, kAimedSpread2_4Records);
    ResetFanBullets(aimedSpread2_5Pool, kAimedSpread2_5Records);
    ResetFanBullets(aimedSpread2_6Pool, kAimedSpread2_6Records);
    ResetFanBullets(aimedSpread2_7Pool, kAimedSpread2_7Records);
    ResetFanBullets(aimedSpread2_8Pool, kAimedSpread2_8Records);
    ResetDropBullets(arm2_1Pool, kArm2_1Records);
    ResetDropBullets(arm2_2Pool, kArm2_2Records);
    ResetDropBullets(arm2_3Pool, kArm2_3Records);
    ResetDropBullets(arm2_4Pool, kArm2_4Records);
    ResetDropBullets(arm2_5Pool, kArm2_5Records);
    ResetDropBullets(arm2_6Pool, kArm2_6Records);
    ResetDropBullets(arm2_7Pool, kArm2_7Records);
    ResetDropBullets(arm2_8Pool, kArm2_8Records);
    ResetDropBullets(arm2_9Pool, kArm2_9Records);
    // The twelve speed volleys are the only pools in this file that go through ParkAimedBullets
    // rather than a Reset routine. They sit between the arms and the second twin drops, so moving
    // the block changes where every later pool's records stand in the order.
    ParkAimedBullets(speedVolley2_1Pool, kSpeedVolley2_1Records);
    ParkAimedBullets(speedVolley2_2Pool, kSpeedVolley2_2Records);
    ParkAimedBullets(speedVolley2_3Pool, kSpeedVolley2_3Records);
    ParkAimedBullets(speedVolley2_4Pool, kSpeedVolley2_4Records);
    ParkAimedBullets(speedVolley2_5Pool, kSpeedVolley2_5Records);
    ParkAimedBullets(speedVolley2_6Pool, kSpeedVolley2_6Records);
    ParkAimedBullets(speedVolley2_7Pool, kSpeedVolley2_7Records);
    ParkAimedBullets(speedVolley2_8Pool, kSpeedVolley2_8Records);
    ParkAimedBullets(speedVolley2_9Pool, kSpeedVolley2_9Records);
    ParkAimedBullets(speedVolley2_10Pool, kSpeedVolley2_10Records);
    ParkAimedBullets(speedVolley2_11Pool, kSpeedVolley2_11Records);
    ParkAimedBullets(speedVolley2_12Pool, kSpeedVolley2_12Records);
    ResetDropBullets(twinDrop2_3Pool, kTwinDrop2_3Records);
    ResetDropBullets(twinDrop2_4Pool, kTwinDrop2_4Records);
    ResetRingBullets(aimedSpread2_9Pool, kAimedSpread2_9Records);
    ResetRingBullets(aimedSpread2_10Pool, kAimedSpread2_10Records);
    ResetDropBullets(spreadingArc2_6Pool, kSpreadingArc2_6Records);
    ResetDropBullets(spreadingArc2_7Pool, kSpreadingArc2_7Records);
    ResetDropBullets(spreadingArc2_8Pool, kSpreadingArc2_8Records);
    ResetDropBullets(spreadingArc2_9Pool, kSpreadingArc2_9Records);
    ResetDropBullets(spreadingArc2_10Pool, kSpreadingArc2_10Records);
    ResetDropBullets(spreadingArc2_11Pool, kSpreadingArc2_11Records);
    ResetDropBullets(spreadingArc2_12Pool, kSpreadingArc2_12Records);
    ResetDropBullets(smallDrop2_8Pool, kSmallDrop2_8Records);
    ResetDropBullets(smallDrop2_9Pool, kSmallDrop2_9Records);
    ResetDropBullets(smallDrop2_10Pool, kSmallDrop2_10Records);
    ResetDropBullets(smallDrop2_11Pool, kSmallDrop2_11Records);
    ResetDropBullets(smallDrop2_12Pool, kSmallDrop2_12Records);
    ResetDropBullets(smallDrop2_13Pool, kSmallDrop2_13Records);
    ResetDropBullets(smallDrop2_14Pool, kSmallDrop2_14Records);
    ResetDropBullets(smallDrop2_15Pool, kSmallDrop2_15Records);
    ResetDropBullets(smallDrop2_16Pool, kSmallDrop2_16Records);
}

// Sums CountActiveRecords over each of the sixty-five pools the two resets cover, each exactly
// once. The terms are grouped by family rather than in reset order, and the total does not depend
// on that order. A pool added to a reset list but not here silently drops out of the digest,
// because nothing ties the three lists together.
int32_t CountActiveStage2Patterns() {
    return CountActiveRecords(speedVolley2_1Pool) + CountActiveRecords(speedVolley2_2Pool) +
           CountActiveRecords(speedVolley2_3Pool) + CountActiveRecords(speedVolley2_4Pool) +
           CountActiveRecords(speedVolley2_5Pool) + CountActiveRecords(speedVolley2_6Pool) +
           CountActiveRecords(speedVolley2_7Pool) + CountActiveRecords(speedVolley2_8Pool) +
           CountActiveRecords(speedVolley2_9Pool) + CountActiveRecords(speedVolley2_10Pool) +
           CountActiveRecords(speedVolley2_11Pool) + CountActiveRecords(speedVolley2_12Pool) +
           CountActiveRecords(aimedSpread2_1Pool) + CountActiveRecords(aimedSpread2_2Pool) +
           CountActiveRecords(aimedSpread2_3Pool) + CountActiveRecords(aimedSpread2_4Pool) +
           CountActiveRecords(aimedSpread2_5Pool) + CountActiveRecords(aimedSpread2_6Pool) +
           CountActiveRecords(aimedSpread2_7Pool) + CountActiveRecords(aimedSpread2_8Pool) +
           CountActiveRecords(aimedSpread2_9Pool) + CountActiveRecords(aimedSpread2_10Pool) +
           CountActiveRecords(twinDrop2_1Pool) + CountActiveRecords(twinDrop2_2Pool) +
           CountActiveRecords(twinDrop2_3Pool) + CountActiveRecords(twinDrop2_4Pool) +
           CountActiveRecords(whip2_1Pool) + CountActiveRecords(whip2_2Pool) +
           CountActiveRecords(spreadingArc2_1Pool) + CountActiveRecords(spreadingArc2_2Pool) +
           CountActiveRecords(spreadingArc2_3Pool) + CountActiveRecords(spreadingArc2_4Pool) +
           CountActiveRecords(spreadingArc2_5Pool) + CountActiveRecords(spreadingArc2_6Pool) +
           CountActiveRecords(spreadingArc2_7Pool) + CountActiveRecords(spreadingArc2_8Pool) +
           CountActiveRecords(spreadingArc2_9Pool) + CountActiveRecords(spreadingArc2_10Pool) +
           CountActiveRecords(spreadingArc2_11Pool) + CountActiveRecords(spreadingArc2_12Pool) +
           CountActiveRecords(smallDrop2_1Pool) + CountActiveRecords(smallDrop2_2Pool) +
           CountActiveRecords(smallDrop2_3Pool) + CountActiveRecords(smallDrop2_4Pool) +
           CountActiveRecords(smallDrop2_5Pool) + CountActiveRecords(smallDrop2_6Pool) +
           CountActiveRecords(smallDrop2_7Pool) + CountActiveRecords(smallDrop2_8Pool) +
           CountActiveRecords(smallDrop2_9Pool) + CountActiveRecords(smallDrop2_10Pool) +
           CountActiveRecords(smallDrop2_11Pool) + CountActiveRecords(smallDrop2_12Pool) +
           CountActiveRecords(smallDrop2_13Pool) + CountActiveRecords(smallDrop2_14Pool) +
           CountActiveRecords(smallDrop2_15Pool) + CountActiveRecords(smallDrop2_16Pool) +
           CountActiveRecords(arm2_1Pool) + CountActiveRecords(arm2_2Pool) +
           CountActiveRecords(arm2_3Pool) + CountActiveRecords(arm2_4Pool) +
           CountActiveRecords(arm2_5Pool) + CountActiveRecords(arm2_6Pool) +
           CountActiveRecords(arm2_7Pool) + CountActiveRecords(arm2_8Pool) +
           CountActiveRecords(arm2_9Pool);
}

// Hands the core stage 2's reset list under stage number 2: ParkDebris2 first, then the fifty-pool
// reset, then the fifteen inert pools. The two pool resets are separate entries in this list, so
// each keeps its own internal order.
void InstallStage2() {
    SetStageResetCalls(2, {ParkDebris2, ResetStage2Pools, ResetStage2InertPools});
}
