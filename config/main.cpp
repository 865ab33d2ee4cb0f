// Entry of one deliverable: its BuildConfig row is chosen when it is built.
#include "config/BuildConfig.h"
#include "config/WireLayers.h"
#include "engine/elSystem.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;  // the command line is not used
    activeConfig = FindBuildConfig(ZEPHYRON_DELIVERABLE);
    if (activeConfig == nullptr) return 1;
    WireLayers();
    // The paced builds' limiter runs before anything else starts.
    if (activeConfig->paced) elSystem::InitTimer();
    return WinMain();
}
