// A second copy never hangs: with the first copy stopped, so that it takes
// no knock at all, copy after copy still hands over and ends with 0.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>

#include "tests/x11/RealDesktop.h"

namespace {

const std::vector<std::string> kQuiet = {"ZEPHYRON_DIALOGS=stderr", "SDL_AUDIODRIVER=dummy"};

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
