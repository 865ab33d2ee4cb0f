// Bullets dropped straight down from fixed points under the boss: TwinDrop
// pairs (some splitting sideways), TripleDrop columns that fan out, and the
// Arm pieces. Fire places records of the whole group, not only the armed slot.
#include "patterns/FamilyRoutines.h"

void FireTwinDrop(const TwinDropDef& d, int32_t slot, int32_t groupBase) {
    if (!SlotFire(d.pool[slot])) return;
    // Both x of the pair are rewritten on every arming, even a partner in flight.
    d.pool[groupBase].x = d.boss->x + d.xl;
    d.pool[groupBase + 1].x = d.boss->x + d.xr;
    d.pool[slot].y = d.boss->y + d.oy;
}

void EmitTwinDrop(const TwinDropDef& d) { PerSlotEmitter(d.pool, d.count, d.emitter, d.fire); }

void UpdateTwinDrop(const TwinDropDef& d) {
    // Splitting pairs: the left bullets step left, the right ones right.
    const auto step = [&d](int32_t i) { return (i % 2 == 0) ? -d.sideStep : d.sideStep; };
    SpreadThenFall(d.pool, d.count, step, d.sideAdds, d.fall, d.hit, true);
}

void DrawTwinDrop(const TwinDropDef& d) { DrawPool(d.look, d.pool, d.count); }

void FireTripleDrop(const TripleDropDef& d, int32_t slot, int32_t groupBase) {
    if (!SlotFire(d.pool[slot])) return;
    d.pool[slot].x = d.boss->x + d.ox;
    // The whole column gets its heights back, records still falling included.
    for (int32_t p = 0; p < kTripleGroup; ++p) d.pool[groupBase + p].y = d.boss->y + d.rows[p];
}

void EmitTripleDrop(const TripleDropDef& d) { PerSlotEmitter(d.pool, d.count, d.emitter, d.fire); }

void UpdateTripleDrop(const TripleDropDef& d) {
    // Three equal additions a frame by place. These columns know no clear
    // flag: only the bottom edge retires them.
    const auto step = [&d](int32_t i) { return d.steps[i % kTripleGroup]; };
    SpreadThenFall(d.pool, d.count, step, kTripleGroup, d.fall, d.hit, false);
}

void DrawTripleDrop(const TripleDropDef& d) { DrawPool(d.look, d.pool, d.count); }

void FireArm(const ArmDef& d, int32_t slot, int32_t groupBase) {
    if (!SlotFire(d.pool[slot])) return;
    d.pool[groupBase].x = d.boss->x + d.ox;
    d.pool[groupBase].y = d.boss->y + d.oy;
}

void EmitArm(const ArmDef& d) { PerSlotEmitter(d.pool, d.count, d.emitter, d.fire); }

void UpdateArm(const ArmDef& d) {
    if (d.hitsShip != 0) {
        SpreadThenFall(
            d.pool, d.count, [](int32_t) { return 0.0f; }, 0, d.fall, d.hit, true, d.side);
        return;
    }
    // The diagonal pieces slide out sideways and never strike the ship.
    const float dt = FrameTime();
    for (int32_t i = 0; i < d.count; ++i) {
        if (d.pool[i].active != 0) FallRetire(d.pool[i], d.fall, true, dt, d.side);
    }
}

void DrawArm(const ArmDef& d) { DrawPool(d.look, d.pool, d.count); }
