// The game's window on a real X server, as a player's desktop treats it: the
// screen saver may start whenever the window is not the active one, double
// clicks count only within a few pixels, the keypad's arrows steer and
// either hand's Shift or Ctrl holds the key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/pfEvent.h"
#include "platform/pfWindow.h"
#include "platform/sdl/SdlInternal.h"
#include "tests/x11/OtherWindow.h"
#include "tests/x11/RealDesktop.h"

// X's headers define None and friends as macros: they come after the rest.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

using desktop::Seconds;

class Desktop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desktop::XServer::Running()) << "Xvfb did not start";
        x_ = XOpenDisplay(nullptr);
        ASSERT_NE(x_, nullptr);
        window_ = pfWindow::Create("ZEPHYRON desktop test", 0, 360, 480);
        ASSERT_NE(window_, 0);
        pfWindow::Show(window_);
        // Once from showing it, once more when the server's focus arrives:
        // by then the window takes input.
        ASSERT_TRUE(PumpUntil(Activation(1))) << "the shown window is the active one";
        ASSERT_TRUE(PumpUntil(Activation(1))) << "the server gave it the keyboard";
    }
    void TearDown() override {
        if (window_ != 0) pfWindow::Destroy(window_);
        if (x_ != nullptr) XCloseDisplay(x_);
    }

    using Match = std::function<bool(const pfMessage&)>;
    static Match Activation(uint64_t active) {
        return [active](const pfMessage& m) {
            return m.message == kMsgActivateApp && m.wParam == active;
        };
    }
    static Match Key(uint32_t message, int32_t vk) {
        return [message, vk](const pfMessage& m) {
            return m.message == message && m.wParam == static_cast<uint64_t>(vk);
        };
    }
    // Takes messages into the log until one matches; false after the deadline.
    bool PumpUntil(const Match& match, double deadlineSeconds = 30) {
        return desktop::WaitUntil(
            deadlineSeconds,
            [&] {
                pfMessage m;
                while (pfEvent::Peek(&m)) {
                    log_.push_back(m);
                    if (match(m)) return true;
                }
                return false;
            },
            0.005);
    }
    static void Run(const std::string& command) {
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    Display* x_ = nullptr;
    int32_t window_ = 0;
    std::vector<pfMessage> log_;
};

// The X server's own screen saver, set to start after one idle second.
class ScreenSaver {
public:
    explicit ScreenSaver(Display* x) : x_(x), info_(XScreenSaverAllocInfo()) {
        XSetScreenSaver(x_, 1, 0, DontPreferBlanking, AllowExposures);
    }
    ~ScreenSaver() { XFree(info_); }
    void Reset() {
        XForceScreenSaver(x_, ScreenSaverReset);
        XSync(x_, False);
    }
    bool On() { return Query() && info_->state == ScreenSaverOn; }
    unsigned long IdleMs() { return Query() ? info_->idle : 0; }

private:
    bool Query() { return XScreenSaverQueryInfo(x_, DefaultRootWindow(x_), info_) != 0; }
    Display* x_;
    XScreenSaverInfo* info_;
};

TEST_F(Desktop, ScreenSaverStartsOnlyWhileTheWindowIsNotActive) {
    ScreenSaver saver(x_);
    // Blocked: the server lets well over its one idle second pass and the
    // saver stays off. Allowed: it comes on.
    auto expectBlocked = [&](const char* when) {
        EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << when;
        saver.Reset();
        const double end = Seconds() + 60;
        while (saver.IdleMs() < 3000 && Seconds() < end) {
            PumpUntil([](const pfMessage&) { return false; }, 0.05);
            ASSERT_FALSE(saver.On()) << when;
        }
        EXPECT_GE(saver.IdleMs(), 3000u) << when;
    };
    auto expectAllowed = [&](const char* when) {
        saver.Reset();
        const double end = Seconds() + 60;
        while (!saver.On() && Seconds() < end)
            PumpUntil([](const pfMessage&) { return false; }, 0.05);
        EXPECT_TRUE(saver.On()) << when;
        EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << when;
    };

    expectBlocked("shown and active");

    // Another program takes the keyboard: the game is in the background.
    const Window other = desktop::ShowOtherWindow(x_, 0, 0, 50);
    ASSERT_NE(other, 0u);
    desktop::GiveFocus(x_, other);
    ASSERT_TRUE(PumpUntil(Activation(0)));
    expectAllowed("in the background");

    desktop::GiveFocus(x_, desktop::GameXWindow());
    ASSERT_TRUE(PumpUntil(Activation(1)));
    expectBlocked("active again");

    // Hidden, as a minimised window is.
    XUnmapWindow(x_, desktop::GameXWindow());
    XSync(x_, False);
    expectAllowed("hidden");
    XDestroyWindow(x_, other);
}

