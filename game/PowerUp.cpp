/*
 * Runs the one power-up item. SpawnPowerUp drops it from above the screen at a random column and
 * speed, MovePowerUp lowers it by speed x dt and parks it once it passes the bottom, and
 * DrawPowerUp either draws it or, once the collision pass has set collected, grants both power
 * flags and parks it.
 */
#include "game/PowerUp.h"

#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elRandom.h"
#include "engine/elSystem.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/Resources.h"

namespace {
void ParkPowerUp() {
    powerUpItem.active = 0;
    powerUpItem.x = PARK_X;
    powerUpItem.y = PARK_Y;
}
}  // namespace

void SpawnPowerUp() {
    if (powerUpItem.active != 0) return;
    // With non-negative draws, x lands from 10 px left of the playfield edge to 309 px right of
    // it, and the fall speed is 100 to 229 px/s.
    const int32_t column = Random() % 320;
    const int32_t fall = Random() % 130;
    powerUpItem.x = static_cast<float>(LayoutOX() - 10 + column);
    powerUpItem.y = -60.0f;
    powerUpItem.speed = static_cast<float>(100 + fall);
    powerUpItem.active = 1;
    powerUpItem.collected = 0;
}

void MovePowerUp() {
    if (powerUpItem.active != 0) powerUpItem.y += powerUpItem.speed * GameFlow.dt;
    if (powerUpItem.y > static_cast<float>(LayoutH())) ParkPowerUp();
}

void DrawPowerUp() {
    if (powerUpItem.collected > 0) {
        PlayerState.powerA = 1;
        PlayerState.powerB = 1;
        powerUpItem.collected = 0;
        ParkPowerUp();
        return;
    }
    elDraw::DrawObject(TruncToInt(powerUpItem.x), TruncToInt(powerUpItem.y), imgSPOWER1, 0, 0, 60,
                       60);
}
