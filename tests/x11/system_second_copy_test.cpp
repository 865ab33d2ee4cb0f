// A second copy hands over to the first and ends with 0: however DISPLAY
// names the first copy's X server, even while the first copy is stopped, and
// the first copy then has the keyboard, also where no window manager gives it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>

#include "tests/x11/OtherWindow.h"
#include "tests/x11/RealDesktop.h"

namespace {

const std::vector<std::string> kQuiet = {"ZEPHYRON_DIALOGS=stderr", "SDL_AUDIODRIVER=dummy"};

std::vector<std::string> With(std::vector<std::string> environment, const std::string& more) {
    environment.push_back(more);
    return environment;
}

TEST(SecondCopy, KnocksHoweverDisplayNamesTheServer) {
    ASSERT_TRUE(desktop::XServer::Running()) << "Xvfb did not start";
    const std::string number = desktop::XServer::Display().substr(1);  // from ":N"
    const std::string game = desktop::Deliverable("game-window-480");
    desktop::Program first({game}, With(kQuiet, "DISPLAY=:" + number));
    ASSERT_NE(desktop::WaitForWindowOf(first.Pid()), "") << "the first copy shows no window";
    for (const std::string& spelling :
         {":" + number + ".0", "unix:" + number, "unix:" + number + ".0"}) {
        SCOPED_TRACE(spelling);
        desktop::Program second({game}, With(kQuiet, "DISPLAY=" + spelling));
        // A copy that takes the other spelling for another server shows a
        // window of its own; one that knocks ends.
        bool shown = false;
        desktop::WaitUntil(60, [&] {
            if (!second.Running()) return true;
            shown = !desktop::WindowsOf(second.Pid()).empty();
            return shown;
        });
        EXPECT_FALSE(shown) << "a second full copy runs on the same server";
        if (!shown) {
            EXPECT_EQ(second.Wait(60), 0);
        }
    }
    ASSERT_EQ(kill(first.Pid(), SIGTERM), 0);
    EXPECT_EQ(first.Wait(300), 0);
}

// Where no window manager runs, nobody acts on the first copy's wish to be
// the active window: it must take the keyboard itself, or the player's keys
// keep going to whatever had them.
TEST(SecondCopy, TheKnockedCopyTakesTheKeyboard) {
    ASSERT_TRUE(desktop::XServer::Running()) << "Xvfb did not start";
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    const std::string game = desktop::Deliverable("game-window-480");
    desktop::Program first({game}, kQuiet);
    ASSERT_NE(desktop::WaitForWindowOf(first.Pid()), "") << "the first copy shows no window";

    // Another window of ours has the keyboard, and the pointer rests on it,
    // away from the game's window in the middle of the screen.
    const Window other = desktop::ShowOtherWindow(x, 0, 0, 100);
    ASSERT_NE(other, 0u);
    XSelectInput(x, other, KeyPressMask);
    XWarpPointer(x, 0, other, 0, 0, 0, 0, 50, 50);
    desktop::GiveFocus(x, other);
    ASSERT_EQ(desktop::FocusedWindow(x), other);

    desktop::Program second({game}, kQuiet);
    EXPECT_EQ(second.Wait(60), 0);
    auto gameHasIt = [&] {
        const std::vector<std::string> ids = desktop::WindowsOf(first.Pid());
        return std::find(ids.begin(), ids.end(), std::to_string(desktop::FocusedWindow(x))) !=
               ids.end();
    };
    const bool taken = desktop::WaitUntil(60, gameHasIt, 0.05);
    ASSERT_TRUE(taken) << "the keyboard stayed with window " << desktop::FocusedWindow(x);

    // A key pressed now is the game's: Esc ends it.
    ASSERT_EQ(std::system("xdotool key Escape"), 0);
    EXPECT_EQ(first.Wait(300), 0) << "Esc did not reach the game";
    XSync(x, False);
    XEvent e;
    EXPECT_FALSE(XCheckWindowEvent(x, other, KeyPressMask, &e)) << "the key went elsewhere";
    // With the game gone the keyboard follows the pointer again, as it did
    // before anyone took it; it is never left with nobody.
    EXPECT_EQ(desktop::FocusedWindow(x), static_cast<Window>(PointerRoot));
    XDestroyWindow(x, other);
    XCloseDisplay(x);
}

TEST(SecondCopy, EndsWithZeroWhileTheFirstIsStopped) {
    ASSERT_TRUE(desktop::XServer::Running()) << "Xvfb did not start";
    const std::string game = desktop::Deliverable("game-window-480");
    desktop::Program first({game}, kQuiet);
    ASSERT_NE(desktop::WaitForWindowOf(first.Pid()), "") << "the first copy shows no window";
    ASSERT_EQ(kill(first.Pid(), SIGSTOP), 0);
    // A stopped copy's queue of knocks fills after a few; later ones must
    // still get through. Each gets a generous deadline; the times are
    // printed as the figure to compare with the two seconds a user waits.
    double slowest = 0;
    for (int launch = 1; launch <= 12; ++launch) {
        desktop::Program second({game}, kQuiet);
        EXPECT_EQ(second.Wait(30), 0) << "launch " << launch;
        if (second.Elapsed() > slowest) slowest = second.Elapsed();
        std::printf("launch %d ended after %.3f s\n", launch, second.Elapsed());
    }
    std::printf("slowest second copy: %.3f s\n", slowest);
    ASSERT_EQ(kill(first.Pid(), SIGCONT), 0);
    ASSERT_EQ(kill(first.Pid(), SIGTERM), 0);
    EXPECT_EQ(first.Wait(), 0) << "the first copy ends as usual once it runs again";
}

::testing::Environment* const xServer =
    ::testing::AddGlobalTestEnvironment(new desktop::XServer(1024, 768));

}  // namespace
