// The head-up display, the end of a game when the lives run out, the continue
// and the (switched-off) timed return to the title.
#pragma once

#include <cstdint>

// Seconds of the timed return after a game over; only that return uses it.
extern float gameOverTimer;

void DrawHud();
void CheckGameOver();
// The stage drivers' continue: while the game is stopped after a game over,
// Y as the last key resumes in the same stage. Returns 1 when it resumed.
int32_t CheckContinue();
void UpdateGameOverCountdown();
