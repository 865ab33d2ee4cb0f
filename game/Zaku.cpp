/*
 * Runs the pool of small enemies shared by stages 1 and 2, from spawn through path motion and
 * retirement to the look or explosion drawn each frame. The stage driver calls SpawnZaku, MoveZaku
 * and DrawZaku per slot, passing the pattern, look and size it has fixed for that slot. HitZaku
 * only sets the hit flag. From then on, DrawZaku plays the explosion instead of the look, and once
 * it ends the slot is freed. Motion reads PlayerState (pattern 1 homes on the ship) and
 * GameFlow.dt, and the burst set depends on PlayerState.zakuStyle.
 */
#include "game/Zaku.h"

#include <cmath>

#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elRandom.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/EnemyShots.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/Resources.h"

// A slot is free while active is 0. SpawnZaku reuses only free slots, and both retirement paths
// park the record at PARK_X, PARK_Y.
ZakuRecord zakuPool[kZakuSlots];

namespace {

constexpr float kOneDegree = 0.017453292f;  // pi / 180 in single precision
constexpr float kTwoPi = 6.2831855f;

// A closed band of the path timer and the velocity it sets.
struct PathBand {
    float lo, hi;
    // Bounds are inclusive and whole numbers, so a timer between two bands (e.g. 20.5 in kTableA)
    // matches none and keeps last frame's velocity.
    float vy, vx;
};

// Patterns 3 and 4 fall at a fixed speed; only vx comes from the band.
const PathBand kTableA[] = {
    {0, 20, 0, 10},    {21, 40, 0, 15},    {41, 60, 0, 20},    {61, 80, 0, 30},    {81, 100, 0, 40},
    {101, 120, 0, 70}, {121, 140, 0, 120}, {141, 160, 0, 160}, {161, 380, 0, 180},
};
// Patterns 5 and 6: fall at 220 px/s while the sideways speed swells and eases, then from timer 91
// hover (vy 0) drifting at 90 px/s until the wrap.
const PathBand kTableB[] = {
    {0, 10, 220, 0},    {11, 20, 220, 40},  {21, 30, 220, 110}, {31, 40, 220, 160},
    {41, 50, 220, 210}, {51, 60, 220, 255}, {61, 70, 220, 310}, {71, 80, 220, 240},
    {81, 90, 220, 180}, {91, 200, 0, 90},
};
// Patterns 7 and 8: the fall slows to a stop at timer 91, then vy and vx turn negative, so the
// enemy climbs and reverses its drift.
const PathBand kTableC[] = {
    {0, 10, 320, 0},       {11, 20, 280, 40},     {21, 30, 260, 110},     {31, 40, 240, 160},
    {41, 50, 220, 180},    {51, 60, 220, 200},    {61, 70, 220, 220},     {71, 80, 220, 200},
    {81, 90, 120, 180},    {91, 100, 0, 90},      {101, 110, -90, 0},     {111, 120, -130, -30},
    {121, 130, -160, -60}, {131, 140, -190, -90}, {141, 150, -220, -180}, {151, 260, -220, -240},
};

// The banded patterns 3 to 8: how fast the timer runs, where it wraps, the
// band table and whether vy comes from it (else a fixed fall of 120 px/s).
struct BandedPath {
    // Timer units added per second; e.g. table A at 10/s takes 38.1 s to reach its wrap at 381.
    float rate;
    // One past the last band's hi, so the last band holds until the wrap.
    float wrapAt;
    const PathBand* bands;
    int bandCount;
    bool setsVy;
};
const BandedPath kBandedPaths[] = {
    {10.0f, 381.0f, kTableA, sizeof kTableA / sizeof kTableA[0], false},
    {40.0f, 201.0f, kTableB, sizeof kTableB / sizeof kTableB[0], true},
    {80.0f, 261.0f, kTableC, sizeof kTableC / sizeof kTableC[0], true},
};

// Position first, with the velocity already held; the bands then set the
// velocity for the next frame. Odd patterns of a pair drift right, even left.
void MoveBanded(ZakuRecord& z, const BandedPath& path, float sideways, float dt) {
    // Patterns 3 and 4 ignore the vy set at spawn.
    z.y += (path.setsVy ? z.vy : 120.0f) * dt;
    z.x += sideways * z.vx * dt;
    z.pathTimer += path.rate * dt;
    const float t = z.pathTimer;
    for (int i = 0; i < path.bandCount; ++i) {
        const PathBand& b = path.bands[i];
        // The bands of each table do not overlap, so at most one matches.
        if (b.lo <= t && t <= b.hi) {
            if (path.setsVy) z.vy = b.vy;
            z.vx = b.vx;
        }
    }
    // The wrap test comes after the band pass. On the wrap frame no band holds t, so the old
    // velocity carries into the restarted cycle.
    if (t >= path.wrapAt) z.pathTimer = 0.0f;
}

void MovePattern(ZakuRecord& z, int32_t pattern, float dt) {
    switch (pattern) {
        case 0:
            z.y += z.vy * dt;
            break;
        case 1:
            z.y += z.vy * dt;
            z.x += z.vx * dt;
            // vx is chosen after the move, so it steers the next frame; when x equals the ship's,
            // vx keeps its previous value.
            if (PlayerState.x < z.x) z.vx = -50.0f;
            if (z.x < PlayerState.x) z.vx = 50.0f;
            break;
        case 2:
            z.y += z.vy * dt;
            // Rightward for timer 0..20 (2 s), leftward for 20..40, no sideways motion between 40
            // and 41, then restart: a 4.1 s cycle.
            z.pathTimer += 10.0f * dt;
            // At exactly 20 both bands apply and cancel out.
            if (0.0f <= z.pathTimer && z.pathTimer <= 20.0f) z.x += z.vx * dt;
            if (20.0f <= z.pathTimer && z.pathTimer <= 40.0f) z.x -= z.vx * dt;
            if (z.pathTimer >= 41.0f) z.pathTimer = 0.0f;
            break;
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            // (pattern - 3) / 2 pairs 3,4 with table A, 5,6 with B and 7,8 with C; e.g. pattern 6
            // uses kTableB drifting left.
            MoveBanded(z, kBandedPaths[(pattern - 3) / 2], pattern % 2 == 1 ? 1.0f : -1.0f, dt);
            break;
        case 9:
            // The move uses the speed held before this frame; 170 takes effect from the next one.
            z.y = static_cast<float>(z.y + std::sin(double{z.angle}) * z.speed * dt);
            z.x = static_cast<float>(z.x - std::cos(double{z.angle}) * z.speed * dt);
            z.speed = 170.0f;
            // The angle steps one degree per frame, not per second, so a full circle takes 360
            // frames whatever dt is.
            z.angle += kOneDegree;
            if (z.angle >= kTwoPi) z.angle = kOneDegree;
            break;
        // Mirror of pattern 9: the signs of both steps and of the angle step are reversed.
        case 10:
            z.y = static_cast<float>(z.y - std::sin(double{z.angle}) * z.speed * dt);
            z.x = static_cast<float>(z.x + std::cos(double{z.angle}) * z.speed * dt);
            z.speed = 170.0f;
            z.angle -= kOneDegree;
            if (z.angle <= -kTwoPi) z.angle = -kOneDegree;
            break;
        default:
            break;
    }
}

// ---- looks -------------------------------------------------------------------

struct Offset {
    int32_t dx, dy;
};
struct ZakuLook {
    const int32_t* flame;  // nullptr: no flames
    int flameCount;
    Offset flames[2];
    const int32_t* body;  // nullptr: nothing drawn
    int32_t width, height;
    Offset bodyAt;
};
const ZakuLook kLooks[] = {
    {nullptr, 0, {}, &imgSZAK1, 60, 60, {5, 10}},
    {&imgZFIRE1, 1, {{25, -40}}, &imgSZAK2, 70, 80, {0, 0}},
    {&imgZFIRE2, 2, {{5, -54}, {55, -54}}, &imgSZAK3, 80, 80, {0, 0}},
    {&imgZFIRE2, 2, {{17, -38}, {43, -38}}, &imgSZAK4, 80, 80, {0, 0}},
    {&imgZFIRE2, 2, {{12, -42}, {48, -42}}, &imgSZAK5, 80, 80, {0, 0}},
    {nullptr, 0, {}, &imgSZAK6, 80, 80, {0, 0}},
    {nullptr, 0, {}, &imgSZAK6, 80, 80, {0, 0}},
    {&imgZFIRE2, 2, {{0, -115}, {60, -115}}, &imgSZAK7, 240, 300, {-80, -110}},
    {&imgZFIRE2, 2, {{0, -115}, {60, -115}}, &imgSZAK8, 240, 300, {-80, -110}},
    {&imgZFIRE2, 2, {{0, -115}, {60, -115}}, &imgSZAK9, 240, 300, {-80, -110}},
    {&imgZFIRE2, 2, {{-10, -185}, {70, -185}}, &imgSZAK10, 240, 440, {-80, -180}},
};
constexpr int kLookCount = sizeof kLooks / sizeof kLooks[0];

void DrawLook(ZakuRecord& z, int32_t look) {
    // An out-of-range look draws nothing, and the flame cell does not advance.
    if (look < 0 || look >= kLookCount) return;
    const ZakuLook& l = kLooks[look];
    const int32_t x = TruncToInt(z.x), y = TruncToInt(z.y);
    if (l.flame != nullptr) {
        // Flame cells are 20 x 70 and side by side; e.g. frame2 3 reads source x 60..80. The cell
        // advances once per draw, however many flames the look has.
        const int32_t cx = 20 * z.frame2;
        for (int i = 0; i < l.flameCount; ++i)
            elDraw::DrawObject(x + l.flames[i].dx, y + l.flames[i].dy, *l.flame, cx, 0, cx + 20,
                               70);
        z.frame2 += 1;
        if (z.frame2 > 19) z.frame2 = 0;
    }
    // bodyAt lets a large picture extend past the reference box, e.g. the 240-wide bodies start 80
    // px left of x.
    elDraw::DrawObject(x + l.bodyAt.dx, y + l.bodyAt.dy, *l.body, 0, 0, l.width, l.height);
}

// ---- explosions ----------------------------------------------------------------

// One burst cell at (x + fx * f + c, y + fy * f + c) with c = 0 or 20.
struct Burst {
    const int32_t* picture;
    int32_t cell;  // 80 or 40
    int32_t fx, fy;
    int32_t inset;
};
constexpr int kMaxBursts = 7;
struct BurstSet {
    int count;
    Burst bursts[kMaxBursts];
};
const BurstSet kBurstSets[] = {
    // kinds 0 and 1, and every kind in the single style
    {5,
     {{&imgZBAK3B, 80, 0, 0, 0},
      {&imgZBAK3B, 80, -6, -6, 20},
      {&imgZBAK3B, 80, 6, 2, 20},
      {&imgZBAK3B, 80, -6, 6, 20},
      {&imgZBAK3B, 80, 1, -6, 20}}},
    // kind 2
    {7,
     {{&imgZBAK2B, 80, 0, 0, 0},
      {&imgZBAK6B, 40, -4, -6, 20},
      {&imgZBAK6B, 40, 1, 7, 20},
      {&imgZBAK6B, 40, 7, -1, 20},
      {&imgZBAK6B, 40, -6, 3, 20},
      {&imgZBAK6B, 40, -7, -6, 20},
      {&imgZBAK6B, 40, 5, -8, 20}}},
    // kind 3
    {6,
     {{&imgZBAK2B, 80, 6, -1, 20},
      {&imgZBAK2B, 80, 6, 6, 20},
      {&imgZBAK2B, 80, -6, 4, 20},
      {&imgZBAK2B, 80, 2, -6, 20},
      {&imgZBAK2B, 80, 0, 0, 0},
      {&imgZBAK2B, 80, -6, -6, 20}}},
};

// With any zakuStyle other than 1, every kind uses the first set; under style 1 only kinds 2 and 3
// get their own sets.
const BurstSet& BurstsFor(const ZakuRecord& z) {
    if (PlayerState.zakuStyle != 1) return kBurstSets[0];
    if (z.kind == 2) return kBurstSets[1];
    if (z.kind == 3) return kBurstSets[2];
    return kBurstSets[0];
}

void Explode(int32_t slot) {
    ZakuRecord& z = zakuPool[slot];
    const int32_t x = TruncToInt(z.x), y = TruncToInt(z.y), f = z.explFrame;
    const BurstSet& set = BurstsFor(z);
    for (int i = 0; i < set.count; ++i) {
        const Burst& b = set.bursts[i];
        // Each burst drifts fx, fy px per explosion frame and reads cell f of its strip; e.g. kind
        // 2's second burst at f = 5 is drawn at (x, y - 10) from source 200..240.
        elDraw::DrawObject(x + b.fx * f + b.inset, y + b.fy * f + b.inset, *b.picture, b.cell * f,
                           0, b.cell * (f + 1), b.cell);
    }
    // DropCoin is called on every explosion frame, not only the first.
    DropCoin(slot);
    // MoveZaku still runs while the burst plays. This stops patterns 0 and 2, but patterns that
    // rewrite their velocity or move by speed keep moving.
    z.vx = z.vy = 0.0f;
    // explFrame is 0 at the start of each of the two cycles, so the sound plays twice.
    if (z.explFrame == 0) elSound::Play(sndBOM, -1);
    z.explFrame += 1;
    if (z.explFrame > 9) {
        z.anim += 1;
        z.explFrame = 0;
    }
    // Two ten-frame cycles (anim 0 then 1) make a 20-frame explosion, after which all explosion
    // state is cleared for the next spawn.
    if (z.anim > 1) {
        z.x = PARK_X;
        z.y = PARK_Y;
        z.active = 0;
        z.hit = 0;
        z.immune = 0;
        z.explFrame = 0;
        z.anim = 0;
    }
}

}  // namespace

