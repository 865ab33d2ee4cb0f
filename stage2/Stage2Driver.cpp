// One frame of stage 2, step by step in its fixed order. Its three orders
// (the attack timeline, the pool order and the enemy spawn windows) are tables
// of their own; none is derived from another.
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/Collide.h"
#include "game/EnemyShots.h"
#include "game/Hud.h"
#include "game/Player.h"
#include "game/PlayerShots.h"
#include "game/PlayerState.h"
#include "game/PowerUp.h"
#include "game/Strips.h"
#include "game/Weapons.h"
#include "game/Zaku.h"
#include "patterns/BulletFamilies.h"
#include "stage2/Stage2.h"
#include "stage2/Stage2Families.h"
#include "stagecommon/BossRules.h"
#include "stagecommon/StageFrame.h"

namespace {

// Progress grows by 18 times the frame's dt, so it follows seconds of play rather than frames; at
// 18 a second it passes the boss window's 350 after about 19.4 s.
constexpr float kProgressRate = 18.0f;     // per second
// Both bounds are strict in UpdateStage2, so at exactly 350 or 11100 RunBossWindow does not run
// that frame.
constexpr float kBossWindowLo = 350.0f;    // exclusive
constexpr float kBossWindowHi = 11100.0f;  // exclusive
constexpr float kTimelineGate = 980.0f;
// The cycle for shot sets 1 and 2; the last ungated row ends at 2300, so one pass covers every
// ungated row.
constexpr int32_t kTimelineCycle = 2300;
// Must exceed the end of the last shifted row, 2300 + 1400 = 3700; with the short cycle, the arm
// rows past 2300 and all four shifted rows could never be reached.
constexpr int32_t kLongTimelineCycle = 3710;  // with the arms of the third shot set
// The timeout band is [11000, 11100), the last 100 units of the boss window, about 5.6 s at 18 a
// second; its top is tied to kBossWindowHi so the two cannot drift apart.
constexpr float kTimeoutLo = 11000.0f;        // inclusive
constexpr float kTimeoutHi = kBossWindowHi;

// ---- timeline ----------------------------------------------------------------

bool ArmsEnabled() { return PlayerState.shotSet == 3; }

// The cycle length depends on the shot set; any other set never wraps.
int32_t TimelineCycle() {
    // Read on every boss frame, so a change of shot set during the fight takes effect on the next
    // call of BossTimeline.
    const int32_t set = PlayerState.shotSet;
    if (set == 1 || set == 2) return kTimelineCycle;
    if (set == 3) return kLongTimelineCycle;
    return 0;
}

// Expands to all twelve volley members, both guns' six lines, so one row fires the whole volley.
#define TWELVE_VOLLEYS                                                                  \
    FireSpeedVolley2_1, FireSpeedVolley2_2, FireSpeedVolley2_3, FireSpeedVolley2_4,     \
        FireSpeedVolley2_5, FireSpeedVolley2_6, FireSpeedVolley2_7, FireSpeedVolley2_8, \
        FireSpeedVolley2_9, FireSpeedVolley2_10, FireSpeedVolley2_11, FireSpeedVolley2_12
#define FOUR_ARCS \
    EmitSpreadingArc2_9, EmitSpreadingArc2_10, EmitSpreadingArc2_7, EmitSpreadingArc2_8

constexpr int32_t kFromStart = 0;    // "n <= b" windows hold from the first step
// 1320 + 1400 = 2720 puts the repeated rows after the last arm rows end at 2700, so the two never
// overlap.
constexpr int32_t kArmShift = 1400;  // the arms' cycle repeats the ring rows this much later

// Each row holds a start step, an end step, an optional gate that must return true, and the fire
// routines to call; windows overlap freely and the rows are not in start order, e.g. the 480 row
// follows the 500 one.
const TimelineRow kBoss2Timeline[] = {
    {200, 250, nullptr, {FOUR_ARCS}},
    {250, 400, nullptr, {FOUR_ARCS}},
    {300, 500, nullptr, {FireWhip2_1, FireWhip2_2}},
    {350, 380, nullptr, {TWELVE_VOLLEYS}},
    {400, 500, nullptr, {EmitAimedSpread2_9, EmitAimedSpread2_10}},
    {450, 500, nullptr, {EmitSpreadingArc2_6}},
    {500, 700, nullptr, {EmitSpreadingArc2_7, EmitSpreadingArc2_8}},
    {480, 580, nullptr, {EmitTwinDrop2_3, EmitTwinDrop2_4}},
    {580, 700, nullptr, {EmitSpreadingArc2_11, EmitSpreadingArc2_12}},
    {800, 900, nullptr, {TWELVE_VOLLEYS}},
    {700, 900, nullptr, {FireWhip2_1, FireWhip2_2}},
    {700, 1000, nullptr, {EmitSpreadingArc2_7, EmitSpreadingArc2_8}},
    {750, 1100, nullptr, {EmitSpreadingArc2_9, EmitSpreadingArc2_10}},
    {1050, 1300, nullptr, {EmitSpreadingArc2_11, EmitSpreadingArc2_12}},
    {1320, 1500, nullptr, {EmitAimedSpread2_2, EmitAimedSpread2_3}},
    {1520, 1800, nullptr, {EmitAimedSpread2_4, EmitAimedSpread2_5}},
    {1820, 2000, nullptr, {EmitAimedSpread2_6}},
    {2020, 2300, nullptr, {EmitAimedSpread2_7, EmitAimedSpread2_8}},
    // Only with the third shot set: the arms, then the four rows above again.
    {1320, 1600, ArmsEnabled, {EmitArm2_1}},
    {1380, 1650, ArmsEnabled, {EmitArm2_2, EmitArm2_3}},
    {1660, 1900, ArmsEnabled, {EmitArm2_4, EmitArm2_7}},
    {1690, 1950, ArmsEnabled, {EmitArm2_5, EmitArm2_6, EmitArm2_8, EmitArm2_9}},
    {1960, 2700, ArmsEnabled, {EmitArm2_2, EmitArm2_3}},
    {1990, 2700, ArmsEnabled, {EmitArm2_5, EmitArm2_6, EmitArm2_8, EmitArm2_9}},
    {2300, 2700, ArmsEnabled, {EmitArm2_4, EmitArm2_7, EmitArm2_1}},
    {1320 + kArmShift, 1500 + kArmShift, ArmsEnabled, {EmitAimedSpread2_2, EmitAimedSpread2_3}},
    {1520 + kArmShift, 1800 + kArmShift, ArmsEnabled, {EmitAimedSpread2_4, EmitAimedSpread2_5}},
    {1820 + kArmShift, 2000 + kArmShift, ArmsEnabled, {EmitAimedSpread2_6}},
    {2020 + kArmShift, 2300 + kArmShift, ArmsEnabled, {EmitAimedSpread2_7, EmitAimedSpread2_8}},
    // The first steps of every cycle.
    {kFromStart,
     30,
     nullptr,
     {FireSmallDrop2_8, FireSmallDrop2_9, FireSmallDrop2_10, FireSmallDrop2_11, FireSmallDrop2_12,
      FireSmallDrop2_13, FireSmallDrop2_14, FireSmallDrop2_15, FireSmallDrop2_16}},
};
#undef TWELVE_VOLLEYS
#undef FOUR_ARCS
// Derived from the table, so adding a row needs no hand count; the assert then flags any change:
// 18 ungated windows plus the opening row make 19, and 7 arm rows plus 4 shifted rows make 11.
constexpr int32_t kBoss2TimelineRows = sizeof kBoss2Timeline / sizeof kBoss2Timeline[0];
static_assert(kBoss2TimelineRows == 30, "19 windows, 11 behind the third shot set");

// ---- pools: update, then draw -----------------------------------------------

const PoolStep kStage2Pools[] = {
    {UpdateArm2_2, DrawArm2_2},
    {UpdateArm2_3, DrawArm2_3},
    {UpdateArm2_1, DrawArm2_1},
    {UpdateArm2_5, DrawArm2_5},
    {UpdateArm2_6, DrawArm2_6},
    {UpdateArm2_4, DrawArm2_4},
    {UpdateArm2_8, DrawArm2_8},
    {UpdateArm2_9, DrawArm2_9},
    {UpdateArm2_7, DrawArm2_7},
    {UpdateSpeedVolley2_1, DrawSpeedVolley2_1},
    {UpdateSpeedVolley2_2, DrawSpeedVolley2_2},
    {UpdateSpeedVolley2_3, DrawSpeedVolley2_3},
    {UpdateSpeedVolley2_4, DrawSpeedVolley2_4},
    {UpdateSpeedVolley2_5, DrawSpeedVolley2_5},
    {UpdateSpeedVolley2_6, DrawSpeedVolley2_6},
    {UpdateSpeedVolley2_7, DrawSpeedVolley2_7},
    {UpdateSpeedVolley2_8, DrawSpeedVolley2_8},
    {UpdateSpeedVolley2_9, DrawSpeedVolley2_9},
    {UpdateSpeedVolley2_10, DrawSpeedVolley2_10},
    {UpdateSpeedVolley2_11, DrawSpeedVolley2_11},
    {UpdateSpeedVolley2_12, DrawSpeedVolley2_12},
    {UpdateAimedSpread2_9, DrawAimedSpread2_9},
    {UpdateAimedSpread2_10, DrawAimedSpread2_10},
    {UpdateSpreadingArc2_9, DrawSpreadingArc2_9},
    {UpdateSpreadingArc2_10, DrawSpreadingArc2_10},
    {UpdateSpreadingArc2_11, DrawSpreadingArc2_11},
    {UpdateSpreadingArc2_12, DrawSpreadingArc2_12},
    {UpdateSpreadingArc2_7, DrawSpreadingArc2_7},
    {UpdateSpreadingArc2_8, DrawSpreadingArc2_8},
    {UpdateSpreadingArc2_6, DrawSpreadingArc2_6},
    {UpdateTwinDrop2_3, DrawTwinDrop2_3},
    {UpdateTwinDrop2_4, DrawTwinDrop2_4},
    {UpdateSmallDrop2_8, DrawSmallDrop2_8},
    {UpdateSmallDrop2_9, DrawSmallDrop2_9},
    {UpdateSmallDrop2_10, DrawSmallDrop2_10},
    {UpdateSmallDrop2_11, DrawSmallDrop2_11},
    {UpdateSmallDrop2_12, DrawSmallDrop2_12},
    {UpdateSmallDrop2_13, DrawSmallDrop2_13},
    {UpdateSmallDrop2_14, DrawSmallDrop2_14},
    {UpdateSmallDrop2_15, DrawSmallDrop2_15},
    {UpdateSmallDrop2_16, DrawSmallDrop2_16},
    // Nothing in this stage arms the next fifteen; they run parked.
    {UpdateSpreadingArc2_4, DrawSpreadingArc2_4},
    {UpdateSpreadingArc2_5, DrawSpreadingArc2_5},
    {UpdateSpreadingArc2_2, DrawSpreadingArc2_2},
    {UpdateSpreadingArc2_3, DrawSpreadingArc2_3},
    {UpdateSpreadingArc2_1, DrawSpreadingArc2_1},
    {UpdateAimedSpread2_1, DrawAimedSpread2_1},
    {UpdateTwinDrop2_1, DrawTwinDrop2_1},
    {UpdateTwinDrop2_2, DrawTwinDrop2_2},
    {UpdateSmallDrop2_1, DrawSmallDrop2_1},
    {UpdateSmallDrop2_2, DrawSmallDrop2_2},
    {UpdateSmallDrop2_3, DrawSmallDrop2_3},
    {UpdateSmallDrop2_4, DrawSmallDrop2_4},
    {UpdateSmallDrop2_5, DrawSmallDrop2_5},
    {UpdateSmallDrop2_6, DrawSmallDrop2_6},
    {UpdateSmallDrop2_7, DrawSmallDrop2_7},
    {UpdateAimedSpread2_2, DrawAimedSpread2_2},
    {UpdateAimedSpread2_3, DrawAimedSpread2_3},
    {UpdateAimedSpread2_4, DrawAimedSpread2_4},
    {UpdateAimedSpread2_5, DrawAimedSpread2_5},
    {UpdateAimedSpread2_6, DrawAimedSpread2_6},
    {UpdateAimedSpread2_7, DrawAimedSpread2_7},
    {UpdateAimedSpread2_8, DrawAimedSpread2_8},
    {UpdateWhip2_1, DrawWhip2_1},
    {UpdateWhip2_2, DrawWhip2_2},
};
constexpr int32_t kStage2PoolCount = sizeof kStage2Pools / sizeof kStage2Pools[0];
// 41 pools before the parked fifteen, the fifteen themselves, then the seven fans and two whips
// after them: 41 + 15 + 9 = 65.
static_assert(kStage2PoolCount == 65, "stage 2 has 65 pools");

// ---- shared small enemies ------------------------------------------------------

// Slots 2, 3 and 4 are moved and drawn but never spawned here.
const ZakuSlot kZakuSlotsOfStage2[] = {
    {0, 1, 80, 80, 4},     {1, 2, 80, 80, 4},    {2, 2, 80, 80, 4},    {3, 3, 80, 80, 2},
    {4, 4, 80, 80, 2},     {5, 5, 80, 80, 0},    {6, 6, 80, 80, 0},    {7, 7, 80, 80, 0},
    {8, 8, 80, 80, 0},     {9, 9, 80, 80, 5},    {10, 10, 80, 80, 6},  {15, 0, 240, 450, 7},
    {16, 0, 240, 450, 7},  {17, 3, 240, 450, 9}, {18, 4, 240, 450, 9}, {19, 0, 240, 660, 10},
    {20, 0, 240, 660, 10},
};

// Spawn windows on stage progress, both bounds exclusive, tested in this
// order; the big ones spawn smaller than they move, and every window fires an
// aimed shot.
const SpawnWindow kSpawnWindows[] = {
    {5, 80.0f, 150.0f, 80, 80, true, false},    {6, 90.0f, 160.0f, 80, 80, true, false},
    {7, 100.0f, 180.0f, 80, 80, true, true},    {8, 105.0f, 180.0f, 80, 80, true, true},
    {9, 120.0f, 200.0f, 80, 80, true, true},    {10, 130.0f, 200.0f, 80, 80, true, true},
    {15, 180.0f, 250.0f, 240, 300, true, true}, {16, 180.0f, 250.0f, 240, 300, true, true},
    {17, 240.0f, 300.0f, 240, 300, true, true}, {18, 240.0f, 300.0f, 240, 300, true, true},
    {19, 280.0f, 350.0f, 240, 440, true, true}, {20, 340.0f, 400.0f, 240, 440, true, true},
    {0, 300.0f, 400.0f, 80, 80, true, false},   {1, 300.0f, 400.0f, 80, 80, true, false},
};

// Power-up windows, inclusive.
const ProgressBand kPowerUpWindows[] = {
    {300.0f, 350.0f}, {500.0f, 550.0f}, {800.0f, 850.0f}, {1000.0f, 1050.0f}};

// The big enemies' streams, after the six every stage draws.
const StreamSlot kBigEnemyStreams[] = {{15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 0}, {20, 0}};

// Passed to DrawAndMoveCoins as the number of coin slots this stage uses.
constexpr int32_t kCoinSlotsUsed = 15;

// The script step runs before the draw, so the picture sits at this frame's position; the timeline
// reads the boss's own counter and hp; the timeout check comes last and is handed the defeat step
// to run.
void RunBossWindow() {
    UpdateBoss2();
    DrawBoss2();
    BossTimeline(stage2Boss.timelineCounter, stage2Boss.hp, kTimelineGate, TimelineCycle(),
                 kBoss2Timeline, kBoss2TimelineRows);
    // With the inclusive 11000 and the boss window's exclusive top, the timeout can only fire on
    // frames where RunBossWindow itself runs.
    StageTimeout(stage2Boss, kTimeoutLo, kTimeoutHi, UpdateBoss2Defeat);
}

}  // namespace

