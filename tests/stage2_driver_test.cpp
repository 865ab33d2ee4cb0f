// The stage-2 frame: the first frame that clears nothing, the continue while
// halted, the boss window, timeline gate, cycle and time-out edges, the small
// drops at the head of every cycle, the spawn table, the second update of the
// parked arcs, and the ship free to move from the first frame.
#include <vector>

#include "game/Zaku.h"
#include "patterns/BulletFamilies.h"
#include "platform/fake/FakeDisplay.h"
#include "platform/fake/FakeEvents.h"
#include "stage2/Stage2.h"
#include "stage2/Stage2Families.h"
#include "stage2_fixture.h"

using stage2test::Stage2Test;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

int MusicPlays() {
    int plays = 0;
    for (int i = 0; i < fakeMusic::CommandCount(); ++i) {
        if (fakeMusic::CommandAt(i) == fakeMusic::kPlay) ++plays;
    }
    return plays;
}

bool AnyActive(const DropBullet* pool, int count) {
    for (int i = 0; i < count; ++i) {
        if (pool[i].active != 0) return true;
    }
    return false;
}
}  // namespace

TEST_F(Stage2Test, FirstFrameClearsNothingAndStartsNoMusic) {
    struct Case {
        int32_t halted;
        bool drawn;
    };
    // A game over on the frame that beat the first boss still stops the first
    // frame here; otherwise the frame runs with the flags as they were.
    const Case cases[] = {{1, false}, {0, true}};
    for (const Case& c : cases) {
        GameFlow.stateChanged = 1;
        PlayerState.halted = c.halted;
        PlayerState.gameOver = 1;
        PlayerState.countdownArmed = 1;
        PlayerState.lives = 3;
        PlayerState.frameCounter = 77;
        InputState.lastKey = 0;
        const int32_t presents = fakeDisplay::State().presents;
        const float progress = PlayerState.stageProgress;
        UpdateStage2();
        EXPECT_EQ(PlayerState.halted, c.halted);
        EXPECT_EQ(PlayerState.gameOver, 1);
        EXPECT_EQ(PlayerState.countdownArmed, 1);
        EXPECT_EQ(PlayerState.frameCounter, 77);
        EXPECT_EQ(fakeDisplay::State().presents, presents + (c.drawn ? 1 : 0)) << c.halted;
        EXPECT_EQ(PlayerState.stageProgress > progress, c.drawn) << c.halted;
        EXPECT_EQ(MusicPlays(), 0);
    }
}

TEST_F(Stage2Test, WhileHaltedOnlyYAfterAGameOverContinues) {
    ExpectHaltedFrameOnlyChecksTheContinue(UpdateStage2);
}

TEST_F(Stage2Test, BossWindowAndTimeOutEdgesSeeTheFramesAdvancedProgress) {
    struct Case {
        float progress;  // after this frame's advance
        bool bossRuns;
        bool timeOut;
    };
    // 350.25 and 11100 are crossed by the frame's own advance: the window
    // judges the progress after it.
    const Case cases[] = {
        {350.0f, false, false}, {350.25f, true, false},  {10999.75f, true, false},
        {11000.0f, true, true}, {11099.75f, true, true}, {11100.0f, false, false},
    };
    GameFlow.dt = 1.0f / 64.0f;  // advances progress by exactly 0.28125
    for (const Case& c : cases) {
        PlayerState.stageProgress = c.progress - 0.28125f;
        Boss2AtPost(800.0f);
        stage2Boss.smokeFrame = 0;
        stage2Boss.timelineCounter = 40;
        UpdateStage2();
        ASSERT_EQ(PlayerState.stageProgress, c.progress);
        EXPECT_EQ(stage2Boss.smokeFrame, c.bossRuns ? 1 : 0) << c.progress;  // DrawBoss2 ran
        EXPECT_EQ(stage2Boss.hp, c.timeOut ? 0.0f : 800.0f) << c.progress;
        // The timeline steps before the time-out takes the hp.
        EXPECT_EQ(stage2Boss.timelineCounter, c.bossRuns ? 41 : 40) << c.progress;
    }
}

TEST_F(Stage2Test, TimelineRunsOnlyInsideItsHpGate) {
    struct Case {
        float hp;
        int32_t steps;
    };
    const Case cases[] = {{1000.0f, 0}, {980.0f, 0}, {979.5f, 1}, {1.0f, 1}, {0.0f, 0}};
    GameFlow.dt = 0.0f;
    for (const Case& c : cases) {
        PlayerState.stageProgress = 2000.0f;
        Boss2AtPost(c.hp);
        stage2Boss.timelineCounter = 40;
        UpdateStage2();
        EXPECT_EQ(stage2Boss.timelineCounter, 40 + c.steps) << c.hp;
    }
}

