// What the family routines share on top of the bullet-family rules
// (patterns/BulletFamilies.h) and the shared bullet rules (game/BulletRules.h):
// hit boxes, the per-record retire test with the clear flag, and the two
// update shapes most families reduce to.
#pragma once

#include <cstdint>

#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/BulletRules.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "patterns/BulletFamilies.h"

// Where a bullet's top-left corner, relative to the ship's, counts as a hit;
// all four edges inclusive.
struct HitBox {
    float loX, hiX, loY, hiY;
};

inline void HitTest(float x, float y, const HitBox& hit) {
    HitTest(x, y, hit.loX, hit.hiX, hit.loY, hit.hiY);
}

inline float FrameTime() { return GameFlow.dt; }

// A single record leaves when it is outside its box (x > W, x < -m, y > H,
// y < -m, all strict) or while the clear flag is up.
inline bool RetireTest(float x, float y, float margin) {
    return OutsideRetireBox(x, y, margin, static_cast<float>(LayoutW()),
                            static_cast<float>(LayoutH())) ||
           PlayerState.clearBullets == 1;
}

// Straight flyers (fans, spirals): every active record moves on its heading
// (sign -1 flies it the opposite way, angle + 180 degrees), retires outside
// the box and is hit-tested; inactive records are left alone.
template <class Record>
void UpdateFlyers(Record* pool, int32_t count, float sign, float margin, const HitBox& hit) {
    const float dt = FrameTime();
    for (int32_t i = 0; i < count; ++i) {
        Record& b = pool[i];
        if (b.active == 0) continue;
        // sin(a) * -speed * dt is exactly -(sin(a) * speed * dt): the backward
        // move subtracts the same amounts the forward move adds.
        MoveHeading(b.x, b.y, b.angle, sign * b.speed, dt);
        if (RetireTest(b.x, b.y, margin)) ParkRecord(b);
        HitTest(b.x, b.y, hit);
    }
}

// The fall every dropping record shares: the fall speed is stored, the record
// moves down (then sideways by `drift` px/s where the member drifts) and
// leaves past the bottom edge (strict) or, where the family tests it, while
// the clear flag is up.
inline void FallRetire(DropBullet& r, float fall, bool clearTest, float dt, float drift = 0.0f) {
    r.speed = fall;
    r.y = r.y + fall * dt;
    if (drift != 0.0f) r.x = r.x + drift * dt;
    if (r.y > static_cast<float>(LayoutH()) || (clearTest && PlayerState.clearBullets == 1)) {
        ParkRecord(r);
    }
}

// The fall, then the hit test where the record now stands.
inline void FallRetireHit(DropBullet& r, float fall, const HitBox& hit, bool clearTest, float dt,
                          float drift = 0.0f) {
    FallRetire(r, fall, clearTest, dt, drift);
    HitTest(r.x, r.y, hit);
}

// Places an aimed record at its gun point on the boss (stored as its start
// point too) and stores the aim vector to the ship's top-left plus k; returns
// the heading before the member's offsets.
template <class Record>
float AimFromGun(Record& b, const BossState& boss, float ox, float oy, float k) {
    b.x = boss.x + ox;
    b.y = boss.y + oy;
    b.x0 = b.x;
    b.y0 = b.y;
    b.dx = PlayerState.x + k - b.x;
    b.dy = PlayerState.y + k - b.y;
    return AimAngle(b.dx, b.dy);
}

// The dropping families' update: first every record, parked ones included,
// takes `adds` sideways additions of step(i) x dt (each stored, never one
// multiplied step; a zero step leaves the record alone); only then does every
// active record fall, retire and hit-test.
template <class StepOf>
void SpreadThenFall(DropBullet* pool, int32_t count, StepOf step, int32_t adds, float fall,
                    const HitBox& hit, bool clearTest, float drift = 0.0f) {
    const float dt = FrameTime();
    for (int32_t i = 0; i < count; ++i) {
        const float s = step(i);
        if (s == 0.0f) continue;
        for (int32_t a = 0; a < adds; ++a) pool[i].x += s * dt;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (pool[i].active != 0) FallRetireHit(pool[i], fall, hit, clearTest, dt, drift);
    }
}
