// The stage-1 frame: first-frame clears and the music, the continue while
// halted, the boss window, timeline gate and time-out edges, and the player
// held still at the start.
#include <cstring>

#include "game/EnemyShots.h"
#include "patterns/BulletFamilies.h"
#include "platform/fake/FakeDisplay.h"
#include "platform/fake/FakeEvents.h"
#include "stage1/Stage1.h"
#include "stage1/Stage1Families.h"
#include "stage1_fixture.h"

using stage1test::Stage1Test;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Only play commands in the fake music log are counted, so each restart adds one even if the same
// file is opened again.
int MusicPlays() {
    int plays = 0;
    for (int i = 0; i < fakeMusic::CommandCount(); ++i) {
        if (fakeMusic::CommandAt(i) == fakeMusic::kPlay) ++plays;
    }
    return plays;
}
}  // namespace

TEST_F(Stage1Test, FirstFrameClearsTheStopFlagsAndStartsTheMusic) {
    // A state change marks the stage's first frame, and that frame clears all three stop flags.
    GameFlow.stateChanged = 1;
    PlayerState.halted = 1;
    PlayerState.gameOver = 1;
    PlayerState.countdownArmed = 1;
    const int32_t presents = fakeDisplay::State().presents;
    UpdateStage1();
    EXPECT_EQ(PlayerState.halted, 0);
    EXPECT_EQ(PlayerState.gameOver, 0);
    EXPECT_EQ(PlayerState.countdownArmed, 0);
    EXPECT_EQ(PlayerState.frameCounter, 1);
    EXPECT_EQ(fakeDisplay::State().presents, presents + 1);  // a normal frame is drawn
    EXPECT_EQ(MusicPlays(), 1);
    EXPECT_NE(std::strstr(fakeMusic::OpenPath(), "MIDI/BGM1.MID"), nullptr);
    // Once the flag is down, a second frame must not start the music again.
    GameFlow.stateChanged = 0;
    UpdateStage1();
    EXPECT_EQ(MusicPlays(), 1) << "the music starts once";
}

TEST_F(Stage1Test, FrameCounterWrapRestartsTheMusicOnTheNextFrame) {
    // One frame takes the counter from 100999998 to 0, and the music restarts on the frame after
    // that.
    PlayerState.frameCounter = 100999998;
    UpdateStage1();
    EXPECT_EQ(PlayerState.frameCounter, 0);
    const int before = MusicPlays();
    UpdateStage1();
    EXPECT_EQ(PlayerState.frameCounter, 1);
    EXPECT_EQ(MusicPlays(), before + 1);
}

TEST_F(Stage1Test, WhileHaltedOnlyYAfterAGameOverContinues) {
    // The shared fixture check drives the stage-1 frame with each halt case.
    ExpectHaltedFrameOnlyChecksTheContinue(UpdateStage1);
}

TEST_F(Stage1Test, BossWindowAndTimeOutEdges) {
    struct Case {
        float progress;
        bool bossRuns;
        bool timeOut;
    };
    // The boss runs while progress is above 1460 and below 10100. From 10000 up to 10100 the
    // time-out also forces hp to 0.
    const Case cases[] = {
        {1460.0f, false, false}, {1460.5f, true, false}, {9999.5f, true, false},
        {10000.0f, true, true},  {10099.5f, true, true}, {10100.0f, false, false},
    };
    GameFlow.dt = 0.0f;  // progress stands exactly where the case puts it
    for (const Case& c : cases) {
        PlayerState.stageProgress = c.progress;
        BossAtPost(800.0f);
        stage1Boss.smokeFrame = 0;
        UpdateStage1();
        // Each DrawBoss1 call advances the smoke cell by one, so 0 → 1 shows that the boss was
        // drawn this frame.
        EXPECT_EQ(stage1Boss.smokeFrame, c.bossRuns ? 1 : 0) << c.progress;  // DrawBoss1 ran
        EXPECT_EQ(stage1Boss.hp, c.timeOut ? 0.0f : 800.0f) << c.progress;
    }
}

