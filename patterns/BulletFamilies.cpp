/*
 * Holds the out-of-line parts of the bullet-pattern helpers. Reset routines return each record
 * pool to parked, idle records with random start cells. Alongside them are the emitter that fires
 * whole groups on one shared counter, the fan place offset, and the boss timeline step that runs a
 * table of windows.
 */
#include "patterns/BulletFamilies.h"

#include "engine/elRandom.h"

namespace {
constexpr float kTwelveDegrees = 0.20943951f;
constexpr float kSixDegrees = 0.10471976f;
constexpr float kMinusThreeDegrees = -0.05235988f;
constexpr float kFanRuleRingParkedHeading = -0.01624962f;

// Fan and ring pools share this because RingBullet is FanBullet. It consumes exactly count random
// draws, in slot order.
void ResetAimedRecords(FanBullet* pool, int32_t count, int32_t cells, float angle) {
    for (int32_t i = 0; i < count; ++i) {
        FanBullet& b = pool[i];
        b.frame = Random() % cells;
        b.counter = 0;
        b.x = PARK_X;
        b.y = PARK_Y;
        b.dx = b.dy = b.x0 = b.y0 = 0.0f;
        b.speed = 0.0f;
        b.angle = angle;
        b.active = 0;
    }
}
}  // namespace

// The shared counter moves once per call, then every group whose threshold equals it fires all its
// slots. There is no bound check, so groupCount x groupSize must fit the pool the fire call
// indexes.
void PerSlotEmitter(int32_t& sharedCounter, const EmitterDef& def, SlotFireCall fire) {
    sharedCounter = AdvanceEmitterCount(sharedCounter, def);
    for (int32_t g = 0; g < def.groupCount; ++g) {
        if (sharedCounter != def.thresholds[g]) continue;
        const int32_t base = g * def.groupSize;
        for (int32_t slot = base; slot < base + def.groupSize; ++slot) fire(slot, base);
    }
}

// E.g. a 5-way fan at base 10: slot 12 gets 24 - 24 = 0 (on the aim line), slot 10 gets -24
// degrees and slot 14 +24.
float FanPlaceOffset(int32_t slot, int32_t groupBase, int32_t n) {
    return kTwelveDegrees * static_cast<float>(slot - groupBase) -
           kSixDegrees * static_cast<float>(n - 1);
}

void ResetFanBullets(FanBullet* pool, int32_t count) {
    ResetAimedRecords(pool, count, 7, kMinusThreeDegrees);
}

void ResetRingBullets(RingBullet* pool, int32_t count) {
    ResetAimedRecords(pool, count, 10, kMinusThreeDegrees);
}

void ResetFanRuleRingBullets(RingBullet* pool, int32_t count) {
    ResetAimedRecords(pool, count, 7, kFanRuleRingParkedHeading);
}

void ResetWhipSegments(WhipSegment* pool, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        WhipSegment& s = pool[i];
        s.frame = Random() % 10;
        s.x = PARK_X;
        s.y = PARK_Y;
        s.driftX = s.driftY = s.speed = s.timer = 0.0f;
        s.angle = kMinusThreeDegrees;
        s.active = 0;
    }
}

void ResetDropBullets(DropBullet* pool, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        DropBullet& b = pool[i];
        b.frame = Random() % 10;
        b.counter = 0;
        b.x = PARK_X;
        b.y = PARK_Y;
        b.speed = 0.0f;
        b.active = 0;
    }
}

void RunTimelineWindows(const TimelineRow* rows, int32_t rowCount, int32_t n) {
    for (int32_t r = 0; r < rowCount; ++r) {
        const TimelineRow& row = rows[r];
        if (n < row.lo || n > row.hi) continue;
        if (row.gate != nullptr && !row.gate()) continue;
        // The call list ends at the first nullptr or after 14 calls.
        for (int32_t c = 0; c < kTimelineMaxCalls && row.calls[c] != nullptr; ++c) row.calls[c]();
    }
}

bool BossTimeline(int32_t& timelineCounter, float hp, float gate, int32_t cycle,
                  const TimelineRow* rows, int32_t rowCount) {
    // Outside the hp window the counter does not move, so the timeline pauses rather than resets.
    if (!(hp > 0.0f && hp < gate)) return false;
    timelineCounter += 1;
    const int32_t n = timelineCounter;
    RunTimelineWindows(rows, rowCount, n);
    // The reset follows the windows, so step n = cycle runs and the next step is 1; e.g. cycle 300
    // runs steps 1..300 repeatedly.
    if (cycle > 0 && n >= cycle) timelineCounter = 0;
    return true;
}
