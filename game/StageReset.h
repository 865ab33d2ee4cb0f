// The stage-object reset: every stage's enemy, boss and effect pools back to
// their start state. Runs right after ResetStage, at every stage start.
#pragma once

#include <cstdint>

#include "game/Boss.h"
#include "game/EnemyShots.h"

void ResetStageObjects();

// Parking rules for the record types the game core owns; the stages' own
// pool resets use them for their coin, aimed-bullet and explosion pools.
// Each aimed bullet draws one random start cell (rand() % 10), in pool order.
void ParkAimedBullets(AimedBullet* pool, int count);
void ParkCoins(Coin* pool, int count);
void ParkExplosions(Explosion* pool, int count);
void ParkBoss(BossState* boss, float startHp);
void ParkBossPicture(BossPicture* picture);

// Heading a parked enemy bullet is given: -3 degrees.
constexpr float kParkedBulletHeading = -0.05235988f;
