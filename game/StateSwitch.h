// Leaving a screen with the row-jitter transition: the title, every boss's
// defeat and the ending switch state this one way, so the captured picture,
// the new state and the countdown always line up.
#pragma once

#include <cstdint>

void SwitchStateWithTransition(int32_t state, int32_t length);
