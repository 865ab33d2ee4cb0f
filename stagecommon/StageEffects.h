// The effect pools every stage owns besides its bullet patterns: the stage coin
// pool, two debris pools and the shot sparks. Only the pool and the boss
// record read differ between stages.
#pragma once

#include <cstdint>

#include "game/Boss.h"
#include "game/Collide.h"
#include "game/EnemyShots.h"

constexpr int kDebrisParticles = 2340;

// Sparks tumble by whole pixels per frame and retire 320 px below the boss's
// top edge plus a random depth below 40 (sparks) or 80 (debris); one draw per
// particle tested, four more for every active one.
void UpdateShotSparkPool(SparkGroup* groups, int32_t groupCount, const BossState& boss);
void DrawShotSparkPool(SparkGroup* groups, int32_t groupCount);
void UpdateDebrisPool(Particle* particles, int32_t count, const BossState& boss);
void DrawDebrisPool(Particle* particles, int32_t count);

void UpdateStageCoinPool(Coin* coins, int32_t count);
void DrawStageCoinPool(Coin* coins, int32_t count);
