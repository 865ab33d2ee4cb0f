// The title screen (game state 1).
#pragma once

#include <cstdint>

constexpr int32_t kTitleCycle = 460;
constexpr int32_t kTitleTransitionLength = 26;

extern int32_t titleCounter;

void UpdateTitle();

// The controls and modes the title offers afresh each time it is entered.
void ResetTitleChoices();

// What Enter on the title does to begin a new game, short of the switch into
// stage 1: the runner and the tests start their games through it too.
void BeginNewGame();
