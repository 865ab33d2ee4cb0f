/*
 * Fires, moves and draws the ship's three guns (forward, spread and six-way), each with its own
 * pool laid out in columns of kShotColumn records, one column per shot direction. A Fire call
 * steps its gun's counter and, when a group is due, arms that group's index in every column. The
 * Move calls step one record by index and retire it off-screen. Firing sets muzzle-flash flags in
 * PlayerState, which DrawPlayerShots draws once and clears, in the look chosen by shotSet.
 */
#include "game/PlayerShots.h"

#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elSound.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/Resources.h"
#include "game/Weapons.h"

namespace {

constexpr int32_t kGroups = 25;  // groups 1..25; group 0 is never fired

// The shot speed and side steps double with the power-up.
int32_t ShotSpeed() { return PlayerState.powerB != 0 ? 20 : 10; }
// Doubled with powerB, so the six-way outer shots step 4 px instead of 2.
int32_t SideStep(int32_t base) { return PlayerState.powerB != 0 ? 2 * base : base; }

// Arms a free record; a record still flying keeps flying. Returns 1 if armed.
int ArmShot(PlayerShot& shot, int32_t x, int32_t y, int32_t dx, bool setDx) {
    // A busy record makes this call a no-op for that position, so a group fires only the records
    // that are free.
    if (shot.active != 0) return 0;
    shot.active = 1;
    shot.x = x;
    shot.y = y;
    shot.speed = ShotSpeed();
    if (setDx) shot.dx = dx;
    return 1;
}

// The fire rule all three guns share: one group every fourth call, evenly
// across the wrap at 100. Returns the group to fire, or 0.
int32_t StepGunSchedule(int32_t& counter) {
    counter += 1;
    int32_t group = 0;
    // Calls 4, 8, ..., 100 return groups 1, 2, ..., 25. At 100 the counter wraps to 0, so the next
    // group 1 comes four calls later.
    if (counter % 4 == 0 && counter >= 4 && counter <= 4 * kGroups) group = counter / 4;
    if (counter >= 100) counter = 0;
    return group;
}

}  // namespace

namespace {
// The forward and spread guns differ only in their pool, how far out the side
// shots start, their side step and which muzzle flash they light.
void SpawnStraightShots(PlayerShot* pool, int32_t centre, int32_t left, int32_t right,
                        int32_t sideOffset, int32_t sideStep, int32_t& flash) {
    const int32_t X = TruncToInt(PlayerState.x);
    const int32_t Y = TruncToInt(PlayerState.y);
    // The centre shot leaves 38 px above the ship and is the only one that sets the flash flag and
    // plays the sound. The side pair follows only with powerA.
    if (ArmShot(pool[centre], X, Y - 38, 0, false)) {
        flash = 1;
        elSound::Play(sndSHOT, -1);
    }
    if (PlayerState.powerA == 1) {
        ArmShot(pool[left], X - sideOffset, Y - 38, SideStep(sideStep), true);
        ArmShot(pool[right], X + sideOffset, Y - 38, SideStep(sideStep), true);
    }
}
}  // namespace

void SpawnForwardShots(int32_t centre, int32_t left, int32_t right) {
    SpawnStraightShots(playerShots1, centre, left, right, 15, 2, PlayerState.shotsInFlight1);
    // The beam follows the forward gun: every schedule step that is due arms
    // it, even when no shot could leave.
    if (PlayerState.powerA == 1) {
        for (BeamPart& part : beamParts) part.armed = 1;
    }
}

void SpawnSpreadShots(int32_t centre, int32_t left, int32_t right) {
    SpawnStraightShots(playerShots2, centre, left, right, 30, 3, PlayerState.shotsInFlight2);
}

void SpawnSixWayShots(int32_t s0, int32_t s1, int32_t s2, int32_t s3, int32_t s4, int32_t s5) {
    const int32_t X = TruncToInt(PlayerState.x);
    const int32_t Y = TruncToInt(PlayerState.y);
    // Column 0 flies up from the nose. The other five leave 28 px lower, 15 px to either side or
    // at the centre, and step outwards.
    if (ArmShot(playerShots3[s0], X, Y - 38, 0, false)) {
        PlayerState.shotsInFlight3 = 1;
        elSound::Play(sndSHOT, -1);
    }
    ArmShot(playerShots3[s1], X - 15, Y + 28, SideStep(2), true);
    ArmShot(playerShots3[s2], X - 15, Y + 28, SideStep(1), true);
    // The rear-centre shot lights the forward gun's flash flag.
    if (ArmShot(playerShots3[s3], X, Y + 28, 0, false)) PlayerState.shotsInFlight1 = 1;
    ArmShot(playerShots3[s4], X + 15, Y + 28, SideStep(1), true);
    ArmShot(playerShots3[s5], X + 15, Y + 28, SideStep(2), true);
}

