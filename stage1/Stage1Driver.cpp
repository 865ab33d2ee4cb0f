// One frame of stage 1, step by step in its fixed order. The three orders it
// follows (the attack timeline, the pool order and the enemy spawn windows)
// are tables of their own; none is derived from another.
#include "engine/elDraw.h"
#include "engine/elSound.h"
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
#include "stage1/Stage1.h"
#include "stage1/Stage1Families.h"
#include "stagecommon/BossRules.h"
#include "stagecommon/StageFrame.h"

namespace {

// Progress grows by this times the frame's dt, so a dt of 0.5 adds 10; reaching the boss window at
// 1460 from zero takes 73 seconds of summed dt.
constexpr float kProgressRate = 20.0f;     // per second
// The boss is stepped, drawn and given its timeline only while progress lies strictly between
// these two values.
constexpr float kBossWindowLo = 1460.0f;   // exclusive
constexpr float kBossWindowHi = 10100.0f;  // exclusive
// Passed to BossTimeline with the boss's timeline counter and hp; the cycle equals the largest
// window end in the timeline table, 4300.
constexpr float kTimelineGate = 1010.0f;
constexpr int32_t kTimelineCycle = 4300;
// The timeout band sits at the top of the boss window, and StageTimeout is only called inside that
// window, so it is never called at 10100 or above.
constexpr float kTimeoutLo = 10000.0f;  // inclusive
constexpr float kTimeoutHi = 10100.0f;
// At 20 per second the player stays put for the first 7.5 seconds of summed dt.
constexpr float kPlayerMovesFrom = 150.0f;
constexpr int32_t kFrameCounterWrap = 100999999;

// ---- timeline ----------------------------------------------------------------

bool ArmsEnabled() { return PlayerState.shotSet == 2 || PlayerState.shotSet == 3; }
// Either score mode alone is enough to open the rows gated on this.
bool SlowVolleysEnabled() { return PlayerState.scoreModeA == 2 || PlayerState.scoreModeB == 1; }

// The six volleys 1_3 to 1_8, used by three rows below and undefined right after the table.
#define SIX_VOLLEYS                                                                 \
    FireSpeedVolley1_3, FireSpeedVolley1_4, FireSpeedVolley1_5, FireSpeedVolley1_6, \
        FireSpeedVolley1_7, FireSpeedVolley1_8

constexpr int32_t kFromStart = 0;  // "n <= b" windows hold from the first step

// Each row gives a window on the timeline counter, an optional gate (nullptr opens it always) and
// the emitters to call; windows overlap freely, and the same emitter may appear in several rows.
const TimelineRow kBoss1Timeline[] = {
    {kFromStart, 200, nullptr, {EmitAimedSpread1_1}},
    {600, 900, nullptr, {EmitAimedSpread1_1}},
    {1400, 1900, nullptr, {EmitAimedSpread1_1}},
    {2300, 2800, nullptr, {FireSpeedVolley1_9, FireSpeedVolley1_10}},
    {3300, 3600, nullptr, {FireSpeedVolley1_9, FireSpeedVolley1_10}},
    {3600, 4250, nullptr, {SIX_VOLLEYS}},
    {kFromStart, 3000, nullptr, {EmitSpiral1_3, EmitSpiral1_5}},
    {1400, 4300, nullptr, {EmitSpiral1_1, EmitSpiral1_2}},
    {2000, 4300, nullptr, {EmitSpiral1_4, EmitSpiral1_6}},
    {20, 280, ArmsEnabled, {EmitArm1_1, EmitArm1_2}},
    {100, 170, nullptr, {FireSpeedVolley1_9, FireSpeedVolley1_10}},
    {170, 200, nullptr, {SIX_VOLLEYS}},
    {100, 200, SlowVolleysEnabled, {FireSpeedVolley1_1, FireSpeedVolley1_2}},
    {200, 300, nullptr, {EmitAimedSpread1_2}},
    {250, 460, nullptr, {EmitAimedSpread1_3}},
    {400, 580, nullptr, {EmitAimedSpread1_4}},
    {400, 500, SlowVolleysEnabled, {FireSpeedVolley1_1, FireSpeedVolley1_2}},
    {500, 600, nullptr, {EmitTwinDrop1_1, EmitTwinDrop1_2}},
    {600, 800, nullptr, {EmitTwinDrop1_3, EmitTwinDrop1_4}},
    {600, 720, nullptr, {FireSpeedVolley1_9, FireSpeedVolley1_10}},
    {720, 760, nullptr, {SIX_VOLLEYS}},
    {800, 900, nullptr, {EmitTripleDrop1_1, EmitTripleDrop1_2, EmitTwinDrop1_1, EmitTwinDrop1_2}},
    {900, 1100, nullptr, {EmitSpreadingArc1_1}},
    {1100, 1400, nullptr, {SIX_VOLLEYS}},
};
#undef SIX_VOLLEYS
// BossTimeline gets this count rather than finding the table's end itself.
constexpr int32_t kBoss1TimelineRows = sizeof kBoss1Timeline / sizeof kBoss1Timeline[0];
// Adding or dropping a row fails the build here until the count in the message is changed as well.
static_assert(kBoss1TimelineRows == 24, "the boss-1 timeline has 24 windows");

// ---- pools: update, then draw -----------------------------------------------

const PoolStep kStage1Pools[] = {
    {UpdateArm1_1, DrawArm1_1},
    {UpdateArm1_2, DrawArm1_2},
    {UpdateSpeedVolley1_3, DrawSpeedVolley1_3},
    {UpdateSpeedVolley1_4, DrawSpeedVolley1_4},
    {UpdateSpeedVolley1_5, DrawSpeedVolley1_5},
    {UpdateSpeedVolley1_6, DrawSpeedVolley1_6},
    {UpdateSpeedVolley1_7, DrawSpeedVolley1_7},
    {UpdateSpeedVolley1_8, DrawSpeedVolley1_8},
    {UpdateInertAimed1_1, DrawInertAimed1_1},
    {UpdateSpeedVolley1_9, DrawSpeedVolley1_9},
    {UpdateSpeedVolley1_10, DrawSpeedVolley1_10},
    {UpdateSpeedVolley1_1, DrawSpeedVolley1_1},
    {UpdateSpeedVolley1_2, DrawSpeedVolley1_2},
    {UpdateAimedSpread1_2, DrawAimedSpread1_2},
    {UpdateAimedSpread1_1, DrawAimedSpread1_1},
    {UpdateAimedSpread1_3, DrawAimedSpread1_3},
    {UpdateTwinDrop1_3, DrawTwinDrop1_3},
    {UpdateTwinDrop1_4, DrawTwinDrop1_4},
    {UpdateTwinDrop1_1, DrawTwinDrop1_1},
    {UpdateTwinDrop1_2, DrawTwinDrop1_2},
    {UpdateTripleDrop1_1, DrawTripleDrop1_1},
    {UpdateTripleDrop1_2, DrawTripleDrop1_2},
    {UpdateSpreadingArc1_1, DrawSpreadingArc1_1},
    {UpdateSmallDrop1_1, DrawSmallDrop1_1},
    {UpdateSmallDrop1_2, DrawSmallDrop1_2},
    {UpdateSmallDrop1_3, DrawSmallDrop1_3},
    {UpdateAimedSpread1_4, DrawAimedSpread1_4},
    {UpdateSpiral1_1, DrawSpiral1_1},
    {UpdateSpiral1_2, DrawSpiral1_2},
    {UpdateSpiral1_3, DrawSpiral1_3},
    {UpdateSpiral1_5, DrawSpiral1_5},
    {UpdateSpiral1_4, DrawSpiral1_4},
    {UpdateSpiral1_6, DrawSpiral1_6},
    {UpdateSpiral1_7, DrawSpiral1_7},
    {UpdateSpiral1_8, DrawSpiral1_8},
    {UpdateSpiral1_9, DrawSpiral1_9},
    {UpdateSpiral1_10, DrawSpiral1_10},
    {UpdateSpiral1_11, DrawSpiral1_11},
    {UpdateSpiral1_12, DrawSpiral1_12},
};
// RunPools takes its count from the same sizeof, so this only guards against a pool added or lost
// by mistake.
static_assert(sizeof kStage1Pools / sizeof kStage1Pools[0] == 39, "stage 1 has 39 pools");

// ---- shared small enemies ------------------------------------------------------

// Slots 0 to 14, all moved and spawned at one size.
const ZakuSlot kZakuSlotsOfStage1[] = {
    {0, 1, 80, 80, 1},  {1, 2, 80, 80, 1},  {2, 2, 80, 80, 1},   {3, 3, 80, 80, 2},
    {4, 4, 80, 80, 2},  {5, 5, 80, 80, 0},  {6, 6, 80, 80, 0},   {7, 7, 80, 80, 0},
    {8, 8, 80, 80, 0},  {9, 9, 80, 80, 5},  {10, 10, 80, 80, 6}, {11, 5, 80, 80, 0},
    {12, 6, 80, 80, 0}, {13, 7, 80, 80, 4}, {14, 8, 80, 80, 4},
};
static_assert(sizeof kZakuSlotsOfStage1 / sizeof kZakuSlotsOfStage1[0] == 15,
              "stage 1 uses small-enemy slots 0 to 14");

// Spawn windows on stage progress, tested in this order.
const SpawnWindow kSpawnWindows[] = {
    {9, 120.0f, 700.0f, 80, 80, false, false},   {10, 120.0f, 700.0f, 80, 80, false, false},
    {0, 250.0f, 500.0f, 80, 80, true, false},    {1, 300.0f, 600.0f, 80, 80, true, true},
    {2, 350.0f, 600.0f, 80, 80, true, true},     {3, 600.0f, 900.0f, 80, 80, true, true},
    {4, 700.0f, 900.0f, 80, 80, true, true},     {5, 800.0f, 1200.0f, 80, 80, true, false},
    {6, 900.0f, 1250.0f, 80, 80, true, false},   {7, 1050.0f, 1200.0f, 80, 80, true, true},
    {8, 1050.0f, 1200.0f, 80, 80, true, true},   {9, 1200.0f, 1300.0f, 80, 80, true, true},
    {10, 1300.0f, 1400.0f, 80, 80, true, true},  {11, 1300.0f, 1450.0f, 80, 80, true, false},
    {12, 1300.0f, 1450.0f, 80, 80, true, false}, {13, 1350.0f, 1500.0f, 80, 80, true, true},
    {14, 1350.0f, 1500.0f, 80, 80, true, true},
};

// Power-up windows, inclusive.
const ProgressBand kPowerUpWindows[] = {{500.0f, 550.0f}, {800.0f, 850.0f}, {950.0f, 1000.0f}};

// Handed to DrawAndMoveCoins each frame as the number of coin slots this stage uses.
constexpr int32_t kCoinSlotsUsed = 15;

}  // namespace

