// The ship's other weapons: the volley (N), the bomb fan (M) and the beam
// (automatic with the power-up), and the integer step-band rule that moves
// both the volley and the third stage's stepped streams.
#pragma once

#include <cstdint>

struct StreamShot {
    int32_t x, y;  // top-left of the shot picture
    float timer;   // path timer; selects the step band
    int32_t active;
};

// One band of a stepped path: while lo <= timer <= hi the shot moves (dx, dy).
struct StepBand {
    float lo, hi;
    int32_t dx, dy;
};

// Advances the timer by rate x dt, then adds the step of every band that holds
// it. A timer between two bands moves the shot not at all.
void StepStreamShot(StreamShot& shot, const StepBand* bands, int bandCount, float rate);

constexpr int kVolleyShotCount = 200;  // four quarters of 50
constexpr int kVolleyQuarter = 50;
constexpr float kVolleyRate = 20.0f;
extern StreamShot volleyShots[kVolleyShotCount];

// One frame of a volley shot's path by its quarter, then the retire test above
// the top. The collision pass calls it before its hit tests. Returns 1 when the
// shot was retired.
int MoveVolleyShot(int index);

struct BombRecord {
    int32_t x, y;   // top-left of the 80 x 80 bomb picture
    int32_t speed;  // px/frame along the heading; always -30
    int32_t active;
    float angle;  // heading; the bomb moves opposite to it
};

constexpr int kBombCount = 80;
constexpr int kBombsDrawn = 40;  // the fan arms 8 groups of 5
extern BombRecord bombs[kBombCount];

struct BeamPart {
    int32_t x, y;   // where this part's beam picture is drawn
    int32_t armed;  // 1 once the forward gun fired with power flag A
};

constexpr int kBeamPartCount = 32;  // 0..15 left beam, 16..31 right beam
extern BeamPart beamParts[kBeamPartCount];

void FireVolley();
void SpawnVolleyShots(int32_t a, int32_t b, int32_t c, int32_t d);
void FireBombFan();
void SpawnBomb(int32_t index);
void MoveBombs();
void DrawBombs();
void UpdateBeam();
