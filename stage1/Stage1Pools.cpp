// Stage 1's pattern pools as a whole: their place in the stage-object reset
// and the count of their flying records for the run digest.
#include "game/EnemyShots.h"
#include "game/StageReset.h"
#include "patterns/BulletFamilies.h"
#include "stage1/Stage1.h"
#include "stage1/Stage1Families.h"

// The order is the reset's own (not the driver's, not the members'): each
// record draws its random start cell in this order, so it decides every
// later random number.
void ResetStage1Pools() {
    // Drop pools go through ResetDropBullets and fan pools through ResetFanBullets, while the
    // AimedBullet pools use ParkAimedBullets.
    ResetDropBullets(twinDrop1_1Pool, kTwinDrop1_1Records);
    ResetDropBullets(twinDrop1_2Pool, kTwinDrop1_2Records);
    ResetDropBullets(twinDrop1_3Pool, kTwinDrop1_3Records);
    ResetDropBullets(twinDrop1_4Pool, kTwinDrop1_4Records);
    // The arms are reset right after the twin drops, ahead of every other pool.
    ResetDropBullets(arm1_1Pool, kArm1_1Records);
    ResetDropBullets(arm1_2Pool, kArm1_2Records);
    ParkAimedBullets(speedVolley1_1Pool, kSpeedVolley1_1Records);
    ParkAimedBullets(speedVolley1_2Pool, kSpeedVolley1_2Records);
    // Volleys 1_9 and 1_10 come right after 1_2, ahead of 1_3, out of numeric order.
    ParkAimedBullets(speedVolley1_9Pool, kSpeedVolley1_9Records);
    ParkAimedBullets(speedVolley1_10Pool, kSpeedVolley1_10Records);
    ParkAimedBullets(speedVolley1_3Pool, kSpeedVolley1_3Records);
    ParkAimedBullets(speedVolley1_4Pool, kSpeedVolley1_4Records);
    ParkAimedBullets(speedVolley1_5Pool, kSpeedVolley1_5Records);
    ParkAimedBullets(speedVolley1_6Pool, kSpeedVolley1_6Records);
    ParkAimedBullets(speedVolley1_7Pool, kSpeedVolley1_7Records);
    ParkAimedBullets(speedVolley1_8Pool, kSpeedVolley1_8Records);
    // InertAimed 1_1 closes the AimedBullet pools.
    ParkAimedBullets(inertAimed1_1Pool, kInertAimed1_1Records);
    ResetFanBullets(spiral1_1Pool, kSpiral1_1Records);
    ResetFanBullets(spiral1_2Pool, kSpiral1_2Records);
    ResetFanBullets(spiral1_3Pool, kSpiral1_3Records);
    // Spiral 1_5 comes before 1_4, so the six armed spirals are reset in the order of their
    // counter entries 0 to 5 (1_4 counts in entry 4, 1_5 in entry 3).
    ResetFanBullets(spiral1_5Pool, kSpiral1_5Records);
    ResetFanBullets(spiral1_4Pool, kSpiral1_4Records);
    ResetFanBullets(spiral1_6Pool, kSpiral1_6Records);
    ResetFanBullets(spiral1_7Pool, kSpiral1_7Records);
    ResetFanBullets(spiral1_8Pool, kSpiral1_8Records);
    ResetFanBullets(spiral1_9Pool, kSpiral1_9Records);
    ResetFanBullets(spiral1_10Pool, kSpiral1_10Records);
    ResetFanBullets(spiral1_11Pool, kSpiral1_11Records);
    ResetFanBullets(spiral1_12Pool, kSpiral1_12Records);
    // The fans follow all twelve spirals.
    ResetFanBullets(aimedSpread1_1Pool, kAimedSpread1_1Records);
    ResetFanBullets(aimedSpread1_2Pool, kAimedSpread1_2Records);
    ResetFanBullets(aimedSpread1_3Pool, kAimedSpread1_3Records);
    ResetFanBullets(aimedSpread1_4Pool, kAimedSpread1_4Records);
    // The remaining drop pools come last, apart from the twin drops and arms at the top.
    ResetDropBullets(tripleDrop1_1Pool, kTripleDrop1_1Records);
    ResetDropBullets(tripleDrop1_2Pool, kTripleDrop1_2Records);
    ResetDropBullets(spreadingArc1_1Pool, kSpreadingArc1_1Records);
    ResetDropBullets(smallDrop1_1Pool, kSmallDrop1_1Records);
    ResetDropBullets(smallDrop1_2Pool, kSmallDrop1_2Records);
    ResetDropBullets(smallDrop1_3Pool, kSmallDrop1_3Records);
}

// Sums the same 39 pools that the reset walks, in the header's order, so a new pool must be added
// to both lists. With every record active, the sum would reach 1278.
int32_t CountActiveStage1Patterns() {
    return CountActiveRecords(speedVolley1_1Pool) + CountActiveRecords(speedVolley1_2Pool) +
           CountActiveRecords(speedVolley1_3Pool) + CountActiveRecords(speedVolley1_4Pool) +
           CountActiveRecords(speedVolley1_5Pool) + CountActiveRecords(speedVolley1_6Pool) +
           CountActiveRecords(speedVolley1_7Pool) + CountActiveRecords(speedVolley1_8Pool) +
           CountActiveRecords(speedVolley1_9Pool) + CountActiveRecords(speedVolley1_10Pool) +
           CountActiveRecords(aimedSpread1_1Pool) + CountActiveRecords(aimedSpread1_2Pool) +
           CountActiveRecords(aimedSpread1_3Pool) + CountActiveRecords(aimedSpread1_4Pool) +
           CountActiveRecords(inertAimed1_1Pool) + CountActiveRecords(spiral1_1Pool) +
           CountActiveRecords(spiral1_2Pool) + CountActiveRecords(spiral1_3Pool) +
           CountActiveRecords(spiral1_4Pool) + CountActiveRecords(spiral1_5Pool) +
           CountActiveRecords(spiral1_6Pool) + CountActiveRecords(spiral1_7Pool) +
           CountActiveRecords(spiral1_8Pool) + CountActiveRecords(spiral1_9Pool) +
           CountActiveRecords(spiral1_10Pool) + CountActiveRecords(spiral1_11Pool) +
           CountActiveRecords(spiral1_12Pool) + CountActiveRecords(twinDrop1_1Pool) +
           CountActiveRecords(twinDrop1_2Pool) + CountActiveRecords(twinDrop1_3Pool) +
           CountActiveRecords(twinDrop1_4Pool) + CountActiveRecords(tripleDrop1_1Pool) +
           CountActiveRecords(tripleDrop1_2Pool) + CountActiveRecords(spreadingArc1_1Pool) +
           CountActiveRecords(smallDrop1_1Pool) + CountActiveRecords(smallDrop1_2Pool) +
           CountActiveRecords(smallDrop1_3Pool) + CountActiveRecords(arm1_1Pool) +
           CountActiveRecords(arm1_2Pool);
}

// Registers stage 1's reset calls: ParkDebris1, then ResetStage1Pools, with nullptr as the third
// entry.
void InstallStage1() { SetStageResetCalls(1, {ParkDebris1, ResetStage1Pools, nullptr}); }
