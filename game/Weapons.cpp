/*
 * Implements the ship's secondary weapons and their hit tests. The volley spawns shots on four
 * quarter-paths every third step and moves each one by the step bands its timer falls in. The bomb
 * fan spawns five-bomb groups on a 48-step schedule, and MoveBombs moves bombs along their
 * headings and strikes zaku and bosses. UpdateBeam draws the side beams over an 81-frame cycle and
 * strikes zaku on four of its frames. All three read the ship's truncated position from
 * PlayerState and add score through AddScore.
 */
#include "game/Weapons.h"

#include <cmath>

#include "engine/elDraw.h"
#include "engine/elMath.h"
#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/Collide.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/Resources.h"
#include "game/Zaku.h"

// ---- stepped paths -----------------------------------------------------------

void StepStreamShot(StreamShot& shot, const StepBand* bands, int bandCount, float rate) {
    // The timer grows by rate x dt, then each band whose closed range holds the timer adds its
    // step; for example a timer of 3.5 lies in no volley band, so the shot holds still that frame.
    shot.timer += rate * GameFlow.dt;
    for (int i = 0; i < bandCount; ++i) {
        if (bands[i].lo <= shot.timer && shot.timer <= bands[i].hi) {
            shot.x += bands[i].dx;
            shot.y += bands[i].dy;
        }
    }
}

namespace {

// Volley paths by quarter: out sideways, up, then curving back across. The
// power-up pair (q0, q1) ends on a steeper drift than the always-on pair.
constexpr StepBand kVolleyQ0[] = {
    {0, 3, -6, 0},   {4, 6, -6, -3},  {7, 9, -6, -6},  {10, 12, -3, -6}, {13, 15, 0, -6},
    {16, 18, 1, -6}, {19, 21, 2, -6}, {22, 24, 3, -6}, {25, 27, 4, -6},  {28, 200, 5, -6},
};
// Mirror of Q0: the same timers with dx negated.
constexpr StepBand kVolleyQ1[] = {
    {0, 3, 6, 0},     {4, 6, 6, -3},    {7, 9, 6, -6},    {10, 12, 3, -6},  {13, 15, 0, -6},
    {16, 18, -1, -6}, {19, 21, -2, -6}, {22, 24, -3, -6}, {25, 27, -4, -6}, {28, 200, -5, -6},
};
// The always-on pair: the same start as Q0 and Q1, ending on dx 3 from timer 22 up to 250.
constexpr StepBand kVolleyQ2[] = {
    {0, 3, -6, 0},   {4, 6, -6, -3},  {7, 9, -6, -6},  {10, 12, -3, -6},
    {13, 15, 0, -6}, {16, 18, 1, -6}, {19, 21, 2, -6}, {22, 250, 3, -6},
};
constexpr StepBand kVolleyQ3[] = {
    {0, 3, 6, 0},    {4, 6, 6, -3},    {7, 9, 6, -6},    {10, 12, 3, -6},
    {13, 15, 0, -6}, {16, 18, -1, -6}, {19, 21, -2, -6}, {22, 250, -3, -6},
};

struct BandTable {
    const StepBand* bands;
    int count;
};
// Counts must match the tables above: 10, 10, 8 and 8.
constexpr BandTable kVolleyPaths[4] = {
    {kVolleyQ0, 10}, {kVolleyQ1, 10}, {kVolleyQ2, 8}, {kVolleyQ3, 8}};

}  // namespace

// The quarter is index / kVolleyQuarter, so the four arms of one spawn (k, Q+k, 2Q+k, 3Q+k) each
// follow their own path. A shot above y -60 goes to the spent position with its timer cleared, and
// the call returns 1.
int MoveVolleyShot(int index) {
    StreamShot& shot = volleyShots[index];
    const BandTable& path = kVolleyPaths[index / kVolleyQuarter];
    StepStreamShot(shot, path.bands, path.count, kVolleyRate);
    if (shot.y < -60) {
        shot.active = 0;
        shot.x = SPENT_SHOT_X;
        shot.y = SPENT_SHOT_Y;
        shot.timer = 0.0f;
        return 1;
    }
    return 0;
}

// ---- volley --------------------------------------------------------------------

void FireVolley() {
    // The step runs from 1 to 147: every third step spawns arm k = step / 3, so k goes from 1 to
    // 49 and arm 0 never fires. Step 147 spawns k = 49 and then ends the volley, clearing
    // volleyActive and clearBullets.
    PlayerState.volleyStep += 1;
    const int32_t step = PlayerState.volleyStep;
    if (step % 3 == 0 && step >= 3 && step <= 147) {
        const int32_t k = step / 3;
        SpawnVolleyShots(k, kVolleyQuarter + k, 2 * kVolleyQuarter + k, 3 * kVolleyQuarter + k);
    }
    if (PlayerState.volleyStep >= 147) {
        PlayerState.volleyStep = 0;
        PlayerState.volleyActive = 0;
        PlayerState.clearBullets = 0;
    }
}

