// Stage 1's pattern pools as a whole: their place in the stage-object reset
// and the count of their flying records for the run digest.
#include <cstddef>

#include "game/EnemyShots.h"
#include "game/StageReset.h"
#include "stage1/BulletFamilies.h"
#include "stage1/Stage1Families.h"

// The order is the reset's own (not the driver's, not the members'): each
// record draws its random start cell in this order, so it decides every
// later random number.
void ResetStage1Pools() {
    ResetDropBullets(twinDrop1_1Pool, kTwinDrop1_1Records);
    ResetDropBullets(twinDrop1_2Pool, kTwinDrop1_2Records);
    ResetDropBullets(twinDrop1_3Pool, kTwinDrop1_3Records);
    ResetDropBullets(twinDrop1_4Pool, kTwinDrop1_4Records);
    ResetDropBullets(arm1_1Pool, kArm1_1Records);
    ResetDropBullets(arm1_2Pool, kArm1_2Records);
    ParkAimedBullets(speedVolley1_1Pool, kSpeedVolley1_1Records);
    ParkAimedBullets(speedVolley1_2Pool, kSpeedVolley1_2Records);
    ParkAimedBullets(speedVolley1_9Pool, kSpeedVolley1_9Records);
    ParkAimedBullets(speedVolley1_10Pool, kSpeedVolley1_10Records);
    ParkAimedBullets(speedVolley1_3Pool, kSpeedVolley1_3Records);
    ParkAimedBullets(speedVolley1_4Pool, kSpeedVolley1_4Records);
    ParkAimedBullets(speedVolley1_5Pool, kSpeedVolley1_5Records);
    ParkAimedBullets(speedVolley1_6Pool, kSpeedVolley1_6Records);
    ParkAimedBullets(speedVolley1_7Pool, kSpeedVolley1_7Records);
    ParkAimedBullets(speedVolley1_8Pool, kSpeedVolley1_8Records);
    ParkAimedBullets(inertAimed1_1Pool, kInertAimed1_1Records);
    ResetFanBullets(spiral1_1Pool, kSpiral1_1Records);
    ResetFanBullets(spiral1_2Pool, kSpiral1_2Records);
    ResetFanBullets(spiral1_3Pool, kSpiral1_3Records);
    ResetFanBullets(spiral1_5Pool, kSpiral1_5Records);
    ResetFanBullets(spiral1_4Pool, kSpiral1_4Records);
    ResetFanBullets(spiral1_6Pool, kSpiral1_6Records);
    ResetFanBullets(spiral1_7Pool, kSpiral1_7Records);
    ResetFanBullets(spiral1_8Pool, kSpiral1_8Records);
    ResetFanBullets(spiral1_9Pool, kSpiral1_9Records);
    ResetFanBullets(spiral1_10Pool, kSpiral1_10Records);
    ResetFanBullets(spiral1_11Pool, kSpiral1_11Records);
    ResetFanBullets(spiral1_12Pool, kSpiral1_12Records);
    ResetFanBullets(aimedSpread1_1Pool, kAimedSpread1_1Records);
    ResetFanBullets(aimedSpread1_2Pool, kAimedSpread1_2Records);
    ResetFanBullets(aimedSpread1_3Pool, kAimedSpread1_3Records);
    ResetFanBullets(aimedSpread1_4Pool, kAimedSpread1_4Records);
    ResetDropBullets(tripleDrop1_1Pool, kTripleDrop1_1Records);
    ResetDropBullets(tripleDrop1_2Pool, kTripleDrop1_2Records);
    ResetDropBullets(spreadingArc1_1Pool, kSpreadingArc1_1Records);
    ResetDropBullets(smallDrop1_1Pool, kSmallDrop1_1Records);
    ResetDropBullets(smallDrop1_2Pool, kSmallDrop1_2Records);
    ResetDropBullets(smallDrop1_3Pool, kSmallDrop1_3Records);
}

namespace {
template <class Record, size_t N>
int32_t CountActive(const Record (&pool)[N]) {
    int32_t n = 0;
    for (const Record& r : pool) n += r.active != 0 ? 1 : 0;
    return n;
}
}  // namespace

int32_t CountActiveStage1Patterns() {
    return CountActive(speedVolley1_1Pool) + CountActive(speedVolley1_2Pool) +
           CountActive(speedVolley1_3Pool) + CountActive(speedVolley1_4Pool) +
           CountActive(speedVolley1_5Pool) + CountActive(speedVolley1_6Pool) +
           CountActive(speedVolley1_7Pool) + CountActive(speedVolley1_8Pool) +
           CountActive(speedVolley1_9Pool) + CountActive(speedVolley1_10Pool) +
           CountActive(aimedSpread1_1Pool) + CountActive(aimedSpread1_2Pool) +
           CountActive(aimedSpread1_3Pool) + CountActive(aimedSpread1_4Pool) +
           CountActive(inertAimed1_1Pool) + CountActive(spiral1_1Pool) +
           CountActive(spiral1_2Pool) + CountActive(spiral1_3Pool) + CountActive(spiral1_4Pool) +
           CountActive(spiral1_5Pool) + CountActive(spiral1_6Pool) + CountActive(spiral1_7Pool) +
           CountActive(spiral1_8Pool) + CountActive(spiral1_9Pool) + CountActive(spiral1_10Pool) +
           CountActive(spiral1_11Pool) + CountActive(spiral1_12Pool) +
           CountActive(twinDrop1_1Pool) + CountActive(twinDrop1_2Pool) +
           CountActive(twinDrop1_3Pool) + CountActive(twinDrop1_4Pool) +
           CountActive(tripleDrop1_1Pool) + CountActive(tripleDrop1_2Pool) +
           CountActive(spreadingArc1_1Pool) + CountActive(smallDrop1_1Pool) +
           CountActive(smallDrop1_2Pool) + CountActive(smallDrop1_3Pool) + CountActive(arm1_1Pool) +
           CountActive(arm1_2Pool);
}
