// Stage 2's coin pool, debris and shot sparks. Nothing arms the coins or the
// debris, but their steps run every frame all the same.
#include "game/Boss.h"
#include "game/Collide.h"
#include "game/EnemyShots.h"
#include "game/StageReset.h"
#include "stage2/Stage2.h"
#include "stagecommon/StageEffects.h"

Particle debris2_1[kDebrisParticles];
Particle debris2_2[kDebrisParticles];

void UpdateStageCoins2() { UpdateStageCoinPool(stageCoins2, kStageCoins); }
void DrawStageCoins2() { DrawStageCoinPool(stageCoins2, kStageCoins); }
void UpdateDebris2_1() { UpdateDebrisPool(debris2_1, kDebrisParticles, stage2Boss); }
void DrawDebris2_1() { DrawDebrisPool(debris2_1, kDebrisParticles); }
void UpdateDebris2_2() { UpdateDebrisPool(debris2_2, kDebrisParticles, stage2Boss); }
void DrawDebris2_2() { DrawDebrisPool(debris2_2, kDebrisParticles); }
void UpdateShotSparks2() { UpdateShotSparkPool(shotSparks2, kSparkGroups, stage2Boss); }
void DrawShotSparks2() { DrawShotSparkPool(shotSparks2, kSparkGroups); }
void ParkDebris2() {
    ParkParticles(debris2_1, kDebrisParticles);
    ParkParticles(debris2_2, kDebrisParticles);
}
