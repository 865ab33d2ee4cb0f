/*
 * Supplies the engine with the game's S and T key actions: a pause toggle that is refused after a
 * game over, and the full reset back to the title.
 */
#include "game/KeyActions.h"

#include "engine/GameEntry.h"
#include "game/PlayerState.h"
#include "game/StageReset.h"
#include "game/Title.h"

void TogglePause() {
    if (PlayerState.gameOver == 0) PlayerState.halted = PlayerState.halted ? 0 : 1;
}

void ResetToTitle() {
    ResetGame();
    ResetStage();
    ResetStageObjects();
    ResetTitleChoices();
}

void InstallGameKeyActions() { elSystem::SetGameKeyActions({TogglePause, ResetToTitle}); }