void FireForwardShots() {
    const int32_t k = StepGunSchedule(PlayerState.fireTimerC);
    // Record indices are column * kShotColumn + group: centre in column 0, left in column 1, right
    // in column 2.
    if (k != 0) SpawnForwardShots(k, kShotColumn + k, 2 * kShotColumn + k);
}

void FireSpreadShots() {
    const int32_t k = StepGunSchedule(PlayerState.fireTimerV);
    if (k != 0) SpawnSpreadShots(k, kShotColumn + k, 2 * kShotColumn + k);
}

void FireSixWayShots() {
    const int32_t k = StepGunSchedule(PlayerState.fireTimerB);
    if (k != 0) {
        SpawnSixWayShots(k, kShotColumn + k, 2 * kShotColumn + k, 3 * kShotColumn + k,
                         4 * kShotColumn + k, 5 * kShotColumn + k);
    }
}

// ---- movement ------------------------------------------------------------------

void RetirePlayerShot(PlayerShot& shot) {
    shot.active = 0;
    shot.x = SPENT_SHOT_X;
    shot.y = SPENT_SHOT_Y;
}

namespace {

// Forward and spread shots: up, the side columns drifting outwards.
int MoveUpShot(PlayerShot& shot, int column) {
    // Shots move per call, not per second: speed is 10, or 20 with powerB, px per move.
    shot.y -= shot.speed;
    if (column == 1) shot.x -= shot.dx;
    if (column == 2) shot.x += shot.dx;
    // Retired once 60 px above the top, returning 1.
    if (shot.y < -60) {
        RetirePlayerShot(shot);
        return 1;
    }
    return 0;
}

}  // namespace

int MoveForwardShot(int index) { return MoveUpShot(playerShots1[index], index / kShotColumn); }
int MoveSpreadShot(int index) { return MoveUpShot(playerShots2[index], index / kShotColumn); }

int MoveSixWayShot(int index) {
    PlayerShot& shot = playerShots3[index];
    const int column = index / kShotColumn;
    // Column 0 flies up. Columns 1 to 5 fall, with 1 and 2 stepping left, 4 and 5 stepping right,
    // and 3 falling straight down.
    if (column == 0) {
        shot.y -= shot.speed;
    } else {
        shot.y += shot.speed;
        if (column == 1 || column == 2) shot.x -= shot.dx;
        if (column == 4 || column == 5) shot.x += shot.dx;
    }
    // Retired past the top margin or below the screen.
    if (shot.y < -60 || shot.y > LayoutH()) {
        RetirePlayerShot(shot);
        return 1;
    }
    return 0;
}

// ---- drawing -------------------------------------------------------------------

