// The collision and scoring pass: boxes, scores, damage, pickups and sparks.
#include "tests/game2_fixture.h"

namespace {

// Forward shots 1..25 fly straight up; with speed 0 their step does not move
// them, so a test shot is struck exactly where it is placed.
PlayerShot& ShotAt(int index, int32_t x, int32_t y) {
    // Returns a reference so a test can check whether CollideAll retired the shot.
    PlayerShot& s = playerShots1[index];
    s.x = x;
    s.y = y;
    s.dx = 0;
    s.speed = 0;
    s.active = 1;
    return s;
}

// Case tables pick a boss by its index in this array.
BossState* const kBosses[3] = {&stage1Boss, &stage2Boss, &stage3Boss};

}  // namespace

using CollideTest = Game2Test;

// Boxes are compared against integer corners. A bossX of 100.9 truncates to 100, so a shot at x
// 400 is dx 300 and hits, while 401 misses. The stage 1 and stage 3 boxes span dx 80..300 and dy
// 10..200; stage 2 spans dx 50..390 and scores 60.
TEST_F(CollideTest, GunShotsHitBossBoxesInclusiveOnTruncatedPositions) {
    struct Case {
        int boss;  // index into kBosses
        float bossX, bossY;
        int32_t dx, dy;  // shot position relative to the truncated boss corner
        bool hit;
        int32_t points;
    };
    const Case cases[] = {
        {0, 100.9f, 50.5f, 300, 10, true, 50},  // right and top edges
        {0, 100.9f, 50.5f, 301, 10, false, 0},  // one pixel beyond
        {0, 100.9f, 50.5f, 80, 200, true, 50},  // left and bottom edges
        {0, 100.9f, 50.5f, 79, 100, false, 0},
        {0, 100.9f, 50.5f, 80, 201, false, 0},
        {0, 100.9f, 50.5f, 80, 9, false, 0},
        {2, 40.0f, 0.0f, 300, 10, true, 50},  // stage 3 uses the same box
        {1, 40.0f, 0.0f, 390, 10, true, 60},  // stage 2's wider box and scores
        {1, 40.0f, 0.0f, 391, 10, false, 0},
        {1, 40.0f, 0.0f, 50, 10, true, 60},
        {1, 40.0f, 0.0f, 49, 10, false, 0},
        {0, 100.0f, -1.0f, 200, 100, false, 0},  // above the top edge: untouchable
        {0, 100.0f, -0.5f, 200, 100, false, 0},  // truncates to 0 but y < 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "boss " << c.boss << " dx " << c.dx << " dy " << c.dy << " y " << c.bossY);
        // SetUp runs again for every case, since all cases share one test body and each expects
        // zero score and full hit points.
        SetUp();
        BossState& boss = *kBosses[c.boss];
        boss.x = c.bossX;
        boss.y = c.bossY;
        // static_cast truncates toward zero, so -0.5 gives 0. The last case shows that a negative
        // float y still blocks the hit even when its corner truncates to 0.
        const int32_t X = static_cast<int32_t>(c.bossX), Y = static_cast<int32_t>(c.bossY);
        PlayerShot& shot = ShotAt(1, X + c.dx, Y + c.dy);
        const float hp = boss.hp;
        CollideAll();
        if (c.hit) {
            // A gun shot takes 100 hit points per second of dt.
            EXPECT_FLOAT_EQ(boss.hp, hp - 100.0f * GameFlow.dt);
            EXPECT_EQ(PlayerState.score, c.points);
            EXPECT_EQ(shot.active, 0);
            // A retired shot is moved to the spent position, not only deactivated.
            EXPECT_EQ(shot.x, SPENT_SHOT_X);
            EXPECT_EQ(shot.y, SPENT_SHOT_Y);
        } else {
            EXPECT_EQ(boss.hp, hp);
            EXPECT_EQ(PlayerState.score, 0);
            EXPECT_EQ(shot.active, 1);
        }
    }
}

