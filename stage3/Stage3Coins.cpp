// Stage 3's coin pool, debris and shot sparks. Only the sparks show in play;
// the coins and the debris run every frame all the same.
#include "game/Boss.h"
#include "game/Collide.h"
#include "game/EnemyShots.h"
#include "game/StageReset.h"
#include "stage3/Stage3.h"
#include "stagecommon/StageEffects.h"

Particle debris3_1[kDebrisParticles];
Particle debris3_2[kDebrisParticles];

void UpdateStageCoins3() { UpdateStageCoinPool(stageCoins3, kStageCoins); }
void DrawStageCoins3() { DrawStageCoinPool(stageCoins3, kStageCoins); }
void UpdateDebris3_1() { UpdateDebrisPool(debris3_1, kDebrisParticles, stage3Boss); }
void DrawDebris3_1() { DrawDebrisPool(debris3_1, kDebrisParticles); }
void UpdateDebris3_2() { UpdateDebrisPool(debris3_2, kDebrisParticles, stage3Boss); }
void DrawDebris3_2() { DrawDebrisPool(debris3_2, kDebrisParticles); }
void UpdateShotSparks3() { UpdateShotSparkPool(shotSparks3, kSparkGroups, stage3Boss); }
void DrawShotSparks3() { DrawShotSparkPool(shotSparks3, kSparkGroups); }
void ParkDebris3() {
    ParkParticles(debris3_1, kDebrisParticles);
    ParkParticles(debris3_2, kDebrisParticles);
}