namespace {

// The pictures of one shot set. Sets 1 and 2 share one look; set 3 is the
// alternative look.
struct ShotLook {
    int32_t* volleySmall;  // quarters 2 and 3, 20 x 20
    int32_t* volleyLarge;  // quarters 0 and 1, 30 x 30
    int32_t* forwardFlash;
    int32_t forwardFlashBottom;
    int32_t* smallFlash;  // 70 x 36
    int32_t* largeFlash;  // 124 x 70
    int32_t* forward[3];
    int32_t* spread[3];
    int32_t sixWayShift;  // x offset of six-way columns 2 to 5
};

// Field order follows ShotLook: small volley, large volley, forward flash and its bottom, the two
// flashes, the forward and spread pictures by column, and the six-way shift.
const ShotLook kStandardLook = {
    &imgRAY2,
    &imgRAY1,
    &imgFLHST12,
    50,
    &imgFLHST2,
    &imgFLHST22,
    {&imgSFLH6, &imgSFLH7, &imgSFLH8},
    {&imgFLW1_3, &imgFLW2_1, &imgFLW3_2},
    0,
};
const ShotLook kAlternativeLook = {
    &imgRAY22,
    &imgRAY11,
    &imgFLHST3,
    36,
    &imgFLHST3,
    &imgFLHST33,
    {&imgSFLH11, &imgSFLH22, &imgSFLH33},
    {&imgFLW11, &imgFLW22, &imgFLW33},
    -30,
};

void DrawVolleyRange(int first, int last, int32_t picture, int32_t offset, int32_t size) {
    for (int i = first; i <= last; ++i) {
        const StreamShot& s = volleyShots[i];
        if (s.active != 0)
            elDraw::DrawObject(s.x + offset, s.y + offset, picture, 0, 0, size, size);
    }
}

void DrawShotsWithLook(const ShotLook& look) {
    const int32_t X = TruncToInt(PlayerState.x);
    const int32_t Y = TruncToInt(PlayerState.y);

    // Volley records 100..199 are drawn small first, then 0..99 large. The large ones are drawn 5
    // px up and left, so a 30-px picture centres where a 20-px one would.
    DrawVolleyRange(100, 149, *look.volleySmall, 0, 20);
    DrawVolleyRange(150, 199, *look.volleySmall, 0, 20);
    DrawVolleyRange(0, 49, *look.volleyLarge, -5, 30);
    DrawVolleyRange(50, 99, *look.volleyLarge, -5, 30);

    if (PlayerState.shotsInFlight1 != 0) {
        elDraw::DrawObject(X - 5, Y - 15, *look.forwardFlash, 0, 0, 70, look.forwardFlashBottom);
    }
    // The flash flag is consumed here, so the flash shows only on the one draw after a shot left.
    PlayerState.shotsInFlight1 = 0;
    for (int i = 0; i < kPlayerShots1Count; ++i) {
        const PlayerShot& s = playerShots1[i];
        if (s.active != 0)
            elDraw::DrawObject(s.x, s.y, *look.forward[i / kShotColumn], 0, 0, 60, 60);
    }

    for (int i = 0; i < kPlayerShots2Count; ++i) {
        const PlayerShot& s = playerShots2[i];
        if (s.active != 0) {
            const int column = i / kShotColumn;
            if (column == 0) {
                // The centre spread picture is 120 px wide, so it is shifted 30 px left to share
                // the centre of a 60-px side picture.
                elDraw::DrawObject(s.x - 30, s.y, *look.spread[0], 0, 0, 120, 60);
            } else {
                elDraw::DrawObject(s.x, s.y, *look.spread[column], 0, 0, 60, 60);
            }
        }
        // Checked at i == 0 so the flash is drawn once per call, before the later records.
        if (i == 0 && PlayerState.shotsInFlight2 != 0) {
            elDraw::DrawObject(X - 5, Y - 15, *look.smallFlash, 0, 0, 70, 36);
            if (PlayerState.powerA == 1) {
                elDraw::DrawObject(X - 32, Y - 40, *look.largeFlash, 0, 0, 124, 70);
            }
            PlayerState.shotsInFlight2 = 0;
        }
    }

    for (int i = 0; i < kPlayerShots3Count; ++i) {
        const PlayerShot& s = playerShots3[i];
        if (s.active != 0) {
            const int column = i / kShotColumn;
            if (column == 0) {
                elDraw::DrawObject(s.x, s.y, imgSFLHV1, 120, 0, 180, 60);
            } else {
                // Columns 1 to 5 take cells 0 to 4 of the 60-px row. The alternative look shifts
                // columns 2 to 5 by 30 px left.
                const int32_t cell = 60 * (column - 1);
                const int32_t shift = column >= 2 ? look.sixWayShift : 0;
                elDraw::DrawObject(s.x + shift, s.y, imgSFLHV2, cell, 0, cell + 60, 60);
            }
        }
        if (i == 0 && PlayerState.shotsInFlight3 != 0) {
            elDraw::DrawObject(X - 5, Y - 15, *look.smallFlash, 0, 0, 70, 36);
            if (PlayerState.powerA == 1) {
                elDraw::DrawObject(X - 32, Y + 5, *look.largeFlash, 0, 0, 124, 70);
            }
            PlayerState.shotsInFlight3 = 0;
        }
    }
}

}  // namespace

void DrawPlayerShots() {
    // Outside play mode 1 nothing is drawn and the flash flags stay set.
    if (PlayerState.playMode != 1) return;
    switch (PlayerState.shotSet) {
        case 1:
        case 2:
            DrawShotsWithLook(kStandardLook);
            break;
        case 3:
            DrawShotsWithLook(kAlternativeLook);
            break;
        default:
            // Any other set draws nothing but still clears the flash flags, so they do not show
            // later.
            PlayerState.shotsInFlight1 = 0;
            PlayerState.shotsInFlight2 = 0;
            PlayerState.shotsInFlight3 = 0;
            break;
    }
}
