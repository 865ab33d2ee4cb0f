// The modules the screen set-up starts once the display works.
#include "engine/elDrawInternal.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"

namespace elDraw {

void StartModules() {
    elSound::Init();  // also puts every sound slot back to its start
    elSound::InitMidi();
    elSystem::ResetWaits();  // in fullscreen also clips the cursor to the screen
    elDraw::InitFonts();
    elSystem::InitJoysticks();
    // No build turns on clipping the cursor to the window here.
}

}  // namespace elDraw
