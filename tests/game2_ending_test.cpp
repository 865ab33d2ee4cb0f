// The ending: its timeline bands, the ranking table, the way back to the
// title, and the stage-object reset it runs.
#include "engine/GameEntry.h"
#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "platform/fake/FakeMusic.h"
#include "tests/game2_fixture.h"

namespace {

// Parks every star at 100,100 with zero speed so none falls off the bottom during a frame, which
// would draw random numbers and move stars between cases.
class EndingTest : public Game2Test {
protected:
    void SetUp() override {
        Game2Test::SetUp();
        GameFlow.state = kStateEnding;
        for (Star& s : starField) {
            s.x = 100.0f;
            s.y = 100.0f;
            s.speed = 0.0f;
        }
    }
    // Runs one ending frame that ends with the timer at `t`.
    void FrameEndingAt(float t) {
        // With dt 0.5 one frame adds 9 to the timer (FirstFrameRestartsTheTimer lands a restarted
        // timer on 9.0), so starting at t - 9 ends the frame at exactly t; a frame counter of 5 is
        // past the frame that starts the music.
        GameFlow.dt = 0.5f;
        PlayerState.stageProgress = t - 9.0f;
        PlayerState.frameCounter = 5;
        UpdateEnding();
    }
};

// A coin on the ship shows whether the playable phase's collision pass ran.
void CoinOnTheShip() {
    // If the playable phase's collision pass runs, the ship touches this coin and its collected
    // flag turns 1, so the flag shows that phase ran.
    coinPool[0].x = PlayerState.x;
    coinPool[0].y = PlayerState.y;
}

}  // namespace

