// A window that lost its picture shows the last frame again as soon as the
// events are pumped, though nothing presents any more, as while the game is
// paused, inactive or over: covered by another window and uncovered,
// minimised and restored under a window manager, unmapped and mapped again
// without one; windowed and fullscreen, scaled and 1:1. And the real game,
// paused in stage 1, covered and uncovered. Each case has an X server of its
// own (a window manager starts once per server); what the screen shows is
// read back from the X server, waiting for it with a generous deadline.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "engine/elSystem.h"
#include "platform/pfEvent.h"
#include "platform/pfWindow.h"
#include "platform/sdl/SdlInternal.h"
#include "tests/x11/OtherWindow.h"
#include "tests/x11/OwnDesktop.h"
#include "tests/x11/RealDesktop.h"

// X's headers define None and friends as macros: they come after the rest.
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

namespace {

using desktop::Seconds;
using desktop::WaitUntil;

using ownx::Desktop;

// What the screen shows over a window's client area, XRGB a pixel.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    bool operator==(const Picture& o) const { return w == o.w && h == o.h && px == o.px; }
    bool operator!=(const Picture& o) const { return !(*this == o); }
    // Pixels of the colour, as a share of the picture.
    double Share(uint32_t colour) const {
        size_t n = 0;
        for (uint32_t p : px) n += p == colour;
        return px.empty() ? 0 : static_cast<double>(n) / px.size();
    }
};

bool Viewable(Display* x, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(x, w, &a) != 0 && a.map_state == IsViewable;
}

// The window's client area on the root: false when the window is gone.
bool PlaceOf(Display* x, Window w, XRectangle* place) {
    XWindowAttributes a;
    Window child;
    int rx = 0, ry = 0;
    if (!XGetWindowAttributes(x, w, &a) ||
        !XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &rx, &ry, &child)) {
        return false;
    }
    *place =
        XRectangle{static_cast<short>(rx), static_cast<short>(ry),
                   static_cast<unsigned short>(a.width), static_cast<unsigned short>(a.height)};
    return true;
}

// A window that moves while it is read back makes the read fail, and that
// look sees nothing; any other X error is the previous handler's.
XErrorHandler previousHandler = nullptr;
int IgnoreFailedReads(Display* x, XErrorEvent* e) {
    if (e->request_code == X_GetImage) return 0;
    return previousHandler != nullptr ? previousHandler(x, e) : 0;
}

Picture ScreenOver(Display* x, Window w) {
    static const bool guarded = (previousHandler = XSetErrorHandler(IgnoreFailedReads), true);
    (void)guarded;
    Picture shot;
    XRectangle at;
    // Only a window wholly on the screen can be read back from it (a window
    // manager may place it in steps).
    if (!PlaceOf(x, w, &at) || at.x < 0 || at.y < 0 ||
        at.x + at.width > DisplayWidth(x, DefaultScreen(x)) ||
        at.y + at.height > DisplayHeight(x, DefaultScreen(x))) {
        return shot;
    }
    XImage* image =
        XGetImage(x, DefaultRootWindow(x), at.x, at.y, at.width, at.height, AllPlanes, ZPixmap);
    if (image == nullptr) return shot;
    shot.w = at.width;
    shot.h = at.height;
    shot.px.resize(static_cast<size_t>(shot.w) * shot.h);
    for (int y = 0; y < shot.h; ++y) {
        for (int x0 = 0; x0 < shot.w; ++x0) {
            shot.px[static_cast<size_t>(y) * shot.w + x0] = XGetPixel(image, x0, y) & 0xFFFFFFu;
        }
    }
    XDestroyImage(image);
    return shot;
}

constexpr uint32_t kCoverColour = 0xFF00FFu;

// Another program's window over the given one, override-redirect so that no
// window manager moves it, shown until the screen shows it there, then
// taken away again.
bool CoverAndUncover(Display* x, Window w) {
    XRectangle at;
    if (!PlaceOf(x, w, &at)) return false;
    XSetWindowAttributes set;
    set.override_redirect = True;
    set.background_pixel = kCoverColour;
    const Window cover =
        XCreateWindow(x, DefaultRootWindow(x), at.x, at.y, at.width, at.height, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &set);
    XMapRaised(x, cover);
    XSync(x, False);
    const bool shown = WaitUntil(60, [&] { return ScreenOver(x, w).Share(kCoverColour) == 1.0; });
    XDestroyWindow(x, cover);
    XSync(x, False);
    return shown;
}

