// A fixture for tests of the engine shell on the fake backend: every fake
// reset, one build configuration in force, and the frame functions replaced
// by recorders that note what each frame saw.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "config/BuildConfig.h"
#include "engine/elDraw.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDialog.h"
#include "platform/fake/FakeEvents.h"
#include "platform/fake/FakeInstance.h"
#include "platform/fake/FakeWindow.h"

struct FrameSeen {
    int32_t state;         // the state whose frame function ran
    int32_t stateChanged;  // as that frame saw it
    float dt;
};

class ShellTest : public ::testing::Test {
protected:
    static std::vector<FrameSeen>& Frames() {
        static std::vector<FrameSeen> frames;
        return frames;
    }
    // What a frame function of a test does besides recording (e.g. a state switch).
    static void (*&FrameAction())() {
        static void (*action)() = nullptr;
        return action;
    }
    template <int32_t State>
    static void Record() {
        Frames().push_back(FrameSeen{State, GameFlow.stateChanged, GameFlow.dt});
        if (FrameAction()) FrameAction()();
    }

    void SetUp() override {
        fakeClock::Reset();
        fakeDialog::Reset();
        fakeEvents::Reset();
        fakeWindow::Reset();
        fakeInstance::Reset();
        for (int i = 0; i < kFrameFunctionCount; ++i) saved[i] = frameFunctions[i];
        frameFunctions[kStateTitle] = Record<kStateTitle>;
        frameFunctions[kStateStage1] = Record<kStateStage1>;
        frameFunctions[kStateStage2] = Record<kStateStage2>;
        frameFunctions[kStateEnding] = Record<kStateEnding>;
        frameFunctions[kStateStage3] = Record<kStateStage3>;
        Frames().clear();
        FrameAction() = nullptr;
        ScreenTransition.step = 0;
        elSystem::InitGlobals();
        Use("game-window-480");
    }

    void TearDown() override {
        for (int i = 0; i < kFrameFunctionCount; ++i) frameFunctions[i] = saved[i];
        activeConfig = &buildConfigs[0];
        limiterEnabled = 0;
    }

    // Puts a deliverable's configuration in force as start-up would.
    void Use(const char* deliverable) {
        activeConfig = FindBuildConfig(deliverable);
        ASSERT_NE(activeConfig, nullptr);
        ScreenLayout.fullscreen = activeConfig->fullscreen;
        ScreenLayout.windowOptions = activeConfig->windowOptions;
        ScreenLayout.screenWidth = activeConfig->width;
        ScreenLayout.screenHeight = activeConfig->height;
        limiterEnabled = activeConfig->paced;
        elSystem::SetFrameRate(60);
    }

    // Lets one limiter period pass on every clock.
    static void NextPeriod() {
        fakeClock::AdvanceCounter(50000);
        fakeClock::AdvanceMilliseconds(17);
    }

    // Pumps until no message is left, then once more for the idle pass.
    static void PumpAll() {
        while (fakeEvents::Injected() > 0) ASSERT_EQ(elSystem::PumpOnce(), 1);
        elSystem::PumpOnce();
    }

    // Pumps until the loop ends; the number of pumps, or -1 if it never ends.
    static int PumpUntilQuit(int limit = 100) {
        for (int i = 1; i <= limit; ++i) {
            if (elSystem::PumpOnce() == 0) return i;
        }
        return -1;
    }

    FrameFunction saved[kFrameFunctionCount];
};