TEST_F(EndingTest, BandsAreClosedAndTheGapsShowOnlyStars) {
    struct Case {
        float t;
        bool playable, ranking;
    };
    // The playable band runs from 9 through 300 and the ranking band from 301 through 500, both
    // ends included; the half steps just outside each band, and 700.5 and 1100.5, show neither.
    const Case cases[] = {
        {9.0f, true, false},    {300.0f, true, false},   {300.5f, false, false},
        {301.0f, false, true},  {500.0f, false, true},   {500.5f, false, false},
        {700.5f, false, false}, {1100.5f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        // TEST_F runs SetUp once, so each case calls it again to get back the stopped stars, the
        // cleared pools and the ending state.
        SetUp();
        PlayerState.x = 200.0f;
        PlayerState.y = 300.0f;
        CoinOnTheShip();
        // Every row starts at -1, so a value other than -1 in row 0 shows that DrawRanking ran on
        // this frame.
        for (int32_t& row : rankingRows) row = -1;
        FrameEndingAt(c.t);
        EXPECT_EQ(GameFlow.state, kStateEnding);
        // The ship sits at 200,300 on the coin, so the coin is collected only in the playable
        // band.
        EXPECT_EQ(coinPool[0].collected, c.playable ? 1 : 0);
        EXPECT_EQ(rankingRows[0] != -1, c.ranking);
    }
}

TEST_F(EndingTest, TimerRunsOutIntoTheTitleWithTheWorldReset) {
    PlayerState.score = 123456;
    PlayerState.highScore = 654321;
    stage1Boss.hp = 3.0f;
    // 1101 is past the last band at 1100, so this frame leaves the ending.
    FrameEndingAt(1101.0f);
    EXPECT_EQ(GameFlow.state, kStateTitle);
    EXPECT_EQ(GameFlow.previousState, 0);
    EXPECT_EQ(ScreenTransition.pattern, 3);
    EXPECT_EQ(ScreenTransition.length, 60);
    EXPECT_EQ(ScreenTransition.step, 60);
    EXPECT_EQ(ScreenTransition.direction, -1);
    EXPECT_EQ(PlayerState.score, 0);  // ResetGame
    // The game reset zeroes the score but keeps the high score.
    EXPECT_EQ(PlayerState.highScore, 654321);
    EXPECT_EQ(PlayerState.stageProgress, 0.0f);  // ResetStage
    EXPECT_EQ(stage1Boss.hp, kBoss1StartHp);     // ResetStageObjects
}

TEST_F(EndingTest, SpaceEndsItFromTheFirstFrame) {
    GameFlow.stateChanged = 1;
    PlayerState.stageProgress = 700.0f;  // the first frame starts the timer over
    PlayerState.frameCounter = 0;
    // Space as the last key returns to the title even on the first frame, where the timer has just
    // been set back to its start.
    InputState.lastKey = kVkSpace;
    GameFlow.dt = 1.0f / 60.0f;
    UpdateEnding();
    EXPECT_EQ(GameFlow.state, kStateTitle);
}

TEST_F(EndingTest, FirstFrameRestartsTheTimer) {
    GameFlow.stateChanged = 1;
    PlayerState.stageProgress = 900.0f;
    GameFlow.dt = 0.5f;
    UpdateEnding();
    // The 900 is dropped and the timer restarts from 0, then this frame's 0.5 s step adds 9.
    EXPECT_FLOAT_EQ(PlayerState.stageProgress, 9.0f);
    // The first frame is counted, so the counter that starts at 0 reads 1 afterwards.
    EXPECT_EQ(PlayerState.frameCounter, 1);
}

TEST_F(EndingTest, MusicStartsOnTheFirstCountedFrameOnly) {
    struct Case {
        int32_t counterBefore;
        bool starts;
    };
    // A counter of 0 before the call becomes 1, the first counted frame, which is the only one
    // that opens the music; 1 and 5 are already past it.
    const Case cases[] = {{0, true}, {1, false}, {5, false}};
    for (const Case& c : cases) {
        // Clears the fake player's log so CommandCount sees only this call's commands.
        fakeMusic::Reset();
        PlayerState.frameCounter = c.counterBefore;
        PlayerState.stageProgress = 0.0f;
        UpdateEnding();
        EXPECT_EQ(fakeMusic::CommandCount() > 0, c.starts) << c.counterBefore;
        if (c.starts) {
            const char* path = fakeMusic::OpenPath();
            const size_t n = std::strlen(path);
            // The n >= 13 check keeps path + n - 13 inside the string before the suffix is
            // compared.
            EXPECT_TRUE(n >= 13 && std::strcmp(path + n - 13, "MIDI/BEND.MID") == 0) << path;
            EXPECT_EQ(midiLoop, 1);
        }
    }
}

TEST(Ranking, TheBestScoreTakesTheFirstRowItReaches) {
    struct Case {
        int32_t score, high;
        int32_t rows[kRankingRows];
    };
    // The table starts as 100000000, 70000000, 30000000, 20000000, 1000000, 700000, 50000, and
    // only the first row the best score beats takes it: 29999999 is below 30000000 and above
    // 20000000, so it lands in row 3; 49999 beats no row, so nothing changes.
    const Case cases[] = {
        {0, 20000000, {100000000, 70000000, 30000000, 20000000, 1000000, 700000, 50000}},
        {0, 29999999, {100000000, 70000000, 30000000, 29999999, 1000000, 700000, 50000}},
        {0, 49999, {100000000, 70000000, 30000000, 20000000, 1000000, 700000, 50000}},
        {0, 50000, {100000000, 70000000, 30000000, 20000000, 1000000, 700000, 50000}},
        {0, 50001, {100000000, 70000000, 30000000, 20000000, 1000000, 700000, 50001}},
        {0, 999999999, {999999999, 70000000, 30000000, 20000000, 1000000, 700000, 50000}},
        {800000, 800000, {100000000, 70000000, 30000000, 20000000, 1000000, 800000, 50000}},
    };
    // A plain TEST has no fixture, so it selects the 480 layout itself.
    activeConfig = FindBuildConfig("game-full-480");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        PlayerState.score = c.score;
        PlayerState.highScore = c.high;
        DrawRanking();
        for (int k = 0; k < kRankingRows; ++k) EXPECT_EQ(rankingRows[k], c.rows[k]) << "row " << k;
    }
}

