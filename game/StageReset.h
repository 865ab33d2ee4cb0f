// The stage-object reset: every stage's enemy, boss and effect pools back to
// their start state. Runs right after ResetStage, at every stage start.
#pragma once

#include <cstdint>

#include "game/Boss.h"
#include "game/Collide.h"
#include "game/EnemyShots.h"

void ResetStageObjects();

// What a stage hands the game core at start-up: the resets of the pools only
// it owns, which the game's resets run at their fixed places. A call left
// empty is a stage with no such pools.
struct StageResetCalls {
    void (*parkDebris)();       // its debris pools, parked by ResetStage
    void (*resetPools)();       // its bullet-pattern pools, at its step of the object reset
    void (*resetInertPools)();  // pools the object reset parks at stage 1's step
};
constexpr int32_t kStageCount = 3;
// stage: 1 to 3; any other number is ignored.
void SetStageResetCalls(int32_t stage, const StageResetCalls& calls);
// Runs ResetStage's part: every stage's debris, stage 1 first.
void ParkStageDebris();

// Parking rules for the record types the game core owns; the stages' own
// pool resets use them for their coin, aimed-bullet and explosion pools.
// Each aimed bullet draws one random start cell (rand() % 10), in pool order.
void ParkAimedBullets(AimedBullet* pool, int count);
void ParkCoins(Coin* pool, int count);
void ParkExplosions(Explosion* pool, int count);
void ParkBoss(BossState* boss, float startHp);
void ParkBossPicture(BossPicture* picture);
void ParkParticles(Particle* particles, int32_t count);

// Heading a parked enemy bullet is given: -3 degrees.
constexpr float kParkedBulletHeading = -0.05235988f;
