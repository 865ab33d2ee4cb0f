// One routine set per bullet family, each over a member's constant row. The
// stages' member tables are rows of these types; their named entry points are
// one-line calls of these routines.
#pragma once

#include <cstdint>

#include "game/EnemyShots.h"
#include "game/Weapons.h"
#include "patterns/BulletFamilies.h"
#include "patterns/FamilyCommon.h"

// ---- SpeedVolley: five bullets from one gun point, one heading, rising speeds.
constexpr int32_t kVolleyRecords = 5;
struct SpeedVolleyDef {
    AimedBullet* pool;  // kVolleyRecords records, slot 0 the slowest
    BossState* boss;
    float ox, oy;       // gun point from the boss's top-left
    float k;            // aim offset added to the ship's top-left
    float angleOffset;  // radians, positive turns clockwise on screen
    float speeds[kVolleyRecords];
    float margin;  // retire margin left and top
    HitBox hit;
    Look look;
};
void FireSpeedVolley(const SpeedVolleyDef& d);
void UpdateSpeedVolley(const SpeedVolleyDef& d);
void DrawSpeedVolley(const SpeedVolleyDef& d);

// ---- DriftVolley: the SpeedVolley's eight-bullet cousin whose line first
// drifts sideways and down, in proportion to each bullet's speed, for
// kDriftLimit / kDriftRate seconds after the arming.
constexpr int32_t kDriftVolleyRecords = 8;
struct DriftVolleyDef {
    AimedBullet* pool;  // kDriftVolleyRecords records, slot 0 the slowest
    BossState* boss;
    float ox, oy, k;
    float speeds[kDriftVolleyRecords];
    float driftSign;  // -1 drifts left, +1 right
    float margin;
    HitBox hit;
    Look look;
};
void FireDriftVolley(const DriftVolleyDef& d);
void UpdateDriftVolley(const DriftVolleyDef& d);
void DrawDriftVolley(const DriftVolleyDef& d);

// ---- SteppedStream: one shot every third emitter call from a fixed point on
// the boss, each following an integer path of step bands; harmless to the ship.
constexpr int32_t kSteppedStreamRecords = 50;
struct SteppedStreamDef {
    StreamShot* pool;  // kSteppedStreamRecords records; record 0 never leaves
    BossState* boss;
    int32_t counter;  // the boss record's pattern counter that counts the calls
    int32_t ox, oy;   // from the truncated boss position
    float rate;       // path timer units per second
    const StepBand* bands;
    int32_t bandCount;
    const int32_t* picture;
    int32_t cell;  // square cell drawn from the picture's top-left
    void (*fire)(int32_t slot);
};
void FireSteppedStream(const SteppedStreamDef& d, int32_t slot);
void EmitSteppedStream(const SteppedStreamDef& d);
void UpdateSteppedStream(const SteppedStreamDef& d);
void DrawSteppedStream(const SteppedStreamDef& d);

// ---- AimedSpread: groups of N bullets fanned 12 degrees apart about the aim line.
struct AimedSpreadDef {
    FanBullet* pool;
    int32_t count;
    int32_t n;  // bullets per fan
    BossState* boss;
    float ox, oy, k, speed;
    EmitterDef emitter;
    float margin;
    HitBox hit;
    Look look;
    SlotFireCall fire;  // the member's own Fire, which its emitter calls
};
void FireAimedSpread(const AimedSpreadDef& d, int32_t slot, int32_t groupBase);
void EmitAimedSpread(const AimedSpreadDef& d);
void UpdateAimedSpread(const AimedSpreadDef& d);
void DrawAimedSpread(const AimedSpreadDef& d);

// ---- AimedSpread, ring form: rings of 12 bullets 30 degrees apart, place 0 on
// the aim line. Fire takes the slot alone, and the heading offset is the
// slot's index in the whole pool (never reduced to one turn). A ring pool
// nothing arms has no fire.
using RingFireCall = void (*)(int32_t slot);
struct RingSpreadDef {
    RingBullet* pool;
    int32_t count;
    BossState* boss;
    float ox, oy, k, speed;
    EmitterDef emitter;
    float margin;
    HitBox hit;
    Look look;
    RingFireCall fire;
};
void FireAimedSpread(const RingSpreadDef& d, int32_t slot);
void EmitAimedSpread(const RingSpreadDef& d);
void UpdateAimedSpread(const RingSpreadDef& d);
void DrawAimedSpread(const RingSpreadDef& d);

// ---- InertAimed: a pool nothing arms; a hit retires the record as well.
struct InertAimedDef {
    AimedBullet* pool;
    int32_t count;
    float margin;
    HitBox hit;
    Look look;
};
void UpdateInertAimed(const InertAimedDef& d);
void DrawInertAimed(const InertAimedDef& d);

