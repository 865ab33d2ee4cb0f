/*
 * Implements the shared enemy-bullet rules against the global PlayerState and the current layout
 * size.
 */
#include "game/BulletRules.h"

#include <cmath>

#include "game/Layout.h"
#include "game/PlayerState.h"

void HitTest(float bulletX, float bulletY, float loX, float hiX, float loY, float hiY) {
    if (PlayerState.alive == 0) return;
    const float ex = bulletX - PlayerState.x;
    const float ey = bulletY - PlayerState.y;
    if (loX <= ex && ex <= hiX && loY <= ey && ey <= hiY) PlayerState.alive = 0;
}

int32_t GroupRetire(float leadX, float leadY, float margin) {
    const float w = static_cast<float>(LayoutW());
    const float h = static_cast<float>(LayoutH());
    // With margin 30, a lead at x = -25 stays (-25 + 30 = 5), while one at x = -31 retires (-1 <
    // 0).
    if (leadX + margin < 0.0f || leadX > w || leadY + margin < 0.0f || leadY > h) return 1;
    return PlayerState.clearBullets == 1 ? 1 : 0;
}

float AimAngle(float dx, float dy) {
    constexpr double kPi = 3.14159265358979323846;
    if (dx != 0.0f) {
        // Dividing first folds the angle into (-π/2, π/2); dx = -1, dy = 1 gives atan(-1) = -π/4,
        // plus π = 3π/4.
        double angle = std::atan(static_cast<double>(dy / dx));
        if (dx < 0.0f) angle += kPi;
        return static_cast<float>(angle);
    }
    // Straight up also covers a start point on the aim point itself.
    return dy > 0.0f ? static_cast<float>(kPi / 2.0) : static_cast<float>(3.0 * kPi / 2.0);
}
