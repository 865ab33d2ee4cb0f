// Where the game's picture lands on a screen of another size, and where a
// point on that screen lies in the game's own pixels. The picture grows by
// the largest whole multiple that fits (every game pixel an even k x k
// block), then, when that still leaves the screen's short side uncovered, by
// one smooth linear step to fill it; what remains on the other side is black
// bars. A whole multiple that fills the screen is used alone.
#pragma once

#include <cstdint>

struct PfScalePlan {
    int32_t gameWidth, gameHeight;
    int32_t whole;       // nearest-pixel factor, at least 1
    int32_t x, y, w, h;  // the picture on the screen
    int32_t linear;      // 1 when a smooth step follows the whole multiple
};

namespace pfScale {

// The plan for a gameWidth x gameHeight picture on a screenWidth x
// screenHeight screen (a window of the game's own size gets 1:1).
PfScalePlan Plan(int32_t gameWidth, int32_t gameHeight, int32_t screenWidth, int32_t screenHeight);

// A screen position (possibly outside the screen, or in a bar) as the game
// pixel under it, clamped to 0..gameWidth-1 and 0..gameHeight-1.
void ScreenToGame(const PfScalePlan& plan, int32_t* x, int32_t* y);

}  // namespace pfScale
