// What every bullet-pattern member shares: its record types, how it is armed
// (every free record at once, or one slot at a time on an emitter's count),
// how it moves, retires and is drawn, and the boss timeline that decides on
// which frames each member fires. The family routines build on these; the
// hit test and the aim angle live with the other bullet rules in
// game/BulletRules.h.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "game/PlayerState.h"  // PARK_X, PARK_Y

// Aimed fans and spirals. dx, dy, x0 and y0 are written at fire and never read.
struct FanBullet {
    int32_t frame;    // animation cell
    int32_t counter;  // this record's emitter count
    float x, y;
    float dx, dy;
    float x0, y0;
    float angle;  // radians, y down: pi/2 points down the screen
    float speed;  // px/s
    int32_t active;
};

// The rings' record: the fan record's fields in the fan record's order, moved,
// retired and drawn the same way, so the fan routines serve both.
using RingBullet = FanBullet;

// One segment of a whip. The drifts are applied on the update after they are
// stored, so a segment's first update after firing does not drift.
struct WhipSegment {
    int32_t frame;  // start cell from the reset; the whip looks are still
    float x, y;
    float driftX, driftY;  // px/s
    float angle;           // radians
    float speed;           // px/s
    float timer;           // turning clock, +20 per second, held at 18 past 17
    int32_t active;
};

// Drops, arcs and arms: they fall straight; sideways motion is the family's.
struct DropBullet {
    int32_t frame;
    int32_t counter;
    float x, y;
    float speed;  // the update stores the fall speed here; motion uses the constant
    int32_t active;
};

// ---- arming --------------------------------------------------------------------

// A group threshold the counter never equals: the group's records stay parked
// for the whole stage but are still updated and drawn.
constexpr int32_t DeadThreshold = INT32_MAX;

// Signature of a slot-fired member's Fire: the record to arm and the first
// record of its group.
using SlotFireCall = void (*)(int32_t slot, int32_t groupBase);

// One emitter: its wrap, its groups and their thresholds. Every counter that
// reaches wrapAt (or more) falls back to wrapTo.
struct EmitterDef {
    int32_t wrapAt;
    int32_t wrapTo;
    int32_t groupSize;
    int32_t groupCount;
    const int32_t* thresholds;  // groupCount entries; DeadThreshold where a group never fires
};

// Arms one record: nothing while it flies; otherwise active, and the caller
// places it. Returns whether it armed.
template <class Record>
inline bool SlotFire(Record& record) {
    if (record.active != 0) return false;
    record.active = 1;
    return true;
}

// Arms every inactive record of a pool in slot order; place(record, slot)
// sets what the family places. Returns how many records were armed.
template <class Record, class Place>
inline int32_t FillFire(Record* pool, int32_t count, Place place) {
    int32_t armed = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (pool[i].active != 0) continue;
        pool[i].active = 1;
        place(pool[i], i);
        ++armed;
    }
    return armed;
}

// Advances one emitter count and wraps it.
inline int32_t AdvanceEmitterCount(int32_t count, const EmitterDef& def) {
    ++count;
    if (count >= def.wrapAt) count = def.wrapTo;
    return count;
}

// The per-record emitter: every counter moves first, then groups in order and
// records in order fire on equality. Counters live in the records, so they
// keep their phase between timeline windows.
template <class Record, class Fire>
inline void PerSlotEmitter(Record* pool, int32_t count, const EmitterDef& def, Fire fire) {
    for (int32_t i = 0; i < count; ++i) pool[i].counter = AdvanceEmitterCount(pool[i].counter, def);
    for (int32_t g = 0; g < def.groupCount; ++g) {
        const int32_t base = g * def.groupSize;
        for (int32_t slot = base; slot < base + def.groupSize && slot < count; ++slot) {
            if (pool[slot].counter == def.thresholds[g]) fire(slot, base);
        }
    }
}

// The same emitter over one counter shared by the whole pool (held in a boss
// record): a group fires whole when the shared count meets its threshold.
void PerSlotEmitter(int32_t& sharedCounter, const EmitterDef& def, SlotFireCall fire);

// ---- movement and retirement -----------------------------------------------

