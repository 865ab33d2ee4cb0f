/*
 * Moves and draws a stage's particle and coin pools. Sparks and debris share one step that jitters
 * active particles and retires any that fall far enough below the boss. Coins use the shared coin
 * record routines.
 */
#include "stagecommon/StageEffects.h"

#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elRandom.h"
#include "game/PlayerState.h"
#include "game/Resources.h"

namespace {

// Every particle tested takes one depth draw, active or not, so the random sequence depends on the
// pool size.
void StepParticle(Particle& p, const BossState& boss, int32_t depthRange) {
    if (p.active != 0) {
        // Named draws: the order of the four numbers is part of the sequence.
        const int32_t right = Random() % 5;
        const int32_t left = Random() % 5;
        // x moves by -4 to +4 and y by -11 to +19, which gives a downward drift.
        p.x += static_cast<float>(right - left);
        const int32_t down = Random() % 20;
        const int32_t up = Random() % 12;
        p.y += static_cast<float>(down - up);
    }
    const int32_t depth = Random() % depthRange;
    // For example, with boss.y 100 and depth 25, a particle retires once y reaches 445.
    if (p.y >= boss.y + 320.0f + static_cast<float>(depth)) {
        p.active = 0;
        p.x = PARTICLE_PARK_X;
        p.y = PARTICLE_PARK_Y;
    }
}

void DrawParticle(const Particle& p) {
    elDraw::DrawObject(TruncToInt(p.x), TruncToInt(p.y), imgHAHEN2, 0, 0, 14, 14);
}

}  // namespace

void UpdateShotSparkPool(SparkGroup* groups, int32_t groupCount, const BossState& boss) {
    for (int32_t g = 0; g < groupCount; ++g) {
        for (int32_t i = 0; i < kSparksUsed; ++i) StepParticle(groups[g].particles[i], boss, 40);
    }
}

void DrawShotSparkPool(SparkGroup* groups, int32_t groupCount) {
    for (int32_t g = 0; g < groupCount; ++g) {
        for (int32_t i = 0; i < kSparksUsed; ++i) DrawParticle(groups[g].particles[i]);
    }
}

void UpdateDebrisPool(Particle* particles, int32_t count, const BossState& boss) {
    for (int32_t i = 0; i < count; ++i) StepParticle(particles[i], boss, 80);
}

void DrawDebrisPool(Particle* particles, int32_t count) {
    for (int32_t i = 0; i < count; ++i) DrawParticle(particles[i]);
}

void UpdateStageCoinPool(Coin* coins, int32_t count) {
    for (int32_t i = 0; i < count; ++i) MoveCoinRecord(&coins[i]);
}

void DrawStageCoinPool(Coin* coins, int32_t count) {
    for (int32_t i = 0; i < count; ++i) DrawCoinRecord(&coins[i], imgCOIN2);
}
