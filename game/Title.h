// The title screen (game state 1).
#pragma once

#include <cstdint>

constexpr int32_t kTitleCycle = 460;
constexpr int32_t kTitleTransitionLength = 26;

extern int32_t titleCounter;

void UpdateTitle();
