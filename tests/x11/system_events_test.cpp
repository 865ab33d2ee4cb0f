// SDL's events become the window messages the engine handles, with
// Windows-style key codes; the track-end message crosses threads.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/elSystem.h"
#include "platform/pfEvent.h"

namespace {

// Each test pushes raw SDL events and reads back what pfEvent makes of them. The queue is drained
// before every test, so a message left by an earlier test can never pass for a test's first one.
class SdlEvents : public ::testing::Test {
protected:
    // Only SDL's event subsystem is started, once for the suite, so these tests need no video
    // driver or display; SDL_InitSubSystem gives 0 on success.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0); }
    void SetUp() override {
        pfMessage m;
        // Peek gives nonzero for each message it takes, so the empty loop ends once the queue is
        // empty.
        while (pfEvent::Peek(&m)) {
        }
    }
    // All other fields stay zeroed; a nonzero repeat marks the event as a key repeat.
    static void Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event e;
        SDL_zero(e);
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    // Takes exactly one message. If none is waiting, the expectation fails and a value-initialised
    // message comes back, so the caller's checks fail too instead of reading stale data.
    static pfMessage Next() {
        pfMessage m{};
        EXPECT_EQ(pfEvent::Peek(&m), 1);
        return m;
    }
};

TEST_F(SdlEvents, KeysArriveWithWindowsKeyCodes) {
    struct Case {
        SDL_Keycode sym;
        int32_t vk;
    } cases[] = {
        {SDLK_ESCAPE, kVkEscape},
        {SDLK_RETURN, kVkReturn},
        {SDLK_KP_ENTER, kVkReturn},
        {SDLK_SPACE, kVkSpace},
        {SDLK_LEFT, kVkLeft},
        {SDLK_UP, kVkUp},
        {SDLK_RIGHT, kVkRight},
        {SDLK_DOWN, kVkDown},
        {SDLK_LSHIFT, kVkShift},
        {SDLK_RSHIFT, kVkShift},
        {SDLK_LCTRL, kVkControl},
        {SDLK_RCTRL, kVkControl},
        {SDLK_a, 'A'},
        {SDLK_s, kVkS},
        {SDLK_z, 'Z'},
        {SDLK_0, '0'},
        {SDLK_F1, 112},
    };
    // Each key goes down and then up. That checks both messages and also that IsKeyDown follows
    // the key's state once the message is taken. The table maps both Shifts to one code, keypad
    // Enter to Return, and letters to their uppercase character.
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        Key(SDL_KEYDOWN, c.sym);
        pfMessage m = Next();
        EXPECT_EQ(m.message, static_cast<uint32_t>(kMsgKeyDown));
        EXPECT_EQ(m.wParam, static_cast<uint64_t>(c.vk));
        EXPECT_EQ(pfEvent::IsKeyDown(c.vk), 1);
        Key(SDL_KEYUP, c.sym);
        m = Next();
        EXPECT_EQ(m.message, static_cast<uint32_t>(kMsgKeyUp));
        EXPECT_EQ(m.wParam, static_cast<uint64_t>(c.vk));
        EXPECT_EQ(pfEvent::IsKeyDown(c.vk), 0);
    }
}

// A key repeat (repeat = 1) still arrives as a plain KeyDown; it is neither dropped nor merged.
TEST_F(SdlEvents, RepeatsAreKeyDownsAndAltMakesSystemKeys) {
    Key(SDL_KEYDOWN, SDLK_s, KMOD_NONE, 1);
    EXPECT_EQ(Next().message, static_cast<uint32_t>(kMsgKeyDown));
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        int32_t vk;
    } system[] = {{SDLK_LALT, KMOD_NONE, kVkMenu},
                  {SDLK_F10, KMOD_NONE, kVkF10},
                  {SDLK_F4, KMOD_LALT, 115},
                  {SDLK_x, KMOD_RALT, 'X'}};
    // Alt alone, F10, and any key held with left or right Alt come as system keys, e.g. Alt+F4
    // gives code 115.
    for (const Case& c : system) {
        // Each key straight after the one before: none may be held back.
        Key(SDL_KEYDOWN, c.sym, c.mod);
        pfMessage m = Next();
        EXPECT_EQ(m.message, static_cast<uint32_t>(kMsgSysKeyDown)) << c.vk;
        EXPECT_EQ(m.wParam, static_cast<uint64_t>(c.vk));
    }
    Key(SDL_KEYDOWN, SDLK_PRINTSCREEN);  // no code of ours: nothing arrives
    pfMessage m;
    // A Peek that finds nothing gives 0.
    EXPECT_EQ(pfEvent::Peek(&m), 0);
}

TEST_F(SdlEvents, MouseMovesAndClicks) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 300;
    e.motion.y = 470;
    SDL_PushEvent(&e);
    // One motion gives two messages, the cursor message first and then the move, with x and y
    // packed into lParam.
    EXPECT_EQ(Next().message, static_cast<uint32_t>(kMsgSetCursor));
    pfMessage m = Next();
    EXPECT_EQ(m.message, static_cast<uint32_t>(kMsgMouseMove));
    EXPECT_EQ(m.lParam, PackPoint(300, 470));

    struct Case {
        Uint32 type;
        Uint8 button, clicks;
        uint32_t message;
    } cases[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, kMsgLButtonDown},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, kMsgLButtonDblClk},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, kMsgLButtonDown},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, kMsgLButtonUp},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, kMsgRButtonDown},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 2, kMsgRButtonDblClk},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, kMsgRButtonUp},
    };
    // A down with clicks = 2 is a double-click, but 3 clicks gives a plain down again. An up gives
    // Up whatever its click count.
    for (const Case& c : cases) {
        SDL_zero(e);
        e.type = c.type;
        e.button.button = c.button;
        e.button.clicks = c.clicks;
        SDL_PushEvent(&e);
        EXPECT_EQ(Next().message, c.message) << int(c.button) << " clicks " << int(c.clicks);
    }
}

