/*
 * Runs the player ship. MovePlayer clears the velocity, lets ReadPlayerInput set it and call the
 * weapons, then moves and clamps the ship. DrawPlayer draws the ship and then runs the death
 * sequence: ExplodePlayer counts frames on every fragment and launches five rings of 16. At frame
 * 50 it brings the ship back inside a respawn window, after which the fragments are parked.
 */
#include "game/Player.h"

#include <cmath>

#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elRandom.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/Layout.h"
#include "game/PlayerShots.h"
#include "game/PlayerState.h"
#include "game/Resources.h"
#include "game/Weapons.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kRings = 5;
// Death-sequence frames at which each ring of 16 fragments is launched.
constexpr int32_t kRingStart[kRings] = {1, 10, 20, 30, 40};

bool Held(int32_t state) { return state == kKeyHeld; }

void ParkFragment(Fragment& f) {
    f.x = PARK_X;
    f.y = PARK_Y;
    f.active = 0;
}
}  // namespace

void ParkFragments() {
    for (Fragment& f : fragments) {
        // Zeroes every counter and cell before parking, so the next death starts its rings again
        // from frame 1.
        f = Fragment{};
        ParkFragment(f);
        f.angle = PARK_HEADING;
    }
}

// ---- input and movement -------------------------------------------------------

void ReadPlayerInput() {
    InputStateRecord& in = InputState;
    elSystem::UpdateKey(kVkLeft, &in.left);
    elSystem::UpdateKey(kVkRight, &in.right);
    elSystem::UpdateKey(kVkUp, &in.up);
    elSystem::UpdateKey(kVkDown, &in.down);
    elSystem::UpdateKey(kVkC, &in.keyC);
    elSystem::UpdateKey(kVkV, &in.keyV);
    elSystem::UpdateKey(kVkB, &in.keyB);
    elSystem::UpdateKey(kVkN, &in.keyN);
    elSystem::UpdateKey(kVkM, &in.keyM);
    elSystem::UpdateKey(kVkShift, &in.shift);
    elSystem::UpdateKey(kVkControl, &in.control);

    const int32_t mode = PlayerState.playMode;
    if (PlayerState.inputBlocked != 0) {
        in.up = in.down = in.left = in.right = 0;
        in.keyC = in.shift = in.keyV = in.keyB = 0;
    } else if (mode == 1 || mode == 2) {
        const float s = mode == 1 ? kShipSpeedMode1 : kShipSpeedMode2;
        // The later key of an axis wins: right over left, down over up.
        if (Held(in.left)) PlayerState.vx = -s;
        if (Held(in.right)) PlayerState.vx = s;
        if (Held(in.up)) PlayerState.vy = -s;
        if (Held(in.down)) PlayerState.vy = s;
    }

    // Firing is called on every frame a key is held; each gun's own schedule decides when a shot
    // actually leaves.
    if ((Held(in.shift) || in.leftButton != 0) && PlayerState.playMode == 1) FireForwardShots();
    if ((Held(in.control) || in.rightButton != 0) && PlayerState.playMode == 1) FireSixWayShots();
    if (Held(in.keyC) && PlayerState.playMode == 1) FireForwardShots();
    if (Held(in.keyV) && PlayerState.playMode == 1) FireSpreadShots();
    if (Held(in.keyB) && PlayerState.volleyActive == 0) FireSixWayShots();
    if (Held(in.keyN)) FireVolley();
    if (Held(in.keyM)) FireBombFan();
}

void MovePlayer() {
    // Velocity lasts one frame: it is cleared here and set again only by held arrows.
    PlayerState.vx = 0.0f;
    PlayerState.vy = 0.0f;
    ReadPlayerInput();
    const float ox = static_cast<float>(LayoutOX());
    const float h = static_cast<float>(LayoutH());
    PlayerState.x += PlayerState.vx * GameFlow.dt;
    // x stays within the 360-px column less the ship's 60 px, e.g. 140..440 on a 640-wide screen.
    // y stays within a 320-px band ending 60 px above the bottom.
    if (PlayerState.x < ox) PlayerState.x = ox;
    if (PlayerState.x > ox + 300.0f) PlayerState.x = ox + 300.0f;
    PlayerState.y += PlayerState.vy * GameFlow.dt;
    if (PlayerState.y < h - 380.0f) PlayerState.y = h - 380.0f;
    if (PlayerState.y > h - 60.0f) PlayerState.y = h - 60.0f;
}

// ---- drawing and the death sequence -------------------------------------------

