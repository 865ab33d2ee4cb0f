/*
 * Runs the three companions of each shared small-enemy slot: a falling coin, one aimed shot and a
 * stream of five aimed shots, each in a pool indexed by the slot number and started from that
 * slot's enemy position. Drop and Fire arm a free record, Move advances it by the frame time,
 * retires it once it leaves and tests it against the ship, and Draw draws it and steps its
 * animation. The coin record functions also serve the stages' own coin pools.
 */
#include "game/EnemyShots.h"

#include <cmath>

#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elRandom.h"
#include "engine/elSystem.h"
#include "game/BulletRules.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/Resources.h"

Coin coinPool[kZakuSlots];
AimedBullet aimedShots[kZakuSlots];
AimedBullet shotStreams[kZakuSlots][kStreamLength];
Coin stageCoins1[kStageCoins];
Coin stageCoins2[kStageCoins];
Coin stageCoins3[kStageCoins];

namespace {

void ParkCoin(Coin& c) {
    c.x = PARK_X;
    c.y = PARK_Y;
}

// Arms a shot at (x, y) aimed at the ship's centre.
void Aim(AimedBullet& b, float x, float y) {
    // Both the start point and the aim vector are stored, and the angle is taken once here, so the
    // shot flies straight at where the ship's centre was when it fired.
    b.active = 1;
    b.x = x;
    b.y = y;
    b.x0 = x;
    b.y0 = y;
    b.dx = PlayerState.x + 15.0f - b.x;
    b.dy = PlayerState.y + 15.0f - b.y;
    b.angle = AimAngle(b.dx, b.dy);
}

void Fly(AimedBullet& b, float dt) {
    // With y growing downwards, an angle of pi/2 moves the shot straight down at `speed` px/s.
    b.y = static_cast<float>(b.y + std::sin(double{b.angle}) * b.speed * dt);
    b.x = static_cast<float>(b.x + std::cos(double{b.angle}) * b.speed * dt);
}

// The 16-pixel spinning shot: cell `frame`, then on to the next cell.
void DrawSpinning(AimedBullet& b, int32_t x, int32_t y) {
    // The sheet holds 24 cells of 16 px in a row, so each draw advances the spin one cell and
    // wraps after cell 23.
    elDraw::DrawObject(x, y, imgVAL16241, 16 * b.frame, 0, 16 * b.frame + 16, 16);
    b.frame += 1;
    if (b.frame >= 24) b.frame = 0;
}

}  // namespace

void MoveCoinRecord(Coin* c) {
    // Speed is in px/s and is scaled by the frame time: 200 px/s over 0.02 s moves the coin 4 px.
    if (c->active != 0) c->y += c->speed * GameFlow.dt;
    if (c->y > static_cast<float>(LayoutH())) {
        // `collected` survives: a coin leaving while it flashes finishes its
        // flash where it was parked.
        c->active = 0;
        ParkCoin(*c);
    }
}

void DrawCoinRecord(Coin* c, int32_t coinPicture) {
    const int32_t x = TruncToInt(c->x), y = TruncToInt(c->y);
    // Until collected, the plain 30 x 30 coin is drawn. After that the 80 x 80 flash is drawn 25
    // px up and left, so its centre (x - 25 + 40) meets the coin's (x + 15).
    if (c->collected == 0) {
        elDraw::DrawObject(x, y, coinPicture, 0, 0, 30, 30);
        return;
    }
    const int32_t cx = 80 * c->flashFrame;
    elDraw::DrawObject(x - 25, y - 25, imgCOINBK1, cx, 0, cx + 80, 80);
    c->flashFrame += 1;
    // Ten draws make one cycle. After the twentieth draw flashCycle reaches 2, and the coin is
    // reset and parked.
    if (c->flashFrame > 9) {
        c->flashCycle += 1;
        c->flashFrame = 0;
    }
    if (c->flashCycle > 1) {
        c->active = 0;
        c->collected = 0;
        c->gate = 0;
        c->flashFrame = 0;
        c->flashCycle = 0;
        ParkCoin(*c);
    }
}

