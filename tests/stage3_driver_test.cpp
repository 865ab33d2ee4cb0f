// The stage-3 frame: nothing cleared on the first frame, the continue while
// halted, the power-up windows, the boss window, timeline gate and cycle,
// the time-out, the second score mode's extra arc updates, and a stage that
// never spawns a small enemy.
#include "game/EnemyShots.h"
#include "game/PowerUp.h"
#include "game/Zaku.h"
#include "patterns/BulletFamilies.h"
#include "platform/fake/FakeDisplay.h"
#include "platform/fake/FakeEvents.h"
#include "stage3/Stage3.h"
#include "stage3/Stage3Families.h"
#include "stage3_fixture.h"

using stage3test::Stage3Test;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

TEST_F(Stage3Test, FirstFrameClearsNothingAndAHaltedFrameOnlyChecksTheContinue) {
    // A game over carried into the stage stays: the first frame is an
    // ordinary halted frame.
    GameFlow.stateChanged = 1;
    PlayerState.halted = 1;
    PlayerState.gameOver = 1;
    PlayerState.lives = 0;
    PlayerState.stageProgress = 500.0f;
    InputState.lastKey = 'N';
    const int32_t presents = fakeDisplay::State().presents;
    UpdateStage3();
    EXPECT_EQ(PlayerState.halted, 1);
    EXPECT_EQ(PlayerState.gameOver, 1);
    EXPECT_EQ(PlayerState.stageProgress, 500.0f);
    EXPECT_EQ(fakeDisplay::State().presents, presents);
    // Y continues.
    InputState.lastKey = kVkY;
    UpdateStage3();
    EXPECT_EQ(PlayerState.halted, 0);
    EXPECT_EQ(PlayerState.lives, 111);
    EXPECT_EQ(fakeDisplay::State().presents, presents);
    // The music is not the stage's: nothing starts it.
    EXPECT_EQ(fakeMusic::CommandCount(), 0);
}

TEST_F(Stage3Test, PowerUpFallsOnlyInsideItsFiveWindows) {
    struct Case {
        float progress;
        bool spawns;
    };
    const Case cases[] = {
        {99.5f, false}, {100.0f, true},  {150.0f, true},  {150.5f, false}, {300.0f, true},
        {350.0f, true}, {400.0f, false}, {500.0f, true},  {550.0f, true},  {799.5f, false},
        {800.0f, true}, {850.0f, true},  {1000.0f, true}, {1050.0f, true}, {1050.5f, false},
    };
    GameFlow.dt = 0.0f;
    for (const Case& c : cases) {
        powerUpItem.active = 0;
        PlayerState.stageProgress = c.progress;
        UpdateStage3();
        EXPECT_EQ(powerUpItem.active, c.spawns ? 1 : 0) << c.progress;
    }
}

TEST_F(Stage3Test, BossWindowAndTimeOutEdges) {
    struct Case {
        float progress;
        bool bossRuns, timeOut;
    };
    const Case cases[] = {
        {10.0f, false, false},  {10.5f, true, false},   {10999.5f, true, false},
        {11000.0f, true, true}, {11099.5f, true, true}, {11100.0f, false, false},
    };
    GameFlow.dt = 0.0f;  // progress stands where the case puts it
    for (const Case& c : cases) {
        PlayerState.stageProgress = c.progress;
        Boss3AtPost(900.0f);
        stage3Boss.smokeFrame = 0;
        UpdateStage3();
        EXPECT_EQ(stage3Boss.smokeFrame, c.bossRuns ? 1 : 0) << c.progress;  // DrawBoss3 ran
        EXPECT_EQ(stage3Boss.hp, c.timeOut ? 0.0f : 900.0f) << c.progress;
    }
}

TEST_F(Stage3Test, TimelineStepsOnlyInsideItsHpGateAndWrapsAt4900) {
    struct Case {
        float hp;
        int32_t before, after;
    };
    const Case cases[] = {
        {1000.0f, 40, 40}, {780.0f, 40, 40},     {779.5f, 40, 41},  {1.0f, 40, 41},
        {0.0f, 40, 40},    {700.0f, 4898, 4899}, {700.0f, 4899, 0},
    };
    GameFlow.dt = 0.0f;
    for (const Case& c : cases) {
        PlayerState.stageProgress = 2000.0f;
        Boss3AtPost(c.hp);
        stage3Boss.timelineCounter = c.before;
        UpdateStage3();
        EXPECT_EQ(stage3Boss.timelineCounter, c.after) << c.hp << " from " << c.before;
    }
}

