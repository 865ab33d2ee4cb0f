/*
 * Holds the eight deliverable rows and finds one by exact, case-sensitive name; a null or unknown
 * name gives nullptr.
 */
#include <cstring>

#include "config/BuildConfig.h"

const BuildConfig buildConfigs[kBuildConfigCount] = {
    {"game-window-480", 360, 480, 0, 3, 1},      {"game-full-480", 640, 480, 1, 0, 1},
    {"game-window-600", 360, 600, 0, 3, 1},      {"game-full-600", 800, 600, 1, 0, 1},
    {"game-window-480-free", 360, 480, 0, 3, 0}, {"game-window-600-free", 360, 600, 0, 3, 0},
    {"game-full-600-free", 800, 600, 1, 0, 0},   {"game-full-480-free", 640, 480, 1, 0, 0},
};

// Points at the first row until main sets the row its deliverable was built for.
const BuildConfig* activeConfig = &buildConfigs[0];

const BuildConfig* FindBuildConfig(const char* name) {
    if (name == nullptr) return nullptr;
    for (const BuildConfig& c : buildConfigs) {
        if (std::strcmp(c.name, name) == 0) return &c;
    }
    return nullptr;
}
