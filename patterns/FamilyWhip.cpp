// Whip: seven segments leave one gun point together, diagonally downward, and
// bend toward straight down while their turning clock runs. Each has its own
// speed and a small drift, so they stretch into a curved lash, the fastest
// (drawn as the head) in front. The whole whip goes when segment 0, the
// slowest, leaves the screen.
#include "patterns/FamilyRoutines.h"

namespace {

constexpr float kSegmentSpeeds[kWhipSegments] = {163.0f, 171.0f, 178.0f, 184.0f,
                                                 188.0f, 191.0f, 193.0f};
constexpr float kTimerRate = 20.0f;  // per second
constexpr float kTurnLimit = 17.0f;
constexpr float kTimerHeld = 18.0f;
constexpr float kRetireMargin = 30.0f;
constexpr HitBox kWhipHit = {0.0f, 30.0f, 10.0f, 30.0f};

// Segment k drifts 16 - 7k px/s: segment 0 against the heading's sideways
// motion, the head with it.
float DriftValue(int32_t k) { return static_cast<float>(16 - 7 * k); }

}  // namespace

void FireWhip(const WhipDef& d) {
    FillFire(d.pool, kWhipSegments, [&d](WhipSegment& s, int32_t) {
        s.timer = 0.0f;
        s.driftX = 0.0f;
        s.driftY = 0.0f;
        s.angle = d.startAngle;
        s.x = d.boss->x + d.ox;
        s.y = d.boss->y + d.oy;
        // Every arming rewrites all seven speeds, flying segments included.
        for (int32_t j = 0; j < kWhipSegments; ++j) d.pool[j].speed = kSegmentSpeeds[j];
    });
}

void UpdateWhip(const WhipDef& d) {
    const float dt = FrameTime();
    for (int32_t k = 0; k < kWhipSegments; ++k) {
        WhipSegment& s = d.pool[k];
        if (s.active != 0) {
            // The left form subtracts what the right form adds; negating the
            // speed, the turn or the drift gives exactly those amounts.
            MoveHeading(s.x, s.y, s.angle, d.form * s.speed, dt);
            s.timer = s.timer + kTimerRate * dt;
            // One turn step a frame, whatever the frame time; the clock is dt-scaled.
            if (s.timer >= 0.0f && s.timer <= kTurnLimit) s.angle = s.angle + d.form * d.turn;
            if (s.timer >= kTurnLimit) s.timer = kTimerHeld;
            // Each drift moves by last frame's stored value, then stores its own.
            s.y = s.y - s.driftY * dt;
            s.driftY = DriftValue(k);
            s.x = s.x + (d.form * s.driftX) * dt;
            s.driftX = DriftValue(k);
        }
        // Segment 0 is read after its own move on this pass. The retire also
        // sets the turning fields back, parked or not, on every pass while
        // segment 0 is outside; the segment stays where it is.
        if (GroupRetire(d.pool[0].x, d.pool[0].y, kRetireMargin) != 0) {
            s.active = 0;
            s.timer = 0.0f;
            s.angle = d.startAngle;
            s.driftX = 0.0f;
            s.driftY = 0.0f;
        }
        // Retired segments still strike the ship.
        HitTest(s.x, s.y, kWhipHit);
    }
}

void DrawWhip(const WhipDef& d) {
    for (int32_t k = 0; k < kWhipSegments; ++k) {
        WhipSegment& s = d.pool[k];
        if (s.active == 0) continue;
        DrawLook(k == kWhipSegments - 1 ? d.head : d.body, k, s.frame, s.x, s.y);
    }
}
