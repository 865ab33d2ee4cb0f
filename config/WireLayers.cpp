/*
 * Calls the three stages' installers, then the game's key-action installer, in that fixed order.
 */
#include "config/WireLayers.h"

#include "game/KeyActions.h"
#include "stage1/Stage1.h"
#include "stage2/Stage2.h"
#include "stage3/Stage3.h"

void WireLayers() {
    InstallStage1();
    InstallStage2();
    InstallStage3();
    InstallGameKeyActions();
}
