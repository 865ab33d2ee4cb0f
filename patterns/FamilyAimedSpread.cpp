// AimedSpread: fans of N bullets, 12 degrees apart with the middle of the fan
// on the aim line, released group by group by the member's emitter. Also the
// one-off aimed pool that nothing arms.
#include "patterns/FamilyRoutines.h"

void FireAimedSpread(const AimedSpreadDef& d, int32_t slot, int32_t groupBase) {
    FanBullet& b = d.pool[slot];
    if (!SlotFire(b)) return;
    const float aim = AimFromGun(b, *d.boss, d.ox, d.oy, d.k);
    b.speed = d.speed;
    b.angle = aim + FanPlaceOffset(slot, groupBase, d.n);
}

void EmitAimedSpread(const AimedSpreadDef& d) {
    PerSlotEmitter(d.pool, d.count, d.emitter, d.fire);
}

void UpdateAimedSpread(const AimedSpreadDef& d) {
    UpdateFlyers(d.pool, d.count, 1.0f, d.margin, d.hit);
}

void DrawAimedSpread(const AimedSpreadDef& d) { DrawPool(d.look, d.pool, d.count); }

namespace {
constexpr float kRingStep = 0.52359878f;  // 30 degrees
}  // namespace

void FireAimedSpread(const RingSpreadDef& d, int32_t slot) {
    RingBullet& b = d.pool[slot];
    if (!SlotFire(b)) return;
    const float aim = AimFromGun(b, *d.boss, d.ox, d.oy, d.k);
    b.speed = d.speed;
    b.angle = aim + kRingStep * static_cast<float>(slot);
}

void EmitAimedSpread(const RingSpreadDef& d) {
    PerSlotEmitter(d.pool, d.count, d.emitter, [&d](int32_t slot, int32_t) { d.fire(slot); });
}

void UpdateAimedSpread(const RingSpreadDef& d) {
    UpdateFlyers(d.pool, d.count, 1.0f, d.margin, d.hit);
}

void DrawAimedSpread(const RingSpreadDef& d) { DrawPool(d.look, d.pool, d.count); }

void UpdateInertAimed(const InertAimedDef& d) {
    const float dt = FrameTime();
    for (int32_t i = 0; i < d.count; ++i) {
        AimedBullet& b = d.pool[i];
        if (b.active == 0) continue;
        MoveHeading(b.x, b.y, b.angle, b.speed, dt);
        if (RetireTest(b.x, b.y, d.margin)) ParkRecord(b);
        // Unlike the other pools, a bullet that strikes the ship is spent.
        const int32_t wasAlive = PlayerState.alive;
        HitTest(b.x, b.y, d.hit);
        if (wasAlive != 0 && PlayerState.alive == 0) ParkRecord(b);
    }
}

void DrawInertAimed(const InertAimedDef& d) { DrawActiveRecords(d.look, d.pool, d.count); }
