#include "game/Collide.h"

#include "engine/elMath.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/EnemyShots.h"
#include "game/PlayerShots.h"
#include "game/PlayerState.h"
#include "game/PowerUp.h"
#include "game/Resources.h"
#include "game/Weapons.h"
#include "game/Zaku.h"

SparkGroup shotSparks1[kSparkGroups];
SparkGroup shotSparks2[kSparkGroups];
SparkGroup shotSparks3[kSparkGroups];

namespace {

// Inclusive on all four sides. Widened so that a saturated truncation plus an
// offset cannot overflow.
bool InBox(int32_t px, int32_t py, int32_t X, int32_t Y, int32_t loX, int32_t hiX, int32_t loY,
           int32_t hiY) {
    const int64_t x = px, y = py;
    return int64_t{X} + loX <= x && x <= int64_t{X} + hiX && int64_t{Y} + loY <= y &&
           y <= int64_t{Y} + hiY;
}

// The three bosses in the order the shots meet them.
struct BossTarget {
    BossState* boss;
    int32_t left;         // a
    int32_t rightGun;     // b for guns and bombs
    int32_t rightVolley;  // b for the volley
    int32_t volleyScore;
    void (*spawnSparks)();
};
const BossTarget kBossTargets[] = {
    {&stage1Boss, 80, 300, 340, 50, SpawnShotSparks1},
    {&stage3Boss, 80, 300, 340, 50, SpawnShotSparks3},
    {&stage2Boss, 50, 390, 430, 60, SpawnShotSparks2},
};
constexpr int kBossTargetCount = sizeof kBossTargets / sizeof kBossTargets[0];

// Gun passes: a pool, its step, and the boss-hit scores in kBossTargets order.
struct GunPass {
    PlayerShot* shots;
    int count;
    int (*move)(int);
    int32_t bossScore[kBossTargetCount];
};
const GunPass kGunPasses[] = {
    {playerShots3, kPlayerShots3Count, MoveSixWayShot, {100, 100, 250}},
    {playerShots2, kPlayerShots2Count, MoveSpreadShot, {100, 100, 250}},
    {playerShots1, kPlayerShots1Count, MoveForwardShot, {50, 50, 60}},
};

// A shot strikes every enemy it overlaps and flies on.
void StrikeSmallEnemies(int32_t sx, int32_t sy) {
    for (int slot = 0; slot < kZakuSlots; ++slot) {
        const ZakuRecord& z = zakuPool[slot];
        if (z.immune != 0 || !(z.y >= 10.0f)) continue;
        if (InBox(sx, sy, TruncToInt(z.x), TruncToInt(z.y), -40, 50, -60, 50)) {
            HitZaku(slot);
            AddScore(100);
        }
    }
}

// 1 when the boss is on screen and (sx, sy) lies in its box with right edge b.
bool OverBoss(const BossTarget& t, int32_t sx, int32_t sy, int32_t b) {
    if (!(t.boss->y >= 0.0f)) return false;
    return InBox(sx, sy, TruncToInt(t.boss->x), TruncToInt(t.boss->y), t.left, b, 10, 200);
}

void CollectCoins(Coin* pool, int count, void (*collect)(int32_t), int32_t points, int32_t sx,
                  int32_t sy) {
    for (int i = 0; i < count; ++i) {
        const Coin& c = pool[i];
        if (c.gate != 0 || !(c.y >= -10.0f)) continue;
        if (InBox(sx, sy, TruncToInt(c.x), TruncToInt(c.y), -60, 60, -60, 40)) {
            collect(i);
            AddScore(points);
        }
    }
}

void Collect(Coin* pool, int32_t index) {
    pool[index].collected = 1;
    elSound::Play(sndBOM, -1);
}

void SpawnShotSparks(SparkGroup* pool) {
    for (int i = 0; i < kVolleyShotCount; ++i) {
        for (int k = 0; k < kSparksUsed; ++k) {
            Particle& p = pool[i].particles[k];
            if (p.active != 0) continue;
            p.active = 1;
            p.x = static_cast<float>(volleyShots[i].x + 23);
            p.y = static_cast<float>(volleyShots[i].y);
        }
    }
}

}  // namespace