void SpawnZaku(int32_t slot, int32_t /*width: the spawn reads only the height*/, int32_t height) {
    ZakuRecord& z = zakuPool[slot];
    // A slot still in use is left untouched.
    if (z.active != 0) return;
    // Column 0..289 from the layout origin; then kind 0..3, vy 70..139 px/s and vx 20..39 px/s.
    const int32_t rx = Random() % 290;
    z.x = static_cast<float>(LayoutOX() + rx);
    z.kind = Random() % 4;
    z.vy = static_cast<float>(70 + Random() % 70);
    z.vx = static_cast<float>(20 + Random() % 20);
    // Starts just above the top: y + height is 0, which the retire test in MoveZaku does not count
    // as outside.
    z.y = static_cast<float>(-height);
    z.active = 1;
    z.hit = 0;
    z.explFrame = 0;
    z.frame2 = 0;
    z.pathTimer = 0.0f;
    z.angle = 0.0f;
}

void MoveZaku(int32_t slot, int32_t pattern, int32_t width, int32_t height) {
    ZakuRecord& z = zakuPool[slot];
    if (z.active != 0) MovePattern(z, pattern, GameFlow.dt);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // Out means wholly left of 0, past the width, wholly above 0, or more than one height below
    // the bottom. The test also runs for inactive slots, which it parks again.
    if (z.x + w < 0.0f || z.x > static_cast<float>(LayoutW()) || z.y + h < 0.0f ||
        z.y > static_cast<float>(LayoutH()) + h) {
        z.active = 0;
        z.x = PARK_X;
        z.y = PARK_Y;
    }
}

// Does not look at active or immune.
void HitZaku(int32_t slot) { zakuPool[slot].hit = 1; }

void DrawZaku(int32_t slot, int32_t look) {
    ZakuRecord& z = zakuPool[slot];
    // While hit is set, the look argument is unused.
    if (z.hit > 0)
        Explode(slot);
    else
        DrawLook(z, look);
}
