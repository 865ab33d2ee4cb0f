// The loop, the game-state bookkeeping, start-up and the two ways to close.
#include <cstring>

#include "engine/elSound.h"
#include "game/PlayerState.h"
#include "platform/pfEvent.h"
#include "platform/pfWindow.h"
#include "tests/DrawFixture.h"
#include "tests/ShellFixture.h"

namespace {

using LoopTest = ShellTest;

// Start-up leaves state 1 with nothing recorded.
void EnterTitle() {
    // Since previousState differs from state, the loop's next frame reports stateChanged 1.
    GameFlow.state = kStateTitle;
    GameFlow.previousState = 0;
}

// In both the paced and the free variant, only the first title frame reports stateChanged 1.
TEST_F(LoopTest, TitlesFirstFrameSeesStateChangedInBothVariants) {
    for (const char* deliverable : {"game-window-480", "game-window-480-free"}) {
        SCOPED_TRACE(deliverable);
        SetUp();
        Use(deliverable);
        elSystem::SetActive(1);
        EnterTitle();
        // Passes that are not due (paced) must not use up the first frame.
        for (int i = 0; i < 3 && activeConfig->paced; ++i) elSystem::PumpOnce();
        EXPECT_TRUE(Frames().empty() || !activeConfig->paced);
        // Each NextPeriod makes a frame due, so three pumps give three frames.
        for (int i = 0; i < 3; ++i) {
            NextPeriod();
            elSystem::PumpOnce();
        }
        ASSERT_EQ(Frames().size(), 3u);
        EXPECT_EQ(Frames()[0].stateChanged, 1);
        EXPECT_EQ(Frames()[1].stateChanged, 0);
        EXPECT_EQ(Frames()[2].stateChanged, 0);
        TearDown();
    }
}

// The free variant runs a frame on every pump. Switching state during the second frame makes the
// third frame a first frame of stage 1, and the fourth is not.
TEST_F(LoopTest, SwitchInsideAFrameMakesTheNextFrameAFirstFrame) {
    // The second title frame switches to stage 1, as Enter would.
    FrameAction() = [] {
        if (Frames().size() == 2) {
            GameFlow.state = kStateStage1;
            GameFlow.previousState = 0;
        }
    };
    Use("game-window-480-free");
    elSystem::SetActive(1);
    EnterTitle();
    for (int i = 0; i < 4; ++i) elSystem::PumpOnce();
    ASSERT_EQ(Frames().size(), 4u);
    const int32_t expected[4][2] = {
        {kStateTitle, 1}, {kStateTitle, 0}, {kStateStage1, 1}, {kStateStage1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Frames()[i].state, expected[i][0]) << i;
        EXPECT_EQ(Frames()[i].stateChanged, expected[i][1]) << i;
    }
}

// T stops the music, and the next frame is a first title frame. The modes go back to
// keyboardControl 1, mouseControl 0, noDeath 0, playMode 0, altBackground 0 and zakuStyle 1, each
// set to the other value just before.
TEST_F(LoopTest, TKeyMakesTheNextTitleFrameAFirstFrameAndResetsTheModes) {
    Use("game-window-480-free");
    elSystem::SetActive(1);
    EnterTitle();
    elSystem::PumpOnce();
    elSystem::PumpOnce();
    PlayerState.keyboardControl = 0;
    PlayerState.mouseControl = 1;
    PlayerState.noDeath = 1;
    PlayerState.playMode = 1;
    PlayerState.altBackground = 1;
    PlayerState.zakuStyle = 0;
    elSound::PlayMidi("MIDI/BGM1.MID", 1);
    ASSERT_EQ(elSound::IsMidiOpen(), 1);
    fakeEvents::Inject(kMsgKeyDown, kVkT, 0);
    // The first pump takes the key and the second runs the frame, giving 3 frames in all.
    elSystem::PumpOnce();  // the key
    elSystem::PumpOnce();  // the next frame
    ASSERT_EQ(Frames().size(), 3u);
    EXPECT_EQ(Frames()[2].state, kStateTitle);
    EXPECT_EQ(Frames()[2].stateChanged, 1);
    EXPECT_EQ(PlayerState.keyboardControl, 1);
    EXPECT_EQ(PlayerState.mouseControl, 0);
    EXPECT_EQ(PlayerState.noDeath, 0);
    EXPECT_EQ(PlayerState.playMode, 0);
    EXPECT_EQ(PlayerState.altBackground, 0);
    EXPECT_EQ(PlayerState.zakuStyle, 1);
    EXPECT_EQ(elSound::IsMidiOpen(), 0) << "T stops the music";
}

// In the idle state pumps run no frame but still take messages. Only T moves back to the title, as
// a first frame.
TEST_F(LoopTest, StateFiveRunsNothingButKeepsTakingMessages) {
    Use("game-window-480-free");
    elSystem::SetActive(1);
    GameFlow.state = kStateIdle;
    GameFlow.previousState = 0;
    for (int i = 0; i < 5; ++i) elSystem::PumpOnce();
    EXPECT_TRUE(Frames().empty());
    fakeEvents::Inject(kMsgMouseMove, 0, PackPoint(12, 34));
    elSystem::PumpOnce();
    EXPECT_EQ(InputState.mouseX, 12);
    // Injected() is 0 once the pump has taken the mouse move.
    EXPECT_EQ(fakeEvents::Injected(), 0);
    // Only T leaves it.
    fakeEvents::Inject(kMsgKeyDown, kVkT, 0);
    elSystem::PumpOnce();
    elSystem::PumpOnce();
    ASSERT_EQ(Frames().size(), 1u);
    EXPECT_EQ(Frames()[0].state, kStateTitle);
    EXPECT_EQ(Frames()[0].stateChanged, 1);
}

// An inactive fullscreen build waits once and runs no frame, while a windowed one runs its frame
// without waiting. After activation, each runs exactly one more frame.
TEST_F(LoopTest, InactiveFullscreenWaitsWhileWindowedKeepsRunning) {
    struct Case {
        const char* deliverable;
        int runs;
    } cases[] = {{"game-full-480", 0},
                 {"game-full-480-free", 0},
                 {"game-window-480", 1},
                 {"game-window-480-free", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deliverable);
        SetUp();
        Use(c.deliverable);
        EnterTitle();
        NextPeriod();
        elSystem::PumpOnce();
        EXPECT_EQ(Frames().size(), static_cast<size_t>(c.runs));
        EXPECT_EQ(fakeEvents::WaitCount(), 1 - c.runs);
        // Activation brings the fullscreen builds back.
        fakeEvents::Inject(kMsgActivateApp, 1, 0);
        elSystem::PumpOnce();
        NextPeriod();
        elSystem::PumpOnce();
        EXPECT_EQ(Frames().size(), static_cast<size_t>(c.runs + 1));
        TearDown();
    }
}

// At 3 ticks per microsecond, 180000000 ticks is the same minute as the 60000 ms. The frame after
// reactivation still gets dt 0.017, not 60 seconds.
TEST_F(LoopTest, FirstFrameAfterReactivationDoesNotCarryTheInactiveTime) {
    Use("game-full-480");
    fakeEvents::Inject(kMsgActivateApp, 1, 0);
    elSystem::PumpOnce();
    EnterTitle();
    NextPeriod();
    elSystem::PumpOnce();
    ASSERT_EQ(Frames().size(), 1u);
    fakeEvents::Inject(kMsgActivateApp, 0, 0);
    elSystem::PumpOnce();
    // A minute away; the clocks move on while the game waits.
    fakeClock::AdvanceCounter(180000000);
    fakeClock::AdvanceMilliseconds(60000);
    elSystem::PumpOnce();
    EXPECT_EQ(Frames().size(), 1u);
    fakeEvents::Inject(kMsgActivateApp, 1, 0);
    elSystem::PumpOnce();
    NextPeriod();
    elSystem::PumpOnce();
    ASSERT_EQ(Frames().size(), 2u);
    EXPECT_LT(Frames()[1].dt, 0.1f);
    EXPECT_FLOAT_EQ(Frames()[1].dt, 0.017f);
}

// A period is 50000 ticks, about 16.67 ms. With the frame 16.7 ms away, the pump waits for
// messages with a 15 ms timeout. After 45600 ticks, 4400 ticks (1466.67 us) remain, so it sleeps
// 1466 us. After 4400 more ticks the frame is due and runs without waiting.
TEST_F(LoopTest, PacedLoopWaitsForMessagesUntilShortlyBeforeItsFrameThenSleepsTheRest) {
    Use("game-window-480");
    elSystem::SetActive(1);
    EnterTitle();
    elSystem::PumpOnce();  // 16.7 ms away: wait for messages, waking 1-2 ms early
    EXPECT_EQ(fakeEvents::TimedWaitCount(), 1);
    EXPECT_EQ(fakeEvents::LastWaitTimeout(), 15u);
    EXPECT_EQ(fakeClock::SleepCount(), 0u);
    fakeClock::AdvanceCounter(45600);  // 15.2 ms on, 1.47 ms away: sleep exactly that long
    elSystem::PumpOnce();
    EXPECT_EQ(fakeEvents::TimedWaitCount(), 1);
    EXPECT_EQ(fakeClock::SleepCount(), 1u);
    EXPECT_EQ(fakeClock::SleptMicroseconds(), 1466u);
    EXPECT_TRUE(Frames().empty());
    fakeClock::AdvanceCounter(4400);  // due: the frame runs, nothing waits
    elSystem::PumpOnce();
    EXPECT_EQ(Frames().size(), 1u);
    EXPECT_EQ(fakeEvents::TimedWaitCount(), 1);
    EXPECT_EQ(fakeClock::SleepCount(), 1u);
}

// While errorBoxOpen is nonzero the queued Q stays away from the engine. It arrives on the first
// pump after the count drops back to 0.
TEST_F(LoopTest, NoMessageReachesTheEngineWhileTheErrorBoxIsOpen) {
    Use("game-window-480-free");
    elSystem::SetActive(1);
    fakeEvents::Inject(kMsgKeyDown, 'Q', 0);
    ++errorBoxOpen;
    elSystem::PumpOnce();
    EXPECT_EQ(InputState.lastKey, 0);
    --errorBoxOpen;
    elSystem::PumpOnce();
    EXPECT_EQ(InputState.lastKey, 'Q');
}

using CloseTest = ShellTest;

// Sending Esc or close twice still shuts down once: the lock is released once, the window is
// destroyed once, and closeState ends at 2. No frame runs, and a later Shutdown returns 1 without
// releasing the lock again.
TEST_F(CloseTest, EscAndTheCloseBoxEachShutDownOnceAndEndTheLoop) {
    struct Case {
        const char* deliverable;
        uint32_t message;
        uint64_t wParam;
    } cases[] = {
        {"game-window-480", kMsgKeyDown, kVkEscape},
        {"game-window-480-free", kMsgKeyDown, kVkEscape},
        {"game-full-600", kMsgKeyDown, kVkEscape},
        {"game-window-480", kMsgClose, 0},
        {"game-full-600-free", kMsgClose, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deliverable << " message " << c.message);
        SetUp();
        Use(c.deliverable);
        ASSERT_EQ(elSystem::CheckSingleInstance("ZEPHYRON"), 1);
        mainWindow = pfWindow::Create("ZEPHYRON", ScreenLayout.fullscreen, 360, 480);
        elSystem::SetActive(1);
        EnterTitle();
        fakeEvents::Inject(c.message, c.wParam, 0);
        fakeEvents::Inject(c.message, c.wParam, 0);  // a second Esc or close changes nothing
        int pumps = PumpUntilQuit();
        EXPECT_GT(pumps, 0) << "the loop ends";
        EXPECT_EQ(shutdownDone, 1);
        EXPECT_EQ(closeState, 2);
        EXPECT_EQ(fakeInstance::ReleaseCount(), 1);
        EXPECT_EQ(fakeInstance::Held(), 0);
        EXPECT_EQ(fakeWindow::DestroyCount(), 1);
        EXPECT_TRUE(Frames().empty()) << "no frame after the shutdown";
        EXPECT_EQ(elSystem::Shutdown(), 1);
        EXPECT_EQ(fakeInstance::ReleaseCount(), 1);
        TearDown();
    }
}

// Esc closes the MIDI track and arms wait slot 1, which is over only once 1000 ms have passed.
TEST_F(CloseTest, EscStopsTheMusicAndArmsWaitOneForASecond) {
    Use("game-window-480");
    elSystem::ClearWaits();
    elSound::PlayMidi("MIDI/BEND.MID", 1);
    elSystem::OnKeyDown(kVkEscape);
    EXPECT_EQ(elSound::IsMidiOpen(), 0);
    EXPECT_EQ(elSystem::IsWaitOver(1), 0);
    fakeClock::AdvanceMilliseconds(1000);
    EXPECT_EQ(elSystem::IsWaitOver(1), 1);
}

using StartTest = ShellTest;

// When another instance holds the lock, WinMain returns 0 without creating any window.
TEST_F(StartTest, SecondCopyLeavesWithoutAWindow) {
    fakeInstance::SetOther(1);
    EXPECT_EQ(WinMain(), 0);
    EXPECT_STREQ(fakeInstance::LastName(), "ZEPHYRON:ElMutex");
    EXPECT_EQ(fakeWindow::CreateCount(), 0);
}

// A failed window creation returns 1 and leaves GameFlow.state at 0.
TEST_F(StartTest, FailedWindowEndsWithStatusOneBeforeLoading) {
    fakeWindow::FailCreate(1);
    EXPECT_EQ(WinMain(), 1) << "a start-up without a window is no success";
    EXPECT_EQ(fakeWindow::CreateCount(), 1);
    EXPECT_EQ(GameFlow.state, 0) << "nothing was loaded";
}

TEST_F(StartTest, RunsUntilEscWithTheBuildsWindow) {
    struct Case {
        const char* deliverable;
        int fullscreen, width, height, topmost;
    } cases[] = {
        {"game-window-480", 0, 360, 480, 0},
        {"game-full-600-free", 1, 1920, 1080, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deliverable);
        SetUp();
        Use(c.deliverable);
        // With no lock at all, the game still runs, and ReleaseCount stays 0 at the end.
        fakeInstance::SetOther(-1);  // no lock at all: run anyway
        // The title presses Esc on its third frame.
        FrameAction() = [] {
            if (Frames().size() == 3) fakeEvents::Inject(kMsgKeyDown, kVkEscape, 0);
        };
        // Title frames are recorded, so FrameAction can inject Esc on the third one.
        frameFunctions[kStateTitle] = Record<kStateTitle>;
        fakeClock::SetTimeFlows(1);  // paced builds reach their frames
        EXPECT_EQ(WinMain(), 0);
        EXPECT_STREQ(fakeWindow::Title(), "ZEPHYRON");
        EXPECT_EQ(fakeWindow::Fullscreen(), c.fullscreen);
        EXPECT_EQ(fakeWindow::ClientWidth(), c.width);
        EXPECT_EQ(fakeWindow::ClientHeight(), c.height);
        EXPECT_EQ(fakeWindow::Topmost(), c.topmost);
        EXPECT_EQ(fakeWindow::DestroyCount(), 1);
        EXPECT_EQ(fakeWindow::Ime(), 0);
        ASSERT_GE(Frames().size(), 3u);
        EXPECT_EQ(Frames()[0].stateChanged, 1);
        EXPECT_EQ(fakeInstance::ReleaseCount(), 0) << "no lock was held";
        TearDown();
    }
}

// ---- a quit while loading ------------------------------------------------------

using LoadingTest = ShellTest;

// Picture slots named since start-up: one per picture load that ran, a
// failed one included.
int PictureLoadsRun() {
    // Counts object slots from kFirstPictureObject onward whose name is not empty.
    int n = 0;
    for (int32_t slot = kFirstPictureObject; slot < kObjectCount; ++slot) {
        n += objectTable[slot].name[0] != '\0';
    }
    return n;
}

// What the player does while the n-th box of a failed load is up.
struct PlayerWhileLoading {
    // Messages are injected while the atBox-th report box is up. With 0, they are injected before
    // StartUp instead.
    int atBox;  // 0: before loading begins
    std::vector<pfMessage> messages;
};
PlayerWhileLoading player;
void ActWhileBoxShown() {
    // Injects the messages only at the matching box count, so they go in once per case.
    if (fakeDialog::ReportCount() != player.atBox) return;
    for (const pfMessage& m : player.messages) fakeEvents::Inject(m.message, m.wParam, m.lParam);
}

// A data folder with nothing in it: every load fails with its box, so the
// boxes count the loads. A request to end the game (Esc, the close button,
// the system's request) skips every load after it, unreported, and ends the
// game once the loop takes it, before any frame; any other message waits its
// turn and loading runs to its end.
TEST_F(LoadingTest, AQuitWhileLoadingSkipsTheLoadsLeftAndEndsTheGameBeforeAnyFrame) {
    // Every load fails with one box, so the box count tracks how many loads have run.
    drawtest::FixtureDir empty;
    empty.UseAsExeDir();
    // Every load, nothing waiting: the count of boxes a whole loading gives.
    ASSERT_EQ(elSystem::StartUp(), 1);
    const int ownMessages = fakeEvents::Injected();  // the window's, as it is shown
    const int everyLoad = fakeDialog::ReportCount();
    const int everyPicture = PictureLoadsRun();
    ASSERT_GT(everyLoad, 200);
    elSystem::Shutdown();
    const struct {
        const char* what;
        PlayerWhileLoading player;
        bool ends;
    } cases[] = {
        {"Esc before loading", {0, {{1, kMsgKeyDown, kVkEscape, 0}}}, true},
        {"the close button before loading", {0, {{1, kMsgClose, 0, 0}}}, true},
        {"Esc while the third box is up", {3, {{1, kMsgKeyDown, kVkEscape, 0}}}, true},
        {"the system's request behind keys while the 150th box is up",
         {150, {{1, kMsgKeyDown, kVkS, 0}, {1, kMsgMouseMove, 0, 0}, {1, kMsgClose, 0, 0}}},
         true},
        {"Esc let go, S, T and a lost activation while the third box is up",
         {3,
          {{1, kMsgKeyUp, kVkEscape, 0},
           {1, kMsgKeyDown, kVkS, 0},
           {1, kMsgKeyDown, kVkT, 0},
           {1, kMsgActivateApp, 0, 0}}},
         false},
    };
    // In a quit case, both the box count and the picture loads stop at atBox, and the loop ends
    // with no frame. In the last case, which sends no quit, loading runs in full and no shutdown
    // happens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        empty.UseAsExeDir();
        player = c.player;
        if (player.atBox == 0) ActWhileBoxShown();
        fakeDialog::WhileShown(ActWhileBoxShown);
        ASSERT_EQ(elSystem::StartUp(), 1);
        EXPECT_EQ(GameFlow.state, kStateTitle) << "loading ends as it always does";
        // Every message is still queued after StartUp.
        EXPECT_EQ(fakeEvents::Injected(), ownMessages + static_cast<int>(player.messages.size()))
            << "loading takes no message";
        if (c.ends) {
            EXPECT_EQ(fakeDialog::ReportCount(), player.atBox) << "a box after the quit";
            EXPECT_EQ(PictureLoadsRun(), player.atBox) << "a load after the quit";
            EXPECT_GT(PumpUntilQuit(), 0) << "the loop ends";
            EXPECT_EQ(shutdownDone, 1);
            EXPECT_TRUE(Frames().empty()) << "a frame after the quit";
        } else {
            EXPECT_EQ(fakeDialog::ReportCount(), everyLoad);
            EXPECT_EQ(PictureLoadsRun(), everyPicture);
            EXPECT_EQ(shutdownDone, 0);
            elSystem::Shutdown();
        }
        TearDown();
    }
}

}  // namespace