TEST_F(Stage2Test, TimelineCycleFollowsTheShotSet) {
    struct Case {
        int32_t shotSet;
        int32_t before, after;
    };
    const Case cases[] = {
        {1, 2298, 2299}, {1, 2299, 0}, {2, 2299, 0},    {3, 2299, 2300},
        {3, 3708, 3709}, {3, 3709, 0}, {0, 3709, 3710}, {4, 5000, 5001},
    };
    GameFlow.dt = 0.0f;
    for (const Case& c : cases) {
        PlayerState.stageProgress = 2000.0f;
        PlayerState.shotSet = c.shotSet;
        Boss2AtPost(500.0f);
        stage2Boss.timelineCounter = c.before;
        UpdateStage2();
        EXPECT_EQ(stage2Boss.timelineCounter, c.after) << c.shotSet << " " << c.before;
    }
}

TEST_F(Stage2Test, SmallDropsLeaveAtTheHeadOfEveryCycle) {
    struct Case {
        int32_t shotSet;
        int32_t before;
        bool fire;
    };
    // The first step after the wrap at 2300 opens the small drops' window;
    // with the third shot set 2300 is no wrap, and 2301 is past it.
    const Case cases[] = {{1, 2299, true}, {3, 2299, false}, {1, 30, false}, {1, 29, true}};
    GameFlow.dt = 0.0f;
    for (const Case& c : cases) {
        ResetStageObjects();
        PlayerState.stageProgress = 2000.0f;
        PlayerState.shotSet = c.shotSet;
        Boss2AtPost(500.0f);
        stage2Boss.timelineCounter = c.before;
        UpdateStage2();
        UpdateStage2();
        EXPECT_EQ(AnyActive(smallDrop2_8Pool, kSmallDrop2_8Records), c.fire)
            << c.shotSet << " " << c.before;
        EXPECT_EQ(AnyActive(smallDrop2_16Pool, kSmallDrop2_16Records), c.fire)
            << c.shotSet << " " << c.before;
    }
}

TEST_F(Stage2Test, SpawnTableNeverBringsSlotsTwoToFour) {
    std::vector<bool> seen(kZakuSlots, false);
    PlayerState.noDeath = 1;
    GameFlow.dt = kFrame;
    while (PlayerState.stageProgress < 420.0f) {
        UpdateStage2();
        for (int slot = 0; slot < kZakuSlots; ++slot) {
            if (zakuPool[slot].active != 0) seen[slot] = true;
        }
    }
    for (int slot = 0; slot < kZakuSlots; ++slot) {
        const bool spawned = slot <= 1 || (slot >= 5 && slot <= 10) || (slot >= 15 && slot <= 20);
        EXPECT_EQ(seen[slot], spawned) << "slot " << slot;
    }
}

TEST_F(Stage2Test, ParkedArcsFallASecondTimeOnlyInTheSecondScoreMode) {
    struct Case {
        int32_t scoreModeB;
        int falls;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {2, 1}};
    float oneFall = 0.0f;
    for (const Case& c : cases) {
        ResetStageObjects();
        PlayerState.stageProgress = 100.0f;  // no boss, no timeline
        PlayerState.scoreModeB = c.scoreModeB;
        GameFlow.dt = 1.0f / 64.0f;
        spreadingArc2_1Pool[0].active = 1;
        spreadingArc2_1Pool[0].x = static_cast<float>(ox + 100);
        spreadingArc2_1Pool[0].y = 100.0f;
        UpdateStage2();
        const float fall = spreadingArc2_1Pool[0].y - 100.0f;
        if (c.scoreModeB == 0) oneFall = fall;
        EXPECT_GT(oneFall, 0.0f);
        EXPECT_FLOAT_EQ(fall, c.falls * oneFall) << c.scoreModeB;
    }
}

TEST_F(Stage2Test, ShipMovesFromTheFirstFrame) {
    const float progresses[] = {0.0f, 10.0f, 149.0f};
    for (float progress : progresses) {
        PlayerState.x = static_cast<float>(ox + 150);
        PlayerState.y = 300.0f;
        fakeEvents::SetKeyDown(kVkLeft, 1);
        InputState.left = kKeyHeld;
        GameFlow.dt = kFrame;
        PlayerState.stageProgress = progress;
        UpdateStage2();
        EXPECT_LT(PlayerState.x, static_cast<float>(ox + 150)) << progress;
    }
    fakeEvents::SetKeyDown(kVkLeft, 0);
}
