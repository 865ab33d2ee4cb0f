// The game's entry points that the engine calls: supplied by the game layers.
#pragma once

void LoadResources();
void UpdateTitle();
void UpdateStage1();
void UpdateStage2();
void UpdateEnding();
void UpdateStage3();

// What the S and T keys do to the game beyond the engine's own part (T's
// music stop and switch to the title): the game hands them over at start-up.
struct GameKeyActions {
    void (*togglePause)();   // S
    void (*resetToTitle)();  // T: the full reset and the title's choices afresh
};

namespace elSystem {
void SetGameKeyActions(const GameKeyActions& actions);
}  // namespace elSystem
