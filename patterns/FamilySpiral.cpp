// Spiral: one bullet every ten emitter calls, slot s always on heading
// s x step, so the stream sweeps round its gun point like a pinwheel. The
// count lives in the boss record, not in the pool.
#include "patterns/FamilyRoutines.h"

void FireSpiral(const SpiralDef& d, int32_t slot, int32_t groupBase) {
    FanBullet& b = d.pool[slot];
    if (!SlotFire(b)) return;
    b.x = d.boss->x + d.ox;
    b.y = d.boss->y + d.oy;
    b.speed = d.speed;
    b.angle = static_cast<float>(groupBase) * d.step;
}

void EmitSpiral(const SpiralDef& d) {
    PerSlotEmitter(d.boss->patternCounters[d.counter], d.emitter, d.fire);
}

void UpdateSpiral(const SpiralDef& d) {
    UpdateFlyers(d.pool, d.count, d.backward != 0 ? -1.0f : 1.0f, d.margin, d.hit);
}

void DrawSpiral(const SpiralDef& d) { DrawPool(d.look, d.pool, d.count); }
