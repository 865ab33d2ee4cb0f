// Game over, the continue and the timed return that nothing switches on.
#include "tests/game2_fixture.h"

using HudTest = Game2Test;

TEST_F(HudTest, GameOverIsDetectedOnceAndStopsTheShip) {
    // Every forward shot starts active at 100,100, so the check below shows exactly which ones the
    // game over retires.
    for (int i = 0; i < kPlayerShots1Count; ++i) {
        playerShots1[i].active = 1;
        playerShots1[i].x = 100;
        playerShots1[i].y = 100;
    }
    PlayerState.lives = 0;
    PlayerState.vx = 120.0f;
    PlayerState.vy = -80.0f;
    CheckGameOver();
    EXPECT_EQ(PlayerState.gameOver, 1);
    EXPECT_EQ(PlayerState.halted, 1);
    EXPECT_EQ(PlayerState.alive, 0);
    EXPECT_EQ(PlayerState.vx, 0.0f);
    EXPECT_EQ(PlayerState.vy, 0.0f);
    // Only the first 39 forward shots are retired.
    for (int i = 0; i < kPlayerShots1Count; ++i) {
        SCOPED_TRACE(i);
        // Shots from index 39 on keep their active flag and position.
        EXPECT_EQ(playerShots1[i].active, i < 39 ? 0 : 1);
        EXPECT_EQ(playerShots1[i].y, i < 39 ? PARK_INT_Y : 100);
    }
    // Already over: nothing more happens, even with the lives still gone.
    PlayerState.alive = 1;
    PlayerState.vx = 5.0f;
    playerShots1[0].active = 1;
    // gameOver is already 1, so this call changes neither the ship nor the shots.
    CheckGameOver();
    EXPECT_EQ(PlayerState.alive, 1);
    EXPECT_EQ(PlayerState.vx, 5.0f);
    EXPECT_EQ(playerShots1[0].active, 1);
}

TEST_F(HudTest, LivesLeftMeanNoGameOver) {
    for (int32_t lives : {1, 111}) {
        PlayerState.lives = lives;
        CheckGameOver();
        EXPECT_EQ(PlayerState.gameOver, 0);
        EXPECT_EQ(PlayerState.halted, 0);
    }
    // Negative lives count as a game over too, not only zero.
    PlayerState.lives = -1;
    CheckGameOver();
    EXPECT_EQ(PlayerState.gameOver, 1);
}

TEST_F(HudTest, OnlyYAfterAGameOverContinues) {
    struct Case {
        int32_t halted, gameOver, key;
        bool resumes;
    };
    // A resume needs halted and gameOver both set and Y as the last key; any one missing leaves
    // everything as it was.
    const Case cases[] = {
        {1, 1, kVkY, true},      {1, 1, kVkS, false},
        {1, 1, kVkSpace, false}, {1, 0, kVkY, false},  // paused with S: Y does not resume it
        {0, 1, kVkY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.halted << c.gameOver << " key " << c.key);
        PlayerState.halted = c.halted;
        PlayerState.gameOver = c.gameOver;
        PlayerState.lives = 0;
        PlayerState.score = 4321;
        PlayerState.highScore = 9000;
        PlayerState.alive = 0;
        PlayerState.respawning = 0;
        InputState.lastKey = c.key;
        EXPECT_EQ(CheckContinue(), c.resumes ? 1 : 0);
        // A resume gives 111 lives, zeroes the score, brings the ship back respawning and clears
        // both flags, but keeps the high score.
        EXPECT_EQ(PlayerState.lives, c.resumes ? 111 : 0);
        EXPECT_EQ(PlayerState.score, c.resumes ? 0 : 4321);
        EXPECT_EQ(PlayerState.alive, c.resumes ? 1 : 0);
        EXPECT_EQ(PlayerState.respawning, c.resumes ? 1 : 0);
        EXPECT_EQ(PlayerState.halted, c.resumes ? 0 : c.halted);
        EXPECT_EQ(PlayerState.gameOver, c.resumes ? 0 : c.gameOver);
        EXPECT_EQ(PlayerState.highScore, 9000);
    }
}

TEST_F(HudTest, PauseKeyNeverResumesAGameOverButYDoes) {
    PlayerState.lives = 0;
    CheckGameOver();
    for (int press = 0; press < 2; ++press) {
        // After a game over, pressing S a second time does not clear halted, so S cannot be used
        // to leave the game over.
        elSystem::OnKeyDown(kVkS);
        EXPECT_EQ(PlayerState.halted, 1);
        EXPECT_EQ(CheckContinue(), 0);
    }
    // A Y key press goes through the same key handler and lets CheckContinue resume.
    elSystem::OnKeyDown(kVkY);
    EXPECT_EQ(CheckContinue(), 1);
    EXPECT_EQ(PlayerState.halted, 0);
    // Back in play, S pauses again.
    elSystem::OnKeyDown(kVkS);
    EXPECT_EQ(PlayerState.halted, 1);
}

TEST_F(HudTest, CountdownChangesNothingWhileUnarmed) {
    PlayerState.lives = 0;
    PlayerState.countdown = 800;
    // The fixture leaves countdownArmed at 0, so 120 frames leave the state, input, countdown and
    // timer all unchanged.
    gameOverTimer = 0.0f;
    for (int frame = 0; frame < 120; ++frame) UpdateGameOverCountdown();
    EXPECT_EQ(GameFlow.state, kStateStage1);
    EXPECT_EQ(PlayerState.inputBlocked, 0);
    EXPECT_EQ(PlayerState.countdown, 800);
    EXPECT_EQ(gameOverTimer, 0.0f);
}

TEST_F(HudTest, ArmedCountdownBlocksInputAndTheTimerReturnsToTheTitle) {
    PlayerState.countdownArmed = 1;
    PlayerState.lives = 0;
    // One 0.02 step carries the timer from 29.99 past 30.0, so this single frame goes to the title
    // and sets the timer back to 0.
    gameOverTimer = 29.99f;
    GameFlow.dt = 0.02f;
    UpdateGameOverCountdown();
    EXPECT_EQ(PlayerState.inputBlocked, 1);
    EXPECT_EQ(GameFlow.state, kStateTitle);
    EXPECT_EQ(GameFlow.previousState, 0);
    EXPECT_EQ(gameOverTimer, 0.0f);
}
