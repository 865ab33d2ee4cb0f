// Stage 1's bullet-pattern members: one pool per member and its named entry
// points. The timeline table and the pool table of the stage driver call these
// names; each one is a one-line call of its family routine over the member's
// constant row (stage1/Stage1Members*.cpp).
#pragma once

#include <cstdint>

// Declares stage 1's bullet-pattern members: one fixed-size pool of records per member, each size
// a named constant, together with that member's entry points. It also declares the stage-wide
// reset and the active-record count that walk all the pools together, both defined in
// stage1/Stage1Pools.cpp. The pool arrays themselves are defined in the drops and volleys member
// files. Records come in three kinds (AimedBullet, FanBullet, DropBullet), named here only by
// forward declaration. A member has Fire, Emit, Update and Draw, or only Update and Draw when its
// row names no Fire.
struct AimedBullet;
struct FanBullet;
struct DropBullet;

// ---- pools (record counts decide how many start cells the stage reset draws) ----
constexpr int kSpeedVolley1_1Records = 5;
// Every SpeedVolley pool holds 5 records, one per entry of the five-speed list in the VOLLEY rows
// (260 to 340 in steps of 20).
constexpr int kSpeedVolley1_2Records = 5;
constexpr int kSpeedVolley1_3Records = 5;
constexpr int kSpeedVolley1_4Records = 5;
constexpr int kSpeedVolley1_5Records = 5;
constexpr int kSpeedVolley1_6Records = 5;
constexpr int kSpeedVolley1_7Records = 5;
constexpr int kSpeedVolley1_8Records = 5;
constexpr int kSpeedVolley1_9Records = 5;
constexpr int kSpeedVolley1_10Records = 5;
// An AimedSpread pool holds fan width times group count. 1_1 and 1_2 fire 5 bullets in 5 groups
// (25), and 1_3 and 1_4 fire 7 in 5 (35). Keep these in step with the rows.
constexpr int kAimedSpread1_1Records = 25;
constexpr int kAimedSpread1_2Records = 25;
constexpr int kAimedSpread1_3Records = 35;
constexpr int kAimedSpread1_4Records = 35;
// The InertAimed row has no emitter, so this size is not tied to any schedule.
constexpr int kInertAimed1_1Records = 20;
// 36 is kSpiralSlots: one bullet per slot over 36 slots.
constexpr int kSpiral1_1Records = 36;
constexpr int kSpiral1_2Records = 36;
constexpr int kSpiral1_3Records = 36;
constexpr int kSpiral1_4Records = 36;
constexpr int kSpiral1_5Records = 36;
constexpr int kSpiral1_6Records = 36;
// The six pools with no Fire are three times as large: 108 = 3 × 36. Their row macro reads
// kSpiral1_7Records for all six, so these six sizes must stay equal.
constexpr int kSpiral1_7Records = 108;
constexpr int kSpiral1_8Records = 108;
constexpr int kSpiral1_9Records = 108;
constexpr int kSpiral1_10Records = 108;
constexpr int kSpiral1_11Records = 108;
constexpr int kSpiral1_12Records = 108;
constexpr int kTwinDrop1_1Records = 20;
constexpr int kTwinDrop1_2Records = 20;
constexpr int kTwinDrop1_3Records = 20;
constexpr int kTwinDrop1_4Records = 20;
// 30 is the ten thresholds of kTripleEmitter times the three entries in each triple row's
// per-bullet arrays.
constexpr int kTripleDrop1_1Records = 30;
constexpr int kTripleDrop1_2Records = 30;
// 7 bullets per group over 5 groups gives 35.
constexpr int kSpreadingArc1_1Records = 35;
// The small-drop sizes 2, 3 and 4 match the lengths of their rows' offset lists.
constexpr int kSmallDrop1_1Records = 2;
constexpr int kSmallDrop1_2Records = 3;
constexpr int kSmallDrop1_3Records = 4;
constexpr int kArm1_1Records = 20;
constexpr int kArm1_2Records = 20;

// Parks every stage-1 pattern pool, each record drawing its random start
// cell, in the stage-object reset's order.
void ResetStage1Pools();
// Records of every stage-1 pattern pool that are active now.
int32_t CountActiveStage1Patterns();