// Stage 1's check retires the shot, yet stage 3's boss still loses hit points and the score
// reaches 100, so each boss tests the shot on its own.
TEST_F(CollideTest, EveryBossSeesAShotThatAnEarlierBossRetired) {
    // Stage 1's and stage 3's bosses on top of each other: one shot strikes both.
    for (BossState* b : {&stage1Boss, &stage3Boss}) {
        b->x = 100.0f;
        b->y = 20.0f;
    }
    ShotAt(1, 250, 100);
    CollideAll();
    EXPECT_LT(stage1Boss.hp, kBoss1StartHp);
    EXPECT_LT(stage3Boss.hp, kBoss3StartHp);
    EXPECT_EQ(PlayerState.score, 100);
}

// A shot at (250, 100) against a boss at (100, 20) sits at dx 150, dy 80, inside every box, so
// only the pool and the boss decide the points.
TEST_F(CollideTest, GunPoolsScoreByPoolAndBoss) {
    struct Case {
        PlayerShot* pool;
        BossState* boss;
        int32_t points;
    };
    // Column 0 of each pool moves straight up; speed 0 keeps it in place.
    const Case cases[] = {
        {playerShots3, &stage1Boss, 100}, {playerShots3, &stage2Boss, 250},
        {playerShots2, &stage3Boss, 100}, {playerShots2, &stage2Boss, 250},
        {playerShots1, &stage1Boss, 50},  {playerShots1, &stage2Boss, 60},
    };
    for (const Case& c : cases) {
        SetUp();
        c.boss->x = 100.0f;
        c.boss->y = 20.0f;
        PlayerShot& s = c.pool[1];
        s.x = 250;
        s.y = 100;
        s.speed = 0;
        s.active = 1;
        CollideAll();
        EXPECT_EQ(PlayerState.score, c.points);
    }
}

// The gun shot retires on its first hit, so three frames give one score of 50 and one hit's
// damage.
TEST_F(CollideTest, GunShotScoresOnceWhileVolleyShotScoresEveryFrameAndThrowsSparks) {
    stage1Boss.x = 100.0f;
    stage1Boss.y = 20.0f;
    ShotAt(1, 250, 100);
    for (int frame = 0; frame < 3; ++frame) CollideAll();
    EXPECT_EQ(PlayerState.score, 50);
    EXPECT_FLOAT_EQ(stage1Boss.hp, kBoss1StartHp - 100.0f * GameFlow.dt);

    SetUp();
    stage1Boss.x = 100.0f;
    stage1Boss.y = 20.0f;
    // A volley shot stays active through its hits and scores 50 on every frame.
    StreamShot& v = volleyShots[7];
    v.x = 250;
    v.y = 110;
    v.active = 1;
    float hp = stage1Boss.hp;
    for (int frame = 1; frame <= 3; ++frame) {
        CollideAll();
        EXPECT_EQ(v.active, 1);
        EXPECT_EQ(PlayerState.score, 50 * frame);
        // Volley damage is 3 per second of dt, against 100 for a gun shot.
        hp -= 3.0f * GameFlow.dt;
        EXPECT_FLOAT_EQ(stage1Boss.hp, hp);
    }
    // Armed on the first overlap at the volley's position then, and never
    // re-armed while active; the rest of the group is never used.
    const SparkGroup& g = shotSparks1[7];
    // Only the first kSparksUsed particles of the group are armed.
    for (int k = 0; k < kSparksUsed; ++k) EXPECT_EQ(g.particles[k].active, 1);
    EXPECT_EQ(g.particles[kSparksUsed].active, 0);
    // Every group is armed, including those of resting volley records.
    EXPECT_EQ(shotSparks1[0].particles[0].active, 1);
    // Record 0 never overlapped the boss, yet its group is armed at its x plus 23.
    EXPECT_FLOAT_EQ(shotSparks1[0].particles[0].x, static_cast<float>(volleyShots[0].x + 23));
    // Stage 2's and stage 3's spark groups stay idle when only stage 1's boss is struck.
    EXPECT_EQ(shotSparks2[7].particles[0].active, 0);
    EXPECT_EQ(shotSparks3[7].particles[0].active, 0);
}