void AddScore(int32_t points) {
    PlayerStateRecord& ps = PlayerState;
    const bool scoring =
        (ps.scoreModeA == 1 || ps.scoreModeA == 2) && (ps.scoreModeB == 0 || ps.scoreModeB == 1);
    if (scoring) {
        // Widened so the cap holds even for a sum past the i32 range.
        const int64_t sum = int64_t{ps.score} + points;
        ps.score = sum > kScoreCap ? kScoreCap : static_cast<int32_t>(sum);
    }
    if (ps.score > kScoreCap) ps.score = kScoreCap;
    if (ps.score > ps.highScore) ps.highScore = ps.score;
}

void CollectCoin(int32_t index) { Collect(coinPool, index); }
void CollectStage1Coin(int32_t index) { Collect(stageCoins1, index); }
void CollectStage2Coin(int32_t index) { Collect(stageCoins2, index); }
void CollectStage3Coin(int32_t index) { Collect(stageCoins3, index); }

void CollectPowerUp() {
    powerUpItem.collected = 1;
    elSound::Play(sndBOM, -1);
}

void SpawnShotSparks1() { SpawnShotSparks(shotSparks1); }
void SpawnShotSparks2() { SpawnShotSparks(shotSparks2); }
void SpawnShotSparks3() { SpawnShotSparks(shotSparks3); }

void CollideAll() {
    const int32_t sx = TruncToInt(PlayerState.x);
    const int32_t sy = TruncToInt(PlayerState.y);
    const float dt = GameFlow.dt;

    if (powerUpItem.active != 0 && powerUpItem.y > 50.0f &&
        InBox(sx, sy, TruncToInt(powerUpItem.x), TruncToInt(powerUpItem.y), -60, 60, -60, 60)) {
        CollectPowerUp();
        AddScore(2555);
    }

    // Collected coins stay collectable while they flash: they score again on
    // every frame the ship still touches them.
    CollectCoins(coinPool, kZakuSlots, CollectCoin, 558, sx, sy);
    CollectCoins(stageCoins1, kStageCoins, CollectStage1Coin, 1556, sx, sy);
    CollectCoins(stageCoins3, kStageCoins, CollectStage3Coin, 2556, sx, sy);
    CollectCoins(stageCoins2, kStageCoins, CollectStage2Coin, 1556, sx, sy);

    for (const GunPass& pass : kGunPasses) {
        for (int i = 0; i < pass.count; ++i) {
            PlayerShot& shot = pass.shots[i];
            if (shot.active == 0) continue;
            pass.move(i);
            StrikeSmallEnemies(shot.x, shot.y);
            // Every boss sees the position the shot had before any of them
            // retired it.
            const int32_t x = shot.x, y = shot.y;
            for (int b = 0; b < kBossTargetCount; ++b) {
                const BossTarget& t = kBossTargets[b];
                if (!OverBoss(t, x, y, t.rightGun)) continue;
                AddScore(pass.bossScore[b]);
                t.boss->hp -= 100.0f * dt;
                RetirePlayerShot(shot);
            }
        }
    }

    for (int i = 0; i < kVolleyShotCount; ++i) {
        StreamShot& shot = volleyShots[i];
        if (shot.active == 0) continue;
        MoveVolleyShot(i);
        StrikeSmallEnemies(shot.x, shot.y);
        for (const BossTarget& t : kBossTargets) {
            if (!OverBoss(t, shot.x, shot.y, t.rightVolley)) continue;
            t.spawnSparks();
            AddScore(t.volleyScore);
            t.boss->hp -= 3.0f * dt;
        }
    }
}