namespace {
// A slot still in flight is left alone, so it is reused only after MoveVolleyShot retires it.
void ArmVolleyShot(int32_t index, int32_t x, int32_t y) {
    StreamShot& shot = volleyShots[index];
    if (shot.active != 0) return;
    shot.active = 1;
    shot.x = x;
    shot.y = y;
}
}  // namespace

void SpawnVolleyShots(int32_t a, int32_t b, int32_t c, int32_t d) {
    const int32_t X = TruncToInt(PlayerState.x);
    const int32_t Y = TruncToInt(PlayerState.y);
    // powerA adds the first pair; the second pair fires always. Both pairs start from the same two
    // muzzle points, 12 and 28 px right of the ship and 10 px down.
    if (PlayerState.powerA == 1) {
        ArmVolleyShot(a, X + 12, Y + 10);
        ArmVolleyShot(b, X + 28, Y + 10);
    }
    ArmVolleyShot(c, X + 12, Y + 10);
    ArmVolleyShot(d, X + 28, Y + 10);
}

// ---- bomb fan ------------------------------------------------------------------

namespace {
constexpr int kBombGroups = 8;
constexpr int kBombGroupSize = 5;
constexpr int32_t kBombSpeed = -30;
constexpr float kPiF = 3.14159265358979f;
}  // namespace

// After the increment the step runs from 1 to 48. Group g spawns at steps 3g and 3g + 24, so
// groups 1 to 7 fire at 3..21 and again at 27..45, and group 0 only at 24; step 48 wraps to 0.
void FireBombFan() {
    PlayerState.bombStep += 1;
    for (int g = 0; g < kBombGroups; ++g) {
        if (PlayerState.bombStep == 3 * g || PlayerState.bombStep == 3 * g + 24) {
            for (int i = 0; i < kBombGroupSize; ++i) SpawnBomb(kBombGroupSize * g + i);
        }
    }
    if (PlayerState.bombStep >= 48) PlayerState.bombStep = 0;
}

// An active slot is not re-armed. A bomb starts 10 px up and left of the ship with speed -30, so
// it moves against its heading.
void SpawnBomb(int32_t index) {
    BombRecord& bomb = bombs[index];
    if (bomb.active != 0) return;
    bomb.active = 1;
    bomb.x = TruncToInt(PlayerState.x) - 10;
    bomb.y = TruncToInt(PlayerState.y) - 10;
    bomb.speed = kBombSpeed;
    // Single precision on purpose: the headings are (200 + 10 i) degrees as
    // floats, evaluated left to right.
    bomb.angle = static_cast<float>(index - 5) * (kPiF / 18.0f) + kPiF / 2.0f - kPiF / 9.0f + kPiF;
}

namespace {

void ParkBomb(BombRecord& bomb, int32_t x, int32_t y) {
    bomb.active = 0;
    bomb.x = x;
    bomb.y = y;
}

// Box edges of a boss, relative to its truncated position, and what a hit by
// a bomb is worth.
struct BombBossBox {
    BossState* boss;
    // Horizontal window from bx + left to bx + right; the vertical window is by + 10 to by + 200
    // for each boss.
    int32_t left, right;
    int32_t score;
};

}  // namespace

void MoveBombs() {
    const int32_t W = LayoutW();
    const int32_t H = LayoutH();
    // The stage 1 and 3 bosses share a 220 px window worth 100; stage 2's is 340 px and worth 250.
    const BombBossBox bosses[3] = {
        {&stage1Boss, 80, 300, 100},
        {&stage3Boss, 80, 300, 100},
        {&stage2Boss, 50, 390, 250},
    };
    for (int i = 0; i < kBombCount; ++i) {
        BombRecord& bomb = bombs[i];
        if (bomb.active == 0) continue;
        const float speed = static_cast<float>(bomb.speed);
        // Each component is truncated toward zero on its own; e.g. for index 7, at 270 degrees, y
        // grows by about 30 while x barely moves.
        bomb.y += TruncToInt(std::sin(bomb.angle) * speed);
        bomb.x += TruncToInt(std::cos(bomb.angle) * speed);
        // The bounds test runs after the move; a bomb outside them is parked and tests nothing
        // this frame.
        if (bomb.x > W || bomb.x < -80 || bomb.y > H || bomb.y < -80) {
            ParkBomb(bomb, PARK_INT_X, PARK_INT_Y);
            continue;
        }
        for (int slot = 0; slot < kZakuSlots; ++slot) {
            const ZakuRecord& z = zakuPool[slot];
            // Immune zaku and those not at y >= 10 are skipped. A zaku hit leaves the bomb active,
            // so one bomb may hit several zaku in a frame.
            if (z.immune != 0 || !(z.y >= 10.0f)) continue;
            const int32_t zx = TruncToInt(z.x);
            const int32_t zy = TruncToInt(z.y);
            // The box reaches 40 px left and 50 px right of the zaku's truncated x, 60 px above
            // and 50 px below its y.
            if (zx - 40 <= bomb.x && bomb.x <= zx + 50 && zy - 60 <= bomb.y && bomb.y <= zy + 50) {
                HitZaku(slot);
                AddScore(100);
            }
        }
        // Every boss is tested with the position the bomb had on entry, even
        // after an earlier boss retired it.
        const int32_t bx0 = bomb.x;
        const int32_t by0 = bomb.y;
        for (const BombBossBox& box : bosses) {
            BossState& boss = *box.boss;
            // Only bosses at y >= 0 are tested.
            if (!(boss.y >= 0.0f)) continue;
            const int32_t bx = TruncToInt(boss.x);
            const int32_t by = TruncToInt(boss.y);
            if (bx + box.left <= bx0 && bx0 <= bx + box.right && by + 10 <= by0 &&
                by0 <= by + 200) {
                AddScore(box.score);
                // Damage scales with dt: at dt 1/60 one hit takes about 1.67 hp.
                boss.hp -= 100.0f * GameFlow.dt;
                ParkBomb(bomb, SPENT_SHOT_X, SPENT_SHOT_Y);
            }
        }
    }
}