TEST(StarField, AStarFallingOffRestartsAboveWithFourDrawsInOrder) {
    activeConfig = FindBuildConfig("game-full-480");
    for (Star& s : starField) {
        s.x = 10.0f;
        s.y = 10.0f;
        s.dx = 0.0f;
        s.speed = 0.0f;
    }
    Star& s = starField[42];
    // One pixel above the bottom, moving 120 * 0.5 = 60 this frame, so the star passes the bottom
    // edge.
    s.y = static_cast<float>(LayoutH()) - 1.0f;
    s.speed = 120.0f;
    s.dx = 30.0f;
    GameFlow.dt = 0.5f;
    SeedRandom(9);
    // The same seed is drawn four times ahead to predict what the restart takes, then reseeded so
    // DrawStarField gets the same four values.
    const int32_t r1 = Random(), r2 = Random(), r3 = Random(), r4 = Random();
    const uint32_t afterFour = RandomState();
    SeedRandom(9);
    DrawStarField(80, 80);
    EXPECT_EQ(s.frame, r1 % 7);
    EXPECT_EQ(s.x, static_cast<float>(r2 % 640));
    // (-r3) % 50 is zero or negative in C++, so the star restarts at or above the top.
    EXPECT_EQ(s.y, static_cast<float>((-r3) % 50));
    EXPECT_EQ(s.speed, static_cast<float>(80 + r4 % 80));
    EXPECT_EQ(s.dx, 0.0f);
    // Only the one star fell off: nothing else drew.
    EXPECT_EQ(RandomState(), afterFour);
}

TEST(StageReset, ParksEverythingAndDrawsStartCellsInPoolOrder) {
    // Hand-computed from the generator: seed 1 gives 16838, 5758, 10113.
    AimedBullet first[2] = {}, second[1] = {};
    first[0].driftTimer = 7.0f;
    first[1].active = 1;
    SeedRandom(1);
    // Records take the draws in pool order: first[0] and first[1] get 16838 and 5758, second[0]
    // gets 10113.
    ParkAimedBullets(first, 2);
    ParkAimedBullets(second, 1);
    EXPECT_EQ(first[0].frame, 8);
    EXPECT_EQ(first[1].frame, 8);
    EXPECT_EQ(second[0].frame, 3);
    EXPECT_EQ(first[0].driftTimer, 7.0f);  // not the reset's
    EXPECT_EQ(first[1].active, 0);
    EXPECT_EQ(first[1].angle, -0.05235988f);
    EXPECT_EQ(first[1].y, PARK_Y);
}

TEST(StageReset, BossesExplosionsAndCoinsStartParked) {
    // One field is dirtied in each family, some with values out of range such as -5 hp, so a
    // family the reset skipped would show here.
    stage1Boss.hp = -5.0f;
    stage1Boss.patternCounters[11] = 40;
    stage3Boss.defeatTimer = 30.0f;
    stage2Boss.x = 10.0f;
    burstExplosions[7].frame = 3;
    smallExplosions2[5].x = 4.0f;
    stageCoins2[29].collected = 1;
    approachPicture.speed = 400.0f;
    ResetStageObjects();
    const struct {
        const BossState* boss;
        float hp;
    } bosses[] = {{&stage1Boss, 1020.0f}, {&stage2Boss, 1000.0f}, {&stage3Boss, 1000.0f}};
    for (const auto& b : bosses) {
        EXPECT_EQ(b.boss->hp, b.hp);
        EXPECT_EQ(b.boss->x, PARK_X);
        EXPECT_EQ(b.boss->y, PARK_Y);
        EXPECT_EQ(b.boss->defeatTimer, 0.0f);
        for (int32_t c : b.boss->patternCounters) EXPECT_EQ(c, 0);
    }
    EXPECT_EQ(burstExplosions[7].frame, 0);
    EXPECT_EQ(smallExplosions2[5].x, PARK_X);
    EXPECT_EQ(stageCoins2[29].collected, 0);
    EXPECT_EQ(approachPicture.speed, 0.0f);
    EXPECT_EQ(approachPicture.y, PARK_Y);
}
