// A process stopped for seconds, or a clock that jumps, right before a
// boss's time-out or in the last moments of its defeat: every stage still
// ends with its boss defeated, in a paced and a free-running build. The
// engine's own loop runs each frame on the fake clocks, as the game runs it;
// the stall is the clocks moving on by many seconds before one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "DrawFixture.h"
#include "engine/elRandom.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "game/Boss.h"
#include "game/PlayerState.h"
#include "game/StageReset.h"
#include "game/Title.h"
#include "platform/fake/FakeClock.h"

namespace {

constexpr uint32_t kFrameMs = 16;
// A minute of play: far beyond any stage's end once its boss is there.
constexpr int kFrameBudget = 60 * 1000 / kFrameMs;

struct Stage {
    int32_t state, next;
    BossState* boss;
    float timeOutFrom, windowEnd;  // the time-out band, which closes the boss's window
};

const Stage kStages[] = {
    {kStateStage1, kStateStage2, &stage1Boss, 10000.0f, 10100.0f},
    {kStateStage2, kStateStage3, &stage2Boss, 11000.0f, 11100.0f},
    {kStateStage3, kStateEnding, &stage3Boss, 11000.0f, 11100.0f},
};

enum class When {
    BeforeTheTimeOut,  // 50 units before the band, the boss still fighting
    EndOfTheDefeat,    // the boss's defeat a frame or so from its end
};

class StallTest : public drawtest::DisplayTest {
protected:
    void TearDown() override {
        DisplayTest::TearDown();
        limiterEnabled = 0;
    }

    // A new game at the stage, kept alive, with the engine's clocks and
    // limiter set up as start-up leaves them.
    void Start(const char* deliverable, const Stage& stage) {
        fakeClock::Reset();
        SetUpDisplay(deliverable);
        ASSERT_EQ(screenResult, 1);
        ScreenLayout.windowOptions = activeConfig->windowOptions;
        limiterEnabled = activeConfig->paced;
        elSystem::SetFrameRate(60);
        SetSeedSource([]() -> uint32_t { return 7u; });
        BeginNewGame();
        PlayerState.keyboardControl = 1;
        PlayerState.noDeath = 1;
        PlayerState.stageProgress = stage.timeOutFrom - 50.0f;
        GameFlow.state = stage.state;
        GameFlow.previousState = 0;
        elSystem::SetActive(1);
        elSystem::ResetFrameClock();
    }

    // One pass of the loop after the clocks have moved on by ms: at least a
    // limiter period, so that a paced build's frame is due.
    static void Frame(uint32_t ms) {
        fakeClock::AdvanceMilliseconds(ms);
        fakeClock::AdvanceCounter(std::max<int64_t>(int64_t{ms} * 3000, ticksPerFrame));
        elSystem::PumpOnce();
    }
};

TEST_F(StallTest, EveryStageStillEndsWithItsBossDefeated) {
    for (const char* deliverable : {"game-window-480", "game-window-480-free"}) {
        for (const Stage& stage : kStages) {
            for (When when : {When::BeforeTheTimeOut, When::EndOfTheDefeat}) {
                for (uint32_t stallMs : {12000u, 30000u}) {
                    SCOPED_TRACE(testing::Message()
                                 << deliverable << ", state " << stage.state << ", stalled "
                                 << stallMs << " ms "
                                 << (when == When::BeforeTheTimeOut ? "before the time-out"
                                                                    : "at the end of the defeat"));
                    Start(deliverable, stage);
                    if (HasFatalFailure()) return;
                    int frames = 0;
                    if (when == When::EndOfTheDefeat) {
                        // Through the band at the normal pace until the defeat is
                        // nearly over (it ends past 70).
                        while (stage.boss->defeatTimer <= 68.0f && frames < kFrameBudget &&
                               GameFlow.state == stage.state) {
                            Frame(kFrameMs);
                            ++frames;
                        }
                        ASSERT_EQ(GameFlow.state, stage.state) << "ended before the stall";
                        ASSERT_GT(stage.boss->defeatTimer, 68.0f) << "never near its end";
                    }
                    Frame(stallMs);
                    ++frames;
                    float progress = PlayerState.stageProgress;
                    while (GameFlow.state == stage.state && frames < kFrameBudget) {
                        progress = PlayerState.stageProgress;
                        Frame(kFrameMs);
                        ++frames;
                    }
                    EXPECT_EQ(GameFlow.state, stage.next)
                        << "the stage never ended: at progress " << progress
                        << (progress >= stage.windowEnd ? ", past the boss's window" : "");
                    TearDown();
                }
            }
        }
    }
}

}  // namespace
