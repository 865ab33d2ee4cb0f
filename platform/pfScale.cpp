#include "platform/pfScale.h"

namespace {

int32_t Clamp(int64_t v, int32_t high) {
    return v < 0 ? 0 : v > high ? high : static_cast<int32_t>(v);
}

// Floor division that also rounds negative positions down.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

namespace pfScale {

PfScalePlan Plan(int32_t gameWidth, int32_t gameHeight, int32_t screenWidth, int32_t screenHeight) {
    PfScalePlan p{};
    p.gameWidth = gameWidth > 0 ? gameWidth : 1;
    p.gameHeight = gameHeight > 0 ? gameHeight : 1;
    if (screenWidth < 1) screenWidth = p.gameWidth;
    if (screenHeight < 1) screenHeight = p.gameHeight;
    const int32_t byWidth = screenWidth / p.gameWidth, byHeight = screenHeight / p.gameHeight;
    p.whole = byWidth < byHeight ? byWidth : byHeight;
    if (p.whole < 1) p.whole = 1;  // a screen smaller than the game: the smooth step shrinks it
    // The largest picture of the game's shape that fits, in whole screen pixels.
    if (int64_t{screenWidth} * p.gameHeight <= int64_t{screenHeight} * p.gameWidth) {
        p.w = screenWidth;
        p.h = static_cast<int32_t>((int64_t{screenWidth} * p.gameHeight + p.gameWidth / 2) /
                                   p.gameWidth);
    } else {
        p.h = screenHeight;
        p.w = static_cast<int32_t>((int64_t{screenHeight} * p.gameWidth + p.gameHeight / 2) /
                                   p.gameHeight);
    }
    p.linear = p.w != p.gameWidth * p.whole || p.h != p.gameHeight * p.whole;
    p.x = (screenWidth - p.w) / 2;
    p.y = (screenHeight - p.h) / 2;
    return p;
}

void ScreenToGame(const PfScalePlan& plan, int32_t* x, int32_t* y) {
    const int64_t gx = FloorDiv((int64_t{*x} - plan.x) * plan.gameWidth, plan.w > 0 ? plan.w : 1);
    const int64_t gy = FloorDiv((int64_t{*y} - plan.y) * plan.gameHeight, plan.h > 0 ? plan.h : 1);
    *x = Clamp(gx, plan.gameWidth - 1);
    *y = Clamp(gy, plan.gameHeight - 1);
}

}  // namespace pfScale
