/*
 * Runs the ending state: each frame adds 18 per second to stageProgress and shows the band it
 * falls in, from the ship still flying, through the ranking, credits and two art pictures. After
 * the last band, or on Space, it returns to the title. The star field runs under every band; the
 * flyer groups move only inside PlayableFrame.
 */
#include "game/Ending.h"

#include <cmath>

#include "engine/GameEntry.h"
#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elRandom.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/Collide.h"
#include "game/Hud.h"
#include "game/Layout.h"
#include "game/Player.h"
#include "game/PlayerShots.h"
#include "game/PlayerState.h"
#include "game/Resources.h"
#include "game/StageReset.h"
#include "game/StateSwitch.h"
#include "game/Weapons.h"

Star starField[kStars];
int32_t rankingRows[kRankingRows];
EndingFlyer endingFlyersA[kEndingFlyers];
EndingFlyer endingFlyersB[kEndingFlyers];
EndingFlyerLeader endingFlyerLeader;

const char* const kCreditLines[kCreditLineCount] = {
    "ZEPHYRON",
    "The last fortress has fallen.",
    "The skies belong to the wind again.",
    "Ship, stages and weapons: the flight crew",
    "Pictures, sound and music: the workshop",
    "Thank you for flying with us.",
    "See you on the next sortie.",
};

namespace {

// Descending, so the first row the score reaches is the highest one it qualifies for.
constexpr int32_t kFixedRanking[kRankingRows] = {100000000, 70000000, 30000000, 20000000,
                                                 1000000,   700000,   50000};

// Radians with y pointing down the screen: 270 degrees heads straight up, 260 up and a little
// left, 280 up and a little right.
constexpr float kSixDegrees = 0.10471976f;
constexpr float kHeading260 = 4.5378561f;
constexpr float kHeading270 = 4.7123890f;
constexpr float kHeading280 = 4.8869219f;

// The ending's timeline in units of 18 per second, bands closed.
constexpr float kEndingRate = 18.0f;
// The closed bands leave one-unit gaps, so a t between 300 and 301 draws only stars; at 18 per
// second the playable band lasts about 16.7 seconds and each later one about 11.
constexpr float kPlayableEnd = 300.0f;
constexpr float kRankingFrom = 301.0f, kRankingTo = 500.0f;
constexpr float kCreditsFrom = 501.0f, kCreditsTo = 700.0f;
constexpr float kArt1From = 701.0f, kArt1To = 900.0f;
constexpr float kArt2From = 901.0f, kArt2To = 1100.0f;
constexpr float kEndingOver = 1101.0f;
// On reaching this the counter drops to 0, so the next frame counts 1 again and restarts the
// ending tune.
constexpr int32_t kFrameCounterWrap = 100999999;
constexpr int32_t kLeaveTransition = 60;

bool InBand(float t, float lo, float hi) { return lo <= t && t <= hi; }

void MoveFlyer(EndingFlyer& f, float dt) {
    f.x = static_cast<float>(f.x + std::cos(double{f.angle}) * f.speed * dt);
    f.y = static_cast<float>(f.y + std::sin(double{f.angle}) * f.speed * dt);
}

// Only the top edge retires a flyer, and it is also parked at (0, 0).
void RetireFlyerAboveTop(EndingFlyer& f) {
    if (f.y < -20.0f) {
        f.active = 0;
        f.x = 0.0f;
        f.y = 0.0f;
    }
}

// Digit d is the d-th 20-pixel cell of the strip: 7 reads x 140 to 160, 25 rows tall.
void DrawDigitCell(int32_t x, int32_t y, int32_t d) {
    elDraw::DrawObject(x, y, imgSUJI09_2, 20 * d, 0, 20 * d + 20, 25);
}

void LeaveForTitle() {
    ResetStage();
    ResetStageObjects();
    ResetGame();
    SwitchStateWithTransition(kStateTitle, kLeaveTransition);
}

// Draws come before the moves and CollideAll, so each frame shows positions left by the previous
// one.
void PlayableFrame() {
    DrawBombs();
    DrawPlayerShots();
    UpdateBeam();
    DrawPlayer();
    DrawHud();
    elDraw::DrawObject(LayoutOX() + 30, 100, imgMYGOODN, 0, 0, 300, 100);
    MovePlayer();
    if (PlayerState.volleyActive == 1) FireVolley();
    CollideAll();
    MoveEndingFlyersA();
    MoveEndingFlyersB();
    MoveBombs();
}

}  // namespace

