// The shared small enemies of stages 1 and 2: 21 slots, each given a fixed
// path pattern, look and size by its stage driver.
#pragma once

#include <cstdint>

struct ZakuRecord {
    int32_t anim;       // explosion cycles completed; freed when it passes 1
    int32_t explFrame;  // explosion cell 0..9
    int32_t frame2;     // flame cell 0..19
    int32_t kind;       // 0..3, picks the explosion
    float x, y;         // top-left of the reference box
    float vx, vy;       // px/s
    float pathTimer;
    float angle;     // circling patterns
    float speed;     // circling patterns, px/s
    int32_t immune;  // hits are tested only while 0
    int32_t active;
    int32_t hit;  // the explosion plays while set
};

constexpr int kZakuSlots = 21;
extern ZakuRecord zakuPool[kZakuSlots];

void SpawnZaku(int32_t slot, int32_t width, int32_t height);
void MoveZaku(int32_t slot, int32_t pattern, int32_t width, int32_t height);
void HitZaku(int32_t slot);
void DrawZaku(int32_t slot, int32_t look);
