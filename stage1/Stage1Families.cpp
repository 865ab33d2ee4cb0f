// The named entry points of stage 1's members. Their family routines are not
// in yet: for now every entry point does nothing, so the stage driver's tables
// link and run while the families are written.
#include "stage1/Stage1Families.h"

// Gives each stage-1 entry point declared in stage1/Stage1Families.h a body that returns at once,
// without reading or writing any pool, so a frame that calls them leaves every record as the stage
// reset left it. Members appear in the header's order. Each member's entries run Fire, Emit,
// Update, Draw, and members without a Fire or Emit simply have fewer entries. Where the header
// gives Fire a slot and a group base, the parameters here are unnamed and both values are dropped.
void FireSpeedVolley1_1() {}
void UpdateSpeedVolley1_1() {}
void DrawSpeedVolley1_1() {}
// SpeedVolley members take no arguments in Fire and have no Emit. Members 1_2 to 1_10 repeat the
// three bodies of 1_1.
void FireSpeedVolley1_2() {}
void UpdateSpeedVolley1_2() {}
void DrawSpeedVolley1_2() {}
void FireSpeedVolley1_3() {}
void UpdateSpeedVolley1_3() {}
void DrawSpeedVolley1_3() {}
void FireSpeedVolley1_4() {}
void UpdateSpeedVolley1_4() {}
void DrawSpeedVolley1_4() {}
void FireSpeedVolley1_5() {}
void UpdateSpeedVolley1_5() {}
void DrawSpeedVolley1_5() {}
void FireSpeedVolley1_6() {}
void UpdateSpeedVolley1_6() {}
void DrawSpeedVolley1_6() {}
void FireSpeedVolley1_7() {}
void UpdateSpeedVolley1_7() {}
void DrawSpeedVolley1_7() {}
void FireSpeedVolley1_8() {}
void UpdateSpeedVolley1_8() {}
void DrawSpeedVolley1_8() {}
void FireSpeedVolley1_9() {}
void UpdateSpeedVolley1_9() {}
void DrawSpeedVolley1_9() {}
void FireSpeedVolley1_10() {}
void UpdateSpeedVolley1_10() {}
void DrawSpeedVolley1_10() {}
// From AimedSpread on, every armed member also gets an Emit, and its Fire takes the two int32_t
// values without using them.
void FireAimedSpread1_1(int32_t, int32_t) {}
void EmitAimedSpread1_1() {}
void UpdateAimedSpread1_1() {}
void DrawAimedSpread1_1() {}
void FireAimedSpread1_2(int32_t, int32_t) {}
void EmitAimedSpread1_2() {}
void UpdateAimedSpread1_2() {}
void DrawAimedSpread1_2() {}
void FireAimedSpread1_3(int32_t, int32_t) {}
void EmitAimedSpread1_3() {}
void UpdateAimedSpread1_3() {}
void DrawAimedSpread1_3() {}
void FireAimedSpread1_4(int32_t, int32_t) {}
void EmitAimedSpread1_4() {}
void UpdateAimedSpread1_4() {}
void DrawAimedSpread1_4() {}
// InertAimed 1_1 has only Update and Draw, because the header declares no Fire or Emit for it.
void UpdateInertAimed1_1() {}
void DrawInertAimed1_1() {}
void FireSpiral1_1(int32_t, int32_t) {}
void EmitSpiral1_1() {}
void UpdateSpiral1_1() {}
void DrawSpiral1_1() {}
void FireSpiral1_2(int32_t, int32_t) {}
void EmitSpiral1_2() {}
void UpdateSpiral1_2() {}
void DrawSpiral1_2() {}
void FireSpiral1_3(int32_t, int32_t) {}
void EmitSpiral1_3() {}
void UpdateSpiral1_3() {}
void DrawSpiral1_3() {}
void FireSpiral1_4(int32_t, int32_t) {}
void EmitSpiral1_4() {}
void UpdateSpiral1_4() {}
void DrawSpiral1_4() {}
void FireSpiral1_5(int32_t, int32_t) {}
void EmitSpiral1_5() {}
void UpdateSpiral1_5() {}
void DrawSpiral1_5() {}
void FireSpiral1_6(int32_t, int32_t) {}
void EmitSpiral1_6() {}
void UpdateSpiral1_6() {}
void DrawSpiral1_6() {}
// Spirals 1_7 to 1_12 get only Update and Draw, unlike 1_1 to 1_6 above, which also have Fire and
// Emit.
void UpdateSpiral1_7() {}
void DrawSpiral1_7() {}
void UpdateSpiral1_8() {}
void DrawSpiral1_8() {}
void UpdateSpiral1_9() {}
void DrawSpiral1_9() {}
void UpdateSpiral1_10() {}
void DrawSpiral1_10() {}
void UpdateSpiral1_11() {}
void DrawSpiral1_11() {}
void UpdateSpiral1_12() {}
void DrawSpiral1_12() {}
void FireTwinDrop1_1(int32_t, int32_t) {}
void EmitTwinDrop1_1() {}
void UpdateTwinDrop1_1() {}
void DrawTwinDrop1_1() {}
void FireTwinDrop1_2(int32_t, int32_t) {}
void EmitTwinDrop1_2() {}
void UpdateTwinDrop1_2() {}
void DrawTwinDrop1_2() {}
void FireTwinDrop1_3(int32_t, int32_t) {}
void EmitTwinDrop1_3() {}
void UpdateTwinDrop1_3() {}
void DrawTwinDrop1_3() {}
void FireTwinDrop1_4(int32_t, int32_t) {}
void EmitTwinDrop1_4() {}
void UpdateTwinDrop1_4() {}
void DrawTwinDrop1_4() {}
void FireTripleDrop1_1(int32_t, int32_t) {}
void EmitTripleDrop1_1() {}
void UpdateTripleDrop1_1() {}
void DrawTripleDrop1_1() {}
void FireTripleDrop1_2(int32_t, int32_t) {}
void EmitTripleDrop1_2() {}
void UpdateTripleDrop1_2() {}
void DrawTripleDrop1_2() {}
void FireSpreadingArc1_1(int32_t, int32_t) {}
void EmitSpreadingArc1_1() {}
void UpdateSpreadingArc1_1() {}
void DrawSpreadingArc1_1() {}
// The small drops, like InertAimed, have no Fire or Emit.
void UpdateSmallDrop1_1() {}
void DrawSmallDrop1_1() {}
void UpdateSmallDrop1_2() {}
void DrawSmallDrop1_2() {}
void UpdateSmallDrop1_3() {}
void DrawSmallDrop1_3() {}
// The two Arm members close the list with the four-entry form of the other armed members.
void FireArm1_1(int32_t, int32_t) {}
void EmitArm1_1() {}
void UpdateArm1_1() {}
void DrawArm1_1() {}
void FireArm1_2(int32_t, int32_t) {}
void EmitArm1_2() {}
void UpdateArm1_2() {}
void DrawArm1_2() {}
