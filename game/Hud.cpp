/*
 * Draws the score, high score and lives across the top of the playfield column, and handles the
 * end of a game. CheckGameOver freezes the ship when the lives run out, CheckContinue resumes play
 * on Y, and UpdateGameOverCountdown uses engine wait 1 to return to the title.
 */
#include "game/Hud.h"

#include "engine/elDraw.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/Layout.h"
#include "game/PlayerShots.h"
#include "game/PlayerState.h"
#include "game/Resources.h"

float gameOverTimer = 0.0f;

namespace {

// Game over retires only the first half of the forward gun's shots.
constexpr int kShotsRetiredAtGameOver = 39;

// One digit of the small row of `imgMYMY`.
void DrawSmallDigit(int32_t x, int32_t y, int32_t d) {
    // Digit d's cell starts 7 px per digit from x = 8 in the row from y 70 to 80, so d = 3 reads
    // 29..36.
    elDraw::DrawObject(x, y, imgMYMY, 8 + 7 * d, 70, 15 + 7 * d, 80);
}

void LeaveForTitle() {
    GameFlow.state = kStateTitle;
    GameFlow.previousState = 0;
}

}  // namespace

void DrawHud() {
    const int32_t ox = LayoutOX();
    char text[kFormatShortTextSize];
    // Nine zero-padded digits: a score of 1234 gives 000001234, and each character minus '0' picks
    // a 20-px cell.
    FormatShortText(text, "%09d", PlayerState.score);
    for (int i = 0; i < 9; ++i) {
        const int32_t d = text[i] - '0';
        elDraw::DrawObject(ox - 20 + 20 * i, 0, imgSUJI09_2, 20 * d, 0, 20 * d + 20, 25);
    }
    FormatShortText(text, "%09d", PlayerState.highScore);
    for (int i = 0; i < 9; ++i) DrawSmallDigit(ox + 160 + 10 * i, 6, text[i] - '0');
    // A negative count is not drawn, and only the first three characters are.
    if (PlayerState.lives >= 0) {
        FormatShortText(text, "%03d", PlayerState.lives);
        for (int i = 0; i < 3; ++i) DrawSmallDigit(ox + 280 + 10 * i, 6, text[i] - '0');
    }
    elDraw::DrawObject(ox + 255, 6, imgMYMY, 200, 70, 224, 80);
}

void CheckGameOver() {
    // Runs once, because the gameOver flag set below keeps later calls out until a continue clears
    // it.
    if (PlayerState.lives > 0 || PlayerState.gameOver != 0) return;
    elDraw::DrawObject(LayoutOX() + 80, 190, imgCONTINU1, 0, 0, 200, 100);
    PlayerState.vx = PlayerState.vy = 0.0f;
    PlayerState.gameOver = 1;
    PlayerState.halted = 1;
    PlayerState.alive = 0;
    for (int i = 0; i < kShotsRetiredAtGameOver; ++i) {
        playerShots1[i].active = 0;
        playerShots1[i].x = PARK_INT_X;
        playerShots1[i].y = PARK_INT_Y;
    }
}

int32_t CheckContinue() {
    if (PlayerState.halted != 1 || PlayerState.gameOver != 1 || InputState.lastKey != kVkY)
        return 0;
    // Back in the same stage with everything where it froze; the ship returns
    // inside a respawn window and the high score keeps its best.
    PlayerState.halted = 0;
    PlayerState.gameOver = 0;
    PlayerState.lives = 111;
    PlayerState.score = 0;
    PlayerState.alive = 1;
    PlayerState.respawning = 1;
    return 1;
}

void UpdateGameOverCountdown() {
    PlayerStateRecord& ps = PlayerState;
    // Each time wait 1 ends, the countdown drops by one and a 1000 wait restarts. At zero, input
    // is blocked, the music stops and a 3000 wait runs, and when that ends the else branch leaves
    // for the title, since input is now blocked.
    if (elSystem::IsWaitOver(1)) {
        if (ps.countdownArmed == 1 && ps.inputBlocked == 0) {
            ps.countdown -= 1;
            if (ps.countdown == 0) {
                ps.inputBlocked = 1;
                elSound::StopMidi();
                elSystem::SetWait(1, 3000);
            } else {
                elSystem::SetWait(1, 1000);
            }
        } else {
            LeaveForTitle();
        }
    }
    if (ps.countdownArmed == 1 && ps.inputBlocked == 0 && ps.lives <= 0) {
        gameOverTimer += GameFlow.dt;
        ps.inputBlocked = 1;
        elSound::StopMidi();
        elSystem::SetWait(1, 9000);
    }
    if (gameOverTimer >= 30.0f) {
        LeaveForTitle();
        gameOverTimer = 0.0f;
    }
}
