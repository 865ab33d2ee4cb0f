// Steps every stage frame takes the same way: the power-up windows, the pool
// table walk and the shared enemy shots. Each stage keeps its own tables.
#pragma once

#include <cstdint>

// A stage-progress window, both bounds inclusive.
struct ProgressBand {
    float lo, hi;
};

// DrawPowerUp, MovePowerUp, then one SpawnPowerUp while the progress lies in
// any of the windows (they never overlap).
void RunPowerUpWindows(const ProgressBand* windows, int32_t count, float progress);

// One bullet pool of a stage: updated, then drawn.
struct PoolStep {
    void (*update)();
    void (*draw)();
};
void RunPools(const PoolStep* pools, int32_t count);

// The shared enemy shots: aimed slots 0 to 8, then the six streams, each moved
// then drawn with its fixed look.
void MoveAndDrawEnemyShots();

// The frame's last drawing: the beam, the HUD, the foreground strip of the
// alternative backdrop, the game-over check, then the present after the
// vertical blank.
void FinishAndPresentFrame();

// The held-fire switch: forward or spread shots by play mode while it is on.
void AutoFire();

// More shot streams, each moved then drawn with its look, in table order: the
// stage with the big enemies draws theirs after the six.
struct StreamSlot {
    int32_t slot, look;
};
void MoveAndDrawStreams(const StreamSlot* streams, int32_t count);

// The first coin slots, each drawn then moved; the stage's own coins follow.
void DrawAndMoveCoins(int32_t count);

// A small enemy slot as the stage moves it: its pattern, the size it moves
// at and its look.
struct ZakuSlot {
    int32_t slot, pattern, w, h, look;
};
// Each slot in table order: moved, then drawn.
void MoveAndDrawZaku(const ZakuSlot* slots, int32_t count);

// A spawn window on stage progress, both bounds exclusive, with the size the
// enemy spawns at and the shots it fires while the window is open.
struct SpawnWindow {
    int32_t slot;
    float lo, hi;
    int32_t w, h;
    bool aimedShot, shotStream;
};
// Tested in table order; every open window spawns, then fires its shots.
void RunSpawnWindows(const SpawnWindow* windows, int32_t count, float progress);
