// Whether the player asked the game to end while it loads. Apart from the
// loop, so that whatever loads pictures and sounds (the fuzz targets too)
// links without the game's frame functions.
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/pfEvent.h"

namespace elSystem {

int QuitWhileLoading() {
    // Loading can take long (huge or slow files, a box after each failure),
    // and nothing else answers the player meanwhile.
    if (loadingState == 1 && pfEvent::EndWaiting(kVkEscape)) loadingState = 2;
    return loadingState == 2;
}

}  // namespace elSystem
