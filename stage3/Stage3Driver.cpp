// One frame of stage 3, step by step in its fixed order: one long boss fight
// with no small enemies. The attack timeline and the pool order are tables of
// their own; neither is derived from the other.
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/Collide.h"
#include "game/EnemyShots.h"
#include "game/Hud.h"
#include "game/Player.h"
#include "game/PlayerShots.h"
#include "game/PlayerState.h"
#include "game/Strips.h"
#include "game/Weapons.h"
#include "patterns/BulletFamilies.h"
#include "stage3/Stage3.h"
#include "stage3/Stage3Families.h"
#include "stagecommon/BossRules.h"
#include "stagecommon/StageFrame.h"

namespace {

constexpr float kProgressRate = 16.0f;     // per second
// UpdateStage3 compares against both window bounds strictly, so progress of exactly 10 or exactly
// 11100 runs no boss step.
constexpr float kBossWindowLo = 10.0f;     // exclusive
constexpr float kBossWindowHi = 11100.0f;  // exclusive
// Both values go straight to BossTimeline along with the boss's timeline counter. The cycle equals
// the end step of the last timeline row, 4900.
constexpr float kTimelineGate = 780.0f;
constexpr int32_t kTimelineCycle = 4900;
// The time-out band overlaps the last 100 of the boss window, and StageTimeout is only reached
// inside that window, so progress at or above 11100 never reaches it. At 16 per second the band
// lasts 6.25 s.
constexpr float kTimeoutLo = 11000.0f;  // inclusive
constexpr float kTimeoutHi = 11100.0f;

// ---- timeline ----------------------------------------------------------------

bool SecondScoreMode() { return PlayerState.scoreModeB == 1; }

// These twelve volley calls are shared by the 250–280 and 510–540 rows. The 1200–1250 row spells
// out the same twelve plus 3_9 and 3_21 without the macro, so a change here does not reach that
// row.
#define TWELVE_VOLLEYS                                                                    \
    FireSpeedVolley3_3, FireSpeedVolley3_4, FireSpeedVolley3_5, FireSpeedVolley3_6,       \
        FireSpeedVolley3_7, FireSpeedVolley3_8, FireSpeedVolley3_15, FireSpeedVolley3_16, \
        FireSpeedVolley3_17, FireSpeedVolley3_18, FireSpeedVolley3_19, FireSpeedVolley3_20

// Each row holds a start step, an end step, an optional gate and the calls to make; only one row
// has a gate, SecondScoreMode. Rows overlap, as 100–200 does with 160–200, and are not sorted by
// start (the 300–400 row comes after 380–500).
const TimelineRow kBoss3Timeline[] = {
    {30, 60, nullptr, {EmitAimedSpread3_24, EmitAimedSpread3_25}},
    {60, 80, nullptr, {EmitTwinDrop3_1, EmitTwinDrop3_2, EmitTwinDrop3_3}},
    {100, 200, nullptr, {FireDriftVolley3_1, FireDriftVolley3_2}},
    {160, 200, nullptr, {FireSpeedVolley3_25, FireSpeedVolley3_26}},
    {200, 300, nullptr, {EmitSpreadingArc3_6, EmitSpreadingArc3_7}},
    {250, 280, nullptr, {TWELVE_VOLLEYS}},
    {300, 500, nullptr, {FireSpeedVolley3_27, FireSpeedVolley3_28}},
    {380, 500, nullptr, {FireSpeedVolley3_25, FireSpeedVolley3_26}},
    {300, 400, SecondScoreMode, {EmitAimedSpread3_24, EmitAimedSpread3_25}},
    {450, 500, nullptr, {EmitTwinDrop3_1, EmitTwinDrop3_2, EmitTwinDrop3_3}},
    {510, 540, nullptr, {TWELVE_VOLLEYS}},
    {400, 500, nullptr, {EmitSpreadingArc3_4, EmitSpreadingArc3_5}},
    {500, 550, nullptr, {EmitAimedSpread3_24, EmitAimedSpread3_25}},
    {550, 800, nullptr, {EmitSpreadingArc3_4, EmitSpreadingArc3_5}},
    {600, 750, nullptr, {FireWhip3_1, FireWhip3_2}},
    {800, 950, nullptr, {EmitSpreadingArc3_1}},
    {950, 1200, nullptr, {FireDriftVolley3_1, FireDriftVolley3_2}},
    {1000, 1200, nullptr, {FireSpeedVolley3_27, FireSpeedVolley3_28}},
    {1050, 1200, nullptr, {FireSpeedVolley3_25, FireSpeedVolley3_26}},
    {1200,
     1250,
     nullptr,
     {FireSpeedVolley3_3, FireSpeedVolley3_4, FireSpeedVolley3_5, FireSpeedVolley3_6,
      FireSpeedVolley3_7, FireSpeedVolley3_8, FireSpeedVolley3_9, FireSpeedVolley3_15,
      FireSpeedVolley3_16, FireSpeedVolley3_17, FireSpeedVolley3_18, FireSpeedVolley3_19,
      FireSpeedVolley3_20, FireSpeedVolley3_21}},
    {1250, 1500, nullptr, {FireWhip3_1, FireWhip3_2, FireWhip3_3, FireWhip3_4}},
    {1510,
     1900,
     nullptr,
     {EmitSteppedStream3_1, EmitSteppedStream3_2, EmitSteppedStream3_3, EmitSteppedStream3_4,
      EmitSteppedStream3_5, EmitSteppedStream3_6}},
    // Centre fans of growing width, one after another ...
    {1920, 2100, nullptr, {EmitAimedSpread3_1}},
    {2120, 2300, nullptr, {EmitAimedSpread3_4}},
    {2320, 2500, nullptr, {EmitAimedSpread3_7}},
    {2520, 2700, nullptr, {EmitAimedSpread3_10}},
    {2720, 2900, nullptr, {EmitAimedSpread3_13}},
    {2920, 3100, nullptr, {EmitAimedSpread3_16}},
    {3120, 3300, nullptr, {EmitAimedSpread3_19}},
    // ... then the paired side fans.
    {3320, 3500, nullptr, {EmitAimedSpread3_2, EmitAimedSpread3_3}},
    {3520, 3700, nullptr, {EmitAimedSpread3_5, EmitAimedSpread3_6}},
    {3720, 3900, nullptr, {EmitAimedSpread3_8, EmitAimedSpread3_9}},
    {3920, 4100, nullptr, {EmitAimedSpread3_11, EmitAimedSpread3_12}},
    {4120, 4300, nullptr, {EmitAimedSpread3_14, EmitAimedSpread3_15}},
    {4320, 4500, nullptr, {EmitAimedSpread3_17, EmitAimedSpread3_18}},
    {4520, 4700, nullptr, {EmitAimedSpread3_20, EmitAimedSpread3_21}},
    {4720, 4900, nullptr, {EmitAimedSpread3_5, EmitAimedSpread3_6}},
};
#undef TWELVE_VOLLEYS
// The assert pins the row count at 37, so adding or removing a row means changing it too.
constexpr int32_t kBoss3TimelineRows = sizeof kBoss3Timeline / sizeof kBoss3Timeline[0];
static_assert(kBoss3TimelineRows == 37, "the boss-3 timeline has 37 step windows");

// The last row goes by hp, not by step: inclusive bands, each firing the
// small drops, the eighth twice.
struct HpBand {
    float lo, hi;
};
// Both ends of each band are inclusive, and the bands do not overlap, so one call fires at most
// one band's list. For example, hp 770 or 480 fires all ten calls, while hp 770.5, 500 or 91 fires
// none.
constexpr HpBand kSmallDropBands[] = {{740.0f, 770.0f}, {460.0f, 490.0f}, {60.0f, 90.0f}};
// Nine members give ten calls. The list runs in order, so the second FireSmallDrop3_8 call follows
// the first straight away.
const PatternCall kSmallDropCalls[] = {
    FireSmallDrop3_1, FireSmallDrop3_2, FireSmallDrop3_3, FireSmallDrop3_4, FireSmallDrop3_5,
    FireSmallDrop3_6, FireSmallDrop3_7, FireSmallDrop3_8, FireSmallDrop3_8, FireSmallDrop3_9,
};

// This runs only on frames where BossTimeline returns true, with the same boss hp that
// BossTimeline was given. Any scoreModeA value other than 1 lets the bands run.
void RunSmallDropBands(float hp) {
    if (PlayerState.scoreModeA == 1) return;
    for (const HpBand& band : kSmallDropBands) {
        if (hp >= band.lo && hp <= band.hi) {
            for (PatternCall call : kSmallDropCalls) call();
        }
    }
}

// ---- pools: update, then draw -----------------------------------------------

const PoolStep kStage3Pools[] = {
    {UpdateAimedSpread3_1, DrawAimedSpread3_1},     {UpdateAimedSpread3_2, DrawAimedSpread3_2},
    {UpdateAimedSpread3_3, DrawAimedSpread3_3},     {UpdateAimedSpread3_4, DrawAimedSpread3_4},
    {UpdateAimedSpread3_5, DrawAimedSpread3_5},     {UpdateAimedSpread3_6, DrawAimedSpread3_6},
    {UpdateAimedSpread3_7, DrawAimedSpread3_7},     {UpdateAimedSpread3_8, DrawAimedSpread3_8},
    {UpdateAimedSpread3_9, DrawAimedSpread3_9},     {UpdateAimedSpread3_10, DrawAimedSpread3_10},
    {UpdateAimedSpread3_11, DrawAimedSpread3_11},   {UpdateAimedSpread3_12, DrawAimedSpread3_12},
    {UpdateAimedSpread3_13, DrawAimedSpread3_13},   {UpdateAimedSpread3_14, DrawAimedSpread3_14},
    {UpdateAimedSpread3_15, DrawAimedSpread3_15},   {UpdateAimedSpread3_16, DrawAimedSpread3_16},
    {UpdateAimedSpread3_17, DrawAimedSpread3_17},   {UpdateAimedSpread3_18, DrawAimedSpread3_18},
    {UpdateAimedSpread3_19, DrawAimedSpread3_19},   {UpdateAimedSpread3_20, DrawAimedSpread3_20},
    {UpdateAimedSpread3_21, DrawAimedSpread3_21},   {UpdateSpeedVolley3_1, DrawSpeedVolley3_1},
    {UpdateSpeedVolley3_2, DrawSpeedVolley3_2},     {UpdateSpeedVolley3_3, DrawSpeedVolley3_3},
    {UpdateSpeedVolley3_4, DrawSpeedVolley3_4},     {UpdateSpeedVolley3_5, DrawSpeedVolley3_5},
    {UpdateSpeedVolley3_6, DrawSpeedVolley3_6},     {UpdateSpeedVolley3_7, DrawSpeedVolley3_7},
    {UpdateSpeedVolley3_8, DrawSpeedVolley3_8},     {UpdateSpeedVolley3_9, DrawSpeedVolley3_9},
    {UpdateSpeedVolley3_10, DrawSpeedVolley3_10},   {UpdateSpeedVolley3_11, DrawSpeedVolley3_11},
    {UpdateSpeedVolley3_12, DrawSpeedVolley3_12},   {UpdateSpeedVolley3_13, DrawSpeedVolley3_13},
    {UpdateSpeedVolley3_14, DrawSpeedVolley3_14},   {UpdateSpeedVolley3_15, DrawSpeedVolley3_15},
    {UpdateSpeedVolley3_16, DrawSpeedVolley3_16},   {UpdateSpeedVolley3_17, DrawSpeedVolley3_17},
    {UpdateSpeedVolley3_18, DrawSpeedVolley3_18},   {UpdateSpeedVolley3_19, DrawSpeedVolley3_19},
    {UpdateSpeedVolley3_20, DrawSpeedVolley3_20},   {UpdateSpeedVolley3_21, DrawSpeedVolley3_21},
    {UpdateSpeedVolley3_22, DrawSpeedVolley3_22},   {UpdateSpeedVolley3_23, DrawSpeedVolley3_23},
    {UpdateSpeedVolley3_24, DrawSpeedVolley3_24},   {UpdateSpreadingArc3_6, DrawSpreadingArc3_6},
    {UpdateSpreadingArc3_7, DrawSpreadingArc3_7},   {UpdateSpreadingArc3_4, DrawSpreadingArc3_4},
    {UpdateSpreadingArc3_5, DrawSpreadingArc3_5},   {UpdateSpreadingArc3_2, DrawSpreadingArc3_2},
    {UpdateSpreadingArc3_3, DrawSpreadingArc3_3},   {UpdateSpreadingArc3_1, DrawSpreadingArc3_1},
    {UpdateDriftVolley3_1, DrawDriftVolley3_1},     {UpdateDriftVolley3_2, DrawDriftVolley3_2},
    {UpdateSpeedVolley3_25, DrawSpeedVolley3_25},   {UpdateSpeedVolley3_26, DrawSpeedVolley3_26},
    {UpdateSpeedVolley3_27, DrawSpeedVolley3_27},   {UpdateSpeedVolley3_28, DrawSpeedVolley3_28},
    {UpdateAimedSpread3_24, DrawAimedSpread3_24},   {UpdateAimedSpread3_25, DrawAimedSpread3_25},
    {UpdateAimedSpread3_22, DrawAimedSpread3_22},   {UpdateAimedSpread3_23, DrawAimedSpread3_23},
    {UpdateTwinDrop3_1, DrawTwinDrop3_1},           {UpdateTwinDrop3_2, DrawTwinDrop3_2},
    {UpdateTwinDrop3_3, DrawTwinDrop3_3},           {UpdateSmallDrop3_1, DrawSmallDrop3_1},
    {UpdateSmallDrop3_2, DrawSmallDrop3_2},         {UpdateSmallDrop3_3, DrawSmallDrop3_3},
    {UpdateSmallDrop3_4, DrawSmallDrop3_4},         {UpdateSmallDrop3_5, DrawSmallDrop3_5},
    {UpdateSmallDrop3_6, DrawSmallDrop3_6},         {UpdateSmallDrop3_7, DrawSmallDrop3_7},
    {UpdateSmallDrop3_8, DrawSmallDrop3_8},         {UpdateSmallDrop3_9, DrawSmallDrop3_9},
    {UpdateSteppedStream3_1, DrawSteppedStream3_1}, {UpdateSteppedStream3_2, DrawSteppedStream3_2},
    {UpdateSteppedStream3_3, DrawSteppedStream3_3}, {UpdateSteppedStream3_4, DrawSteppedStream3_4},
    {UpdateSteppedStream3_5, DrawSteppedStream3_5}, {UpdateSteppedStream3_6, DrawSteppedStream3_6},
};
// The assert pins the count at 80: 21 aimed spreads, 24 speed volleys, 7 spreading arcs, 2 drift
// volleys, 4 more speed volleys, 4 more aimed spreads, 3 twin drops, 9 small drops and 6 stepped
// streams.
constexpr int32_t kStage3PoolCount = sizeof kStage3Pools / sizeof kStage3Pools[0];
static_assert(kStage3PoolCount == 80, "stage 3 has 80 pools before its whips");

// The whips come after the second score mode's extra arc updates.
const PoolStep kStage3Whips[] = {
    {UpdateWhip3_1, DrawWhip3_1},
    {UpdateWhip3_2, DrawWhip3_2},
    {UpdateWhip3_3, DrawWhip3_3},
    {UpdateWhip3_4, DrawWhip3_4},
};

// In the second score mode the arcs fall twice as fast: a second update, in
// the pool table's arc order.
const PatternCall kSecondArcUpdates[] = {
    UpdateSpreadingArc3_6, UpdateSpreadingArc3_7, UpdateSpreadingArc3_4, UpdateSpreadingArc3_5,
    UpdateSpreadingArc3_2, UpdateSpreadingArc3_3, UpdateSpreadingArc3_1,
};

// Power-up windows, inclusive.
const ProgressBand kPowerUpWindows[] = {
    {100.0f, 150.0f}, {300.0f, 350.0f}, {500.0f, 550.0f}, {800.0f, 850.0f}, {1000.0f, 1050.0f},
};

constexpr int32_t kCoinSlotsUsed = 15;

// This runs only while progress lies strictly inside the boss window. The boss moves before it is
// drawn, so the frame shows the new position, and the timeline and the time-out both read the boss
// record after that move.
void RunBossWindow() {
    UpdateBoss3();
    DrawBoss3();
    if (BossTimeline(stage3Boss.timelineCounter, stage3Boss.hp, kTimelineGate, kTimelineCycle,
                     kBoss3Timeline, kBoss3TimelineRows)) {
        RunSmallDropBands(stage3Boss.hp);
    }
    // This runs on every window frame, whatever the timeline returned, and is given
    // UpdateBoss3Defeat as its defeat step.
    StageTimeout(stage3Boss, kTimeoutLo, kTimeoutHi, UpdateBoss3Defeat);
}

}  // namespace