// Draws the first kBombsDrawn records whether active or not; inactive ones are drawn at whatever
// position they were parked.
void DrawBombs() {
    for (int i = 0; i < kBombsDrawn; ++i) {
        elDraw::DrawObject(bombs[i].x, bombs[i].y, imgFBOM1, 0, 0, 80, 80);
    }
}

// ---- beam ----------------------------------------------------------------------

namespace {

constexpr int kBeamSide = 16;
// beamFrame wraps at this value, so it stays within 0 to 80 after each update.
constexpr int32_t kBeamCycle = 81;

// Maps 0 to 15 onto the sixteen beam pictures; callers pass f - 1 or f - 41, both in that range.
int32_t BeamPicture(int f) {
    // imgMYRCL51G .. imgMYRCL66G are loaded back to back.
    static int32_t* const pictures[kBeamSide] = {
        &imgMYRCL51G, &imgMYRCL52G, &imgMYRCL53G, &imgMYRCL54G, &imgMYRCL55G, &imgMYRCL56G,
        &imgMYRCL57G, &imgMYRCL58G, &imgMYRCL59G, &imgMYRCL60G, &imgMYRCL61G, &imgMYRCL62G,
        &imgMYRCL63G, &imgMYRCL64G, &imgMYRCL65G, &imgMYRCL66G};
    return *pictures[f];
}

// Frames 15-16 and 55-56 are the last two drawn frames of the left and right runs.
bool IsBeamStrikeFrame(int32_t f) { return f == 15 || f == 16 || f == 55 || f == 56; }

}  // namespace

void UpdateBeam() {
    // Outside play or without powerA, beamFrame does not advance, so the cycle resumes where it
    // stopped.
    if (PlayerState.playMode != 1 || PlayerState.powerA != 1) return;
    const int32_t X = TruncToInt(PlayerState.x);
    const int32_t Y = TruncToInt(PlayerState.y);
    elDraw::DrawObject(X, Y - 160, imgRPANEL3R, 0, 0, 60, 50);
    PlayerState.beamFrame += 1;
    for (int i = 0; i < kBeamPartCount; ++i) {
        BeamPart& part = beamParts[i];
        if (part.armed == 0) continue;
        // Armed parts follow the ship: parts below 16 sit 90 px left of it, the rest 30 px right,
        // all 170 px above. Unarmed parts keep their positions.
        part.x = i < kBeamSide ? X - 90 : X + 30;
        part.y = Y - 170;
    }
    const int32_t f = PlayerState.beamFrame;
    // Frames 1 to 16 draw part f - 1 with picture f - 1; frames 41 to 56 draw part f - 25 (16 to
    // 31) with another region of picture f - 41. Frames 17 to 40 and 57 to 80 draw no beam.
    if (f >= 1 && f <= 16) {
        const BeamPart& part = beamParts[f - 1];
        elDraw::DrawObject(part.x, part.y, BeamPicture(f - 1), 0, 0, 120, 280);
    } else if (f >= 41 && f <= 56) {
        const BeamPart& part = beamParts[f - 25];
        elDraw::DrawObject(part.x, part.y, BeamPicture(f - 41), 120, 0, 240, 280);
    }
    // The wrap comes before the strike test, so frame 81 is tested as 0.
    if (PlayerState.beamFrame >= kBeamCycle) PlayerState.beamFrame = 0;
    if (!IsBeamStrikeFrame(PlayerState.beamFrame)) return;
    // Each part is tested, armed or not, at a point 120 px right of and 4 px below its current
    // position.
    for (int i = 0; i < kBeamPartCount; ++i) {
        const int32_t px = beamParts[i].x + 120;
        const int32_t py = beamParts[i].y + 4;
        for (int slot = 0; slot < kZakuSlots; ++slot) {
            const ZakuRecord& z = zakuPool[slot];
            // The zaku box is 80 x 80 from its truncated top-left; immune zaku and those not at y
            // >= -10 are skipped. Each of the four strike frames tests again, each hit scoring
            // 500.
            if (z.immune != 0 || !(z.y >= -10.0f)) continue;
            const int32_t zx = TruncToInt(z.x);
            const int32_t zy = TruncToInt(z.y);
            if (zx <= px && px <= zx + 80 && zy <= py && py <= zy + 80) {
                HitZaku(slot);
                AddScore(500);
            }
        }
    }
}
