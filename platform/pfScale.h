// Where the game's picture lands on a screen of another size, and where a
// point on that screen lies in the game's own pixels. The picture grows by
// the largest whole multiple that fits (every game pixel an even k x k
// block), then, when that still leaves the screen's short side uncovered, by
// one smooth linear step to fill it; what remains on the other side is black
// bars. A whole multiple that fills the screen is used alone.
//
// The scaler draws both steps in one pass, straight from the game's pixels
// onto the screen, and only the part a change reaches.
#pragma once

#include <cstdint>

#include "platform/pfSurface.h"

struct PfScalePlan {
    int32_t gameWidth, gameHeight;
    int32_t whole;       // nearest-pixel factor, at least 1
    int32_t x, y, w, h;  // the picture on the screen
    int32_t linear;      // 1 when a smooth step follows the whole multiple
};

// One screen pixel along one axis: the game pixel it starts from and how
// much of the next one it takes, in 128ths. The smooth step samples the
// whole multiple's picture at each screen pixel's centre (16.16 fixed point,
// 7-bit weights, both axes kept at full precision and rounded down once at
// the end); inside a k x k block both samples are the same game pixel, so
// only pixels across a block's edge are mixed and the rest stay sharp.
struct PfScaleTap {
    int32_t from;
    int32_t weight;  // 0..127; 0 takes `from` alone
};

// Eight neighbouring screen pixels of a row whose game pixels all lie in
// the eight from `base` on: the 256-bit path makes them from one load.
struct PfScaleLanes {
    int32_t base;  // -1 when they do not fit: the plain path makes them
    uint8_t lane[8];
    uint8_t weight[8];
};

// The taps of one plan and the rows each band of screen rows works in.
// Bands may be drawn at once by different threads, one thread a band.
struct PfScaler {
    PfScalePlan plan;
    PfScaleTap* columns;    // plan.w of them
    PfScaleTap* rows;       // plan.h of them
    PfScaleLanes* lanes;    // one per eight columns
    uint32_t* pairWeights;  // the 128-bit path's: per column, 128 - weight and weight
    uint32_t* work;         // six rows of a little over gameWidth pixels per band
    int32_t bands;
    // The widest vectors the drawing uses: 256, 128 (the SSE2 every x86-64
    // has) or 0, the plain path. Prepare takes the widest the processor
    // has; a test or a benchmark may narrow it.
    int32_t vectorBits;
};

namespace pfScale {

// The plan for a gameWidth x gameHeight picture on a screenWidth x
// screenHeight screen (a window of the game's own size gets 1:1).
PfScalePlan Plan(int32_t gameWidth, int32_t gameHeight, int32_t screenWidth, int32_t screenHeight);

// A screen position (possibly outside the screen, or in a bar) as the game
// pixel under it, clamped to 0..gameWidth-1 and 0..gameHeight-1.
void ScreenToGame(const PfScalePlan& plan, int32_t* x, int32_t* y);

// The taps of a plan, with work rows for `bands` bands drawn at once. False
// (and nothing held) when there is no memory for them.
bool Prepare(PfScaler* scaler, const PfScalePlan& plan, int32_t bands);
void Release(PfScaler* scaler);

// The part of the picture (its own coordinates, 0..w x 0..h) that shows
// any game pixel inside `changed` (game coordinates): empty for an empty
// change. Its columns are widened to whole groups of eight, which the
// vector path draws in one go.
PfRect Reach(const PfScaler& scaler, const PfRect& changed);

// Draws `area` of the picture (its own coordinates) from the game pixels of
// `source` whose top left is at (left, top), into `picture`, the screen
// pixel of the picture's top left, `pitch` pixels a row. `band` names the
// work rows to use (0..bands-1): one band per thread drawing at once.
void Draw(const PfScaler& scaler, const PfSurface* source, int32_t left, int32_t top,
          const PfRect& area, uint32_t* picture, int32_t pitch, int32_t band);

// The same, in bands of rows on the scaler's worker threads and the caller
// when the area is large enough to gain from it (and the scaler has work
// rows for more than one band); returns once every band is drawn. Returns
// how many bands it was drawn in. Called from one thread at a time.
int32_t DrawBanded(const PfScaler& scaler, const PfSurface* source, int32_t left, int32_t top,
                   const PfRect& area, uint32_t* picture, int32_t pitch);

// Bands one picture is drawn in at most: the caller and three workers.
constexpr int32_t kMaxBands = 4;

}  // namespace pfScale
