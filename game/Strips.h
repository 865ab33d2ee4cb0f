// The scrolling backdrop columns: strips of 5000 picture positions 480 pixels
// apart that a stage walks every frame, and the stage-1 start base.
#pragma once

#include <cstdint>

struct ScrollTile {
    float x;  // left edge
    float y;  // top edge; grows as the tile scrolls down
};

constexpr int kStripTiles = 5000;
constexpr int32_t kStripTileHeight = 480;

struct BackgroundStrip {
    ScrollTile tiles[kStripTiles];
};

extern BackgroundStrip stage1Strip;      // imgBBACK1S
extern BackgroundStrip stage2Strip;      // imgBBACK2S
extern BackgroundStrip stage3Strip;      // imgBBACK3S
extern BackgroundStrip foregroundStrip;  // imgBBACK8S

struct StartBaseRecord {
    float x, y;  // top-left of imgKiti01
};
extern StartBaseRecord StartBase;

// Lays every strip out (tile k at y = -480 k) and places the start base; the
// new-game reset does this and nothing else does.
void LayOutStrips();

// One walk of a strip: draw every tile, pull it into the playfield column,
// move it down by speed x dt.
void WalkStrip(BackgroundStrip& strip, int32_t picture, float speed);

// A scrolling speed that holds while lo <= progress <= hi: a border value
// takes both neighbours.
struct SpeedBand {
    float lo, hi;
    float speed;  // px/s
};
constexpr float kEndlessBand = 3.0e38f;  // hi of a band that never ends

// The sum of the speeds of every band that holds the progress.
float SumBandSpeeds(const SpeedBand* bands, int32_t count, float progress);

// Foreground strip speed for a stage progress: the sum of every band that
// holds it.
float ForegroundStripSpeed(float progress);
void DrawForegroundStrip();
