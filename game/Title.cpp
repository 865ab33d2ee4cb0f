/*
 * Runs the title screen each frame. On entering, it clears the counter and restores the default
 * choices, then draws the title picture, presents and reacts to the last key. Enter starts a game
 * through BeginNewGame and switches to stage 1 with the row-jitter transition; M, K and O set the
 * control and no-death choices and clear the key.
 */
#include "game/Title.h"

#include "config/BuildConfig.h"
#include "engine/GameEntry.h"
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/Resources.h"
#include "game/StageReset.h"
#include "game/StateSwitch.h"

void ResetTitleChoices() {
    PlayerStateRecord& p = PlayerState;
    p.altBackground = 0;
    p.mouseControl = 0;
    p.keyboardControl = 1;
    p.zakuStyle = 1;
    p.noDeath = 0;
    p.playMode = 0;
}

// Order matters: ResetGame, then ResetStage, then ResetStageObjects. shotSet becomes 1 only after
// ResetGame has set it to 0.
void BeginNewGame() {
    PlayerState.playMode = 1;
    ResetGame();
    ResetStage();
    ResetStageObjects();
    PlayerState.shotSet = 1;
    PlayerState.scoreModeA = 1;
    PlayerState.scoreModeB = 0;
    InputState.lastKey = 0;
}

void UpdateTitle() {
    PlayerStateRecord& p = PlayerState;
    if (GameFlow.stateChanged == 1) {
        titleCounter = 0;
        ResetTitleChoices();
    }
    elDraw::ClearScreen();
    titleCounter += 1;
    // After the increment the counter runs 1 to 460 and wraps to 0 at 460, so the picture is drawn
    // on every frame.
    if (titleCounter <= kTitleCycle) {
        elDraw::DrawObject(LayoutOX(), (LayoutH() - 480) / 2, imgTITLEC, 0, 0, 360, 480);
    }
    if (titleCounter >= kTitleCycle) titleCounter = 0;
    elDraw::SetWaitVBlank(1);
    elDraw::Present();
    if (activeConfig->paced) elSystem::Sleep(5);

    // Enter's key is cleared inside BeginNewGame; any other key is left in lastKey untouched.
    switch (InputState.lastKey) {
        case kVkReturn:
            BeginNewGame();
            SwitchStateWithTransition(kStateStage1, kTitleTransitionLength);
            break;
        case kVkM:
            p.mouseControl = 1;
            p.keyboardControl = 0;
            InputState.lastKey = 0;
            break;
        case kVkK:
            p.keyboardControl = 1;
            p.mouseControl = 0;
            InputState.lastKey = 0;
            break;
        case kVkO:
            p.noDeath = 1;
            InputState.lastKey = 0;
            break;
        default:
            break;
    }
}
