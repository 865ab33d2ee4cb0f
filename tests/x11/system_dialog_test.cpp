// An error report under X: a box of its own shows the text, line by line,
// in the game's gothic face, and Enter or a click on OK closes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pfDialog.h"
#include "platform/pfTextRaster.h"
#include "tests/x11/RealDesktop.h"

namespace {

// These must match the X server set up at the bottom and the screenshot size, since Find walks
// each row as kScreenW pixels.
constexpr int kScreenW = 1024, kScreenH = 768;
constexpr uint32_t kInk = 0x000000, kPage = 0xFFFFFF, kButtonFace = 0xE1E1E1;

// A Spot counts as found once x is non-negative; the default of -1 marks a search that matched
// nothing.
struct Spot {
    int x = -1, y = -1;
    bool Found() const { return x >= 0; }
};

// Where the line's strokes stand on the screen, drawn in ink on paper.
Spot Find(const std::vector<uint32_t>& screen, const PfTextMask& m, uint32_t ink, uint32_t paper) {
    // Tries each top-left position where the whole mask fits and returns the first full match in
    // row-major order, so the topmost, then leftmost, copy of a line wins.
    for (int y = 0; y + m.height <= kScreenH; ++y) {
        for (int x = 0; x + m.width <= kScreenW; ++x) {
            bool same = true;
            for (int row = 0; row < m.height && same; ++row) {
                const uint32_t* on = &screen[static_cast<size_t>(y + row) * kScreenW + x];
                const uint8_t* want = &m.coverage[row * m.width];
                for (int col = 0; col < m.width && same; ++col)
                    same = on[col] == (want[col] != 0 ? ink : paper);
            }
            if (same) return Spot{x, y};
        }
    }
    return Spot{};
}

// The caller owns the returned coverage and releases it with std::free, as WaitForBox does; a
// failed rasterisation is only recorded, not fatal.
PfTextMask Line(const std::string& text) {
    PfTextMask m{};
    EXPECT_EQ(PfRasterizeLine(pfText::Style{pfText::kFaceGothic, 16, 0, 0, 0}, text.c_str(), &m), 1)
        << text;
    return m;
}

// Waits until the box shows every line, left-aligned one below the other,
// and its OK button; where the middle of OK is, or {-1, -1}.
Spot WaitForBox(const std::vector<std::string>& lines) {
    std::vector<PfTextMask> masks;
    for (const std::string& l : lines) masks.push_back(Line(l));
    const PfTextMask ok = Line("OK");
    std::vector<Spot> spots(masks.size());
    Spot button;
    // Polls every 200 ms for up to 60 s; an empty screenshot just waits for the next try.
    for (const double end = desktop::Seconds() + 60; desktop::Seconds() < end; usleep(200000)) {
        const std::vector<uint32_t> screen = desktop::ScreenShot(kScreenW, kScreenH);
        if (screen.empty()) continue;
        bool all = true;
        for (size_t i = 0; i < masks.size(); ++i)
            all = (spots[i] = Find(screen, masks[i], kInk, kPage)).Found() && all;
        // OK is sought in ink on the button face colour, not on the page colour of the text lines.
        button = Find(screen, ok, kInk, kButtonFace);
        if (all && button.Found()) break;
    }
    for (size_t i = 0; i < spots.size(); ++i) {
        EXPECT_TRUE(spots[i].Found()) << "line " << i << " is not on the screen: " << lines[i];
        if (i > 0 && spots[i].Found() && spots[0].Found()) {
            EXPECT_EQ(spots[i].x, spots[0].x);
            EXPECT_GT(spots[i].y, spots[i - 1].y + 15) << "lines overlap";
        }
    }
    EXPECT_TRUE(button.Found()) << "no OK button";
    // Turns the mask's top-left corner into its centre: a 20 by 12 mask at (500, 400) gives (510,
    // 406).
    if (button.Found()) button = Spot{button.x + ok.width / 2, button.y + ok.height / 2};
    for (PfTextMask& m : masks) std::free(m.coverage);
    std::free(ok.coverage);
    return button;
}

// Moves the pointer to absolute screen coordinates and clicks the left button there.
void Click(const Spot& at) {
    ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(at.x) + " " +
                           std::to_string(at.y) + " click 1")
                              .c_str()),
              0);
}