TEST_F(Desktop, ADoubleClickCountsOnlyWithinTwoPixelsOfTheFirstClick) {
    // Time is not what this is about: give the second click all it needs.
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, "30000");
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(SdlMainWindow(), &wx, &wy);
    struct Case {
        int dx, dy;
        bool doubleClick;
    } cases[] = {{2, 0, true},  {0, 2, true},   {-2, -2, true},
                 {3, 0, false}, {0, -3, false}, {-3, 1, false}};
    int at = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        // Each pair starts 40 pixels from the last, far from any earlier click.
        const int x = wx + 60 + 40 * (at % 6), y = wy + 100 + 80 * (at / 6);
        ++at;
        // The pointer arrives first, as a hand's would, then the two clicks.
        Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
        ASSERT_TRUE(PumpUntil([&](const pfMessage& m) {
            return m.message == kMsgMouseMove && m.lParam == PackPoint(x - wx, y - wy);
        }));
        Run("xdotool click 1 mousemove " + std::to_string(x + c.dx) + " " +
            std::to_string(y + c.dy) + " click 1");
        std::vector<uint32_t> downs;
        auto down = [&downs](const pfMessage& m) {
            if (m.message == kMsgLButtonDown || m.message == kMsgLButtonDblClk)
                downs.push_back(m.message);
            return downs.size() == 2;
        };
        ASSERT_TRUE(PumpUntil(down));
        EXPECT_EQ(downs[0], static_cast<uint32_t>(kMsgLButtonDown));
        EXPECT_EQ(downs[1], c.doubleClick ? static_cast<uint32_t>(kMsgLButtonDblClk)
                                          : static_cast<uint32_t>(kMsgLButtonDown));
    }
}

TEST_F(Desktop, KeypadArrowsSteerWhileNumLockIsOff) {
    desktop::GiveFocus(x_, desktop::GameXWindow());
    struct Case {
        const char* key;
        int32_t vk;
    } arrows[] = {{"KP_Left", 37}, {"KP_Up", 38}, {"KP_Right", 39}, {"KP_Down", 40}};
    for (const Case& c : arrows) {
        SCOPED_TRACE(c.key);
        Run(std::string("xdotool keydown ") + c.key);
        ASSERT_TRUE(PumpUntil(Key(kMsgKeyDown, c.vk)));
        EXPECT_EQ(pfEvent::IsKeyDown(c.vk), 1);
        Run(std::string("xdotool keyup ") + c.key);
        ASSERT_TRUE(PumpUntil(Key(kMsgKeyUp, c.vk)));
        EXPECT_EQ(pfEvent::IsKeyDown(c.vk), 0);
    }
    // With NumLock on the same key is a digit, which the game does not use.
    Run("xdotool key Num_Lock key KP_Left key a key Num_Lock");
    log_.clear();
    ASSERT_TRUE(PumpUntil(Key(kMsgKeyDown, 'A')));
    for (const pfMessage& m : log_)
        EXPECT_FALSE(m.message == kMsgKeyDown && m.wParam == 37) << "a digit steered";
}

TEST_F(Desktop, ShiftAndCtrlAreUpOnlyOnceBothHandsLetGo) {
    desktop::GiveFocus(x_, desktop::GameXWindow());
    struct Case {
        const char *left, *right;
        int32_t vk;
    } keys[] = {{"Shift_L", "Shift_R", 16}, {"Control_L", "Control_R", 17}};
    for (const Case& c : keys) {
        SCOPED_TRACE(c.left);
        Run(std::string("xdotool keydown ") + c.left + " keydown " + c.right + " keyup " + c.left);
        ASSERT_TRUE(PumpUntil(Key(kMsgKeyUp, c.vk)));
        EXPECT_EQ(pfEvent::IsKeyDown(c.vk), 1) << "the other hand still holds it";
        Run(std::string("xdotool keyup ") + c.right);
        ASSERT_TRUE(PumpUntil(Key(kMsgKeyUp, c.vk)));
        EXPECT_EQ(pfEvent::IsKeyDown(c.vk), 0);
    }
}

::testing::Environment* const xServer =
    ::testing::AddGlobalTestEnvironment(new desktop::XServer(1024, 768));

}  // namespace
