/*
 * Lays out and scrolls the tiled backdrop strips. LayOutStrips stacks each strip's tiles 480 px
 * apart upward from y 0 and places the start base; every walk then draws each tile where it
 * stands, snaps its x to the playfield column and moves it down by speed x dt, so the drawn
 * position trails the updated one by a frame. The foreground strip's speed is the sum of the
 * progress bands that hold the stage clock.
 */
#include "game/Strips.h"

#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elSystem.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/Resources.h"

namespace {
// Tile k starts at y = -480 k, so tile 0 covers the first screen and the rest wait above it.
void LayOut(BackgroundStrip& strip, float x) {
    for (int k = 0; k < kStripTiles; ++k) {
        strip.tiles[k].x = x;
        strip.tiles[k].y = static_cast<float>(-kStripTileHeight * k);
    }
}

// Every walk of a strip after the first draws it at the playfield column; the
// first one uses where the layout left it.
void Walk(BackgroundStrip& strip, int32_t picture, float speed, bool additive) {
    const float ox = static_cast<float>(LayoutOX());
    const float step = speed * GameFlow.dt;
    for (ScrollTile& tile : strip.tiles) {
        // Positions are truncated for drawing before this frame's move is applied.
        const int32_t x = TruncToInt(tile.x);
        const int32_t y = TruncToInt(tile.y);
        if (additive) {
            elDraw::DrawObjectAdd(x, y, picture, 0, 0, 360, kStripTileHeight);
        } else {
            elDraw::DrawObject(x, y, picture, 0, 0, 360, kStripTileHeight);
        }
        tile.x = ox;
        tile.y += step;
    }
}

// Bands share their borders, so at progress 500 both 150 and 200 apply and the speed is 350; the
// last band runs on without end.
constexpr SpeedBand kForegroundBands[] = {
    {0, 500, 150},    {500, 530, 200},   {530, 560, 300},
    {560, 590, 400},  {590, 620, 300},   {620, 650, 400},
    {650, 1000, 250}, {1000, 1150, 200}, {1150, kEndlessBand, 150},
};
}  // namespace

void LayOutStrips() {
    const float x = static_cast<float>(LayoutOX() - 40);
    LayOut(stage1Strip, x);
    LayOut(stage2Strip, x);
    LayOut(stage3Strip, x);
    // The foreground strip starts at x -500, left of the playfield, until its first walk pulls it
    // into the column.
    LayOut(foregroundStrip, -500.0f);
    StartBase.x = x;
    StartBase.y = static_cast<float>(LayoutH() - 360);
}

void WalkStrip(BackgroundStrip& strip, int32_t picture, float speed) {
    Walk(strip, picture, speed, false);
}

// Sums rather than picks one band: a progress outside every band, such as a negative one, gives 0.
float SumBandSpeeds(const SpeedBand* bands, int32_t count, float progress) {
    float speed = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        if (bands[i].lo <= progress && progress <= bands[i].hi) speed += bands[i].speed;
    }
    return speed;
}

float ForegroundStripSpeed(float progress) {
    return SumBandSpeeds(kForegroundBands,
                         static_cast<int32_t>(sizeof kForegroundBands / sizeof kForegroundBands[0]),
                         progress);
}

void DrawForegroundStrip() {
    // altBackground 1 draws the foreground additively; any other value draws it plain.
    Walk(foregroundStrip, imgBBACK8S, ForegroundStripSpeed(PlayerState.stageProgress),
         PlayerState.altBackground == 1);
}