// Drawing and the pool steps run before FinishAndPresentFrame, while the player, bombs, collisions
// and auto-fire run after it, so their effects first show in the next frame's drawing.
void UpdateStage3() {
    PlayerStateRecord& ps = PlayerState;
    // Nothing is cleared on the first frame: the second boss's defeat has
    // just reset the world.
    if (ps.halted != 0) {
        CheckContinue();
        return;
    }

    elDraw::ClearScreen();
    // Progress is advanced before anything reads it, so the power-up windows and the boss window
    // both see this frame's value.
    ps.stageProgress += kProgressRate * GameFlow.dt;
    DrawStage3Background();
    DrawBombs();
    // All five windows lie inside the boss window (10 to 11100), so they run on the same frames as
    // boss steps.
    RunPowerUpWindows(kPowerUpWindows,
                      static_cast<int32_t>(sizeof kPowerUpWindows / sizeof kPowerUpWindows[0]),
                      ps.stageProgress);

    if (ps.stageProgress > kBossWindowLo && ps.stageProgress < kBossWindowHi) RunBossWindow();

    DrawPlayerShots();
    DrawPlayer();

    DrawAndMoveCoins(kCoinSlotsUsed);
    // Coins, debris and sparks are drawn before they update, unlike the pattern pools, so each
    // shows the state left by the previous frame.
    DrawStageCoins3();
    UpdateStageCoins3();

    RunPools(kStage3Pools, kStage3PoolCount);
    // This is a second update of all seven arc pools, after their first update and draw, so the
    // extra move shows at the next draw. The two arc pools that nothing arms, 3_2 and 3_3, get it
    // too.
    if (ps.scoreModeB == 1) {
        for (PatternCall update : kSecondArcUpdates) update();
    }
    // The whips run after the extra arc updates. The four whip pools sit outside the 80-pool table
    // and its assert.
    RunPools(kStage3Whips, static_cast<int32_t>(sizeof kStage3Whips / sizeof kStage3Whips[0]));

    MoveAndDrawEnemyShots();

    DrawDebris3_1();
    UpdateDebris3_1();
    DrawDebris3_2();
    UpdateDebris3_2();
    DrawShotSparks3();
    UpdateShotSparks3();

    FinishAndPresentFrame();

    // The player and bombs move, then collisions are checked at those new positions. Auto-fire
    // comes last, so its new shots first meet a collision check on the next frame.
    MovePlayer();
    MoveBombs();
    CollideAll();
    AutoFire();
}