// Heading motion: y first, then x, each as sin/cos * speed * dt left to right.
inline void MoveHeading(float& x, float& y, float angle, float speed, float dt) {
    y += std::sin(angle) * speed * dt;
    x += std::cos(angle) * speed * dt;
}

// The usual retire box: strict on every side, margin m above and left of the
// playfield, none right and below.
inline bool OutsideRetireBox(float x, float y, float margin, float width, float height) {
    return x > width || x < -margin || y > height || y < -margin;
}

template <class Record>
inline void ParkRecord(Record& record) {
    record.active = 0;
    record.x = PARK_X;
    record.y = PARK_Y;
}

// Records of a pool that are active now (the run digest counts them).
template <class Record, size_t N>
int32_t CountActiveRecords(const Record (&pool)[N]) {
    int32_t n = 0;
    for (const Record& r : pool) n += r.active != 0 ? 1 : 0;
    return n;
}

// The place offset of a fan bullet: 12 degrees per place, centred on the aim
// line for an n-way fan.
float FanPlaceOffset(int32_t slot, int32_t groupBase, int32_t n);

// ---- stage-object reset ----------------------------------------------------

// Parks every record and zeroes its counter; one random draw per record for
// its start cell (rand() % 7 for fans, % 10 for drops).
void ResetFanBullets(FanBullet* pool, int32_t count);
void ResetDropBullets(DropBullet* pool, int32_t count);
// Rings draw rand() % 10; the two small fan-rule ring pools of the last stage
// draw rand() % 7 and start on their own parked heading.
void ResetRingBullets(RingBullet* pool, int32_t count);
void ResetFanRuleRingBullets(RingBullet* pool, int32_t count);
// Parks every segment with a rand() % 10 start cell; the first update after
// the reset sets the turning fields as a retire does.
void ResetWhipSegments(WhipSegment* pool, int32_t count);

// ---- drawing -----------------------------------------------------------------

enum class LookKind : int32_t {
    Still,        // one cell for every record
    Animated,     // cells side by side, advanced after each blit
    PlaceCells,   // one cell per place in the group, side by side
    ParityCells,  // even slots one cell, odd slots another
};

// Pictures are loaded at start-up, so a look holds the address of the handle.
struct Look {
    LookKind kind;
    const int32_t* picture;
    int32_t left, top, right, bottom;      // the cell (Animated, PlaceCells: cell 0)
    int32_t cells;                         // Animated: cell count; PlaceCells: places per group
    int32_t left2, top2, right2, bottom2;  // ParityCells: the odd slots' cell
};

// Draws one record of slot `slot` at its truncated position; an animated look
// advances `frame` after the blit.
void DrawLook(const Look& look, int32_t slot, int32_t& frame, float x, float y);

template <class Record>
inline void DrawPool(const Look& look, Record* pool, int32_t count) {
    for (int32_t i = 0; i < count; ++i) DrawLook(look, i, pool[i].frame, pool[i].x, pool[i].y);
}

template <class Record>
inline void DrawActiveRecords(const Look& look, Record* pool, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        if (pool[i].active != 0) DrawLook(look, i, pool[i].frame, pool[i].x, pool[i].y);
    }
}

// ---- boss timeline -----------------------------------------------------------

using PatternCall = void (*)();
using TimelineGate = bool (*)();  // a mode condition on a row; nullptr = none

constexpr int32_t kTimelineMaxCalls = 14;

// One window: inclusive lo..hi of the step count, an optional gate, and the
// Fire/Emit calls it makes once per frame in order (nullptr ends the list).
struct TimelineRow {
    int32_t lo, hi;
    TimelineGate gate;
    PatternCall calls[kTimelineMaxCalls];
};

// Runs every row that holds at step n, in table order; a function named by
// two holding rows runs twice.
void RunTimelineWindows(const TimelineRow* rows, int32_t rowCount, int32_t n);

// One timeline step: only while 0 < hp < gate; counts, runs the windows with
// the new count, then restarts the cycle once the count reaches `cycle`
// (cycle <= 0: never). Returns whether the step ran.
bool BossTimeline(int32_t& timelineCounter, float hp, float gate, int32_t cycle,
                  const TimelineRow* rows, int32_t rowCount);
