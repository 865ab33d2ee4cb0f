// A player who asks the real game to end while it loads is answered once the
// load in hand is done: the game ends with status 0 and loads nothing more.
// The reads of one early picture are held while the request is made, so the
// request always comes in the middle of loading, however fast the machine.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/DrawFixture.h"
#include "tests/x11/RealDesktop.h"

// X's headers define None and friends as macros: they come after the rest.
#include <X11/Xlib.h>

namespace {

bool Exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// Asks the window to close as a window manager's close button does.
bool AskToClose(const std::string& id) {
    Display* x = XOpenDisplay(nullptr);
    if (x == nullptr) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = std::stoul(id);
    e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x, e.xclient.window, False, NoEventMask, &e) != 0;
    XSync(x, False);
    XCloseDisplay(x);
    return sent;
}

TEST(QuitWhileLoading, EndsTheGameAfterTheLoadInHandWithNothingMoreLoaded) {
    ASSERT_TRUE(desktop::XServer::Running()) << "Xvfb did not start";
    const std::string bin = ZEPHYRON_BIN_DIR;
    const struct {
        const char* what;
        int how;  // 0 SIGTERM, 1 Esc, 2 the close button
    } cases[] = {{"SIGTERM", 0}, {"Esc", 1}, {"the close button", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The game beside links to the build's data; the second picture it
        // loads is a file of its own whose reads are held, and the title
        // picture, loaded near the end, is missing: its report would show
        // that loading went on.
        drawtest::FixtureDir dir;
        const std::string d = dir.Path();
        ASSERT_EQ(
            std::system(("rm -r '" + d + "/IMAGE' && cp -rs '" + bin + "/IMAGE' '" + bin +
                         "/SOUND' '" + bin + "/MIDI' '" + d + "/' && cp '" + bin +
                         "/game-window-480' '" + d + "/' && rm '" + d + "/IMAGE/TITLEC.BMP' '" + d +
                         "/IMAGE/COIN2.BMP' && cp '" + bin + "/IMAGE/COIN2.BMP' '" + d + "/IMAGE/'")
                            .c_str()),
            0);
        const std::string note = d + "/held", release = d + "/release";
        // The sanitizer runtime would want to come before the preload.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string asanOptions = std::string("ASAN_OPTIONS=") +
                                        (asan != nullptr ? std::string(asan) + ":" : "") +
                                        "verify_asan_link_order=0";
        desktop::Program game(
            {d + "/game-window-480"},
            {"ZEPHYRON_DIALOGS=stderr", "SDL_AUDIODRIVER=dummy",
             "LD_PRELOAD=" + bin + "/libhold_reads.so",
             "ZEPHYRON_HOLD_READS=" + d + "/IMAGE/COIN2.BMP", "ZEPHYRON_HOLD_READS_NOTE=" + note,
             "ZEPHYRON_HOLD_READS_RELEASE=" + release, asanOptions});
        ASSERT_TRUE(desktop::WaitUntil(60, [&] { return Exists(note) || !game.Running(); }));
        ASSERT_TRUE(game.Running()) << game.Stderr();
        const std::string window = desktop::WaitForWindowOf(game.Pid());
        ASSERT_NE(window, "") << "no window while loading";
        if (c.how == 0) {
            ASSERT_EQ(kill(game.Pid(), SIGTERM), 0);
        } else if (c.how == 1) {
            // The pointer over the window gives it the keyboard (no window manager).
            ASSERT_EQ(
                std::system(("xdotool mousemove --window " + window + " 20 20 key Escape").c_str()),
                0);
        } else {
            ASSERT_TRUE(AskToClose(window));
        }
        std::ofstream(release).put('\n');
        EXPECT_EQ(game.Wait(120), 0) << game.Stderr();
        const std::string said = game.Stderr();
        EXPECT_EQ(said.find("TITLEC"), std::string::npos) << "loading went on:\n" << said;
        EXPECT_EQ(said, "") << "the loads after the request are not reported";
    }
}

::testing::Environment* const xServer =
    ::testing::AddGlobalTestEnvironment(new desktop::XServer(1024, 768));

}  // namespace
