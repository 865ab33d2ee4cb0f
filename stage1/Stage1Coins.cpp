// Stage 1's coin pool, debris and shot sparks. Nothing arms the coins or the
// debris, but their steps run every frame all the same.
#include "game/Boss.h"
#include "game/Collide.h"
#include "game/EnemyShots.h"
#include "game/StageReset.h"
#include "stage1/Stage1.h"
#include "stagecommon/StageEffects.h"

Particle debris1_1[kDebrisParticles];
Particle debris1_2[kDebrisParticles];

void UpdateStageCoins1() { UpdateStageCoinPool(stageCoins1, kStageCoins); }
void DrawStageCoins1() { DrawStageCoinPool(stageCoins1, kStageCoins); }
void UpdateDebris1_1() { UpdateDebrisPool(debris1_1, kDebrisParticles, stage1Boss); }
void DrawDebris1_1() { DrawDebrisPool(debris1_1, kDebrisParticles); }
void UpdateDebris1_2() { UpdateDebrisPool(debris1_2, kDebrisParticles, stage1Boss); }
void DrawDebris1_2() { DrawDebrisPool(debris1_2, kDebrisParticles); }
void UpdateShotSparks1() { UpdateShotSparkPool(shotSparks1, kSparkGroups, stage1Boss); }
void DrawShotSparks1() { DrawShotSparkPool(shotSparks1, kSparkGroups); }
void ParkDebris1() {
    ParkParticles(debris1_1, kDebrisParticles);
    ParkParticles(debris1_2, kDebrisParticles);
}
