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
