/*
 * Implements the two world resets declared with PlayerState. ResetGame re-lays the strips and
 * restores the new-game fields and the power-up item. ResetStage reseeds the random source, parks
 * the item, clears the ship's per-stage fields and parks every player-side and shared pool.
 * ResetSharedPools draws random zaku kinds, aimed-bullet cells and star values in one fixed order
 * after the reseed, so moving any of its steps changes which value each record gets.
 */
#include <initializer_list>

#include "engine/elRandom.h"
#include "game/Collide.h"
#include "game/Ending.h"
#include "game/EnemyShots.h"
#include "game/Layout.h"
#include "game/Player.h"
#include "game/PlayerShots.h"
#include "game/PlayerState.h"
#include "game/PowerUp.h"
#include "game/StageReset.h"
#include "game/Strips.h"
#include "game/Weapons.h"
#include "game/Zaku.h"

namespace {

constexpr float kHalfPi = 1.5707963f;
// Only the first 20 records of each ending flyer pool are parked here.
constexpr int kEndingFlyersReset = 20;
constexpr int kStarFrames = 7;
constexpr int kStarSpanX = 1240;  // the same span in every layout
constexpr int kStarLeft = -400;
constexpr int kStarSpanY = 480;

void ParkPowerUpItem() {
    powerUpItem.x = PARK_X;
    powerUpItem.y = PARK_Y;
    powerUpItem.speed = 0.0f;
    powerUpItem.active = 0;
    powerUpItem.collected = 0;
}

void ParkSparks(SparkGroup (&pool)[kSparkGroups]) {
    for (SparkGroup& g : pool) ParkParticles(g.particles, kSparkGroupSize);
}

// N is deduced, so one helper parks all three shot pools despite their different sizes; only
// position and active are reset, and dx and speed keep their old values.
template <int N>
void ParkShots(PlayerShot (&pool)[N]) {
    for (PlayerShot& s : pool) {
        s.x = PARK_INT_X;
        s.y = PARK_INT_Y;
        s.active = 0;
    }
}

// Per-stage ship fields: velocity, clocks, fire schedules and flags go to zero, while shipFrame
// starts at 3 and countdown at 800. Position, score, lives and power flags are left to ResetGame.
void ResetPlayerFields() {
    PlayerStateRecord& p = PlayerState;
    p.vx = p.vy = 0.0f;
    p.stageProgress = 0.0f;
    p.frameCounter = p.beamFrame = p.flameFrame = 0;
    p.shipFrame = 3;
    p.fireTimerC = p.fireTimerV = p.fireTimerB = p.volleyStep = p.bombStep = 0;
    p.countdown = 800;
    p.alive = 1;
    p.shotsInFlight1 = p.shotsInFlight2 = p.shotsInFlight3 = 0;
    p.respawning = p.respawnTimer = 0;
    p.inputBlocked = p.halted = p.gameOver = p.countdownArmed = 0;
    p.clearBullets = p.volleyActive = 0;
}

void ResetSharedPools() {
    for (int i = 0; i < kEndingFlyersReset; ++i) {
        // The two pools are interleaved by index, A then B, for each of the 20 records.
        for (EndingFlyer* pool : {endingFlyersA, endingFlyersB}) {
            EndingFlyer& f = pool[i];
            f.x = FLYER_PARK_X;
            f.y = FLYER_PARK_Y;
            f.angle = kHalfPi;
            f.speed = 0.0f;
            f.active = 0;
        }
    }
    endingFlyerLeader.x = -500;
    endingFlyerLeader.y = 2550;

    for (BeamPart& part : beamParts) part = BeamPart{PARK_INT_X, PARK_INT_Y, 0};
    ParkFragments();
    // Each stage's two debris pools, handed over by the stages.
    ParkStageDebris();
    ParkSparks(shotSparks1);
    ParkSparks(shotSparks2);
    ParkSparks(shotSparks3);
    for (BombRecord& b : bombs) b = BombRecord{PARK_INT_X, PARK_INT_Y, 0, 0, PARK_HEADING};
    ParkShots(playerShots3);
    ParkShots(playerShots2);
    ParkShots(playerShots1);
    for (StreamShot& s : volleyShots) s = StreamShot{PARK_INT_X, PARK_INT_Y, 0.0f, 0};

    // Each zaku makes one Random() % 4 draw for its kind, in pool order, after the reseed and
    // before the bullets' and stars' draws.
    for (ZakuRecord& z : zakuPool) {
        z.anim = z.explFrame = z.frame2 = 0;
        z.kind = Random() % 4;
        z.x = PARK_X;
        z.y = PARK_Y;
        z.vx = z.vy = z.pathTimer = 0.0f;
        z.immune = z.active = z.hit = 0;
    }
    ParkCoins(coinPool, kZakuSlots);
    ParkAimedBullets(aimedShots, kZakuSlots);
    // The streams are treated as one flat run of kZakuSlots x kStreamLength bullets, each drawing
    // its own start cell.
    ParkAimedBullets(&shotStreams[0][0], kZakuSlots * kStreamLength);
    // Each star makes four draws, in the order frame, x, y, fall; with non-negative draws x spans
    // -400 to 839, y 0 to 479 and speed 100 to 199 px/s.
    for (Star& s : starField) {
        const int32_t frame = Random() % kStarFrames;
        const int32_t x = Random() % kStarSpanX + kStarLeft;
        const int32_t y = Random() % kStarSpanY;
        const int32_t fall = Random() % 100;
        s.frame = frame;
        s.x = static_cast<float>(x);
        s.y = static_cast<float>(y);
        s.dx = 0.0f;
        s.speed = static_cast<float>(100 + fall);
    }
}

}  // namespace

void ResetGame() {
    LayOutStrips();
    // The ship starts 150 px right of the playfield's left edge and 80 px above the bottom.
    PlayerState.x = static_cast<float>(LayoutOX() + 150);
    PlayerState.y = static_cast<float>(LayoutH() - 80);
    PlayerState.score = 0;
    PlayerState.lives = 1;
    PlayerState.powerA = PlayerState.powerB = 0;
    PlayerState.shotSet = 0;
    PlayerState.autoFire = 0;
    ParkPowerUpItem();
    // spawnCount is cleared only here; ResetStage parks the item through the same helper but keeps
    // the count.
    powerUpItem.spawnCount = 0;
}

void ResetStage() {
    // Every stage start reseeds, so two starts within one second replay the
    // same random kinds, frames and star field.
    SeedRandom(SeedSource());
    ParkPowerUpItem();
    ResetPlayerFields();
    // The pools come after the reseed, so their random draws are fixed by the seed.
    ResetSharedPools();
}
