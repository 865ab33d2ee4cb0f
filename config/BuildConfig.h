// The five values that tell the eight deliverables apart. They are fixed when
// a deliverable is built; nothing at run time changes them.
#pragma once

struct BuildConfig {
    const char* name;   // deliverable name, e.g. "game-window-480"
    int width;          // W
    int height;         // H
    int fullscreen;     // 1 fullscreen, 0 windowed
    int windowOptions;  // WindowOptions bits (1 not topmost, 2 run inactive, 4 hidden)
    int paced;          // 1 paced (frame limiter, pauses), 0 free-running
};

constexpr int kBuildConfigCount = 8;
extern const BuildConfig buildConfigs[kBuildConfigCount];

// The row of the named deliverable, or nullptr.
const BuildConfig* FindBuildConfig(const char* name);

// The configuration the running program was built (or, in the headless
// runner and tests, started) with. Set before WinMain runs.
extern const BuildConfig* activeConfig;