// Example: a high score of 25,000,000 passes 100, 70 and 30 million, meets 20 million in the
// fourth row and replaces it; the other rows keep their values.
void DrawRanking() {
    for (int k = 0; k < kRankingRows; ++k) rankingRows[k] = kFixedRanking[k];
    // The best score takes the first row it reaches; nothing moves down.
    for (int k = 0; k < kRankingRows; ++k) {
        if (PlayerState.highScore >= rankingRows[k] || PlayerState.score >= rankingRows[k]) {
            rankingRows[k] = PlayerState.highScore;
            break;
        }
    }
    const int32_t ox = LayoutOX(), top = (LayoutH() - 480) / 2;
    elDraw::DrawObject(ox - 20, top + 40, imgRANKING1, 0, 0, 400, 100);
    char text[kFormatShortTextSize];
    for (int k = 0; k < kRankingRows; ++k) {
        const int32_t y = top + 165 + 40 * k;
        DrawDigitCell(ox + 10, y, k + 1);
        FormatShortText(text, "%09d", rankingRows[k]);
        for (int j = 0; j < 9; ++j) DrawDigitCell(ox + 90 + 20 * j, y, text[j] - '0');
    }
}

// UpdateEnding passes range 80 and base 80, so a respawned star's speed is 80 plus Random() % 80;
// dx is zeroed after use, so a sideways push lasts one frame.
void DrawStarField(int32_t range, int32_t base) {
    const float dt = GameFlow.dt;
    for (Star& s : starField) {
        const int32_t cx = 139 + 3 * s.frame;
        elDraw::DrawObject(TruncToInt(s.x), TruncToInt(s.y), imgMYMY, cx, 70, cx + 3, 80);
        s.y += s.speed * dt;
        s.x += s.dx * dt;
        s.dx = 0.0f;
        if (s.y > static_cast<float>(LayoutH())) {
            s.frame = Random() % 7;
            s.x = static_cast<float>(Random() % 640);
            s.y = static_cast<float>((-Random()) % 50);
            s.speed = static_cast<float>(base + Random() % range);
        }
    }
}

// Turns six degrees per frame, not per second, until the heading reaches 270, then snaps to 280: a
// flyer at 262 goes to 268, 274, then 280.
void MoveEndingFlyersA() {
    const float dt = GameFlow.dt;
    for (EndingFlyer& f : endingFlyersA) {
        if (f.active == 0) continue;
        MoveFlyer(f, dt);
        if (f.angle < kHeading270)
            f.angle += kSixDegrees;
        else
            f.angle = kHeading280;
        RetireFlyerAboveTop(f);
    }
}

// While at least 30 pixels below the leader it turns six degrees per frame toward lower headings;
// above that line it is set to 260.
void MoveEndingFlyersB() {
    const float dt = GameFlow.dt;
    for (EndingFlyer& f : endingFlyersB) {
        if (f.active == 0) continue;
        MoveFlyer(f, dt);
        if (f.y >= static_cast<float>(endingFlyerLeader.y) + 30.0f)
            f.angle -= kSixDegrees;
        else
            f.angle = kHeading260;
        RetireFlyerAboveTop(f);
    }
}

void UpdateEnding() {
    PlayerStateRecord& ps = PlayerState;
    if (GameFlow.stateChanged) ps.stageProgress = 0.0f;
    ps.frameCounter += 1;
    if (ps.frameCounter == 1) elSound::PlayMidi("MIDI/BEND.MID", 1);
    if (ps.frameCounter >= kFrameCounterWrap) ps.frameCounter = 0;
    elDraw::ClearScreen();
    ps.stageProgress += kEndingRate * GameFlow.dt;
    const float t = ps.stageProgress;
    DrawStarField(80, 80);
    if (InBand(t, 0.0f, kPlayableEnd)) PlayableFrame();
    if (InBand(t, kRankingFrom, kRankingTo)) DrawRanking();
    if (InBand(t, kCreditsFrom, kCreditsTo)) {
        for (int i = 0; i < kCreditLineCount; ++i)
            elDraw::PrintLine(LayoutOX() + 60, 180 + 20 * i, kCreditLines[i]);
    }
    if (InBand(t, kArt1From, kArt1To))
        elDraw::DrawObject(LayoutOX(), LayoutH() - 480, imgENDART1, 0, 0, 360, 480);
    if (InBand(t, kArt2From, kArt2To))
        elDraw::DrawObject(LayoutOX(), LayoutH() - 480, imgENDART2, 0, 0, 360, 480);
    elDraw::SetWaitVBlank(1);
    elDraw::Present();
    if (activeConfig->paced) elSystem::Sleep(10);
    // Both ways out are tested on every frame: a frame that meets both runs
    // the whole leave sequence twice.
    if (t >= kEndingOver) LeaveForTitle();
    if (InputState.lastKey == kVkSpace) LeaveForTitle();
}