// One frame: drawing and spawning in a fixed order up to the present, then the player, the bombs,
// the collisions and the game-over countdown move state for the next frame.
void UpdateStage2() {
    PlayerStateRecord& ps = PlayerState;
    // Unlike stage 1 the first frame clears nothing: a game over on the frame
    // that beat the first boss still stops this one.
    if (ps.halted != 0) {
        // A halted game only checks for a continue: no clear, no progress and no present this
        // frame.
        CheckContinue();
        return;
    }

    elDraw::ClearScreen();
    // Advanced before anything reads it, so the power-up, boss and spawn windows all test this
    // frame's value.
    ps.stageProgress += kProgressRate * GameFlow.dt;
    DrawStage2Background();
    DrawBombs();
    // The power-up check runs on every unhalted frame, whether or not the boss window is open.
    RunPowerUpWindows(kPowerUpWindows,
                      static_cast<int32_t>(sizeof kPowerUpWindows / sizeof kPowerUpWindows[0]),
                      ps.stageProgress);

    if (ps.stageProgress > kBossWindowLo && ps.stageProgress < kBossWindowHi) RunBossWindow();

    DrawPlayerShots();
    MoveAndDrawZaku(kZakuSlotsOfStage2,
                    static_cast<int32_t>(sizeof kZakuSlotsOfStage2 / sizeof kZakuSlotsOfStage2[0]));
    RunSpawnWindows(kSpawnWindows,
                    static_cast<int32_t>(sizeof kSpawnWindows / sizeof kSpawnWindows[0]),
                    ps.stageProgress);
    DrawPlayer();

    // Coins draw before they update, the reverse of the pool order in RunPools, so each coin is
    // drawn where the last frame left it.
    DrawAndMoveCoins(kCoinSlotsUsed);
    DrawStageCoins2();
    UpdateStageCoins2();

    RunPools(kStage2Pools, kStage2PoolCount);
    // With scoreModeB at 1, the five parked arcs get a second update this frame, after their
    // RunPools step and without a second draw.
    if (ps.scoreModeB == 1) {
        UpdateSpreadingArc2_4();
        UpdateSpreadingArc2_5();
        UpdateSpreadingArc2_2();
        UpdateSpreadingArc2_3();
        UpdateSpreadingArc2_1();
    }

    MoveAndDrawEnemyShots();
    // The big enemies' streams 15 to 20 come after the six shared ones, so they are drawn after
    // them.
    MoveAndDrawStreams(kBigEnemyStreams,
                       static_cast<int32_t>(sizeof kBigEnemyStreams / sizeof kBigEnemyStreams[0]));

    // Each debris pool and the sparks draw and then update, like the coins.
    DrawDebris2_1();
    UpdateDebris2_1();
    DrawDebris2_2();
    UpdateDebris2_2();
    DrawShotSparks2();
    UpdateShotSparks2();

    // Everything drawn above is presented here; the moves below show only on the next frame.
    FinishAndPresentFrame();

    MovePlayer();
    MoveBombs();
    // Collisions run after the player and bombs move, so they test positions that have not been
    // drawn yet.
    CollideAll();
    UpdateGameOverCountdown();
}
