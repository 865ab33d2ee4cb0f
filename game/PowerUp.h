// The one power-up item that falls during each stage's power-up windows.
#pragma once

#include <cstdint>

struct PowerUpItem {
    float x, y;   // top-left of the 60 x 60 picture
    float speed;  // fall speed, px/s
    int32_t active;
    int32_t collected;   // set by the collision pass when the ship touches it
    int32_t spawnCount;  // cleared by a new game, kept across stages
};
extern PowerUpItem powerUpItem;

void SpawnPowerUp();
void MovePowerUp();
void DrawPowerUp();
