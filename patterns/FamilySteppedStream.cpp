// SteppedStream: shots poured from one point of the boss, one every third
// emitter call, each stepping along an integer path of timer bands. They never
// strike the ship and are never parked: a shot past the bottom waits there.
#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "patterns/FamilyRoutines.h"

namespace {
constexpr int32_t kCallsPerShot = 3;
constexpr int32_t kStreamWrap = 150;
}  // namespace

void FireSteppedStream(const SteppedStreamDef& d, int32_t slot) {
    StreamShot& s = d.pool[slot];
    if (s.active != 0) return;
    s.active = 1;
    // The timer is not written: the reset or the last retirement left it at 0.
    s.x = TruncToInt(d.boss->x) + d.ox;
    s.y = TruncToInt(d.boss->y) + d.oy;
}

void EmitSteppedStream(const SteppedStreamDef& d) {
    int32_t& c = d.boss->patternCounters[d.counter];
    c += 1;
    // Shots 1..49 on every third call; the wrapping call fires nothing, and
    // slot 0's turn (c = 0) never comes.
    const int32_t slot = c / kCallsPerShot;
    if (c % kCallsPerShot == 0 && slot >= 1 && slot < kSteppedStreamRecords) {
        d.fire(slot);
        return;
    }
    if (c == kStreamWrap) c = 0;
}

void UpdateSteppedStream(const SteppedStreamDef& d) {
    for (int32_t i = 0; i < kSteppedStreamRecords; ++i) {
        StreamShot& s = d.pool[i];
        if (s.active == 0) continue;
        StepStreamShot(s, d.bands, d.bandCount, d.rate);
        if (s.y > LayoutH()) {
            s.active = 0;
            s.timer = 0.0f;
        }
    }
}

void DrawSteppedStream(const SteppedStreamDef& d) {
    for (int32_t i = 0; i < kSteppedStreamRecords; ++i) {
        const StreamShot& s = d.pool[i];
        if (s.active != 0) elDraw::DrawObject(s.x, s.y, *d.picture, 0, 0, d.cell, d.cell);
    }
}
