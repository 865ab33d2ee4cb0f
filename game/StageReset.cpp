/*
 * Provides the parking helpers for the record types the game core owns, and runs the stage-object
 * reset. Stages register their own pool resets through SetStageResetCalls; ParkStageDebris runs
 * each stage's debris call from stage 1 to 3 during ResetStage, and ResetStageObjects walks
 * kResetOrder, interleaving core boss, coin and explosion parks with the registered pool calls. A
 * null call is skipped, so the order holds whether or not a stage has that kind of pool.
 */
#include "game/StageReset.h"

#include "engine/elRandom.h"
#include "game/PlayerState.h"

// Each bullet consumes one Random() draw for its frame, so the count and the pool order decide
// which draws every later reset step sees.
void ParkAimedBullets(AimedBullet* pool, int count) {
    for (int i = 0; i < count; ++i) {
        AimedBullet& b = pool[i];
        b.frame = Random() % 10;
        b.x = PARK_X;
        b.y = PARK_Y;
        b.dx = b.dy = b.x0 = b.y0 = b.speed = 0.0f;
        b.angle = kParkedBulletHeading;
        b.active = 0;
        // driftTimer is not the reset's: the drift volleys restart it themselves.
    }
}

void ParkCoins(Coin* pool, int count) {
    for (int i = 0; i < count; ++i) {
        Coin& c = pool[i];
        c.x = PARK_X;
        c.y = PARK_Y;
        c.speed = 0.0f;
        c.gate = c.active = c.collected = c.flashCycle = c.flashFrame = 0;
    }
}

void ParkExplosions(Explosion* pool, int count) {
    for (int i = 0; i < count; ++i) {
        pool[i].frame = 0;
        pool[i].x = PARK_X;
        pool[i].y = PARK_Y;
    }
}

// Clears the boss's smoke frame, counters and timers, moves it to the park position and refills hp
// with the given start value.
void ParkBoss(BossState* boss, float startHp) {
    boss->smokeFrame = 0;
    boss->timelineCounter = 0;
    for (int32_t& c : boss->patternCounters) c = 0;
    boss->x = PARK_X;
    boss->y = PARK_Y;
    boss->scriptTimer = 0.0f;
    boss->defeatTimer = 0.0f;
    boss->hp = startHp;
}

void ParkBossPicture(BossPicture* picture) {
    picture->x = PARK_X;
    picture->y = PARK_Y;
    picture->speed = 0.0f;
}

// Particles use their own far park point rather than PARK_X and PARK_Y.
void ParkParticles(Particle* particles, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        particles[i].active = 0;
        particles[i].x = PARTICLE_PARK_X;
        particles[i].y = PARTICLE_PARK_Y;
    }
}

namespace {

// Indexed by stage number, so entry 0 stays unused; as a namespace-scope array it starts zeroed,
// leaving every call of an unregistered stage null.
StageResetCalls stageCalls[kStageCount + 1];

// A null call stands for a stage with no such pool and is skipped.
void Run(void (*call)()) {
    if (call != nullptr) call();
}

// These wrappers give each registered call a fixed place in kResetOrder; they read stageCalls when
// run, so a registration made after start-up still takes effect.
void Stage1PoolsStep() { Run(stageCalls[1].resetPools); }
// Stage 2's inert pools run at stage 1's place, right after stage 1's pattern pools.
void Stage2InertPoolsStep() { Run(stageCalls[2].resetInertPools); }
void Stage3PoolsStep() { Run(stageCalls[3].resetPools); }
void Stage2PoolsStep() { Run(stageCalls[2].resetPools); }

void ResetBoss1AndPictures() {
    ParkBossPicture(&approachPicture);
    ParkBossPicture(&flybyPicture);
    ParkBoss(&stage1Boss, kBoss1StartHp);
}
void ResetStageCoins1() { ParkCoins(stageCoins1, kStageCoins); }
void ResetStage1Explosions() {
    ParkExplosions(smallExplosions1, kSmallDefeatExplosions);
    ParkExplosions(burstExplosions, kBurstExplosions);
}
// Stage 3's boss, coins, pools and explosions come before stage 2's in the order.
void ResetBoss3() { ParkBoss(&stage3Boss, kBoss3StartHp); }
void ResetStageCoins3() { ParkCoins(stageCoins3, kStageCoins); }
void ResetStage3Explosions() {
    ParkExplosions(smallExplosions3, kSmallDefeatExplosions);
    ParkExplosions(bigExplosions3, kBigDefeatExplosions);
}
void ResetBoss2() { ParkBoss(&stage2Boss, kBoss2StartHp); }
void ResetStageCoins2() { ParkCoins(stageCoins2, kStageCoins); }
void ResetStage2Explosions() {
    ParkExplosions(smallExplosions2, kSmallDefeatExplosions);
    ParkExplosions(bigExplosions2, kBigDefeatExplosions);
}

// The steps in their one fixed order. Pools that draw random start cells make
// the order part of the game: every later draw depends on it. A stage's
// pattern pools are reset as one step at its marked place, never elsewhere.
void (*const kResetOrder[])() = {
    ResetBoss1AndPictures, ResetStageCoins1, Stage1PoolsStep,  ResetStage1Explosions,
    Stage2InertPoolsStep,  ResetBoss3,       ResetStageCoins3, Stage3PoolsStep,
    ResetStage3Explosions, ResetBoss2,       ResetStageCoins2, Stage2PoolsStep,
    ResetStage2Explosions,
};

}  // namespace

// Out-of-range stages are ignored; a second registration for a stage replaces the whole earlier
// record.
void SetStageResetCalls(int32_t stage, const StageResetCalls& calls) {
    if (stage >= 1 && stage <= kStageCount) stageCalls[stage] = calls;
}

void ParkStageDebris() {
    for (int32_t stage = 1; stage <= kStageCount; ++stage) Run(stageCalls[stage].parkDebris);
}

// Runs after ResetStage; BeginNewGame calls ResetGame, ResetStage and then this.
void ResetStageObjects() {
    for (void (*step)() : kResetOrder) step();
}
