// Stage 3's backdrop: one tile column whose speed rises to a rush around the
// boss's arrival and settles down again.
#include "engine/elSystem.h"
#include "game/PlayerState.h"
#include "game/Resources.h"
#include "game/Strips.h"
#include "stage3/Stage3.h"

namespace {
constexpr SpeedBand kStage3Bands[] = {
    {0, 500, 140},    {500, 530, 150},   {530, 560, 250},
    {560, 590, 350},  {590, 620, 450},   {620, 650, 550},
    {650, 1000, 650}, {1000, 1150, 300}, {1150, kEndlessBand, 150},
};
}  // namespace

float Stage3BackgroundSpeed(float progress) {
    return SumBandSpeeds(
        kStage3Bands, static_cast<int32_t>(sizeof kStage3Bands / sizeof kStage3Bands[0]), progress);
}

// The strip is never wrapped: the time-out ends the stage long before its
// last tile comes by.
void DrawStage3Background() {
    WalkStrip(stage3Strip, imgBBACK3S, Stage3BackgroundSpeed(PlayerState.stageProgress));
}
