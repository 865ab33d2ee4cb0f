// Whether the player asked the game to end while it loads. Apart from the
// loop, so that whatever loads pictures and sounds (the fuzz targets too)
// links without the game's frame functions.
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/pfEvent.h"
#include "platform/pfPages.h"

namespace elSystem {

int QuitWhileLoading() {
    // Loading can take long (huge or slow files, a box after each failure),
    // and nothing else answers the player meanwhile.
    if (loadingState == 1 && pfEvent::EndWaiting(kVkEscape)) loadingState = 2;
    StarvedWhileLoading();
    return loadingState >= 2;
}

int StarvedWhileLoading() {
    if (loadingState == 1 && pfPages::NoMemory()) loadingState = 3;
    return loadingState == 3;
}

}  // namespace elSystem
