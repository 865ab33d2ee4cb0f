// Start of the paced builds' frame limiter; main() calls it before WinMain.
#include <cstdlib>

#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/pfClock.h"

namespace {
void EndTimerAtExit() { elSystem::EndTimer(); }
}  // namespace

namespace elSystem {

void InitTimer() {
    static int endRegistered = 0;
    pfClock::BeginPeriod(1);
    SetFrameRate(60);
    limiterEnabled = 1;
    elDraw::SetWaitVBlank(0);  // every frame asks for it again before presenting
    if (!endRegistered) {
        endRegistered = 1;
        std::atexit(EndTimerAtExit);
    }
}

}  // namespace elSystem