// Each frame clears the screen, draws from the scenery up to the sparks, presents, and only then
// moves the player and bombs, collides and fires, so those steps show on the next frame.
void UpdateStage1() {
    PlayerStateRecord& ps = PlayerState;
    // A state change clears halted first, so the stage's first frame is never taken for a paused
    // one and runs in full.
    if (GameFlow.stateChanged != 0) {
        ps.halted = 0;
        ps.gameOver = 0;
        ps.countdownArmed = 0;
    } else if (ps.halted != 0) {
        // Paused or stopped at game over: only the continue, and the last
        // picture stays on the screen.
        CheckContinue();
        // Returning here skips FinishAndPresentFrame as well, so nothing new is shown.
        return;
    }

    // The first frame after a reset of the counter counts 1, which starts the stage music.
    ps.frameCounter += 1;
    if (ps.frameCounter == 1) elSound::PlayMidi("MIDI/BGM1.MID", 1);
    if (ps.frameCounter >= kFrameCounterWrap) ps.frameCounter = 0;

    elDraw::ClearScreen();
    // Progress is advanced before anything tests it, so every window this frame sees the new
    // value.
    ps.stageProgress += kProgressRate * GameFlow.dt;
    DrawStage1Background();
    DrawStartBase();
    DrawBombs();

    // Below 1460 or from 10100 on, the boss, its timeline and the timeout are not run at all.
    if (ps.stageProgress > kBossWindowLo && ps.stageProgress < kBossWindowHi) {
        UpdateBoss1();
        DrawBoss1();
        BossTimeline(stage1Boss.timelineCounter, stage1Boss.hp, kTimelineGate, kTimelineCycle,
                     kBoss1Timeline, kBoss1TimelineRows);
        // UpdateBoss1Defeat is handed over as the step to take when the timeout band is reached.
        StageTimeout(stage1Boss, kTimeoutLo, kTimeoutHi, UpdateBoss1Defeat);
    }

    DrawPlayerShots();
    MoveAndDrawZaku(kZakuSlotsOfStage1,
                    static_cast<int32_t>(sizeof kZakuSlotsOfStage1 / sizeof kZakuSlotsOfStage1[0]));
    // Spawn windows are tested in table order on the progress advanced this frame.
    RunSpawnWindows(kSpawnWindows,
                    static_cast<int32_t>(sizeof kSpawnWindows / sizeof kSpawnWindows[0]),
                    ps.stageProgress);
    RunPowerUpWindows(kPowerUpWindows,
                      static_cast<int32_t>(sizeof kPowerUpWindows / sizeof kPowerUpWindows[0]),
                      ps.stageProgress);

    // Drawing precedes moving here, so coins appear where the last frame left them.
    DrawAndMoveCoins(kCoinSlotsUsed);
    DrawStageCoins1();
    UpdateStageCoins1();

    // The player is drawn over the scenery, enemies and coins but under the pools, enemy shots,
    // debris and sparks.
    DrawPlayer();

    RunPools(kStage1Pools, static_cast<int32_t>(sizeof kStage1Pools / sizeof kStage1Pools[0]));
    // RunPools has already updated both triple-drop pools, so in this mode they step twice in a
    // frame.
    if (ps.scoreModeB == 1) {
        UpdateTripleDrop1_1();
        UpdateTripleDrop1_2();
    }

    MoveAndDrawEnemyShots();

    // Debris and sparks are drawn before their update, the reverse of the pool table's order.
    DrawDebris1_1();
    UpdateDebris1_1();
    DrawDebris1_2();
    UpdateDebris1_2();
    DrawShotSparks1();
    UpdateShotSparks1();

    // Everything after this changes state only; its result is drawn on the next frame.
    FinishAndPresentFrame();

    // MoveBombs, CollideAll and AutoFire run from the first frame on, even while the player is
    // held in place.
    if (ps.stageProgress >= kPlayerMovesFrom) MovePlayer();
    MoveBombs();
    CollideAll();
    AutoFire();
    // Runs last, after collisions, so it sees this frame's hits.
    UpdateGameOverCountdown();
}
