// The new-game and stage-start resets: layout-dependent positions, what a
// stage start clears and what it carries over, and the reseed.
#include <gtest/gtest.h>

#include <vector>

#include "game/Ending.h"
#include "game/EnemyShots.h"
#include "game/Player.h"
#include "game/PlayerShots.h"
#include "game/PowerUp.h"
#include "game/Strips.h"
#include "game/Weapons.h"
#include "game/Zaku.h"
#include "stage1/Stage1.h"
#include "tests/game_core_support.h"

namespace {

// The seed source these tests install in place of the fixed test seed, so a test can choose the
// value a stage start reseeds from.
uint32_t seedValue = 1;
uint32_t SettableSeed() { return seedValue; }

struct RandomLayout {
    std::vector<int32_t> values;
};

// Everything the stage start draws at random, in pool order.
RandomLayout CaptureRandomLayout() {
    RandomLayout r;
    for (const ZakuRecord& z : zakuPool) r.values.push_back(z.kind);
    for (const AimedBullet& b : aimedShots) r.values.push_back(b.frame);
    for (const auto& stream : shotStreams) {
        for (const AimedBullet& b : stream) r.values.push_back(b.frame);
    }
    for (const Star& s : starField) {
        r.values.push_back(s.frame);
        r.values.push_back(static_cast<int32_t>(s.x));
        r.values.push_back(static_cast<int32_t>(s.y));
        r.values.push_back(static_cast<int32_t>(s.speed));
    }
    return r;
}

}  // namespace