// Volley boxes reach 340 for stages 1 and 3 and 430 for stage 2, against 300 and 390 for gun
// shots.
TEST_F(CollideTest, VolleyUsesTheWiderBoxAndItsStageSparks) {
    struct Case {
        BossState* boss;
        int32_t right;
        int32_t points;
        SparkGroup* sparks;
    };
    const Case cases[] = {
        {&stage1Boss, 340, 50, shotSparks1},
        {&stage3Boss, 340, 50, shotSparks3},
        {&stage2Boss, 430, 60, shotSparks2},
    };
    for (const Case& c : cases) {
        for (int beyond = 0; beyond <= 1; ++beyond) {
            SetUp();
            // Find where the volley's own step takes it, then put the boss's
            // right edge exactly there (or one pixel short of it).
            StreamShot& v = volleyShots[3];
            v.x = 300;
            v.y = 150;
            v.active = 1;
            const StreamShot start = v;
            MoveVolleyShot(3);
            const int32_t landX = v.x, landY = v.y;
            // The probe step is undone so that CollideAll makes the step itself and tests the
            // landed position.
            v = start;
            // Example: a landX of 310 with right 340 puts the boss at -30, its right edge exactly
            // at 310; beyond = 1 moves the edge to 309, and the shot misses.
            c.boss->x = static_cast<float>(landX - c.right - beyond);
            c.boss->y = static_cast<float>(landY - 100);
            CollideAll();
            EXPECT_EQ(PlayerState.score, beyond ? 0 : c.points);
            EXPECT_EQ(c.sparks[3].particles[0].active, beyond ? 0 : 1);
        }
    }
}

// Enemy boxes span dx -40..50 and dy -60..50. An enemy at y 10.0 is struck but one at 9.5 is not,
// and an immune enemy is skipped. Each hit scores 100, and the shot flies on.
TEST_F(CollideTest, SmallEnemiesAreStruckByEveryOverlappingShotWithoutStoppingIt) {
    struct Case {
        float enemyY;
        int32_t immune;
        int32_t dx, dy;  // shot relative to the truncated enemy corner
        bool hit;
    };
    const Case cases[] = {
        {100.0f, 0, -40, -60, true}, {100.0f, 0, 50, 50, true}, {100.0f, 0, -41, 0, false},
        {100.0f, 0, 51, 0, false},   {100.0f, 0, 0, 51, false}, {10.0f, 0, 0, 0, true},
        {9.5f, 0, 0, 0, false},      {100.0f, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.enemyY << " dx " << c.dx << " dy " << c.dy);
        SetUp();
        ZakuRecord& z = zakuPool[4];
        z.x = 200.0f;
        z.y = c.enemyY;
        z.active = 1;
        z.immune = c.immune;
        PlayerShot& s = ShotAt(2, 200 + c.dx, static_cast<int32_t>(c.enemyY) + c.dy);
        CollideAll();
        EXPECT_EQ(z.hit, c.hit ? 1 : 0);
        EXPECT_EQ(PlayerState.score, c.hit ? 100 : 0);
        EXPECT_EQ(s.active, 1);
    }
}

