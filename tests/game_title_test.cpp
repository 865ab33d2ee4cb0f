// The title screen: its first-frame reset, the counter, the control keys and
// Enter starting stage 1 behind the 26-frame transition.
#include <gtest/gtest.h>

#include "engine/elDraw.h"
#include "game/Title.h"
#include "platform/fake/FakeClock.h"
#include "tests/game_core_support.h"

namespace {

void EnterTitle(const char* layout) {
    // The control flags are set opposite to what the title's first frame restores, so a test can
    // see that reset happen.
    StartTestGame(layout);
    ScreenTransition = ScreenTransitionRecord{};
    GameFlow.state = kStateTitle;
    // stateChanged 1 marks the next UpdateTitle as the title's first frame.
    GameFlow.stateChanged = 1;
    PlayerState.mouseControl = 1;
    PlayerState.keyboardControl = 0;
    PlayerState.noDeath = 1;
    PlayerState.playMode = 1;
    PlayerState.zakuStyle = 0;
}

void TitleFrame(int32_t key) {
    // A key is stored only when nonzero, so a key the title left waiting is still seen on the next
    // frame.
    if (key != 0) InputState.lastKey = key;
    UpdateTitle();
    // Clearing the change flag after each frame makes only the first TitleFrame call a first
    // frame.
    GameFlow.stateChanged = 0;
}

}  // namespace

TEST(UpdateTitle, TheFirstFrameRestoresKeyboardControlAndHits) {
    EnterTitle("game-window-480");
    TitleFrame(0);
    EXPECT_EQ(PlayerState.keyboardControl, 1);
    EXPECT_EQ(PlayerState.mouseControl, 0);
    EXPECT_EQ(PlayerState.noDeath, 0);
    EXPECT_EQ(PlayerState.playMode, 0);
    EXPECT_EQ(PlayerState.zakuStyle, 1);
    EXPECT_EQ(titleCounter, 1);
}

TEST(UpdateTitle, TheCounterRunsToFourHundredSixtyAndStartsAgain) {
    EnterTitle("game-window-480");
    // Starting at 1 after the first frame, 459 frames leave the counter at 459. The 460th frame
    // wraps it to 0.
    for (int frame = 1; frame < 460; ++frame) TitleFrame(0);
    EXPECT_EQ(titleCounter, 459);
    TitleFrame(0);
    EXPECT_EQ(titleCounter, 0);
    TitleFrame(0);
    EXPECT_EQ(titleCounter, 1);
}

TEST(UpdateTitle, ControlKeysAreTakenAndOtherKeysLeftWaiting) {
    struct Case {
        int32_t key;
        int32_t mouse, keyboard, noDeath, lastKeyAfter;
    };
    // M, K and O are consumed, so lastKey returns to 0. S is not a control key and stays waiting.
    // O turns on noDeath while keeping keyboard control.
    const Case cases[] = {
        {kVkM, 1, 0, 0, 0},
        {kVkK, 0, 1, 0, 0},
        {kVkO, 0, 1, 1, 0},
        {kVkS, 0, 1, 0, kVkS},
    };
    for (const Case& c : cases) {
        EnterTitle("game-window-480");
        // An empty first frame runs the reset, so the key below acts on the restored defaults.
        TitleFrame(0);
        TitleFrame(c.key);
        EXPECT_EQ(PlayerState.mouseControl, c.mouse) << c.key;
        EXPECT_EQ(PlayerState.keyboardControl, c.keyboard) << c.key;
        EXPECT_EQ(PlayerState.noDeath, c.noDeath) << c.key;
        EXPECT_EQ(InputState.lastKey, c.lastKeyAfter) << c.key;
        EXPECT_EQ(GameFlow.state, kStateTitle);
    }
}

TEST(UpdateTitle, EnterStartsStageOneBehindTheTransition) {
    for (const char* layout : {"game-window-480", "game-full-600"}) {
        SCOPED_TRACE(layout);
        EnterTitle(layout);
        PlayerState.score = 777;
        PlayerState.x = 5.0f;
        // previousState is preset to Title so the reset to None on starting can be seen.
        GameFlow.previousState = kStateTitle;
        // Enter is read even on the first frame, after the first-frame reset has run.
        TitleFrame(kVkReturn);  // still the last key on the first frame
        EXPECT_EQ(GameFlow.state, kStateStage1);
        EXPECT_EQ(GameFlow.previousState, kStateNone);
        EXPECT_EQ(InputState.lastKey, 0);
        EXPECT_EQ(ScreenTransition.pattern, 3);
        EXPECT_EQ(ScreenTransition.length, 26);
        EXPECT_EQ(ScreenTransition.step, 26);
        EXPECT_EQ(ScreenTransition.direction, -1);
        EXPECT_EQ(PlayerState.playMode, 1);
        EXPECT_EQ(PlayerState.shotSet, 1);
        EXPECT_EQ(PlayerState.scoreModeA, 1);
        EXPECT_EQ(PlayerState.scoreModeB, 0);
        EXPECT_EQ(PlayerState.score, 0);
        EXPECT_EQ(PlayerState.x, static_cast<float>(LayoutOX() + 150));
        EXPECT_EQ(PlayerState.stageProgress, 0.0f);
    }
}

TEST(UpdateTitle, MouseControlChosenOnTheTitleLastsIntoTheGame) {
    EnterTitle("game-window-600");
    TitleFrame(0);
    TitleFrame(kVkM);
    TitleFrame(kVkO);
    // The choices made on earlier title frames survive the start, so Enter does not repeat the
    // first-frame reset.
    TitleFrame(kVkReturn);
    EXPECT_EQ(GameFlow.state, kStateStage1);
    EXPECT_EQ(PlayerState.mouseControl, 1);
    EXPECT_EQ(PlayerState.keyboardControl, 0);
    EXPECT_EQ(PlayerState.noDeath, 1);
}

TEST(UpdateTitle, OnlyThePacedVariantPausesFiveMilliseconds) {
    struct Case {
        const char* layout;
        uint32_t slept;
    };
    // The fake clock records how long UpdateTitle sleeps. The free layout must not sleep at all.
    const Case cases[] = {{"game-window-480", 5}, {"game-window-480-free", 0}};
    for (const Case& c : cases) {
        EnterTitle(c.layout);
        // The fake clock is reset after EnterTitle, so only the sleep made during the single title
        // frame is counted.
        fakeClock::Reset();
        TitleFrame(0);
        EXPECT_EQ(fakeClock::SleptMilliseconds(), c.slept) << c.layout;
    }
}