// The pools are extern arrays of forward-declared record types. A file that reads a record's
// fields must also include the full type.
extern AimedBullet speedVolley1_1Pool[kSpeedVolley1_1Records];
extern AimedBullet speedVolley1_2Pool[kSpeedVolley1_2Records];
extern AimedBullet speedVolley1_3Pool[kSpeedVolley1_3Records];
extern AimedBullet speedVolley1_4Pool[kSpeedVolley1_4Records];
extern AimedBullet speedVolley1_5Pool[kSpeedVolley1_5Records];
extern AimedBullet speedVolley1_6Pool[kSpeedVolley1_6Records];
extern AimedBullet speedVolley1_7Pool[kSpeedVolley1_7Records];
extern AimedBullet speedVolley1_8Pool[kSpeedVolley1_8Records];
extern AimedBullet speedVolley1_9Pool[kSpeedVolley1_9Records];
extern AimedBullet speedVolley1_10Pool[kSpeedVolley1_10Records];
// All fans, spirals included, use the FanBullet record.
extern FanBullet aimedSpread1_1Pool[kAimedSpread1_1Records];
extern FanBullet aimedSpread1_2Pool[kAimedSpread1_2Records];
extern FanBullet aimedSpread1_3Pool[kAimedSpread1_3Records];
extern FanBullet aimedSpread1_4Pool[kAimedSpread1_4Records];
// InertAimed shares the AimedBullet record with the volleys.
extern AimedBullet inertAimed1_1Pool[kInertAimed1_1Records];
extern FanBullet spiral1_1Pool[kSpiral1_1Records];
extern FanBullet spiral1_2Pool[kSpiral1_2Records];
extern FanBullet spiral1_3Pool[kSpiral1_3Records];
extern FanBullet spiral1_4Pool[kSpiral1_4Records];
extern FanBullet spiral1_5Pool[kSpiral1_5Records];
extern FanBullet spiral1_6Pool[kSpiral1_6Records];
extern FanBullet spiral1_7Pool[kSpiral1_7Records];
extern FanBullet spiral1_8Pool[kSpiral1_8Records];
extern FanBullet spiral1_9Pool[kSpiral1_9Records];
extern FanBullet spiral1_10Pool[kSpiral1_10Records];
extern FanBullet spiral1_11Pool[kSpiral1_11Records];
extern FanBullet spiral1_12Pool[kSpiral1_12Records];
// Every drop-family pool, arms and small drops included, is made of DropBullet.
extern DropBullet twinDrop1_1Pool[kTwinDrop1_1Records];
extern DropBullet twinDrop1_2Pool[kTwinDrop1_2Records];
extern DropBullet twinDrop1_3Pool[kTwinDrop1_3Records];
extern DropBullet twinDrop1_4Pool[kTwinDrop1_4Records];
extern DropBullet tripleDrop1_1Pool[kTripleDrop1_1Records];
extern DropBullet tripleDrop1_2Pool[kTripleDrop1_2Records];
extern DropBullet spreadingArc1_1Pool[kSpreadingArc1_1Records];
extern DropBullet smallDrop1_1Pool[kSmallDrop1_1Records];
extern DropBullet smallDrop1_2Pool[kSmallDrop1_2Records];
extern DropBullet smallDrop1_3Pool[kSmallDrop1_3Records];
extern DropBullet arm1_1Pool[kArm1_1Records];
extern DropBullet arm1_2Pool[kArm1_2Records];