// The item must sit below y 50 (50.5 is taken, 50 is not), and the ship must be within 60 pixels
// vertically; a pickup scores 2555.
TEST_F(CollideTest, PowerUpIsOutOfReachUntilBelowFifty) {
    struct Case {
        float itemY;
        int32_t shipDy;
        bool taken;
    };
    const Case cases[] = {
        {50.0f, 0, false},   {50.5f, 0, true},    {120.0f, 60, true},
        {120.0f, 61, false}, {120.0f, -60, true}, {120.0f, -61, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item y " << c.itemY << " ship dy " << c.shipDy);
        SetUp();
        powerUpItem.active = 1;
        powerUpItem.x = 200.0f;
        powerUpItem.y = c.itemY;
        PlayerState.x = 200.0f;
        PlayerState.y = static_cast<float>(static_cast<int32_t>(c.itemY) + c.shipDy);
        CollideAll();
        EXPECT_EQ(powerUpItem.collected, c.taken ? 1 : 0);
        EXPECT_EQ(PlayerState.score, c.taken ? 2555 : 0);
    }
}

// The collected flag does not stop scoring: each frame the ship overlaps adds 558 again, until the
// ship moves one pixel past the box.
TEST_F(CollideTest, CoinsAreCollectedAgainOnEveryFrameOfTheirFlash) {
    Coin& c = coinPool[5];
    c.x = 300.0f;
    c.y = 200.0f;
    c.active = 1;
    PlayerState.x = 300.0f;
    PlayerState.y = 240.0f;  // the coin's box reaches 40 below its corner
    CollideAll();
    EXPECT_EQ(c.collected, 1);
    EXPECT_EQ(PlayerState.score, 558);
    CollideAll();
    EXPECT_EQ(PlayerState.score, 2 * 558);
    PlayerState.y = 241.0f;
    CollideAll();
    EXPECT_EQ(PlayerState.score, 2 * 558);
}

// A gate of 1 blocks collection, and stageCoins3 is reached at y -10 but not at -10.5. Ordinary
// coins give 558, stage 1 and stage 2 coins 1556, and stage 3 coins 2556.
TEST_F(CollideTest, CoinPoolsScoreByStageAndRespectTheirGates) {
    struct Case {
        Coin* pool;
        int32_t points;
        int32_t gate;
        float y;
        bool taken;
    };
    const Case cases[] = {
        {coinPool, 558, 0, 100.0f, true},      {stageCoins1, 1556, 0, 100.0f, true},
        {stageCoins2, 1556, 0, 100.0f, true},  {stageCoins3, 2556, 0, 100.0f, true},
        {coinPool, 558, 1, 100.0f, false},     {stageCoins3, 2556, 0, -10.0f, true},
        {stageCoins3, 2556, 0, -10.5f, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Coin& coin = c.pool[3];
        coin.x = 300.0f;
        coin.y = c.y;
        coin.gate = c.gate;
        PlayerState.x = 300.0f;
        PlayerState.y = static_cast<float>(static_cast<int32_t>(c.y));
        CollideAll();
        EXPECT_EQ(coin.collected, c.taken ? 1 : 0);
        EXPECT_EQ(PlayerState.score, c.taken ? c.points : 0);
    }
}

// In these rows, points count only when mode A is 1 or 2 and mode B is 0 or 1. The score is capped
// at 999999999 in every row, and the high score follows the score whenever the score beats it.
// Example: 999999990 + 100 gives 1000000090, which is capped to 999999999.
TEST_F(CollideTest, AddScoreCapsAndRaisesTheHighScoreAlsoWithScoringOff) {
    struct Case {
        int32_t modeA, modeB;
        int32_t score, high, points;
        int32_t expScore, expHigh;
    };
    const Case cases[] = {
        {1, 0, 100, 500, 50, 150, 500},
        {1, 0, 999999990, 500, 100, 999999999, 999999999},
        {1, 0, 999999999, 999999999, 2555, 999999999, 999999999},
        {2, 1, 600, 500, 50, 650, 650},
        {0, 0, 600, 500, 50, 600, 600},                     // off: no points, high follows
        {0, 0, 1200000000, 500, 50, 999999999, 999999999},  // off: still capped
        {1, 2, 100, 500, 50, 100, 500},
        {3, 0, 100, 500, 50, 100, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "modes " << c.modeA << "," << c.modeB << " score " << c.score);
        PlayerState.scoreModeA = c.modeA;
        PlayerState.scoreModeB = c.modeB;
        PlayerState.score = c.score;
        PlayerState.highScore = c.high;
        AddScore(c.points);
        EXPECT_EQ(PlayerState.score, c.expScore);
        EXPECT_EQ(PlayerState.highScore, c.expHigh);
    }
}
