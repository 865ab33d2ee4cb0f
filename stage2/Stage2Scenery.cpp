// Stage 2's backdrop: one tile column, slower than stage 1's. The strip is
// never wrapped: the time-out ends the stage long before it runs out.
#include "game/Resources.h"
#include "game/Strips.h"
#include "stage2/Stage2.h"

namespace {
constexpr float kStage2ScrollSpeed = 100.0f;
}  // namespace

void DrawStage2Background() { WalkStrip(stage2Strip, imgBBACK2S, kStage2ScrollSpeed); }