// ---- SpeedVolley ----
void FireSpeedVolley1_1();
// SpeedVolley's Fire takes no slot or group base, unlike the fans and drops below. Its rows carry
// no Fire entry either.
void UpdateSpeedVolley1_1();
void DrawSpeedVolley1_1();
void FireSpeedVolley1_2();
void UpdateSpeedVolley1_2();
void DrawSpeedVolley1_2();
void FireSpeedVolley1_3();
void UpdateSpeedVolley1_3();
void DrawSpeedVolley1_3();
void FireSpeedVolley1_4();
void UpdateSpeedVolley1_4();
void DrawSpeedVolley1_4();
void FireSpeedVolley1_5();
void UpdateSpeedVolley1_5();
void DrawSpeedVolley1_5();
void FireSpeedVolley1_6();
void UpdateSpeedVolley1_6();
void DrawSpeedVolley1_6();
void FireSpeedVolley1_7();
void UpdateSpeedVolley1_7();
void DrawSpeedVolley1_7();
void FireSpeedVolley1_8();
void UpdateSpeedVolley1_8();
void DrawSpeedVolley1_8();
void FireSpeedVolley1_9();
void UpdateSpeedVolley1_9();
void DrawSpeedVolley1_9();
void FireSpeedVolley1_10();
void UpdateSpeedVolley1_10();
void DrawSpeedVolley1_10();
// ---- AimedSpread ----
void FireAimedSpread1_1(int32_t slot, int32_t groupBase);
// Emit takes no arguments, even where the member's Fire takes a slot and group base.
void EmitAimedSpread1_1();
void UpdateAimedSpread1_1();
void DrawAimedSpread1_1();
void FireAimedSpread1_2(int32_t slot, int32_t groupBase);
void EmitAimedSpread1_2();
void UpdateAimedSpread1_2();
void DrawAimedSpread1_2();
void FireAimedSpread1_3(int32_t slot, int32_t groupBase);
void EmitAimedSpread1_3();
void UpdateAimedSpread1_3();
void DrawAimedSpread1_3();
void FireAimedSpread1_4(int32_t slot, int32_t groupBase);
void EmitAimedSpread1_4();
void UpdateAimedSpread1_4();
void DrawAimedSpread1_4();
// ---- InertAimed ----
void UpdateInertAimed1_1();
void DrawInertAimed1_1();
// ---- Spiral ----
void FireSpiral1_1(int32_t slot, int32_t groupBase);
void EmitSpiral1_1();
void UpdateSpiral1_1();
void DrawSpiral1_1();
void FireSpiral1_2(int32_t slot, int32_t groupBase);
void EmitSpiral1_2();
void UpdateSpiral1_2();
void DrawSpiral1_2();
void FireSpiral1_3(int32_t slot, int32_t groupBase);
void EmitSpiral1_3();
void UpdateSpiral1_3();
void DrawSpiral1_3();
void FireSpiral1_4(int32_t slot, int32_t groupBase);
void EmitSpiral1_4();
void UpdateSpiral1_4();
void DrawSpiral1_4();
void FireSpiral1_5(int32_t slot, int32_t groupBase);
void EmitSpiral1_5();
void UpdateSpiral1_5();
void DrawSpiral1_5();
void FireSpiral1_6(int32_t slot, int32_t groupBase);
void EmitSpiral1_6();
void UpdateSpiral1_6();
void DrawSpiral1_6();
// Spirals 1_7 to 1_12 declare only Update and Draw, and their rows hold nullptr where the armed
// spirals name their Fire.
void UpdateSpiral1_7();
void DrawSpiral1_7();
void UpdateSpiral1_8();
void DrawSpiral1_8();
void UpdateSpiral1_9();
void DrawSpiral1_9();
void UpdateSpiral1_10();
void DrawSpiral1_10();
void UpdateSpiral1_11();
void DrawSpiral1_11();
void UpdateSpiral1_12();
void DrawSpiral1_12();
// ---- TwinDrop ----
void FireTwinDrop1_1(int32_t slot, int32_t groupBase);
void EmitTwinDrop1_1();
void UpdateTwinDrop1_1();
void DrawTwinDrop1_1();
void FireTwinDrop1_2(int32_t slot, int32_t groupBase);
void EmitTwinDrop1_2();
void UpdateTwinDrop1_2();
void DrawTwinDrop1_2();
void FireTwinDrop1_3(int32_t slot, int32_t groupBase);
void EmitTwinDrop1_3();
void UpdateTwinDrop1_3();
void DrawTwinDrop1_3();
void FireTwinDrop1_4(int32_t slot, int32_t groupBase);
void EmitTwinDrop1_4();
void UpdateTwinDrop1_4();
void DrawTwinDrop1_4();
// ---- TripleDrop ----
void FireTripleDrop1_1(int32_t slot, int32_t groupBase);
void EmitTripleDrop1_1();
void UpdateTripleDrop1_1();
void DrawTripleDrop1_1();
void FireTripleDrop1_2(int32_t slot, int32_t groupBase);
void EmitTripleDrop1_2();
void UpdateTripleDrop1_2();
void DrawTripleDrop1_2();
// ---- SpreadingArc ----
void FireSpreadingArc1_1(int32_t slot, int32_t groupBase);
void EmitSpreadingArc1_1();
void UpdateSpreadingArc1_1();
void DrawSpreadingArc1_1();
// ---- SmallDrop ----
void UpdateSmallDrop1_1();
// The small drops, like InertAimed, have only Update and Draw.
void DrawSmallDrop1_1();
void UpdateSmallDrop1_2();
void DrawSmallDrop1_2();
void UpdateSmallDrop1_3();
void DrawSmallDrop1_3();
// ---- Arm ----
void FireArm1_1(int32_t slot, int32_t groupBase);
// The arms follow the same four-entry form as the other slot members.
void EmitArm1_1();
void UpdateArm1_1();
void DrawArm1_1();
void FireArm1_2(int32_t slot, int32_t groupBase);
void EmitArm1_2();
void UpdateArm1_2();
void DrawArm1_2();