// Minimised through the window manager (or, without one, unmapped as one
// would), then mapped again as a task bar would; true once it is back.
bool HideAndShow(Display* x, Window w, bool windowManager) {
    if (windowManager) {
        XIconifyWindow(x, w, DefaultScreen(x));
    } else {
        XUnmapWindow(x, w);
    }
    XSync(x, False);
    if (!WaitUntil(60, [&] { return !Viewable(x, w); })) return false;
    XMapWindow(x, w);
    XSync(x, False);
    return WaitUntil(60, [&] { return Viewable(x, w); });
}

// Takes every waiting message through the engine's window procedure, as the
// game's loop does while it is paused.
void Pump() {
    pfMessage m;
    while (pfEvent::Peek(&m)) elSystem::WndProc(m.window, m.message, m.wParam, m.lParam);
}

enum Loss { kCovered, kHidden };

struct Case {
    const char* name;
    const char* config;
    const char* screen;
    bool windowManager;
    Loss loss;
};

// What went wrong in the child, by its exit status.
const char* const kOutcome[] = {
    "the frame was shown again",  "no game window",
    "the frame never showed",     "the window could not be covered or hidden",
    "the picture was never lost", "the frame was not shown again",
};

// The game's side, in a process of its own (SDL's video starts once per
// process, and a window manager is found when it starts): one frame drawn
// and shown, then nothing presented any more, only the events pumped.
int LoseAndShowAgain(const Case& c) {
    alarm(300);  // SDL waits without end for a window to be mapped: never a hung test
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Display* x = XOpenDisplay(nullptr);  // the other programs' side, a connection of its own
    const int32_t window = desktop::OpenGameScreen(c.config, "ZEPHYRON redraw test");
    // Whatever the outcome, the screen closes before the child ends, as the
    // game's does: no thread of the child outlives it.
    struct Closing {
        int32_t window;
        ~Closing() { desktop::CloseGameScreen(window); }
    } closing{window};
    if (x == nullptr || window == 0) return 1;
    const Window w = desktop::GameXWindow();
    if (w == 0) return 1;
    // Something in every pixel of the picture, nothing of the cover's colour.
    for (int32_t y = 0; y < backBuffer->height; ++y) {
        for (int32_t x0 = 0; x0 < backBuffer->width; ++x0) {
            pfSurface::SetPixel(backBuffer, x0, y,
                                pfSurface::FromRgb(backBuffer->format, 40 + x0 % 200, 60 + y % 180,
                                                   (x0 ^ y) & 0x7F));
        }
    }
    // The frame as the window's own surface holds it is what the screen must
    // show; a window manager may still be placing the window, so present
    // until it does.
    Picture frame;
    const bool shown = WaitUntil(60, [&] {
        Pump();
        elDraw::SetWaitVBlank(0);
        elDraw::Present();
        SDL_Surface* surface = SDL_GetWindowSurface(SdlMainWindow());
        if (surface == nullptr || !Viewable(x, w)) return false;
        frame.w = surface->w;
        frame.h = surface->h;
        frame.px.resize(static_cast<size_t>(frame.w) * frame.h);
        for (int y = 0; y < frame.h; ++y) {
            const uint32_t* row =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                  static_cast<size_t>(y) * surface->pitch);
            for (int x0 = 0; x0 < frame.w; ++x0) frame.px[y * frame.w + x0] = row[x0] & 0xFFFFFFu;
        }
        return ScreenOver(x, w) == frame;
    });
    if (!shown) return 2;
    // From here on nothing presents.
    if (!(c.loss == kCovered ? CoverAndUncover(x, w) : HideAndShow(x, w, c.windowManager)))
        return 3;
    if (ScreenOver(x, w) == frame) return 4;
    Picture last;
    if (!WaitUntil(60, [&] {
            Pump();
            last = ScreenOver(x, w);
            return last == frame;
        })) {
        std::fprintf(stderr, "%s: %.0f%% of the window shows the cover, %dx%d against %dx%d\n",
                     c.name, last.Share(kCoverColour) * 100, last.w, last.h, frame.w, frame.h);
        return 5;
    }
    return 0;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class LostPicture : public ::testing::TestWithParam<Case> {};

