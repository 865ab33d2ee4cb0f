// Coins, aimed shots and shot streams: the three companions of every shared
// small-enemy slot, indexed by the same slot number. `Coin` is also the
// record of the stage coin pools and `AimedBullet` that of the line volleys.
#pragma once

#include <cstdint>

#include "game/Zaku.h"

struct Coin {
    float x, y;    // top-left of the 30 x 30 coin
    float speed;   // px/s
    int32_t gate;  // pickups are tested only while 0
    int32_t active;
    int32_t collected;   // selects the flash
    int32_t flashCycle;  // completed 10-frame flash cycles
    int32_t flashFrame;  // flash cell 0..9
};

struct AimedBullet {
    int32_t frame;     // animation cell
    float x, y;        // top-left
    float dx, dy;      // aim vector at fire
    float x0, y0;      // position at fire
    float angle;       // radians, 0 right, pi/2 down
    float speed;       // px/s
    float driftTimer;  // drift volleys only
    int32_t active;
};

constexpr int kStreamLength = 5;
constexpr int kStageCoins = 30;

extern Coin coinPool[kZakuSlots];
extern AimedBullet aimedShots[kZakuSlots];
// Record i of a stream flies at 260 + 20 i px/s, so record 0 leaves last.
extern AimedBullet shotStreams[kZakuSlots][kStreamLength];

// Each stage's own coin pool. Nothing arms them, but the collision pass tests
// them and the stage-object reset parks them.
extern Coin stageCoins1[kStageCoins];
extern Coin stageCoins2[kStageCoins];
extern Coin stageCoins3[kStageCoins];

void DropCoin(int32_t slot);
void MoveCoin(int32_t slot);
void DrawCoin(int32_t slot);
void FireAimedShot(int32_t slot);
void MoveAimedShot(int32_t slot);
void DrawAimedShot(int32_t slot, int32_t look);
void FireShotStream(int32_t slot);
void MoveShotStream(int32_t slot);
void DrawShotStream(int32_t slot, int32_t look);

// Active shots over the shared slots' aimed shots and streams (the headless
// runner's digest adds the stages' own pools).
int32_t CountActiveEnemyShots();

// One coin's fall and flash, shared by the slot coins and the stage coin
// pools (which draw their uncollected coin with another picture).
void MoveCoinRecord(Coin* c);
void DrawCoinRecord(Coin* c, int32_t coinPicture);
