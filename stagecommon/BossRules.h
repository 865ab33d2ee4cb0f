// The four rules every boss follows, with each stage's constants as data: a
// timer-banded script, a damage display by hp band, a timed defeat that
// switches state, and the stage time-out that forces the defeat.
#pragma once

#include <cstdint>

#include "game/Boss.h"

// ---- BossScript ----------------------------------------------------------------

enum class ScriptAction : int32_t {
    ShowPicture,  // draw the entry picture where it stands, then put it at (OX + a, H), speed b
    RisePicture,  // draw the entry picture, x = OX + a, y -= speed * dt; park it above -480
    Place,        // boss at (OX + a, b)
    Move,         // x += a * dt, then y += b * dt
};

// A band holds while lo < t (loOpen) or lo <= t, and t <= hi.
struct ScriptBand {
    float lo;
    bool loOpen;
    float hi;
    ScriptAction action;
    float a, b;
};

struct BossScriptDef {
    BossState* boss;
    BossPicture* picture;          // the entry picture's record (nullptr: none)
    const int32_t* pictureHandle;  // its picture, by address
    int32_t pictureW, pictureH;
    const ScriptBand* bands;
    int32_t bandCount;
    float limit;    // once t >= limit after the bands ...
    float setBack;  // ... the timer returns here
};

// One script step: timer += 10 * dt, every band that holds in list order,
// then the set-back.
void BossScript(const BossScriptDef& def);

// ---- BossHpBands ---------------------------------------------------------------

// A boss picture shown while lo < hp <= hi.
struct BossLook {
    const int32_t* picture;
    float lo, hi;
};

// A smoke pair at (X + xLeft, Y + step * f + yOffset) and (X + xRight, ...),
// shown while 0 < hp <= hpLimit.
struct SmokePair {
    float hpLimit;
    int32_t xLeft, xRight, yOffset, step;
};

struct BossDrawDef {
    BossState* boss;
    const BossLook* looks;
    int32_t lookCount;
    int32_t width, height;  // source size of every look
    SmokePair smoke[2];
    void (*defeat)();  // the stage's defeat step, run last
};

// Bursts in the three hp bands (eight explosions and eight blasts a frame),
// the picture of the hp band, the smoke pairs, the smoke cell, the defeat step.
void BossHpBands(const BossDrawDef& def);

// ---- BossDefeat ----------------------------------------------------------------

// One explosion pool and where its records jump each frame: boss + (rand() %
// rangeX + offsetX, rand() % rangeY + offsetY).
struct ExplosionSet {
    Explosion* pool;
    int32_t count;
    int32_t cellSize, cellCount;
    const int32_t* picture;
    int32_t rangeX, offsetX, rangeY, offsetY;
};

struct BossDefeatDef {
    BossState* boss;
    ExplosionSet big, small;
    bool stopsMusic;  // the last boss stops the music in the sixth second
    int32_t nextState;
    int32_t transitionLength;
};

// While hp <= 0: explosions, one blast, defeatTimer += 10 * dt; past 70 the
// stage resets and the next state starts behind a transition.
void BossDefeat(const BossDefeatDef& def);

// ---- StageTimeout -------------------------------------------------------------

// While lo <= progress <= hi: hp = 0 and one more defeat step.
void StageTimeout(BossState& boss, float lo, float hi, void (*defeat)());
