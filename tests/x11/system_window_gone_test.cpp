// A window another program destroys (as `xdotool windowclose` does, with
// XDestroyWindow) ends the game as its close button does: status 0, not a
// word of ours, and never Xlib's report of the failed request that ends the
// program with status 1. Windowed and fullscreen, with a window manager and
// without; a window out of sight, which nothing asks the server about any
// more, so that only the server's word of its destruction can tell the
// pump; and a window destroyed as soon as it exists, before the game has
// shown it. Each case has an X server of its own.
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>

#include <string>
#include <tuple>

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
// From a window's loss to the game's end: the game loads nothing more once
// it knows, and a minute is far beyond that under the sanitizers on a busy
// machine; a game that hangs costs this much for each case that hangs.
constexpr double kGoneDeadlineSeconds = 60;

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

// Waits for the X server to say that a top-level window was made (the test's
// connection hears of every one once it has asked for them); its id, or 0
// after the deadline.
Window WaitForNewWindow(Display* x, double seconds) {
    const double end = desktop::Seconds() + seconds;
    for (;;) {
        while (XPending(x) > 0) {
            XEvent e;
            XNextEvent(x, &e);
            if (e.type == CreateNotify && !e.xcreatewindow.override_redirect) {
                return e.xcreatewindow.window;
            }
        }
        const double left = end - desktop::Seconds();
        if (left <= 0) return 0;
        pollfd readable{ConnectionNumber(x), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(left * 1000) + 1);
    }
}

int Quietly(Display*, XErrorEvent*) { return 0; }

// Destroys the window as another program that watches for new windows
// would, delayMs after the server said it was made; with no delay, holding
// the server meanwhile, so that the game's requests wait. Whether SDL had
// not yet asked about the window: it names the window's protocols
// (WM_PROTOCOLS) just before it queries its attributes, and a window
// destroyed before that fails every request of SDL's making, the query too.
bool DestroyAfter(Display* x, Window w, int delayMs) {
    const auto before = XSetErrorHandler(Quietly);
    bool unasked = false;
    if (delayMs == 0) {
        const Atom protocols = XInternAtom(x, "WM_PROTOCOLS", False);
        XGrabServer(x);
        int count = 0;
        Atom* names = XListProperties(x, w, &count);
        unasked = true;
        for (int i = 0; i < count; ++i) {
            if (names[i] == protocols) unasked = false;
        }
        if (names != nullptr) XFree(names);
    } else {
        const timespec delay{0, delayMs * 1000000L};
        nanosleep(&delay, nullptr);
    }
    XDestroyWindow(x, w);
    XUngrabServer(x);
    XSync(x, False);
    XSetErrorHandler(before);
    return unasked;
}

// The game on an X server of its own, its window destroyed delayMs after it
// was made (see DestroyAfter, which says whether SDL had asked about it).
// It must end as its close button ends it, and soon: never in Xlib's
// handler, never waiting for ever for a window that will never be mapped
// (it is killed at the deadline, and that is reported).
void PlayAndDestroy(const std::string& deliverable, bool windowManager, int delayMs,
                    bool* unasked) {
    ownx::Desktop desktop("1024x768", windowManager);
    ASSERT_TRUE(desktop.Up(windowManager)) << "Xvfb or its window manager did not start";
    Display* x = desktop.X();
    XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
    XSync(x, False);
    drawtest::FixtureDir folder;
    const double started = desktop::Seconds();
    desktop::Program game(
        {desktop::Deliverable(deliverable.c_str())},
        {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + folder.Path() + "/out.raw"});
    const Window made = WaitForNewWindow(x, kDeadlineSeconds);
    ASSERT_NE(made, 0u) << "no window was made";
    *unasked = DestroyAfter(x, made, delayMs);
    const double deadline = desktop::Seconds() - started + kGoneDeadlineSeconds;
    const int status = game.Wait(deadline);
    const bool hung = status == -1 && game.Elapsed() >= deadline;
    EXPECT_EQ(status, 0) << (hung ? "hung: still running a minute after its window was gone\n" : "")
                         << game.Stderr();
    EXPECT_EQ(Said(game.Stderr()), "");
}

class MadeAndDestroyed : public ::testing::TestWithParam<std::tuple<std::string, bool>> {};

// A window destroyed the moment the server has made it, while SDL still
// makes it (every request of its making fails then, its query of the
// window's attributes too), or a few milliseconds later: before the game
// maps it, while a window manager maps it, or once it is shown.
TEST_P(MadeAndDestroyed, TheGameEndsAsItsCloseButtonEndsIt) {
    const std::string& deliverable = std::get<0>(GetParam());
    const bool windowManager = std::get<1>(GetParam());
    // At once, until it lands before SDL has asked about the window: nearly
    // always the first time, though a busy machine may let SDL get further.
    bool unasked = false;
    for (int tries = 0; tries < 20 && !unasked && !HasFailure(); ++tries) {
        SCOPED_TRACE("destroyed at once, try " + std::to_string(tries + 1));
        PlayAndDestroy(deliverable, windowManager, 0, &unasked);
    }
    EXPECT_TRUE(unasked || HasFailure()) << "never destroyed before SDL asked about it";
    for (const int delayMs : {1, 2, 5, 10, 20, 50}) {
        SCOPED_TRACE(testing::Message() << "destroyed " << delayMs << " ms after it was made");
        bool ignored = false;
        PlayAndDestroy(deliverable, windowManager, delayMs, &ignored);
    }
}

INSTANTIATE_TEST_SUITE_P(WindowGone, MadeAndDestroyed,
                         ::testing::Combine(::testing::Values("game-window-480", "game-full-600",
                                                              "game-full-600-free"),
                                            ::testing::Values(false, true)),
                         [](const ::testing::TestParamInfo<MadeAndDestroyed::ParamType>& info) {
                             std::string name = std::get<0>(info.param);
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name + (std::get<1>(info.param) ? "_UnderAWindowManager"
                                                                    : "_OnABareServer");
                         });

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