// One event is reused with only window.event changed; SDL_PushEvent copies it, so each pushed
// event keeps its own kind.
TEST_F(SdlEvents, WindowEventsAndProgramPostsKeepTheirOrder) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MOVED;
    e.window.data1 = -20;
    e.window.data2 = 15;
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    // What the program posts comes before what the system queued.
    pfEvent::PostQuit(0);
    // The quit was posted last but is read first.
    EXPECT_EQ(Next().message, static_cast<uint32_t>(kMsgQuit));
    pfMessage m = Next();
    EXPECT_EQ(m.message, static_cast<uint32_t>(kMsgMove));
    EXPECT_EQ(m.lParam, PackPoint(-20, 15));
    m = Next();
    EXPECT_EQ(m.message, static_cast<uint32_t>(kMsgActivateApp));
    // Losing the focus gives ActivateApp with wParam 0.
    EXPECT_EQ(m.wParam, 0u);
    EXPECT_EQ(Next().message, static_cast<uint32_t>(kMsgClose));
}

TEST_F(SdlEvents, TrackEndsArriveFromAnotherThread) {
    // The thread is joined before anything is read, so both notifications are already queued; they
    // keep their posting order.
    std::thread player([] {
        pfEvent::PostMidiNotify(1);
        pfEvent::PostMidiNotify(0);
    });
    player.join();
    pfMessage m = Next();
    EXPECT_EQ(m.message, static_cast<uint32_t>(kMsgMidiNotify));
    // An argument of 1 reports success and 0 reports something else.
    EXPECT_EQ(m.wParam, kMidiNotifySuccessful);
    m = Next();
    EXPECT_EQ(m.message, static_cast<uint32_t>(kMsgMidiNotify));
    EXPECT_NE(m.wParam, kMidiNotifySuccessful);
}

// A request to end the program is seen where it waits, behind whatever came
// first, and nothing is taken: every message still arrives, in its order.
TEST_F(SdlEvents, AnEndWaitingIsSeenWithoutTakingAnyMessage) {
    auto window = [](Uint8 event) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    };
    // Each motion later yields two messages, which sets the counts below: 600 motions plus S and
    // Esc give 1202, and 600 plus a close give 1201.
    auto motions = [](int n) {
        for (int i = 0; i < n; ++i) {
            SDL_Event e;
            SDL_zero(e);
            e.type = SDL_MOUSEMOTION;
            e.motion.x = i % 300;
            SDL_PushEvent(&e);
        }
    };
    const struct {
        const char* what;
        std::function<void()> push;
        // In these cases 1 comes only for Esc going down without Alt, the window's close and
        // SDL_QUIT.
        int waiting;  // what EndWaiting answers
        int messages;
        uint32_t first;  // the first message then taken
    } cases[] = {
        {"Esc going down", [] { Key(SDL_KEYDOWN, SDLK_ESCAPE); }, 1, 1, kMsgKeyDown},
        {"Esc going up", [] { Key(SDL_KEYUP, SDLK_ESCAPE); }, 0, 1, kMsgKeyUp},
        {"Alt and Esc, a system key", [] { Key(SDL_KEYDOWN, SDLK_ESCAPE, KMOD_LALT); }, 0, 1,
         kMsgSysKeyDown},
        {"S going down", [] { Key(SDL_KEYDOWN, SDLK_s); }, 0, 1, kMsgKeyDown},
        {"the window's close button", [&] { window(SDL_WINDOWEVENT_CLOSE); }, 1, 1, kMsgClose},
        {"the focus lost", [&] { window(SDL_WINDOWEVENT_FOCUS_LOST); }, 0, 1, kMsgActivateApp},
        {"the system's request to end",
         [] {
             SDL_Event e;
             SDL_zero(e);
             e.type = SDL_QUIT;
             SDL_PushEvent(&e);
         },
         1, 1, kMsgClose},
        {"Esc behind 600 mouse moves and S",
         [&] {
             motions(600);
             Key(SDL_KEYDOWN, SDLK_s);
             Key(SDL_KEYDOWN, SDLK_ESCAPE);
         },
         1, 1202, kMsgSetCursor},
        {"the close button behind 600 mouse moves",
         [&] {
             motions(600);
             window(SDL_WINDOWEVENT_CLOSE);
         },
         1, 1201, kMsgSetCursor},
        {"nothing but mouse moves", [&] { motions(10); }, 0, 20, kMsgSetCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.push();
        EXPECT_EQ(pfEvent::EndWaiting(kVkEscape), c.waiting);
        // The same answer a second time shows that EndWaiting looks at the queue without taking
        // anything from it.
        EXPECT_EQ(pfEvent::EndWaiting(kVkEscape), c.waiting) << "looking took something";
        int taken = 0;
        pfMessage m;
        // The queue is drained so the next case starts empty; only the first message's kind is
        // checked.
        while (pfEvent::Peek(&m)) {
            if (taken++ == 0) {
                EXPECT_EQ(m.message, c.first);
            }
        }
        EXPECT_EQ(taken, c.messages);
        EXPECT_EQ(pfEvent::EndWaiting(kVkEscape), 0) << "all taken";
    }
    // A Close posted by the program itself also counts as an end waiting.
    pfEvent::Post(1, kMsgClose, 0, 0);  // the program's own, as a shutdown posts it
    EXPECT_EQ(pfEvent::EndWaiting(kVkEscape), 1);
    EXPECT_EQ(Next().message, static_cast<uint32_t>(kMsgClose));
}

}  // namespace