TEST_F(Stage3Test, TimeOutHalvesTheDefeatAndTheEndingFollows) {
    struct Case {
        float progress, hp, seconds;
    };
    // Beaten by damage: 7 s. Alive at the time-out: two defeat steps a frame.
    const Case cases[] = {{5000.0f, 0.0f, 7.0f}, {11000.0f, 500.0f, 3.5f}};
    for (const Case& c : cases) {
        ResetStage();
        ResetStageObjects();
        GameFlow.state = kStateStage3;
        GameFlow.dt = kFrame;
        PlayerState.stageProgress = c.progress;
        PlayerState.noDeath = 1;
        Boss3AtPost(c.hp);
        stage3Boss.scriptTimer = 140.0f;
        int frames = 0;
        while (GameFlow.state == kStateStage3 && frames < 1000) {
            UpdateStage3();
            ++frames;
        }
        EXPECT_EQ(GameFlow.state, kStateEnding) << c.progress;
        EXPECT_NEAR(frames * kFrame, c.seconds, 2.5f * kFrame) << c.progress;
        EXPECT_EQ(ScreenTransition.length, 60);
    }
}

TEST_F(Stage3Test, NoSmallEnemyEverSpawnsAndTheSharedSlotsStayEmpty) {
    GameFlow.dt = 0.05f;
    PlayerState.noDeath = 1;
    for (int frame = 0; frame < 2000 && GameFlow.state == kStateStage3; ++frame) {
        UpdateStage3();
    }
    ASSERT_GT(PlayerState.stageProgress, 1500.0f);
    for (int32_t slot = 0; slot < kZakuSlots; ++slot) {
        EXPECT_EQ(zakuPool[slot].active, 0) << slot;
        EXPECT_EQ(coinPool[slot].active, 0) << slot;
    }
    EXPECT_EQ(CountActiveEnemyShots(), 0);
    // No volley reached the boss: every spark stays parked.
    for (const SparkGroup& g : shotSparks3) {
        for (const Particle& p : g.particles) {
            EXPECT_EQ(p.x, 1000.0f);
            EXPECT_EQ(p.y, 5000.0f);
        }
    }
}

TEST_F(Stage3Test, SpreadingArcsFallTwiceInTheSecondScoreMode) {
    GameFlow.dt = 0.1f;
    float falls[2][2] = {};  // [scoreModeB][arc 6, arc 1]
    for (int32_t mode : {0, 1}) {
        PlayerState.scoreModeB = mode;
        PlayerState.stageProgress = 2000.0f;
        Boss3AtPost(1000.0f);  // above the gate: no pattern fires
        DropBullet* arcs[2] = {&spreadingArc3_6Pool[0], &spreadingArc3_1Pool[0]};
        for (DropBullet* arc : arcs) {
            arc->active = 1;
            arc->x = static_cast<float>(ox + 100);
            arc->y = 100.0f;
        }
        UpdateStage3();
        for (int i = 0; i < 2; ++i) falls[mode][i] = arcs[i]->y - 100.0f;
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(falls[0][i], 0.0f) << i;
        EXPECT_FLOAT_EQ(falls[1][i], 2.0f * falls[0][i]) << i;
    }
}

TEST_F(Stage3Test, BossMovesBeforeItIsDrawnAndTheTimeOutComesAfterTheTimelineStep) {
    GameFlow.dt = 0.0f;
    // Parked, with its script at the hold: this frame's script step puts it
    // at its post, and the picture shows there in the same frame.
    PlayerState.stageProgress = 500.0f;
    stage3Boss.x = PARK_X;
    stage3Boss.y = PARK_Y;
    stage3Boss.hp = 1000.0f;
    stage3Boss.scriptTimer = 80.0f;
    UpdateStage3();
    EXPECT_EQ(PixelAt(ox + 350, 370), stage3test::kBossFull);

    // The time-out's hp 0 comes after the step: the step still counts.
    PlayerState.stageProgress = 11000.0f;
    Boss3AtPost(500.0f);
    stage3Boss.timelineCounter = 40;
    UpdateStage3();
    EXPECT_EQ(stage3Boss.timelineCounter, 41);
    EXPECT_EQ(stage3Boss.hp, 0.0f);
}
