/*
 * Runs frame steps the stages share, each driven by a table from the caller or by the fixed shot
 * tables here. Entries are handled in table order, and FinishAndPresentFrame closes the frame.
 */
#include "stagecommon/StageFrame.h"

#include "engine/elDraw.h"
#include "game/EnemyShots.h"
#include "game/Hud.h"
#include "game/PlayerShots.h"
#include "game/PlayerState.h"
#include "game/PowerUp.h"
#include "game/Strips.h"
#include "game/Weapons.h"
#include "game/Zaku.h"

namespace {
// MoveAndDrawEnemyShots indexes this by slot, so it needs one entry for each aimed slot 0 to 8.
constexpr int32_t kAimedShotLooks[] = {0, 1, 1, 0, 0, 0, 0, 1, 1};  // slots 0..8
constexpr StreamSlot kStreams[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {7, 0}, {8, 0}};
}  // namespace

void RunPowerUpWindows(const ProgressBand* windows, int32_t count, float progress) {
    // The power-up is drawn before it moves. The break lets at most one window spawn it per frame.
    DrawPowerUp();
    MovePowerUp();
    for (int32_t i = 0; i < count; ++i) {
        if (progress >= windows[i].lo && progress <= windows[i].hi) {
            SpawnPowerUp();
            break;
        }
    }
}

void RunPools(const PoolStep* pools, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Each pool draws before the next one updates, so later pools paint over earlier ones.
        pools[i].update();
        pools[i].draw();
    }
}

void MoveAndDrawEnemyShots() {
    for (int32_t slot = 0; slot < 9; ++slot) {
        MoveAimedShot(slot);
        DrawAimedShot(slot, kAimedShotLooks[slot]);
    }
    MoveAndDrawStreams(kStreams, static_cast<int32_t>(sizeof kStreams / sizeof kStreams[0]));
}

void MoveAndDrawStreams(const StreamSlot* streams, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        MoveShotStream(streams[i].slot);
        DrawShotStream(streams[i].slot, streams[i].look);
    }
}

void FinishAndPresentFrame() {
    UpdateBeam();
    DrawHud();
    // The strip is drawn over the HUD, and only when altBackground is 1.
    if (PlayerState.altBackground == 1) DrawForegroundStrip();
    CheckGameOver();
    elDraw::SetWaitVBlank(1);
    elDraw::Present();
}

void AutoFire() {
    if (PlayerState.autoFire != 1) return;
    if (PlayerState.playMode == 1) FireForwardShots();
    if (PlayerState.playMode == 2) FireSpreadShots();
}

void DrawAndMoveCoins(int32_t count) {
    for (int32_t slot = 0; slot < count; ++slot) {
        DrawCoin(slot);
        MoveCoin(slot);
    }
}

void MoveAndDrawZaku(const ZakuSlot* slots, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        MoveZaku(slots[i].slot, slots[i].pattern, slots[i].w, slots[i].h);
        DrawZaku(slots[i].slot, slots[i].look);
    }
}

void RunSpawnWindows(const SpawnWindow* windows, int32_t count, float progress) {
    for (int32_t i = 0; i < count; ++i) {
        const SpawnWindow& w = windows[i];
        // Bounds are exclusive and there is no break. For lo 100 and hi 105, progress 100 spawns
        // nothing, and every open window spawns on each frame it stays open.
        if (!(progress > w.lo && progress < w.hi)) continue;
        SpawnZaku(w.slot, w.w, w.h);
        if (w.aimedShot) FireAimedShot(w.slot);
        if (w.shotStream) FireShotStream(w.slot);
    }
}