TEST(ResetGame, PlacesShipStripsAndStartBaseFromTheLayout) {
    struct Case {
        const char* layout;
        float shipX, shipY, baseX, baseY;
    };
    // Ship and base move together with the layout. The ship sits 190 px right of and 280 px below
    // the base in every case. The 640 and 800 wide layouts shift both by 140 and 220 px, half the
    // width they add to 360.
    const Case cases[] = {
        {"game-window-480", 150, 400, -40, 120},
        {"game-full-480", 290, 400, 100, 120},
        {"game-window-600", 150, 520, -40, 240},
        {"game-full-600", 370, 520, 180, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        StartTestGame(c.layout);
        // Values set here prove the reset overwrites them; of these, only the high score must
        // survive.
        PlayerState.score = 1234;
        PlayerState.lives = 7;
        PlayerState.powerA = PlayerState.powerB = 1;
        PlayerState.highScore = 9999;
        stage1Strip.tiles[3].y = 77.0f;
        powerUpItem.spawnCount = 4;
        ResetGame();
        EXPECT_EQ(PlayerState.x, c.shipX);
        EXPECT_EQ(PlayerState.y, c.shipY);
        EXPECT_EQ(StartBase.x, c.baseX);
        EXPECT_EQ(StartBase.y, c.baseY);
        EXPECT_EQ(PlayerState.score, 0);
        EXPECT_EQ(PlayerState.lives, 1);
        EXPECT_EQ(PlayerState.powerA, 0);
        EXPECT_EQ(PlayerState.powerB, 0);
        EXPECT_EQ(PlayerState.shotSet, 0);
        EXPECT_EQ(PlayerState.highScore, 9999);
        // Every stage strip is stacked upward from the base: tile k sits at x baseX and y -480 *
        // k, so tile 3 is at y -1440. The foreground strip uses x -500 in every layout.
        for (const BackgroundStrip* s : {&stage1Strip, &stage2Strip, &stage3Strip}) {
            for (int k : {0, 3, kStripTiles - 1}) {
                EXPECT_EQ(s->tiles[k].x, c.baseX);
                EXPECT_EQ(s->tiles[k].y, -480.0f * k);
            }
        }
        EXPECT_EQ(foregroundStrip.tiles[kStripTiles - 1].x, -500.0f);
        EXPECT_EQ(foregroundStrip.tiles[kStripTiles - 1].y, -480.0f * (kStripTiles - 1));
        EXPECT_EQ(powerUpItem.spawnCount, 0);
        EXPECT_EQ(powerUpItem.y, PARK_Y);
    }
}

TEST(ResetStage, ClearsTheStageFieldsAndCarriesScoreLivesPositionAndPower) {
    StartTestGame("game-full-600");
    PlayerStateRecord& p = PlayerState;
    p.x = 333.0f;
    p.y = 444.0f;
    p.score = 5000;
    p.lives = 3;
    p.powerA = p.powerB = 1;
    p.vx = p.vy = 5.0f;
    p.stageProgress = 10100.0f;
    p.frameCounter = p.beamFrame = p.flameFrame = 9;
    p.shipFrame = 0;
    p.fireTimerC = p.fireTimerV = p.fireTimerB = p.volleyStep = p.bombStep = 17;
    p.countdown = 3;
    p.alive = 0;
    p.shotsInFlight1 = p.shotsInFlight2 = p.shotsInFlight3 = 1;
    p.respawning = 1;
    p.respawnTimer = 100;
    p.inputBlocked = p.halted = p.gameOver = p.countdownArmed = 1;
    p.clearBullets = p.volleyActive = 1;
    powerUpItem = PowerUpItem{10.0f, 20.0f, 150.0f, 1, 1, 6};
    // Set so the test can show that a stage start leaves the strips where they are.
    stage1Strip.tiles[0].y = 1234.0f;

    ResetStage();

    EXPECT_EQ(p.x, 333.0f);
    EXPECT_EQ(p.y, 444.0f);
    EXPECT_EQ(p.score, 5000);
    EXPECT_EQ(p.lives, 3);
    EXPECT_EQ(p.powerA, 1);
    EXPECT_EQ(p.powerB, 1);
    EXPECT_EQ(stage1Strip.tiles[0].y, 1234.0f);  // strips are laid out by a new game only
    // Each field is copied after the reset and must read 0; a failure reports the value, not which
    // field it came from.
    const int32_t zeroed[] = {p.frameCounter,   p.beamFrame,      p.flameFrame,     p.fireTimerC,
                              p.fireTimerV,     p.fireTimerB,     p.volleyStep,     p.bombStep,
                              p.shotsInFlight1, p.shotsInFlight2, p.shotsInFlight3, p.respawning,
                              p.respawnTimer,   p.inputBlocked,   p.halted,         p.gameOver,
                              p.countdownArmed, p.clearBullets,   p.volleyActive};
    for (int32_t v : zeroed) EXPECT_EQ(v, 0);
    EXPECT_EQ(p.vx, 0.0f);
    EXPECT_EQ(p.vy, 0.0f);
    EXPECT_EQ(p.stageProgress, 0.0f);
    // The only fields here that a stage start sets to non-zero values: ship frame 3, countdown 800
    // and alive 1. The power-up item is parked, while its spawnCount of 6 is kept.
    EXPECT_EQ(p.shipFrame, 3);
    EXPECT_EQ(p.countdown, 800);
    EXPECT_EQ(p.alive, 1);
    EXPECT_EQ(powerUpItem.x, PARK_X);
    EXPECT_EQ(powerUpItem.y, PARK_Y);
    EXPECT_EQ(powerUpItem.speed, 0.0f);
    EXPECT_EQ(powerUpItem.active, 0);
    EXPECT_EQ(powerUpItem.collected, 0);
    EXPECT_EQ(powerUpItem.spawnCount, 6);
}

TEST(ResetStage, ParksEveryPlayerSidePool) {
    StartTestGame("game-window-480");
    // One entry of each player-side pool, and one particle in two particle pools, is put in play.
    // After the reset each must be at its pool's parked spot: shots, bombs and beam parts at x
    // -500, particles at (1000, 5000).
    playerShots1[5] = PlayerShot{10, 10, 2, 20, 1};
    playerShots3[155] = PlayerShot{10, 10, 2, 20, 1};
    volleyShots[199] = StreamShot{1, 2, 30.0f, 1};
    bombs[39] = BombRecord{1, 2, -30, 1, 1.0f};
    beamParts[31] = BeamPart{1, 2, 1};
    fragments[79].active = 1;
    fragments[79].deathCounter = 12;
    zakuPool[20].active = 1;
    zakuPool[20].x = 100.0f;
    debris1_2[2339] = Particle{5.0f, 6.0f, 1};
    shotSparks3[199].particles[29] = Particle{5.0f, 6.0f, 1};
    ResetStage();

    for (const PlayerShot* s : {&playerShots1[5], &playerShots3[155]}) {
        EXPECT_EQ(s->x, -500);
        EXPECT_EQ(s->y, 500);
        EXPECT_EQ(s->active, 0);
    }
    EXPECT_EQ(volleyShots[199].x, -500);
    EXPECT_EQ(volleyShots[199].timer, 0.0f);
    EXPECT_EQ(volleyShots[199].active, 0);
    EXPECT_EQ(bombs[39].x, -500);
    EXPECT_EQ(bombs[39].y, 500);
    EXPECT_EQ(bombs[39].active, 0);
    EXPECT_FLOAT_EQ(bombs[39].angle, -0.0523599f);
    EXPECT_EQ(beamParts[31].armed, 0);
    EXPECT_EQ(beamParts[31].x, -500);
    EXPECT_EQ(fragments[79].active, 0);
    EXPECT_EQ(fragments[79].deathCounter, 0);
    EXPECT_EQ(fragments[79].y, PARK_Y);
    EXPECT_EQ(zakuPool[20].active, 0);
    EXPECT_EQ(zakuPool[20].x, PARK_X);
    for (const Particle* p : {&debris1_2[2339], &shotSparks3[199].particles[29]}) {
        EXPECT_EQ(p->x, 1000.0f);
        EXPECT_EQ(p->y, 5000.0f);
        EXPECT_EQ(p->active, 0);
    }
}

TEST(ResetStage, TheSameSecondGivesTheSameKindsFramesAndStars) {
    UseLayout("game-window-480");
    SetSeedSource(SettableSeed);
    // The reseed comes from the seed source alone, so the 50 draws in between change nothing,
    // while a seed one higher gives a different layout.
    seedValue = 1765500000u;
    ResetStage();
    const RandomLayout first = CaptureRandomLayout();
    for (int i = 0; i < 50; ++i) Random();  // play goes on between the two starts
    ResetStage();
    EXPECT_EQ(CaptureRandomLayout().values, first.values);
    seedValue += 1;
    ResetStage();
    EXPECT_NE(CaptureRandomLayout().values, first.values);
}

TEST(ResetStage, LaysTheStarFieldOutInTheSameRangesInEveryLayout) {
    SetSeedSource(SettableSeed);
    for (const char* layout : kLayouts) {
        UseLayout(layout);
        // Forty seeds per layout. Star x must stay in -400 to 839, y in 0 to 479, speed in 100 to
        // 199, and frame below 7, whatever the layout width. ASSERT stops at the first star out of
        // range.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            seedValue = seed * 7919u;
            ResetStage();
            for (const Star& s : starField) {
                ASSERT_GE(s.x, -400.0f) << layout;
                ASSERT_LE(s.x, 839.0f) << layout;
                ASSERT_GE(s.y, 0.0f) << layout;
                ASSERT_LE(s.y, 479.0f) << layout;
                ASSERT_GE(s.speed, 100.0f);
                ASSERT_LE(s.speed, 199.0f);
                ASSERT_LT(s.frame, 7);
            }
        }
    }
}
