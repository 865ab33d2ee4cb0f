// SpeedVolley: five bullets leave one gun point together on one heading, each
// at its own speed, so the volley stretches into a line with the slowest
// bullet (slot 0) at the back. The line retires as one once slot 0 is out.
#include "patterns/FamilyRoutines.h"

void FireSpeedVolley(const SpeedVolleyDef& d) {
    FillFire(d.pool, kVolleyRecords, [&d](AimedBullet& b, int32_t) {
        const float aim = AimFromGun(b, *d.boss, d.ox, d.oy, d.k);
        // Every arming rewrites all five speeds, flying records included.
        for (int32_t j = 0; j < kVolleyRecords; ++j) d.pool[j].speed = d.speeds[j];
        b.angle = aim + d.angleOffset;
    });
}

void UpdateSpeedVolley(const SpeedVolleyDef& d) {
    const float dt = FrameTime();
    for (int32_t i = 0; i < kVolleyRecords; ++i) {
        AimedBullet& b = d.pool[i];
        if (b.active != 0) MoveHeading(b.x, b.y, b.angle, b.speed, dt);
        // Slot 0 is read after its own move on this pass; retired records are
        // left where they are, outside the box, and still hit-tested.
        if (GroupRetire(d.pool[0].x, d.pool[0].y, d.margin) != 0) b.active = 0;
        HitTest(b.x, b.y, d.hit);
    }
}

void DrawSpeedVolley(const SpeedVolleyDef& d) { DrawPool(d.look, d.pool, kVolleyRecords); }