namespace {

void DrawFlame(int32_t x, int32_t y) {
    // The flame shows only once stage progress reaches 70; the negated test also turns away NaN.
    if (!(PlayerState.stageProgress >= 70.0f)) return;
    const int32_t cell = 60 * PlayerState.flameFrame;
    elDraw::DrawObject(x, y, imgMYME1F1, cell, 0, cell + 60, 80);
    PlayerState.flameFrame += 1;
    if (PlayerState.flameFrame > 2) PlayerState.flameFrame = 0;
}

void RunDeathAndRespawn() {
    PlayerStateRecord& p = PlayerState;
    if (p.alive != 0) {
        if (p.respawning == 0) return;
        p.respawnTimer += 1;
        if (p.respawnTimer >= kRespawnWindow) {
            p.respawnTimer = 0;
            p.alive = 1;
            p.respawning = 0;
            ParkFragments();
        }
        return;
    }
    if (p.respawning == 1) {
        p.alive = 1;  // hits inside the respawn window are undone
        return;
    }
    // While dead, each draw advances the explosion by one frame and plays the bomb sound, and both
    // powers are lost.
    if (p.noDeath == 1) return;
    ExplodePlayer();
    DrawFragments();
    MoveFragments();
    elSound::Play(sndBOM, -1);
    p.powerA = 0;
    p.powerB = 0;
}

}  // namespace

void DrawPlayer() {
    const int32_t x = TruncToInt(PlayerState.x);
    const int32_t y = TruncToInt(PlayerState.y);
    if (PlayerState.keyboardControl == 1) {
        DrawFlame(x, y);
        elDraw::DrawObject(x, y, imgMYME1, 180, 0, 240, 70);
    }
    if (PlayerState.mouseControl == 1) {
        DrawFlame(x, y);
        const int32_t cell = 60 * PlayerState.shipFrame;
        elDraw::DrawObject(x, y, imgMYME1, cell, 0, cell + 60, 70);
        // The ship follows the mouse after it is drawn, centred on the 60-px picture, so it is
        // drawn where the mouse was on the previous frame.
        PlayerState.x = static_cast<float>(InputState.mouseX - 30);
        PlayerState.y = static_cast<float>(InputState.mouseY - 30);
    }
    RunDeathAndRespawn();
}

void ExplodePlayer() {
    for (Fragment& f : fragments) {
        // Every fragment counts on every call. At frame 50 the ship returns with the respawn
        // window open.
        f.deathCounter += 1;
        if (f.deathCounter == kRespawnFrame) {
            PlayerState.alive = 1;
            PlayerState.respawning = 1;
        }
    }
    for (int r = 0; r < kRings; ++r) {
        for (int i = kFragmentRing * r; i < kFragmentRing * (r + 1); ++i) {
            Fragment& f = fragments[i];
            // A ring arms only on the frame equal to its start, and only records still at rest are
            // armed.
            if (f.deathCounter != kRingStart[r] || f.active != 0) continue;
            f.active = 1;
            f.x = PlayerState.x;
            f.y = PlayerState.y;
            f.speed = static_cast<float>(120 + Random() % 100);
            // Every ring heads out around the line towards the screen's corner
            // point (20, 20), 22.5 degrees apart.
            const double dx = 20.0 - static_cast<double>(f.x);
            const double dy = 20.0 - static_cast<double>(f.y);
            double base;
            if (dx == 0.0) {
                base = dy > 0.0 ? kPi / 2.0 : 3.0 * kPi / 2.0;
            } else {
                base = std::atan(dy / dx);
                if (dx < 0.0) base += kPi;
            }
            // i is the absolute index. With 16 fragments per ring, i pi/8 turns a full circle per
            // ring, so fragment 17 flies like fragment 1, at base plus 2 pi plus pi/8.
            f.angle = static_cast<float>(base + i * kPi / 8.0);
            // Each armed record of the last ring takes one life, 16 lives in all per death.
            if (r == kRings - 1) PlayerState.lives -= 1;
        }
    }
}

void MoveFragments() {
    const int32_t W = LayoutW();
    const int32_t H = LayoutH();
    for (Fragment& f : fragments) {
        if (f.active == 0) continue;
        f.y += static_cast<float>(std::sin(static_cast<double>(f.angle)) * f.speed * GameFlow.dt);
        f.x += static_cast<float>(std::cos(static_cast<double>(f.angle)) * f.speed * GameFlow.dt);
        // A fragment is parked once it is a whole picture (60 px) past any edge.
        if (f.x > W || f.x < -60.0f || f.y > H || f.y < -60.0f) ParkFragment(f);
    }
}

void DrawFragments() {
    for (Fragment& f : fragments) {
        const int32_t sx = 60 * f.cellX;
        const int32_t sy = 60 * f.cellY;
        elDraw::DrawObject(TruncToInt(f.x), TruncToInt(f.y), imgGFBAK1, sx, sy, sx + 60, sy + 60);
        f.animStep += 1;
        // Steps 1 to 7 walk row 0 from cell 1 to 7, step 8 jumps to row 1 cell 1, steps 9 to 14
        // walk row 1 to cell 7, and step 15 restarts at cell 0, giving 16 draws per cycle.
        if (f.animStep <= 7) {
            f.cellX += 1;
            f.cellY = 0;
        } else if (f.animStep == 8) {
            f.cellX = 1;
            f.cellY = 1;
        } else if (f.animStep <= 14) {
            f.cellX += 1;
            f.cellY = 1;
        } else {
            f.cellX = f.cellY = f.animStep = 0;
        }
    }
}
