// The player ship: input into velocity and weapon calls, movement with its
// clamp, drawing, and the death sequence with the respawn window.
#pragma once

#include <cstdint>

// One piece of the exploding ship.
struct Fragment {
    float x, y;   // top-left of the 60 x 60 picture
    float angle;  // heading, radians (y grows downwards)
    float speed;  // px/s
    int32_t active;
    int32_t cellX, cellY;  // picture cell drawn next
    int32_t animStep;      // draws counted in the animation cycle, 0..15
    int32_t deathCounter;  // death-sequence frames counted by this record
};

constexpr int kFragmentCount = 80;
constexpr int kFragmentRing = 16;  // five rings of 16
extern Fragment fragments[kFragmentCount];

// Ship speed on the arrows, px/s, by play mode.
constexpr float kShipSpeedMode1 = 160.0f;
constexpr float kShipSpeedMode2 = 200.0f;
// Death sequence frames.
constexpr int32_t kRespawnFrame = 50;    // ship back, window starts
constexpr int32_t kRespawnWindow = 249;  // respawn timer length
constexpr int32_t kLivesPerDeath = 16;   // one per fragment of the last ring

void ReadPlayerInput();
void MovePlayer();
void DrawPlayer();
void ExplodePlayer();
void MoveFragments();
void DrawFragments();
// Puts all fragments at rest: parked, counters 0, inactive.
void ParkFragments();