void DropCoin(int32_t slot) {
    Coin& c = coinPool[slot];
    // A slot whose coin is still out drops nothing.
    if (c.active != 0) return;
    const ZakuRecord& z = zakuPool[slot];
    c.x = z.x + 20.0f;
    c.y = z.y + 20.0f;
    // 110 plus 0..159 gives 110 to 269 px/s.
    c.speed = static_cast<float>(110 + Random() % 160);
    c.active = 1;
    c.collected = 0;
    c.flashFrame = 0;
}

void MoveCoin(int32_t slot) { MoveCoinRecord(&coinPool[slot]); }
void DrawCoin(int32_t slot) { DrawCoinRecord(&coinPool[slot], imgCOIN1); }

void FireAimedShot(int32_t slot) {
    AimedBullet& b = aimedShots[slot];
    if (b.active != 0) return;
    const ZakuRecord& z = zakuPool[slot];
    // 130 to 179 px/s. The shot leaves 25 px right of and 50 px below the enemy's top-left.
    b.speed = static_cast<float>(130 + Random() % 50);
    Aim(b, z.x + 25.0f, z.y + 50.0f);
}

void MoveAimedShot(int32_t slot) {
    AimedBullet& b = aimedShots[slot];
    if (b.active != 0) Fly(b, GameFlow.dt);
    // A lone shot retires by the same box a stream uses for its lead.
    if (GroupRetire(b.x, b.y, 30.0f) != 0) {
        b.active = 0;
        b.x = PARK_X;
        b.y = PARK_Y;
    }
    HitTest(b.x, b.y, 10.0f, 30.0f, 20.0f, 30.0f);
}

void DrawAimedShot(int32_t slot, int32_t look) {
    AimedBullet& b = aimedShots[slot];
    if (b.active == 0) return;
    const int32_t x = TruncToInt(b.x), y = TruncToInt(b.y);
    if (look == 0) DrawSpinning(b, x, y);
    if (look == 1) elDraw::DrawObject(x - 5, y - 5, imgVALL302, 0, 0, 30, 30);
}

void FireShotStream(int32_t slot) {
    AimedBullet* stream = shotStreams[slot];
    const ZakuRecord& z = zakuPool[slot];
    for (int i = 0; i < kStreamLength; ++i) {
        // Each free record is armed in the same call, all from the same point, so the records of a
        // stream separate only by their speeds.
        if (stream[i].active != 0) continue;
        // Every arming rewrites all five speeds, so record 0 stays slowest.
        for (int k = 0; k < kStreamLength; ++k) stream[k].speed = 260.0f + 20.0f * k;
        Aim(stream[i], z.x + 25.0f, z.y + 25.0f);
    }
}

void MoveShotStream(int32_t slot) {
    AimedBullet* stream = shotStreams[slot];
    for (int i = 0; i < kStreamLength; ++i) {
        AimedBullet& b = stream[i];
        if (b.active != 0) Fly(b, GameFlow.dt);
        // Record 0 is the slowest and leaves last: the stream goes with it,
        // each record staying where it is.
        if (GroupRetire(stream[0].x, stream[0].y, 30.0f) != 0) b.active = 0;
        HitTest(b.x, b.y, 10.0f, 30.0f, 10.0f, 30.0f);
    }
}

void DrawShotStream(int32_t slot, int32_t look) {
    for (AimedBullet& b : shotStreams[slot]) {
        if (b.active == 0) continue;
        const int32_t x = TruncToInt(b.x), y = TruncToInt(b.y);
        if (look == 0) DrawSpinning(b, x + 2, y + 2);
        if (look == 1) elDraw::DrawObject(x - 5, y - 5, imgVALL301, 0, 0, 30, 30);
        if (look == 2) elDraw::DrawObject(x - 5, y - 5, imgVALL302, 0, 0, 30, 30);
    }
}

int32_t CountActiveEnemyShots() {
    int32_t n = 0;
    for (const AimedBullet& b : aimedShots) n += b.active != 0;
    for (const auto& stream : shotStreams)
        for (const AimedBullet& b : stream) n += b.active != 0;
    return n;
}
