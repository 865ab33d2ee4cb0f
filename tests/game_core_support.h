// Shared set-up of the game core tests: a chosen layout, a fixed seed and
// frame time, and a freshly reset world in play.
#pragma once

#include <cstdint>

#include "config/BuildConfig.h"
#include "engine/GameEntry.h"
#include "engine/elRandom.h"
#include "engine/elSystem.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/StageReset.h"
#include "game/Title.h"

constexpr uint32_t kTestSeed = 20261212u;
inline uint32_t TestSeed() { return kTestSeed; }

inline void UseLayout(const char* name) { activeConfig = FindBuildConfig(name); }

// A new game in stage 1 as Enter on the title leaves it.
inline void StartTestGame(const char* layout, float dt = 1.0f / 60.0f) {
    UseLayout(layout);
    SetSeedSource(TestSeed);
    GameFlow.dt = dt;
    InputState = InputStateRecord{};
    PlayerState = PlayerStateRecord{};
    PlayerState.highScore = 500;
    BeginNewGame();
    PlayerState.keyboardControl = 1;
}

// The four layouts: 360 and 640 wide at 480, 360 and 800 wide at 600.
constexpr const char* kLayouts[] = {"game-window-480", "game-full-480", "game-window-600",
                                    "game-full-600"};
