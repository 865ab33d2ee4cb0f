// DriftVolley: eight bullets leave one gun point on one aimed heading. For
// their first stretch each also drifts sideways and down by a share of its own
// speed, so the line stays straight while it swings; then it flies on the aim.
#include "patterns/FamilyRoutines.h"

namespace {
constexpr float kDriftRate = 260.0f;  // timer units per second
constexpr float kDriftLimit = 300.0f;
}  // namespace

void FireDriftVolley(const DriftVolleyDef& d) {
    FillFire(d.pool, kDriftVolleyRecords, [&d](AimedBullet& b, int32_t) {
        b.driftTimer = 0.0f;
        const float aim = AimFromGun(b, *d.boss, d.ox, d.oy, d.k);
        // Every arming rewrites all eight speeds, flying records included.
        for (int32_t j = 0; j < kDriftVolleyRecords; ++j) d.pool[j].speed = d.speeds[j];
        b.angle = aim;
    });
}

void UpdateDriftVolley(const DriftVolleyDef& d) {
    const float dt = FrameTime();
    const float side = d.driftSign * 0.5f;  // exactly +-0.5: the move is x -+ 0.5 * speed * dt
    for (int32_t i = 0; i < kDriftVolleyRecords; ++i) {
        AimedBullet& b = d.pool[i];
        if (b.active != 0) {
            const float t = b.driftTimer + kDriftRate * dt;
            b.driftTimer = t;
            if (t <= kDriftLimit) {
                b.x += side * b.speed * dt;
                b.y += b.speed * dt / 10.0f;
            }
            if (t > kDriftLimit) b.driftTimer = kDriftLimit;
            MoveHeading(b.x, b.y, b.angle, b.speed, dt);
        }
        // Slot 0 leads the retirement after its own move on this pass. These
        // volleys know no clear flag, and a retired record is not parked and
        // is still hit-tested.
        const AimedBullet& lead = d.pool[0];
        if (OutsideRetireBox(lead.x, lead.y, d.margin, static_cast<float>(LayoutW()),
                             static_cast<float>(LayoutH()))) {
            b.active = 0;
        }
        HitTest(b.x, b.y, d.hit);
    }
}

void DrawDriftVolley(const DriftVolleyDef& d) { DrawPool(d.look, d.pool, kDriftVolleyRecords); }
