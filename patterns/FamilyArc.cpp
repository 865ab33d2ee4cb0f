// Groups dropped from one point under the boss that spread sideways while
// they fall: SpreadingArc (an emitter releases stacked groups that open into a
// downward arc) and SmallDrop (one small group armed whole). The sideways
// speed of a place is its step added once per record of the group, each
// addition stored, never one multiplied step.
#include "patterns/FamilyRoutines.h"

void FireSpreadingArc(const SpreadingArcDef& d, int32_t slot, int32_t groupBase) {
    if (!SlotFire(d.pool[slot])) return;
    if (d.rowX == nullptr) d.pool[slot].x = d.boss->x + d.x;
    // Every record of the group gets its start height back, falling or not,
    // and in a row its place's x as well.
    for (int32_t p = 0; p < d.n; ++p) {
        if (d.rowX != nullptr) d.pool[groupBase + p].x = d.boss->x + d.rowX[p];
        d.pool[groupBase + p].y = d.boss->y + d.y[p];
    }
}

void EmitSpreadingArc(const SpreadingArcDef& d) {
    PerSlotEmitter(d.pool, d.count, d.emitter, d.fire);
}

void UpdateSpreadingArc(const SpreadingArcDef& d) {
    const auto step = [&d](int32_t i) { return d.d[i % d.n]; };
    SpreadThenFall(d.pool, d.count, step, d.n, d.fall, d.hit, true, d.drift);
}

void DrawSpreadingArc(const SpreadingArcDef& d) { DrawPool(d.look, d.pool, d.count); }

namespace {
constexpr HitBox kSmallDropHit = {14.0f, 30.0f, 24.0f, 30.0f};
}  // namespace

void FireSmallDrop(const SmallDropDef& d) {
    FillFire(d.pool, d.n, [&d](DropBullet& r, int32_t) {
        r.x = d.boss->x + d.ox;
        r.y = d.boss->y + d.oy;
    });
}

void UpdateSmallDrop(const SmallDropDef& d) {
    const float dt = FrameTime();
    // Spreading and falling interleave: record i falls after i + 1 steps.
    for (int32_t i = 0; i < d.n; ++i) {
        for (int32_t j = 0; j < d.n; ++j) d.pool[j].x += d.d[j] * dt;
        if (d.pool[i].active != 0) FallRetireHit(d.pool[i], d.fall, kSmallDropHit, true, dt);
    }
}

void DrawSmallDrop(const SmallDropDef& d) { DrawPool(d.look, d.pool, d.n); }
