// The three guns: pools of integer-stepped shots, their spawners, the shared
// fire schedule, the movement rule the collision pass applies, and drawing.
#pragma once

#include <cstdint>

struct PlayerShot {
    int32_t x, y;   // top-left of the shot picture
    int32_t dx;     // sideways step, px/frame (side columns)
    int32_t speed;  // vertical step, px/frame: 10, or 20 with the power-up
    int32_t active;
};

// A record's column is its index / 26, its place in the column the remainder.
constexpr int kShotColumn = 26;
constexpr int kPlayerShots1Count = 78;   // forward: centre, left, right
constexpr int kPlayerShots2Count = 78;   // spread: centre, left, right
constexpr int kPlayerShots3Count = 156;  // six-way: up; down left, left, centre, right, right

extern PlayerShot playerShots1[kPlayerShots1Count];
extern PlayerShot playerShots2[kPlayerShots2Count];
extern PlayerShot playerShots3[kPlayerShots3Count];

void SpawnForwardShots(int32_t centre, int32_t left, int32_t right);
void SpawnSpreadShots(int32_t centre, int32_t left, int32_t right);
void SpawnSixWayShots(int32_t s0, int32_t s1, int32_t s2, int32_t s3, int32_t s4, int32_t s5);

void FireForwardShots();
void FireSpreadShots();
void FireSixWayShots();

// One frame's step of an active shot, by pool; the collision pass calls these
// before testing the shot. Returns 1 when the shot was retired by the step.
int MoveForwardShot(int index);  // playerShots1
int MoveSpreadShot(int index);   // playerShots2
int MoveSixWayShot(int index);   // playerShots3
// Retires a shot: inactive, at the spent-shot position.
void RetirePlayerShot(PlayerShot& shot);

void DrawPlayerShots();
