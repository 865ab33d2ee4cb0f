// The window procedure's table, the global keys, the key-state machine, the
// mouse and the cursor.
#include "engine/elSound.h"
#include "game/PlayerState.h"
#include "platform/fake/FakeMusic.h"
#include "platform/pfEvent.h"
#include "tests/ShellFixture.h"

namespace {

using WndProcTest = ShellTest;

// Calls the window procedure with window handle 1 and returns its direct answer, so tests can
// check both that answer and the state the message changed.
int64_t Send(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0) {
    return elSystem::WndProc(1, message, wParam, lParam);
}

// The low word of lParam is x and the high word is y. Words up to 32768 keep their value, and
// larger ones wrap below zero: 65436 - 65536 = -100 and 65535 - 65536 = -1.
TEST_F(WndProcTest, MoveTakesWordsAbove32768AsNegative) {
    struct Case {
        uint32_t word;
        int32_t value;
    } cases[] = {{0, 0},          {100, 100},  {32767, 32767}, {32768, 32768},
                 {32769, -32767}, {65535, -1}, {65436, -100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // x takes the case's word and y is fixed at 7, so each coordinate's decoding is checked on
        // its own.
        Send(kMsgMove, 0, static_cast<int64_t>(c.word | (uint32_t{7} << 16)));
        EXPECT_EQ(clientX, c.value);
        EXPECT_EQ(clientY, 7);
        Send(kMsgMove, 0, static_cast<int64_t>(5u | (c.word << 16)));
        EXPECT_EQ(clientX, 5);
        EXPECT_EQ(clientY, c.value);
        // The window rectangle's top follows y and its bottom lies 480 below it, so y = -100 gives
        // a bottom of 380.
        EXPECT_EQ(ScreenLayout.windowRect[1], c.value);
        EXPECT_EQ(ScreenLayout.windowRect[3], c.value + 480);
    }
    // The last send put x at 5, so the rectangle ends up 5 to 365, which is 360 wide.
    EXPECT_EQ(ScreenLayout.windowRect[0], 5);
    EXPECT_EQ(ScreenLayout.windowRect[2], 5 + 360);
}

// Unlike a move, a mouse move keeps each word unsigned: 65535 and 40000 stay as they are instead
// of becoming -1 and -25536.
TEST_F(WndProcTest, MouseMoveTakesWordsWithoutSign) {
    Send(kMsgMouseMove, 0, PackPoint(65535, 40000));
    EXPECT_EQ(InputState.mouseX, 65535);
    EXPECT_EQ(InputState.mouseY, 40000);
}

// A button-down sets its flag and a button-up clears it, while a double-click of either button
// changes neither flag. The last three steps show that a right double-click leaves a held left
// button at 1.
TEST_F(WndProcTest, DoubleClickLeavesTheButtonFlagsAlone) {
    struct Step {
        uint32_t message;
        int32_t left, right;
    } steps[] = {
        {kMsgLButtonDown, 1, 0}, {kMsgLButtonUp, 0, 0},     {kMsgLButtonDblClk, 0, 0},
        {kMsgRButtonDown, 0, 1}, {kMsgRButtonUp, 0, 0},     {kMsgRButtonDblClk, 0, 0},
        {kMsgLButtonDown, 1, 0}, {kMsgRButtonDblClk, 1, 0}, {kMsgLButtonUp, 0, 0},
    };
    for (const Step& s : steps) {
        Send(s.message);
        EXPECT_EQ(InputState.leftButton, s.left) << s.message;
        EXPECT_EQ(InputState.rightButton, s.right) << s.message;
    }
    // Double-clicks are not passed to default handling, but each of the two left button-downs is.
    EXPECT_EQ(fakeEvents::DefaultCount(kMsgLButtonDblClk), 0);
    EXPECT_EQ(fakeEvents::DefaultCount(kMsgLButtonDown), 2);
}

// Mode 0 swallows every system key. Mode 2 swallows only the Menu key and hands A and F10 to
// OnKeyDown. Mode 1 hands on the Menu key as well. Every case answers 0.
TEST_F(WndProcTest, SystemKeysFollowTheAltKeyMode) {
    struct Case {
        int32_t mode;
        int32_t vk;
        int32_t lastKey;  // what OnKeyDown saw; 0 = swallowed
    } cases[] = {
        {0, 'A', 0},   {0, kVkMenu, 0},     {0, kVkF10, 0},        {2, kVkMenu, 0},
        {2, 'A', 'A'}, {2, kVkF10, kVkF10}, {1, kVkMenu, kVkMenu}, {1, 'A', 'A'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " key " << c.vk);
        // Cleared before each case, so a key that never reaches OnKeyDown reads as 0.
        InputState.lastKey = 0;
        elSystem::SetAltKeyMode(c.mode);
        EXPECT_EQ(Send(kMsgSysKeyDown, static_cast<uint64_t>(c.vk)), 0);
        EXPECT_EQ(InputState.lastKey, c.lastKey);
    }
}

// The screen-saver command is still recognised with 0x3 set in its low bits. It is answered 0 and
// never reaches default handling, while another system command does reach it.
TEST_F(WndProcTest, ScreenSaverNeverStarts) {
    EXPECT_EQ(Send(kMsgSysCommand, kSysCommandScreenSave | 0x3), 0);
    EXPECT_EQ(fakeEvents::DefaultCount(kMsgSysCommand), 0);
    Send(kMsgSysCommand, 0xF020);  // minimise goes on as usual
    EXPECT_EQ(fakeEvents::DefaultCount(kMsgSysCommand), 1);
}

// A key-up clears lastKey only when its key matches the one stored; an unrelated key-up leaves 'M'
// in place.
TEST_F(WndProcTest, KeyUpClearsLastKeyOnlyForThatKey) {
    Send(kMsgKeyDown, 'M');
    EXPECT_EQ(InputState.lastKey, 'M');
    Send(kMsgKeyUp, 'N');
    EXPECT_EQ(InputState.lastKey, 'M');
    Send(kMsgKeyUp, 'M');
    EXPECT_EQ(InputState.lastKey, 0);
}

// Each S key-down flips halted, auto-repeats included. While gameOver is set, S leaves halted as
// it was.
TEST_F(WndProcTest, SPausesUnlessTheGameIsOver) {
    PlayerState.gameOver = 0;
    PlayerState.halted = 0;
    Send(kMsgKeyDown, kVkS);
    EXPECT_EQ(PlayerState.halted, 1);
    Send(kMsgKeyDown, kVkS);  // an auto-repeat toggles again
    EXPECT_EQ(PlayerState.halted, 0);
    PlayerState.gameOver = 1;
    PlayerState.halted = 1;
    Send(kMsgKeyDown, kVkS);
    EXPECT_EQ(PlayerState.halted, 1);
    // Both flags go back to 0 before the test ends.
    PlayerState.gameOver = 0;
    PlayerState.halted = 0;
}

// An aborted end sends no command. A successful end, delivered through the queue, sends exactly
// two: a seek to the start, then play. Once the track is stopped, a successful end sends nothing.
TEST_F(WndProcTest, TrackEndRestartsALoopingTrackOnlyWhenItEndedByItself) {
    fakeMusic::Reset();
    elSound::InitMidi();
    elSound::PlayMidi("MIDI/BGM1.MID", 1);
    int before = fakeMusic::CommandCount();
    // A stop or close reports an aborted end: nothing happens.
    Send(kMsgMidiNotify, kMidiNotifyAborted);
    EXPECT_EQ(fakeMusic::CommandCount(), before);
    // The track plays out: its end comes through the message queue.
    ASSERT_EQ(fakeMusic::EndTrack(), 1);
    // The end is posted rather than sent, so nothing happens until the pump takes it.
    elSystem::PumpOnce();
    ASSERT_EQ(fakeMusic::CommandCount(), before + 2);
    EXPECT_EQ(fakeMusic::CommandAt(before), fakeMusic::kSeekToStart);
    EXPECT_EQ(fakeMusic::CommandAt(before + 1), fakeMusic::kPlay);
    // With no track open a successful end is ignored.
    elSound::StopMidi();
    before = fakeMusic::CommandCount();
    Send(kMsgMidiNotify, kMidiNotifySuccessful);
    EXPECT_EQ(fakeMusic::CommandCount(), before);
}

// Peek returns 1 when a message is waiting; here that message is the MIDI notification with the
// successful code in wParam.
TEST_F(WndProcTest, PostedTrackEndArrivesAsAMessage) {
    pfEvent::PostMidiNotify(1);
    pfMessage m;
    ASSERT_EQ(pfEvent::Peek(&m), 1);
    EXPECT_EQ(m.message, static_cast<uint32_t>(kMsgMidiNotify));
    EXPECT_EQ(m.wParam, kMidiNotifySuccessful);
}

using KeyStateTest = ShellTest;

// Down moves up to pressed and pressed to held, and held stays held. Up moves pressed or held to
// released, and released to up. A key pressed again while released skips pressed and goes straight
// to held.
TEST_F(KeyStateTest, AdvancesFromThePhysicalKey) {
    struct Case {
        int32_t before;
        int down;
        int32_t after;
    } cases[] = {
        {kKeyUp, 1, kKeyPressed},    {kKeyPressed, 1, kKeyHeld},     {kKeyHeld, 1, kKeyHeld},
        {kKeyReleased, 1, kKeyHeld},  // pressed again while released: straight to held
        {kKeyUp, 0, kKeyUp},         {kKeyPressed, 0, kKeyReleased}, {kKeyHeld, 0, kKeyReleased},
        {kKeyReleased, 0, kKeyUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << (c.down ? " down" : " up"));
        fakeEvents::SetKeyDown(kVkLeft, c.down);
        int32_t state = c.before;
        elSystem::UpdateKey(kVkLeft, &state);
        EXPECT_EQ(state, c.after);
        // A transition on screen forces every key up.
        ScreenTransition.step = 5;
        state = c.before;
        elSystem::UpdateKey(kVkLeft, &state);
        EXPECT_EQ(state, kKeyUp);
        // Put back to 0 so the next case reads the physical key again.
        ScreenTransition.step = 0;
    }
}

// UpdateKey follows only key messages the pump has taken: a key-down still in the queue leaves the
// state up.
TEST_F(KeyStateTest, FollowsKeyMessagesAsTheyAreTaken) {
    fakeEvents::Inject(kMsgKeyDown, kVkShift, 0);
    int32_t state = kKeyUp;
    elSystem::UpdateKey(kVkShift, &state);
    EXPECT_EQ(state, kKeyUp) << "not taken yet";
    elSystem::PumpOnce();
    elSystem::UpdateKey(kVkShift, &state);
    EXPECT_EQ(state, kKeyPressed);
    fakeEvents::Inject(kMsgKeyUp, kVkShift, 0);
    elSystem::PumpOnce();
    elSystem::UpdateKey(kVkShift, &state);
    EXPECT_EQ(state, kKeyReleased);
}

// The hand flag in lParam tells the two keys of a pair apart. Either hand keeps the key held, and
// the key is released only when the second hand lets go. With no message before the fifth poll,
// released decays to up.
TEST_F(KeyStateTest, ShiftAndCtrlStayHeldUntilBothHandsLetGo) {
    struct Step {
        uint32_t message;  // kMsgNone: no key message before this poll
        int64_t hand;
        int32_t after;
    } steps[] = {
        {kMsgKeyDown, 0, kKeyPressed}, {kMsgKeyDown, kKeyRightHand, kKeyHeld},
        {kMsgKeyUp, 0, kKeyHeld},      {kMsgKeyUp, kKeyRightHand, kKeyReleased},
        {kMsgNone, 0, kKeyUp},         {kMsgKeyDown, kKeyRightHand, kKeyPressed},
        {kMsgKeyDown, 0, kKeyHeld},    {kMsgKeyUp, kKeyRightHand, kKeyHeld},
        {kMsgKeyUp, 0, kKeyReleased},
    };
    for (int32_t vk : {kVkShift, kVkControl}) {
        int32_t state = kKeyUp;
        int step = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE(testing::Message() << "key " << vk << " step " << ++step);
            if (s.message != kMsgNone) {
                fakeEvents::Inject(s.message, static_cast<uint64_t>(vk), s.hand);
                elSystem::PumpOnce();
            }
            elSystem::UpdateKey(vk, &state);
            EXPECT_EQ(state, s.after);
        }
    }
}

using CursorTest = ShellTest;

// With the window at (100,50) and a 360 by 480 client area, the cursor hides for x 100 to 459 and
// y 50 to 529. At x 99 or 460, or at y 530, it shows.
TEST_F(CursorTest, WindowedHidesOverTheClientAreaAndShowsOutside) {
    Use("game-window-480-free");
    elSystem::SetActive(1);
    elSystem::WndProc(1, kMsgMove, 0, PackPoint(100, 50));
    struct Step {
        int32_t x, y;
        int shown;
    } steps[] = {
        {99, 60, 1}, {100, 50, 0}, {459, 529, 0}, {460, 200, 1}, {200, 530, 1}, {200, 300, 0},
    };
    for (const Step& s : steps) {
        fakeWindow::SetCursorPosition(s.x, s.y);
        elSystem::PumpOnce();
        EXPECT_EQ(cursorShown, s.shown) << s.x << "," << s.y;
        EXPECT_EQ(fakeWindow::CursorVisible(), s.shown) << s.x << "," << s.y;
    }
    // Another application activated: the cursor comes back.
    Send(kMsgActivateApp, 0);
    EXPECT_EQ(cursorShown, 1);
    EXPECT_EQ(fakeWindow::CursorVisible(), 1);
    EXPECT_EQ(appActive, 0);
}

// A fullscreen build answers the set-cursor message itself with 1 and hides the cursor. ResetWaits
// clips it to 0,0,800,600, and Shutdown lifts the clip.
TEST_F(CursorTest, FullscreenRemovesTheCursorAndClipsToTheScreen) {
    Use("game-full-600");
    EXPECT_EQ(Send(kMsgSetCursor), 1);
    EXPECT_EQ(fakeWindow::CursorVisible(), 0);
    elSystem::ResetWaits();
    EXPECT_EQ(elSystem::IsCursorClipped(), 1);
    int32_t l, t, r, b;
    fakeWindow::ClipRect(&l, &t, &r, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(r, 800);
    EXPECT_EQ(b, 600);
    elSystem::Shutdown();
    EXPECT_EQ(elSystem::IsCursorClipped(), 0);
    EXPECT_EQ(fakeWindow::Clipped(), 0);
}

// A windowed build passes set-cursor to default handling, the cursor stays visible, and ResetWaits
// leaves it unclipped.
TEST_F(CursorTest, WindowedKeepsTheDefaultCursorAndIsNeverClipped) {
    Use("game-window-600");
    Send(kMsgSetCursor);
    EXPECT_EQ(fakeEvents::DefaultCount(kMsgSetCursor), 1);
    EXPECT_EQ(fakeWindow::CursorVisible(), 1);
    elSystem::ResetWaits();
    EXPECT_EQ(elSystem::IsCursorClipped(), 0);
}

// After ResetWaits, slot 4 is not over even though it was set with 0. lastKey and altKeyMode are
// both back to 0.
TEST_F(CursorTest, ResetWaitsClearsSlotsAndKeyInput) {
    elSystem::SetWait(4, 0);
    InputState.lastKey = 'K';
    elSystem::SetAltKeyMode(2);
    elSystem::ResetWaits();
    EXPECT_EQ(elSystem::IsWaitOver(4), 0);
    EXPECT_EQ(InputState.lastKey, 0);
    EXPECT_EQ(altKeyMode, 0);
}

}  // namespace