TEST_F(Stage1Test, TimelineRunsOnlyInsideItsHpGate) {
    struct Case {
        float hp;
        int32_t steps;
    };
    // Progress 2000 puts the frame inside the boss window; the counter then steps from 40 to 41
    // only for hp below the 1010 gate.
    const Case cases[] = {{1020.0f, 0}, {1010.0f, 0}, {1009.0f, 1}, {1.0f, 1}};
    GameFlow.dt = 0.0f;
    for (const Case& c : cases) {
        PlayerState.stageProgress = 2000.0f;
        BossAtPost(c.hp);
        stage1Boss.timelineCounter = 40;
        UpdateStage1();
        EXPECT_EQ(stage1Boss.timelineCounter, 40 + c.steps) << c.hp;
    }
}

TEST_F(Stage1Test, TimeOutHalvesTheDefeatSequence) {
    struct Case {
        float progress, hp, seconds;
    };
    // Beaten by damage: 7 s. Still alive at the time-out: the defeat step runs
    // twice a frame, 3.5 s.
    const Case cases[] = {{5000.0f, 0.0f, 7.0f}, {10000.0f, 500.0f, 3.5f}};
    for (const Case& c : cases) {
        ResetStage();
        ResetStageObjects();
        GameFlow.state = kStateStage1;
        GameFlow.dt = kFrame;
        PlayerState.stageProgress = c.progress;
        PlayerState.noDeath = 1;
        BossAtPost(c.hp);
        // 140 is inside the holding band, so the boss stays at its post throughout.
        stage1Boss.scriptTimer = 140.0f;
        int frames = 0;
        // The cap stops the loop if the stage never switches.
        while (GameFlow.state == kStateStage1 && frames < 1000) {
            UpdateStage1();
            ++frames;
        }
        EXPECT_EQ(GameFlow.state, kStateStage2);
        // At 60 frames a second, 7 s is about 420 frames and 3.5 s about 210.
        EXPECT_NEAR(frames * kFrame, c.seconds, 2.5f * kFrame) << c.progress;
    }
}

TEST_F(Stage1Test, ShipStandsStillUntilProgress150) {
    struct Case {
        float progress;
        bool moves;
    };
    // The ship starts moving at exactly 150; up to that point a held key leaves x unchanged.
    const Case cases[] = {{100.0f, false}, {149.0f, false}, {150.0f, true}, {400.0f, true}};
    for (const Case& c : cases) {
        PlayerState.x = static_cast<float>(ox + 150);
        PlayerState.y = 300.0f;
        // Both the fake key state and the input record show left as held, so the frame sees a
        // steady hold, not a fresh press.
        fakeEvents::SetKeyDown(kVkLeft, 1);  // held since well before this frame
        InputState.left = kKeyHeld;
        // A frame of 1/64 s advances progress by exactly 0.3125, so the
        // frame's progress lands on the case's value.
        GameFlow.dt = 1.0f / 64.0f;
        PlayerState.stageProgress = c.progress - 0.3125f;
        UpdateStage1();
        EXPECT_EQ(PlayerState.x != static_cast<float>(ox + 150), c.moves) << c.progress;
    }
    fakeEvents::SetKeyDown(kVkLeft, 0);
}

TEST_F(Stage1Test, TripleDropsFallASecondTimeOnlyInTheSecondScoreMode) {
    struct Case {
        int32_t scoreModeB;
        int falls;
    };
    // Only scoreModeB equal to 1 runs the drop update a second time; 0 and 2 run it once.
    const Case cases[] = {{0, 1}, {1, 2}, {2, 1}};
    for (const Case& c : cases) {
        ResetStageObjects();
        PlayerState.stageProgress = 500.0f;  // no boss, no timeline
        PlayerState.scoreModeB = c.scoreModeB;
        GameFlow.dt = 1.0f / 64.0f;
        tripleDrop1_1Pool[0].active = 1;
        tripleDrop1_1Pool[0].y = 100.0f;
        UpdateStage1();
        // One fall at 120 px/s over 1/64 s is 1.875 px, so the second mode expects 3.75 px.
        EXPECT_EQ(tripleDrop1_1Pool[0].y, 100.0f + c.falls * 120.0f / 64.0f) << c.scoreModeB;
    }
}