TEST(ErrorBox, ShowsTheReportAndClosesWithEnterOrAClickOnOk) {
    ASSERT_TRUE(desktop::XServer::Running()) << "Xvfb did not start";
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;  // as the box breaks them
        bool click;
    } cases[] = {
        {"one line, Enter",
         "elDraw::Screen : クリップにウィンドウハンドルを設定できません",
         {"elDraw::Screen : クリップにウィンドウハンドルを設定できません"},
         false},
        {"too wide for one line, a click",
         "elDraw::SwapObject : BMPファイルを読み込めません (IMAGE/BACK/ABCDEFGHIJKLMNOPQ.BMP)",
         {"elDraw::SwapObject : BMPファイルを読み込めません", "(IMAGE/BACK/ABCDEFGHIJKLMNOPQ.BMP)"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop::Program box([&c] {
            // The box runs in its own process, with ZEPHYRON_DIALOGS cleared before the warning is
            // raised.
            unsetenv("ZEPHYRON_DIALOGS");
            pfDialog::ShowWarning("エラー発生", c.text.c_str());
            return 0;
        });
        ASSERT_NE(desktop::WaitForWindowOf(box.Pid(), "エラー発生"), "")
            << "no box appeared; stderr: " << box.Stderr();
        const Spot ok = WaitForBox(c.lines);
        ASSERT_TRUE(ok.Found());
        // Finding the box while the process is still alive shows that ShowWarning waits for the
        // user before returning.
        EXPECT_TRUE(box.Running()) << "the box waits for the user";
        if (c.click) {
            Click(ok);
        } else {
            ASSERT_EQ(std::system("xdotool key Return"), 0);
        }
        EXPECT_EQ(box.Wait(), 0) << "the box did not close";
        // An empty stderr shows the report went only to the box.
        EXPECT_EQ(box.Stderr(), "") << "a shown report goes nowhere else";
    }
}

// A player whose data folder lacks a picture: the box names it, and once it
// is closed the game goes on and hears the keyboard again.
TEST(ErrorBox, AMissingPictureIsNamedAndTheGameGoesOnAfterTheBox) {
    ASSERT_TRUE(desktop::XServer::Running()) << "Xvfb did not start";
    char dir[] = "/tmp/zephyron-missing-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // Copies the game and its data folders, then deletes one picture so that loading it fails.
    const std::string copy = std::string("cp -r ") + ZEPHYRON_BIN_DIR + "/game-window-480 " +
                             ZEPHYRON_BIN_DIR + "/IMAGE " + ZEPHYRON_BIN_DIR + "/SOUND " +
                             ZEPHYRON_BIN_DIR + "/MIDI " + dir + " && rm " + dir +
                             "/IMAGE/COIN1.BMP";
    ASSERT_EQ(std::system(copy.c_str()), 0);
    {
        desktop::Program game({std::string(dir) + "/game-window-480"},
                              {"ZEPHYRON_DIALOGS", "SDL_AUDIODRIVER=dummy"});
        ASSERT_NE(desktop::WaitForWindowOf(game.Pid(), "エラー発生"), "")
            << "no box appeared; stderr: " << game.Stderr();
        WaitForBox({"elDraw::LoadObject : BMPファイルを読み込めません (IMAGE/COIN1.BMP)"});
        ASSERT_EQ(std::system("xdotool key Return"), 0);
        // Polls every 100 ms for up to 60 s for the box's window to go away.
        for (const double end = desktop::Seconds() + 60;
             desktop::Seconds() < end && !desktop::WindowsOf(game.Pid(), "エラー発生").empty();)
            usleep(100000);
        EXPECT_TRUE(desktop::WindowsOf(game.Pid(), "エラー発生").empty()) << "the box stays";
        // The pointer is left where it was: the keyboard must be the game's again.
        ASSERT_EQ(std::system("xdotool key Escape"), 0);
        EXPECT_EQ(game.Wait(), 0) << "Esc did not reach the game";
        EXPECT_EQ(game.Stderr(), "");
    }
    // Runs after the game's scope has ended, so its folder is no longer in use.
    ASSERT_EQ(std::system((std::string("rm -rf ") + dir).c_str()), 0);
}

::testing::Environment* const xServer =
    ::testing::AddGlobalTestEnvironment(new desktop::XServer(kScreenW, kScreenH));

}  // namespace
