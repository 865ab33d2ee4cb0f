// The world a family test starts from: the 360 x 480 layout, a standing frame
// (dt = 0: nothing moves, retire and hit tests still run), a live ship parked
// far from every bullet, no clear flag.
#pragma once

#include "config/BuildConfig.h"
#include "engine/elSystem.h"
#include "game/PlayerState.h"

inline void ResetFamilyWorld() {
    activeConfig = FindBuildConfig("game-window-480");
    PlayerState = PlayerStateRecord{};
    PlayerState.alive = 1;
    PlayerState.x = 5000.0f;
    PlayerState.y = 5000.0f;
    GameFlow.dt = 0.0f;
}