// ---- Spiral: one bullet every ten calls, each slot on its own fixed heading.
struct SpiralDef {
    FanBullet* pool;
    int32_t count;
    BossState* boss;
    EmitterDef emitter;
    int32_t counter;  // the boss record's pattern counter that counts the calls
    float ox, oy;
    float step;  // heading per slot, radians
    float speed;
    int32_t backward;  // 1: flies angle + 180 degrees
    float margin;
    HitBox hit;
    Look look;
    SlotFireCall fire;
};
void FireSpiral(const SpiralDef& d, int32_t slot, int32_t groupBase);
void EmitSpiral(const SpiralDef& d);
void UpdateSpiral(const SpiralDef& d);
void DrawSpiral(const SpiralDef& d);

// ---- TwinDrop: pairs dropped left and right of the boss, optionally splitting.
struct TwinDropDef {
    DropBullet* pool;
    int32_t count;
    BossState* boss;
    EmitterDef emitter;
    float xl, xr, oy;  // left x, right x, row y from the boss's top-left
    float fall;        // px/s
    float sideStep;    // px/s per addition: left bullets minus, right plus
    int32_t sideAdds;  // additions per frame; 0 for members that do not split
    HitBox hit;
    Look look;
    SlotFireCall fire;
};
void FireTwinDrop(const TwinDropDef& d, int32_t slot, int32_t groupBase);
void EmitTwinDrop(const TwinDropDef& d);
void UpdateTwinDrop(const TwinDropDef& d);
void DrawTwinDrop(const TwinDropDef& d);

// ---- TripleDrop: columns of three that fan out sideways as they fall.
constexpr int32_t kTripleGroup = 3;
struct TripleDropDef {
    DropBullet* pool;
    int32_t count;
    BossState* boss;
    EmitterDef emitter;
    float ox;
    float rows[kTripleGroup];  // start heights by place
    float fall;
    float steps[kTripleGroup];  // px/s per addition by place; three additions a frame
    HitBox hit;
    Look look;
    SlotFireCall fire;
};
void FireTripleDrop(const TripleDropDef& d, int32_t slot, int32_t groupBase);
void EmitTripleDrop(const TripleDropDef& d);
void UpdateTripleDrop(const TripleDropDef& d);
void DrawTripleDrop(const TripleDropDef& d);

// ---- SpreadingArc: groups stacked into a downward bulge that widens as it falls.
constexpr int32_t kMaxArcGroup = 7;
struct SpreadingArcDef {
    DropBullet* pool;
    int32_t count;
    int32_t n;  // records per group
    BossState* boss;
    EmitterDef emitter;
    float x;                // x offset of the whole group
    float y[kMaxArcGroup];  // start heights by place
    float d[kMaxArcGroup];  // px/s per addition by place; n additions a frame
    float fall;
    const float* rowX;  // row members: x offset by place, set on every arming; else null
    float drift;        // drifting members: px/s sideways after the fall; else 0
    HitBox hit;
    Look look;
    SlotFireCall fire;
};
void FireSpreadingArc(const SpreadingArcDef& d, int32_t slot, int32_t groupBase);
void EmitSpreadingArc(const SpreadingArcDef& d);
void UpdateSpreadingArc(const SpreadingArcDef& d);
void DrawSpreadingArc(const SpreadingArcDef& d);

// ---- SmallDrop: one small group from one point, spreading while it falls.
constexpr int32_t kMaxSmallDrop = 4;
struct SmallDropDef {
    DropBullet* pool;
    int32_t n;
    BossState* boss;
    float ox, oy;
    float d[kMaxSmallDrop];  // px/s per spreading step by place
    float fall;
    Look look;
};
void FireSmallDrop(const SmallDropDef& d);
void UpdateSmallDrop(const SmallDropDef& d);
void DrawSmallDrop(const SmallDropDef& d);

// ---- Arm: large pieces from one point, one every ten calls.
struct ArmDef {
    DropBullet* pool;
    int32_t count;
    BossState* boss;
    EmitterDef emitter;
    float ox, oy;
    float fall;
    HitBox hit;
    Look look;
    SlotFireCall fire;
    float side;        // px/s sideways after the fall: 0, or -fall / +fall for the diagonals
    int32_t hitsShip;  // 0: the piece never strikes the ship (the diagonals)
};
void FireArm(const ArmDef& d, int32_t slot, int32_t groupBase);
void EmitArm(const ArmDef& d);
void UpdateArm(const ArmDef& d);
void DrawArm(const ArmDef& d);

// ---- Whip: seven segments leave one point together and bend toward straight
// down over their first 0.85 s, the fastest (segment 6, the head) in front.
constexpr int32_t kWhipSegments = 7;
struct WhipDef {
    WhipSegment* pool;
    BossState* boss;
    float form;  // +1 right form; -1 left form (heading motion, turn and x drift mirrored)
    float ox, oy;
    float startAngle;  // radians; the retire restores it too
    float turn;        // radians per frame while the turning clock runs
    Look body;         // segments 0 to 5
    Look head;         // segment 6
};
void FireWhip(const WhipDef& d);
void UpdateWhip(const WhipDef& d);
void DrawWhip(const WhipDef& d);
