// The modules the screen set-up starts once the display works.
#include "engine/elDrawInternal.h"
#include "engine/elSound.h"

namespace elDraw {

void StartModules() {
    // Sound, music, timed waits, fonts and joysticks start here, in that
    // order, as their modules join the engine.
    elSound::Init();  // also puts every sound slot back to its start
    elSound::InitMidi();
    elDraw::InitFonts();
}

}  // namespace elDraw
