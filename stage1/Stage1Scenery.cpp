// Stage 1's backdrop: the tile column and the start base the ship leaves.
#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elSystem.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/Resources.h"
#include "game/Strips.h"
#include "stage1/Stage1.h"

namespace {
// Scroll speed handed to WalkStrip for the stage-1 tile column.
constexpr float kStage1ScrollSpeed = 130.0f;
constexpr float kBaseSlideSpeed = 150.0f;
constexpr float kBaseSlideFrom = 140.0f;  // stage progress
// The slide runs while stage progress is within 140 to 1000, both ends included.
constexpr float kBaseSlideTo = 1000.0f;
constexpr float kBaseGoneY = 650.0f;
constexpr float kBaseParkX = -100.0f;
// Parked far below kBaseGoneY, so every later call finds y above 650 and parks the base again.
constexpr float kBaseParkY = 2550.0f;
}  // namespace

void DrawStage1Background() { WalkStrip(stage1Strip, imgBBACK1S, kStage1ScrollSpeed); }

void DrawStartBase() {
    // Draws before moving, so each frame shows the position left by the previous call.
    elDraw::DrawObject(TruncToInt(StartBase.x), TruncToInt(StartBase.y), imgKiti01, 0, 0, 360, 360);
    StartBase.x = static_cast<float>(LayoutOX());
    const float progress = PlayerState.stageProgress;
    if (progress >= kBaseSlideFrom && progress <= kBaseSlideTo) {
        // Scaled by frame time: with dt 0.5, the base moves down 75.
        StartBase.y += kBaseSlideSpeed * GameFlow.dt;
    }
    if (StartBase.y > kBaseGoneY) {
        StartBase.x = kBaseParkX;
        StartBase.y = kBaseParkY;
    }
}
