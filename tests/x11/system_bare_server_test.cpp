// The game's window on an X server without the screen-saver extension:
// losing and regaining the keyboard is as quiet on stderr as anywhere else.
#include <gtest/gtest.h>

#include <string>

#include "platform/pfEvent.h"
#include "platform/pfWindow.h"
#include "tests/x11/OtherWindow.h"
#include "tests/x11/RealDesktop.h"

// X's headers define None and friends as macros: they come after the rest.
#include <X11/extensions/scrnsaver.h>

namespace {

// Takes the window's messages until it is active (or not); false after the
// deadline.
bool PumpUntilActive(uint64_t active) {
    return desktop::WaitUntil(
        60,
        [active] {
            pfMessage m;
            while (pfEvent::Peek(&m))
                if (m.message == kMsgActivateApp && m.wParam == active) return true;
            return false;
        },
        0.005);
}

int CountLines(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(BareServer, LosingTheKeyboardPrintsNothing) {
    ASSERT_TRUE(desktop::XServer::Running()) << "Xvfb did not start";
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    int event = 0, error = 0;
    ASSERT_FALSE(XScreenSaverQueryExtension(x, &event, &error)) << "the server has the extension";

    testing::internal::CaptureStderr();
    const int32_t window = pfWindow::Create("ZEPHYRON bare server test", 0, 360, 480);
    ASSERT_NE(window, 0);
    pfWindow::Show(window);
    const Window game = desktop::GameXWindow();
    ASSERT_NE(game, 0u);
    const Window other = desktop::ShowOtherWindow(x, 0, 0, 50);
    ASSERT_NE(other, 0u);

    constexpr int kLosses = 3;
    for (int i = 0; i < kLosses; ++i) {
        desktop::GiveFocus(x, game);
        ASSERT_TRUE(PumpUntilActive(1)) << "turn " << i;
        desktop::GiveFocus(x, other);
        ASSERT_TRUE(PumpUntilActive(0)) << "turn " << i;
    }
    pfWindow::Destroy(window);
    const std::string said = testing::internal::GetCapturedStderr();
    std::printf("lines per focus loss: %.2f\n",
                static_cast<double>(CountLines(said, "\n")) / kLosses);
    EXPECT_EQ(CountLines(said, "Xlib"), 0) << said;
    EXPECT_EQ(CountLines(said, "MIT-SCREEN-SAVER"), 0) << said;
    XDestroyWindow(x, other);
    XCloseDisplay(x);
}

::testing::Environment* const xServer = ::testing::AddGlobalTestEnvironment(
    new desktop::XServer(1024, 768, {"-extension", "MIT-SCREEN-SAVER"}));

}  // namespace
