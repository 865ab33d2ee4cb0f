// The real display under Xvfb: a picture drawn through elDraw::DrawObject
// reaches the window, and a screenshot of the window matches the back
// buffer pixel for pixel (16-bit frames widened as Present widens them).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "config/BuildConfig.h"
#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "engine/elSystem.h"
#include "platform/pfWindow.h"
#include "tests/BmpWriter.h"
#include "tests/x11/RealDesktop.h"

extern char** environ;

namespace {

// The title and the fixture folder name this process, so that parallel runs
// find their own window and files.
const std::string kTitle = "ZEPHYRON draw test " + std::to_string(getpid());
const std::string kFixture = "x11-" + std::to_string(getpid());
constexpr int kScreenW = 640, kScreenH = 480;

using desktop::XServer;

// A picture with colour, dark values near the 16-bit limit and a black key.
std::vector<uint32_t> TestPicture(int32_t w, int32_t h) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const bool hole = (x / 8 + y / 8) % 5 == 0;
            px[static_cast<size_t>(y) * w + x] =
                hole ? 0u
                     : (static_cast<uint32_t>(x * 4) << 16) |
                           (static_cast<uint32_t>(255 - y * 3) << 8) | ((x * y) & 0xFF) | 0x080808u;
        }
    }
    return px;
}

class RealWindow : public ::testing::Test {
protected:
    void Open(const char* config) {
        ASSERT_TRUE(XServer::Running()) << "Xvfb did not start";
        window_ = desktop::OpenGameScreen(config, kTitle.c_str());
        ASSERT_NE(window_, 0);
        const int32_t OX = (activeConfig->width - 360) / 2;
        elDraw::SetClipRect(OX, 0, OX + 360, activeConfig->height);

        const std::string dir = std::string(elSystem::GetExeDir(0)) + kFixture;
        mkdir(dir.c_str(), 0755);
        FILE* f = std::fopen((dir + "/PICT.BMP").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::vector<uint8_t> bmp = drawtest::Bmp24(64, 48, TestPicture(64, 48));
        std::fwrite(bmp.data(), 1, bmp.size(), f);
        std::fclose(f);
        picture_ =
            elDraw::LoadObject((kFixture + "/PICT.BMP").c_str(), activeConfig->paced ? 1 : 2);
        ASSERT_GE(picture_, 4);
    }
    void TearDown() override {
        desktop::CloseGameScreen(window_);
        const std::string rm = "rm -rf '" + std::string(elSystem::GetExeDir(0)) + kFixture + "'";
        (void)std::system(rm.c_str());
    }
    void DrawScene() {
        const int32_t OX = ScreenLayout.clipLeft, H = activeConfig->height;
        elDraw::ClearScreen();
        elDraw::DrawObject(OX - 20, -10, picture_, 0, 0, 64, 48);      // cut left and top
        elDraw::DrawObject(OX + 320, H - 30, picture_, 0, 0, 64, 48);  // cut right and bottom
        elDraw::DrawObject(OX + 100, 200, picture_, 0, 0, 64, 48);
        elDraw::DrawObject(OX + 120, 220, picture_, 8, 8, 40, 40);  // over the last one
        elDraw::SetWaitVBlank(1);
        elDraw::Present();
    }
    // Runs a shell command with our display and gives its first output line.
    static std::string Shell(const std::string& command) {
        const std::string cmd = "DISPLAY=" + XServer::Display() + " " + command + " 2>/dev/null";
        FILE* p = popen(cmd.c_str(), "r");
        if (p == nullptr) return "";
        char line[256] = {};
        if (std::fgets(line, sizeof line, p) == nullptr) line[0] = 0;
        pclose(p);
        std::string out = line;
        while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
        return out;
    }
    // The window as the X server shows it, as XRGB; empty on failure.
    std::vector<uint32_t> Screenshot(const std::string& id, int32_t w, int32_t h) {
        const std::string raw = std::string(elSystem::GetExeDir(0)) + kFixture + "/shot.rgb";
        const std::string cmd = "/usr/bin/import -display " + XServer::Display() + " -window " +
                                id + " -depth 8 rgb:" + raw + " 2>/dev/null";
        if (std::system(cmd.c_str()) != 0) return {};
        std::vector<uint32_t> out;
        FILE* f = std::fopen(raw.c_str(), "rb");
        if (f == nullptr) return {};
        std::vector<uint8_t> bytes(static_cast<size_t>(w) * h * 3);
        const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        if (got != bytes.size()) return {};
        out.resize(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < out.size(); ++i) {
            out[i] = (static_cast<uint32_t>(bytes[i * 3]) << 16) |
                     (static_cast<uint32_t>(bytes[i * 3 + 1]) << 8) | bytes[i * 3 + 2];
        }
        return out;
    }
    // Waits, a minute at most, for the X server to map our window, then
    // presents the scene again until a screenshot of the window shows the
    // back buffer or the minute is up, and judges the last screenshot: how
    // soon the server shows a frame depends on the machine, what it shows
    // must not.
    void ExpectWindowShowsBackBuffer() {
        const int32_t W = activeConfig->width, H = activeConfig->height;
        std::vector<uint32_t> expected(static_cast<size_t>(W) * H);
        pfSurface::ReadXrgb(backBuffer, PfRect{0, 0, W, H}, expected.data(), W);
        const time_t deadline = time(nullptr) + 60;
        std::string id;
        while (id.empty() && time(nullptr) < deadline) {
            id = Shell("xdotool search --onlyvisible --name '^" + kTitle + "$'");
            if (id.empty()) usleep(100000);
        }
        ASSERT_FALSE(id.empty()) << "the window was never mapped";
        std::vector<uint32_t> shot;
        do {
            elDraw::Present();
            shot = Screenshot(id, W, H);
        } while (shot != expected && time(nullptr) < deadline);
        ASSERT_EQ(shot.size(), expected.size()) << "no screenshot of the window";
        int32_t differing = 0, drawn = 0;
        for (size_t i = 0; i < shot.size(); ++i) {
            if (shot[i] != expected[i]) ++differing;
            if (expected[i] != 0) ++drawn;
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(drawn, 64 * 48) << "the scene put pictures on the screen";
    }
    int32_t window_ = 0;
    int32_t picture_ = 0;
};

TEST_F(RealWindow, WindowedThirtyTwoBitFrameReachesTheWindowUnchanged) {
    Open("game-window-480");
    EXPECT_EQ(backBuffer->format.bitsPerPixel, 32);
    DrawScene();
    ExpectWindowShowsBackBuffer();
}

TEST_F(RealWindow, FullscreenSixteenBitFrameIsWidenedOnTheWayOut) {
    Open("game-full-480");
    EXPECT_EQ(backBuffer->format.bitsPerPixel, 16);
    DrawScene();
    ExpectWindowShowsBackBuffer();
}

::testing::Environment* const xServer =
    ::testing::AddGlobalTestEnvironment(new XServer(kScreenW, kScreenH));

}  // namespace
