/*
 * Runs the per-frame steps that stages share: the power-up draw, move and window check against a
 * stage's own progress table, a walk over a stage's pool table with each update before its draw,
 * and the fixed pass over aimed shot slots 0 to 8 and then six streams.
 */
#include "stage1/StageFrame.h"

#include "game/EnemyShots.h"
#include "game/PowerUp.h"

namespace {
constexpr int32_t kAimedShotLooks[] = {0, 1, 1, 0, 0, 0, 0, 1, 1};  // slots 0..8
struct StreamSlot {
    int32_t slot, look;
};
constexpr StreamSlot kStreams[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {7, 0}, {8, 0}};
}  // namespace

void RunPowerUpWindows(const ProgressBand* windows, int32_t count, float progress) {
    DrawPowerUp();
    MovePowerUp();
    for (int32_t i = 0; i < count; ++i) {
        if (progress >= windows[i].lo && progress <= windows[i].hi) {
            SpawnPowerUp();
            // At most one spawn a frame, however many windows match.
            break;
        }
    }
}

void RunPools(const PoolStep* pools, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        pools[i].update();
        pools[i].draw();
    }
}

void MoveAndDrawEnemyShots() {
    for (int32_t slot = 0; slot < 9; ++slot) {
        MoveAimedShot(slot);
        DrawAimedShot(slot, kAimedShotLooks[slot]);
    }
    for (const StreamSlot& s : kStreams) {
        MoveShotStream(s.slot);
        DrawShotStream(s.slot, s.look);
    }
}
