// A window another program destroys (as `xdotool windowclose` does, with
// XDestroyWindow) ends the game as its close button does: status 0, not a
// word of ours, and never Xlib's report of the failed request that ends the
// program with status 1. Windowed and fullscreen, with a window manager and
// without; and a window out of sight, which nothing asks the server about
// any more, so that only the server's word of its destruction can tell the
// pump. Each case has an X server of its own.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/elSystem.h"
#include "platform/pfEvent.h"
#include "platform/sdl/SdlInternal.h"
#include "tests/DrawFixture.h"
#include "tests/x11/OtherWindow.h"
#include "tests/x11/OwnDesktop.h"
#include "tests/x11/RealDesktop.h"

// X's headers define None and friends as macros: they come after the rest.
#include <X11/Xlib.h>

namespace {

// Far beyond a start-up under the sanitizers on a busy machine: the game's
// loading, or a window of the platform alone.
constexpr double kDeadlineSeconds = 300;
constexpr double kWindowDeadlineSeconds = 120;

off_t SizeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

// What a program said on stderr that is not SDL's word about its disk
// audio driver: Xlib's report of a failed request, a line of ours.
std::string Said(const std::string& stderrText) {
    std::string said;
    size_t at = 0;
    while (at < stderrText.size()) {
        size_t end = stderrText.find('\n', at);
        if (end == std::string::npos) end = stderrText.size();
        const std::string line = stderrText.substr(at, end - at);
        if (line.rfind("CRITICAL: ", 0) != 0) said += line + "\n";
        at = end + 1;
    }
    return said;
}

// Destroys the window as another X client; whether it could.
bool DestroyFromElsewhere(Window w) {
    Display* other = XOpenDisplay(nullptr);
    if (other == nullptr) return false;
    XDestroyWindow(other, w);
    XSync(other, False);
    XCloseDisplay(other);
    return true;
}

TEST(WindowGone, TheGameEndsAsItsCloseButtonEndsIt) {
    const struct {
        const char* deliverable;
        bool windowManager;
    } cases[] = {
        {"game-window-480", false},
        {"game-full-600", false},
        {"game-window-480", true},
        {"game-full-600", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.deliverable) +
                     (c.windowManager ? " under a window manager" : " on a bare server"));
        ownx::Desktop desktop("1024x768", c.windowManager);
        ASSERT_TRUE(desktop.Up(c.windowManager)) << "Xvfb or its window manager did not start";
        drawtest::FixtureDir folder;
        const std::string audio = folder.Path() + "/out.raw";
        desktop::Program game({desktop::Deliverable(c.deliverable)},
                              {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio});
        const std::string id = desktop::WaitForWindowOf(game.Pid(), "ZEPHYRON", kDeadlineSeconds);
        ASSERT_FALSE(id.empty()) << "no window";
        // Playing, its sound open: the end has that to close too.
        ASSERT_TRUE(desktop::WaitUntil(
            kDeadlineSeconds, [&] { return SizeOf(audio) > 0; }, 0.05))
            << "the game never played a sound";
        ASSERT_TRUE(DestroyFromElsewhere(std::stoul(id)));
        EXPECT_EQ(game.Wait(kDeadlineSeconds), 0) << game.Stderr();
        EXPECT_EQ(Said(game.Stderr()), "");
    }
}

// A window out of sight (minimised, as a window manager does it: unmapped)
// and then destroyed: SDL has nothing left to ask the server about it, and
// only the server's word of its destruction can tell the pump. The engine's
// loop over the real window with nothing to draw: the pump is all that runs,
// and it waits while nothing comes; the close it is given goes the close
// button's way (the shutdown, the window destroyed, the quit). A pump that
// never heard of the loss would wait for ever.
TEST(WindowGone, AWindowOutOfSightIsHeardOfAtThePump) {
    for (const char* config : {"game-window-480", "game-full-600"}) {
        SCOPED_TRACE(config);
        ownx::Desktop desktop("1024x768", false);
        ASSERT_TRUE(desktop.Up(false)) << "Xvfb did not start";
        desktop::Program loop([config] {
            if (desktop::OpenGameScreen(config, "ZEPHYRON") == 0) return 2;
            Display* other = XOpenDisplay(nullptr);
            if (other == nullptr) return 4;
            const Window w = desktop::GameXWindow();
            XUnmapWindow(other, w);
            XSync(other, False);
            pfMessage m;
            while (SDL_GetWindowFlags(SdlMainWindow()) & SDL_WINDOW_SHOWN) {
                if (pfEvent::Peek(&m)) {
                    elSystem::WndProc(m.window, m.message, m.wParam, m.lParam);
                } else {
                    pfEvent::WaitTimeout(10);
                }
            }
            XDestroyWindow(other, w);
            XSync(other, False);
            int closes = 0;
            for (;;) {
                if (!pfEvent::Peek(&m)) {
                    pfEvent::Wait();
                    continue;
                }
                if (m.message == kMsgQuit) return closes == 1 ? 0 : 3;
                if (m.message == kMsgClose) ++closes;
                elSystem::WndProc(m.window, m.message, m.wParam, m.lParam);
            }
        });
        EXPECT_EQ(loop.Wait(kWindowDeadlineSeconds), 0) << loop.Stderr();
        EXPECT_EQ(loop.Stderr(), "");
    }
}

}  // namespace