TEST_P(LostPicture, TheLastFrameIsShownAgainOnceTheEventsArePumped) {
    const Case& c = GetParam();
    Desktop desktop(c.screen, c.windowManager);
    ASSERT_TRUE(desktop.Up(c.windowManager)) << "Xvfb or the window manager did not start";
    const int status = desktop::InChild([&] { return LoseAndShowAgain(c); });
    ASSERT_GE(status, 0);
    ASSERT_LT(status, static_cast<int>(std::size(kOutcome))) << "the child died";
    EXPECT_EQ(status, 0) << kOutcome[status];
}

const Case kCases[] = {
    {"WindowCovered", "game-window-480", "1024x768", false, kCovered},
    {"WindowUnmappedAndMapped", "game-window-480", "1024x768", false, kHidden},
    {"WindowCoveredWithManager", "game-window-480", "1024x768", true, kCovered},
    {"WindowMinimisedAndRestored", "game-window-480", "1024x768", true, kHidden},
    {"ScaledFullscreenCovered", "game-full-600", "1024x768", false, kCovered},
    {"ScaledFullscreenUnmappedAndMapped", "game-full-600", "1024x768", false, kHidden},
    {"ScaledFullscreenCoveredWithManager", "game-full-600", "1024x768", true, kCovered},
    {"ScaledFullscreenMinimisedAndRestored", "game-full-600", "1024x768", true, kHidden},
    {"FullscreenOneToOneUnmappedAndMapped", "game-full-600", "800x600", false, kHidden},
    {"FullscreenOneToOneMinimisedAndRestored", "game-full-600", "800x600", true, kHidden},
};

INSTANTIATE_TEST_SUITE_P(Cases, LostPicture, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

// ---- the real game -------------------------------------------------------------

// xdotool's key commands, sent over the game's window: the pointer there
// gives it the keyboard where no window manager runs.
void KeysOver(const std::string& id, const std::string& keys) {
    (void)std::system(("xdotool mousemove --window " + id + " 20 20 " + keys).c_str());
}

// Stage 1 scrolls on every frame: a picture unchanged for a second is the
// paused game's, left in `paused`.
bool WaitForPause(Display* x, Window w, Picture* paused) {
    Picture before = ScreenOver(x, w);
    double since = Seconds();
    return WaitUntil(60, [&] {
        Picture now = ScreenOver(x, w);
        if (now != before) {
            before = std::move(now);
            since = Seconds();
            return false;
        }
        *paused = before;
        return Seconds() - since > 1.0;
    });
}

TEST(PausedGame, ShowsItsFrameAgainOnceUncovered) {
    for (const char* deliverable : {"game-window-480", "game-full-480"}) {
        SCOPED_TRACE(deliverable);
        Desktop desktop("1024x768", false);
        ASSERT_TRUE(desktop.Up(false)) << "Xvfb did not start";
        Display* x = desktop.X();
        desktop::Program game({desktop::Deliverable(deliverable)}, {"SDL_AUDIODRIVER=dummy"});
        const std::string id = desktop::WaitForWindowOf(game.Pid(), "ZEPHYRON");
        ASSERT_FALSE(id.empty()) << "no window";
        const Window w = std::stoul(id);
        Picture title;
        ASSERT_TRUE(WaitUntil(60, [&] {
            title = ScreenOver(x, w);
            return !title.px.empty() && title.Share(0) < 0.5;
        })) << "the title never showed";
        // The title reads whether Return is down, not the key's message, and
        // letting go clears that: it is held until stage 1 is seen to run.
        KeysOver(id, "keydown Return");
        const bool started = WaitUntil(60, [&] {
            const Picture a = ScreenOver(x, w);
            return a != title && ScreenOver(x, w) != a;
        });
        (void)std::system("xdotool keyup Return");
        ASSERT_TRUE(started) << "stage 1 never started";
        // Pause and Esc act on the key's message itself: a press is enough.
        KeysOver(id, "key s");
        Picture paused;
        ASSERT_TRUE(WaitForPause(x, w, &paused)) << "the game never paused";
        ASSERT_TRUE(CoverAndUncover(x, w));
        Picture shown;
        EXPECT_TRUE(WaitUntil(60,
                              [&] {
                                  shown = ScreenOver(x, w);
                                  return shown == paused;
                              }))
            << shown.Share(kCoverColour) * 100 << "% of the window still shows the cover";
        KeysOver(id, "key Escape");
        EXPECT_EQ(game.Wait(), 0);
    }
}

}  // namespace
