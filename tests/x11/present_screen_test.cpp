// The real display under an Xvfb of 1920 x 1080: how the picture is scaled to
// a larger screen (exactly as the plain two steps make it, frame after
// frame), and where the mouse lands in the game's own pixels, the
// bars, the outside of the window and a drag with the button held included.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "config/BuildConfig.h"
#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "engine/elSystem.h"
#include "game/Layout.h"
#include "game/Player.h"
#include "game/PlayerState.h"
#include "platform/pfCpu.h"
#include "platform/pfEvent.h"
#include "platform/pfScale.h"
#include "platform/pfWindow.h"
#include "platform/sdl/SdlInternal.h"
#include "tests/ScaleReference.h"
#include "tests/x11/RealDesktop.h"

namespace {

constexpr int kScreenW = 1920, kScreenH = 1080;

// The shared X server on a full-HD screen; the screen tests make no sound.
class XServer : public desktop::XServer {
public:
    XServer() : desktop::XServer(kScreenW, kScreenH) {}
    void SetUp() override {
        desktop::XServer::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

// What the screen shows, as 8-bit RGB triplets.
std::vector<uint8_t> Screenshot() {
    const std::string file = "/tmp/zephyron-screen-" + std::to_string(getpid()) + ".rgb";
    const std::string command = "import -window root -depth 8 rgb:" + file + " 2>/dev/null";
    std::vector<uint8_t> rgb;
    if (std::system(command.c_str()) != 0) return rgb;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (f == nullptr) return rgb;
    rgb.resize(static_cast<size_t>(kScreenW) * kScreenH * 3);
    if (std::fread(rgb.data(), 1, rgb.size(), f) != rgb.size()) rgb.clear();
    std::fclose(f);
    std::remove(file.c_str());
    return rgb;
}

class RealScreen : public ::testing::Test {
protected:
    void Open(const char* config) {
        ASSERT_TRUE(XServer::Running()) << "Xvfb did not start";
        window_ = desktop::OpenGameScreen(config, "ZEPHYRON screen test");
        ASSERT_NE(window_, 0);
        Drain();
    }
    void TearDown() override {
        desktop::CloseGameScreen(window_);
        window_ = 0;
        InputState = InputStateRecord{};
    }
    // Takes every waiting message through the engine's window procedure.
    static void Drain() {
        pfMessage m;
        while (pfEvent::Peek(&m)) elSystem::WndProc(m.window, m.message, m.wParam, m.lParam);
    }
    int32_t window_ = 0;
};

// ---- scaling -------------------------------------------------------------------

// A checkerboard of single game pixels, white and black, with a grey frame
// so that the picture's edges show against the bars.
uint32_t Board(int32_t x, int32_t y) { return ((x + y) & 1) ? 0xFFFFFFu : 0x000000u; }

struct Shown {
    std::vector<uint8_t> rgb;
    uint8_t At(int32_t x, int32_t y) const {
        return rgb[(static_cast<size_t>(y) * kScreenW + x) * 3 + 1];
    }
};

bool ShowsSomething(const Shown& shown) {
    if (shown.rgb.empty()) return false;
    for (int32_t x = 0; x < kScreenW; ++x) {
        if (shown.At(x, kScreenH / 2) > 127) return true;
    }
    return false;
}

// Presents the back buffer and looks, until the screen shows what `ready`
// wants. The X server shows what it was given by the time the copy returns;
// still, look again until the picture is there (generous deadline).
template <typename Ready>
Shown PresentUntil(Ready ready) {
    Shown shown;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    do {
        elDraw::SetWaitVBlank(0);
        elDraw::Present();
        shown.rgb = Screenshot();
    } while ((shown.rgb.empty() || !ready(shown)) && std::chrono::steady_clock::now() < deadline);
    return shown;
}

Shown ShowBoard() {
    for (int32_t y = 0; y < backBuffer->height; ++y) {
        for (int32_t x = 0; x < backBuffer->width; ++x) {
            const uint32_t c = Board(x, y);
            pfSurface::SetPixel(
                backBuffer, x, y,
                pfSurface::FromRgb(backBuffer->format, c >> 16, (c >> 8) & 255, c & 255));
        }
    }
    return PresentUntil(ShowsSomething);
}

TEST_F(RealScreen, FullscreenGrowsByWholeMultiplesThenOneSmoothStepLetterboxed) {
    struct Case {
        const char* config;
        int32_t whole;  // the nearest-pixel factor that fits 1080 lines
        int32_t x, w;   // where the picture lies across the screen
    } cases[] = {
        {"game-full-480", 2, 240, 1440},  // 640x480: x2, then x1.125 to 1440x1080
        {"game-full-600", 1, 240, 1440},  // 800x600: x1, then x1.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config);
        Open(c.config);
        const Shown shown = ShowBoard();
        ASSERT_FALSE(shown.rgb.empty()) << "no screenshot";
        const PfScalePlan plan =
            pfScale::Plan(activeConfig->width, activeConfig->height, kScreenW, kScreenH);
        EXPECT_EQ(plan.whole, c.whole);
        EXPECT_EQ(plan.x, c.x);
        EXPECT_EQ(plan.w, c.w);
        EXPECT_EQ(plan.h, kScreenH);
        EXPECT_EQ(plan.linear, 1);
        const double scale = static_cast<double>(plan.w) / activeConfig->width;

        // Black bars beside the picture, the picture reaching both.
        for (int32_t y = 0; y < kScreenH; y += 97) {
            EXPECT_EQ(shown.At(c.x - 1, y), 0) << "left bar at y " << y;
            EXPECT_EQ(shown.At(c.x + c.w, y), 0) << "right bar at y " << y;
        }

        // Along rows through game-pixel centres: every game pixel is one run
        // of its own colour, within one screen pixel of the same size as
        // every other, and the runs add up to the picture's width.
        int32_t runsChecked = 0, smooth = 0;
        for (int32_t gy = 1; gy < activeConfig->height - 1; gy += 37) {
            const int32_t sy = static_cast<int32_t>((gy + 0.5) * scale);
            int32_t run = 0, shortest = 1 << 30, longest = 0, runs = 0;
            bool white = shown.At(c.x, sy) > 127;
            for (int32_t sx = c.x; sx < c.x + c.w; ++sx) {
                const uint8_t v = shown.At(sx, sy);
                if (v > 8 && v < 247) ++smooth;
                if ((v > 127) == white) {
                    ++run;
                    continue;
                }
                if (runs > 0) {  // the first and last runs may be cut by the picture's edge
                    shortest = std::min(shortest, run);
                    longest = std::max(longest, run);
                }
                ++runs;
                white = !white;
                run = 1;
            }
            EXPECT_EQ(runs + 1, activeConfig->width) << "row " << gy;
            EXPECT_LE(longest - shortest, 1) << "row " << gy << ": game pixels " << shortest
                                             << " to " << longest << " screen pixels wide";
            EXPECT_GE(shortest, static_cast<int32_t>(scale) - 1);
            ++runsChecked;
        }
        EXPECT_GT(runsChecked, 5);
        // The step beyond the whole multiple is smooth, not nearest-pixel.
        EXPECT_GT(smooth, 100) << "no blended pixels: the last step is not linear";

        // After a whole multiple, the screen pixel at each game pixel's centre
        // still shows that pixel's own colour: the smooth step only blends at
        // the edges of the k x k blocks.
        if (c.whole >= 2) {
            int32_t off = 0, seen = 0;
            for (int32_t gy = 0; gy < activeConfig->height; gy += 7) {
                for (int32_t gx = 0; gx < activeConfig->width; gx += 3) {
                    const int32_t sx = c.x + static_cast<int32_t>((gx + 0.5) * scale);
                    const int32_t sy = static_cast<int32_t>((gy + 0.5) * scale);
                    const int want = (Board(gx, gy) & 0xFF00) >> 8;
                    if (std::abs(static_cast<int>(shown.At(sx, sy)) - want) > 8) ++off;
                    ++seen;
                }
            }
            EXPECT_EQ(off, 0) << "of " << seen << " game-pixel centres";
        }
        TearDown();
    }
}

// The screen holds exactly the back buffer scaled (as the plain two steps
// make it) after every present: the first frame, and each after a change,
// wherever the change lies; nothing is left of a frame before, and the bars
// stay black. CTest runs it once more under ZEPHYRON_NO_AVX2, as on a
// processor without 256-bit vectors: the picture takes the 128-bit path.
TEST_F(RealScreen, EveryScaledFrameShowsTheBackBufferScaledExactly) {
    const char* noAvx2 = std::getenv("ZEPHYRON_NO_AVX2");
    if (noAvx2 != nullptr && std::strcmp(noAvx2, "1") == 0) {
        ASSERT_FALSE(pfCpu::HasAvx2()) << "ZEPHYRON_NO_AVX2=1 left the 256-bit path on";
    }
    struct Change {
        const char* where;
        std::vector<PfRect> rects;  // in 64ths of the game's width and height
    } changes[] = {
        {"the first frame", {}},
        {"the top left corner", {{0, 0, 1, 1}}},
        {"the bottom right corner", {{63, 63, 64, 64}}},
        {"two spots far apart", {{5, 50, 6, 51}, {58, 9, 59, 10}}},
        {"a row across", {{0, 31, 64, 32}}},
        {"the play field", {{18, 0, 46, 64}}},
    };
    for (const char* config : {"game-full-480", "game-full-600"}) {
        SCOPED_TRACE(config);
        Open(config);
        const int32_t W = activeConfig->width, H = activeConfig->height;
        const PfScalePlan plan = pfScale::Plan(W, H, kScreenW, kScreenH);
        std::mt19937 random(17);
        for (int32_t y = 0; y < H; ++y) {
            for (int32_t x = 0; x < W; ++x) pfSurface::SetPixel(backBuffer, x, y, random());
        }
        for (const Change& change : changes) {
            SCOPED_TRACE(change.where);
            for (const PfRect& r : change.rects) {
                for (int32_t y = r.top * H / 64; y < r.bottom * H / 64; ++y) {
                    for (int32_t x = r.left * W / 64; x < r.right * W / 64; ++x) {
                        pfSurface::SetPixel(backBuffer, x, y,
                                            ~pfSurface::GetPixel(backBuffer, x, y));
                    }
                }
            }
            std::vector<uint32_t> game(static_cast<size_t>(W) * H);
            pfSurface::ReadXrgb(backBuffer, PfRect{0, 0, W, H}, game.data(), W);
            const std::vector<uint32_t> want = scaleref::Reference(game, plan);
            // The first screen pixel that is not what it should be, in words.
            auto wrong = [&](const Shown& shown) {
                for (int32_t y = 0; y < kScreenH; ++y) {
                    for (int32_t x = 0; x < kScreenW; ++x) {
                        const bool inside = x >= plan.x && x < plan.x + plan.w && y >= plan.y &&
                                            y < plan.y + plan.h;
                        const uint32_t w =
                            inside ? want[static_cast<size_t>(y - plan.y) * plan.w + x - plan.x] &
                                         0xFFFFFFu
                                   : 0;
                        const uint8_t* p = &shown.rgb[(static_cast<size_t>(y) * kScreenW + x) * 3];
                        const uint32_t got = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
                        if (got != w) {
                            char text[96];
                            std::snprintf(text, sizeof text, "at %d,%d: %06x, want %06x", x, y, got,
                                          w);
                            return std::string(text);
                        }
                    }
                }
                return std::string();
            };
            const Shown shown = PresentUntil([&](const Shown& s) { return wrong(s).empty(); });
            ASSERT_FALSE(shown.rgb.empty()) << "no screenshot";
            EXPECT_EQ(wrong(shown), "");
        }
        TearDown();
    }
}

// A scaled screen is redrawn only when the frame differs from the last one
// shown: a change anywhere, however small, still reaches the screen, and so
// does the way back to a frame shown before.
TEST_F(RealScreen, ScaledFramesReachTheScreenWheneverTheyChange) {
    Open("game-full-600");
    ASSERT_FALSE(ShowBoard().rgb.empty()) << "no screenshot";
    const PfScalePlan plan =
        pfScale::Plan(activeConfig->width, activeConfig->height, kScreenW, kScreenH);
    const double scale = static_cast<double>(plan.w) / activeConfig->width;
    auto screenAt = [&](const Shown& shown, int32_t gx, int32_t gy) {
        return shown.At(plan.x + static_cast<int32_t>((gx + 0.5) * scale),
                        plan.y + static_cast<int32_t>((gy + 0.5) * scale));
    };
    // Presents until the game pixel is bright (or dark) on the screen.
    auto presentUntil = [&](int32_t gx, int32_t gy, bool bright) {
        return PresentUntil(
            [&](const Shown& shown) { return (screenAt(shown, gx, gy) > 127) == bright; });
    };
    struct Case {
        const char* where;
        int32_t x, y;  // a game pixel black on the board, turned white and back
    } cases[] = {
        {"top row", 400, 0},      {"bottom row", 401, 599}, {"left column", 0, 300},
        {"right column", 799, 1}, {"mid-screen", 401, 301},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_EQ(Board(c.x, c.y), 0u);
        // The same frame again first: nothing to redraw, nothing lost.
        EXPECT_LE(screenAt(presentUntil(c.x, c.y, false), c.x, c.y), 127);
        pfSurface::SetPixel(backBuffer, c.x, c.y,
                            pfSurface::FromRgb(backBuffer->format, 255, 255, 255));
        EXPECT_GT(screenAt(presentUntil(c.x, c.y, true), c.x, c.y), 127)
            << "the change never showed";
        // Back to the board: the frame shown before comes back too.
        pfSurface::SetPixel(backBuffer, c.x, c.y, pfSurface::FromRgb(backBuffer->format, 0, 0, 0));
        EXPECT_LE(screenAt(presentUntil(c.x, c.y, false), c.x, c.y), 127)
            << "the old frame never came back";
    }
}

// ---- the mouse -------------------------------------------------------------------

void PushMotion(int32_t x, int32_t y) {
    SDL_Event e;
    SDL_zero(e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// The ship in mouse mode follows the cursor, then stays on the play field.
void FollowMouse() {
    PlayerState.mouseControl = 1;
    PlayerState.keyboardControl = 0;
    PlayerState.alive = 1;
    DrawPlayer();
    MovePlayer();
}

TEST_F(RealScreen, MousePositionsOutsideThePictureKeepTheShipOnTheNearEdge) {
    struct Case {
        const char* config;
        int32_t x, y;   // window pixels; W and H stand for the window's size
        bool leftEdge;  // where the ship must end: left or right of the field
        bool topEdge;
    } cases[] = {
        {"game-window-480", -40, 200, true, false},
        {"game-window-480", 200, -160, false, true},
        {"game-window-480", 360 + 50, 200, false, false},
        {"game-window-480", -40, -160, true, true},
        {"game-full-480", 100, 500, true, false},              // in the left bar
        {"game-full-480", kScreenW - 100, 500, false, false},  // in the right bar
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        Open(c.config);
        PushMotion(c.x, c.y);
        Drain();
        const int32_t W = activeConfig->width, H = activeConfig->height;
        EXPECT_GE(InputState.mouseX, 0);
        EXPECT_LT(InputState.mouseX, W);
        EXPECT_GE(InputState.mouseY, 0);
        EXPECT_LT(InputState.mouseY, H);
        PlayerState.x = static_cast<float>(LayoutOX() + 150);
        PlayerState.y = static_cast<float>(H - 200);
        FollowMouse();
        FollowMouse();
        const float ox = static_cast<float>(LayoutOX());
        if (c.leftEdge) {
            EXPECT_EQ(PlayerState.x, ox);
        } else if (c.x > W) {
            EXPECT_EQ(PlayerState.x, ox + 300.0f);
        }
        if (c.topEdge) {
            EXPECT_EQ(PlayerState.y, static_cast<float>(H - 380));
        }
        TearDown();
    }
}

// A real pointer: pressed over the window, dragged to 200 pixels left of it
// with the button held (X keeps reporting it to the window, at x = -200).
TEST_F(RealScreen, PointerDraggedLeftOfTheWindowKeepsTheShipOnTheLeftEdge) {
    // With no window manager the window takes the focus as the pointer
    // enters it, and SDL drops a press it reads within 10 ms of that focus
    // as the click that gave it: on a quick machine the press below was
    // read in the same pass as the focus, and lost, most runs. That rule is
    // not what this test is about.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    Open("game-window-480");
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(SdlMainWindow(), &wx, &wy);
    ASSERT_GE(wx, 200) << "the window must leave room on its left";
    const std::string drag = "xdotool mousemove " + std::to_string(wx + 100) + " " +
                             std::to_string(wy + 300) + " mousedown 1 mousemove " +
                             std::to_string(wx - 200) + " " + std::to_string(wy + 300);
    ASSERT_EQ(std::system(drag.c_str()), 0);
    // Wait for the drag's last position to arrive (generous deadline).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool pressed = false;
    while (std::chrono::steady_clock::now() < deadline) {
        Drain();
        pressed = pressed || InputState.leftButton == 1;
        if (pressed && InputState.mouseY == 300 && InputState.mouseX != 100) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    (void)std::system("xdotool mouseup 1");
    EXPECT_TRUE(pressed);
    EXPECT_EQ(InputState.mouseX, 0) << "dragged to x = -200";
    PlayerState.x = static_cast<float>(LayoutOX() + 150);
    PlayerState.y = 200.0f;
    FollowMouse();
    FollowMouse();
    EXPECT_EQ(PlayerState.x, static_cast<float>(LayoutOX()));
    SDL_ResetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH);
}

const ::testing::Environment* const xServer = ::testing::AddGlobalTestEnvironment(new XServer);

}  // namespace
