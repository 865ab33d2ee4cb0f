// Shared by the display tests: BMP and pack files written on the fly into a
// fixture directory beside a pretend executable, and a fixture that sets the
// display up on the fake backend for one layout.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "config/BuildConfig.h"
#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/fake/FakeDialog.h"
#include "platform/fake/FakeDisplay.h"
#include "platform/fake/FakeFile.h"
#include "platform/fake/FakeWindow.h"
#include "tests/BmpWriter.h"

namespace drawtest {

// A picture whose every pixel tells its column: column c is XRGB c + 1
// (blue and green bytes), never black.
inline std::vector<uint32_t> ColumnPicture(int32_t width, int32_t height) {
    std::vector<uint32_t> px(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x)
            px[static_cast<size_t>(y) * width + x] = static_cast<uint32_t>(x + 1);
    }
    return px;
}

// A throw-away directory holding the pretend executable's data files.
class FixtureDir {
public:
    FixtureDir() {
        char templ[] = "/tmp/zephyron-draw-XXXXXX";
        const char* made = mkdtemp(templ);
        dir_ = made != nullptr ? made : "/tmp";
        Make("IMAGE");
    }
    ~FixtureDir() {
        const std::string cmd = "rm -rf '" + dir_ + "'";
        if (dir_ != "/tmp") (void)std::system(cmd.c_str());
    }
    const std::string& Path() const { return dir_; }
    void Make(const std::string& sub) const { (void)mkdir((dir_ + "/" + sub).c_str(), 0755); }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        FILE* f = std::fopen((dir_ + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr) << name;
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // Points GetExeDir at this directory.
    void UseAsExeDir() const {
        fakeFile::SetExecutablePath((dir_ + "/zephyron").c_str());
        elSystem::ForgetExeDir();
    }

private:
    std::string dir_;
};

// The display of one deliverable, set up on the fake backend.
class DisplayTest : public ::testing::Test {
protected:
    void SetUpDisplay(const char* config, int32_t desktopDepth = 32,
                      const PfPixelFormat& sixteen = kPfFormat565) {
        fakeDialog::Reset();
        fakeDisplay::Reset();
        fakeWindow::SetDesktopBits(desktopDepth);
        fakeDisplay::SetSixteenBitFormat(sixteen);
        activeConfig = FindBuildConfig(config);
        ASSERT_NE(activeConfig, nullptr) << config;
        ScreenLayout = ScreenLayoutRecord{};
        ScreenLayout.fullscreen = activeConfig->fullscreen;
        ScreenTransition = ScreenTransitionRecord{};
        waitVBlank = 1;
        elDraw::SetLoadColorKey(0);
        files.UseAsExeDir();
        screenResult =
            elDraw::Screen(activeConfig->width, activeConfig->height, activeConfig->paced ? 2 : 1);
    }
    void TearDown() override {
        elDraw::Release();
        fakeFile::SetExecutablePath(nullptr);
        elSystem::ForgetExeDir();
    }
    fakeDisplay::Frame BackBuffer() {
        fakeDisplay::Frame f;
        EXPECT_TRUE(fakeDisplay::ReadBackBuffer(&f));
        return f;
    }
    // Writes a picture under IMAGE/ and loads it.
    int32_t LoadPicture(const std::string& name, int32_t w, int32_t h,
                        const std::vector<uint32_t>& px) {
        files.Write("IMAGE/" + name, Bmp24(w, h, px));
        return elDraw::LoadObject(("IMAGE/" + name).c_str(), 1);
    }

    FixtureDir files;
    int screenResult = 0;
};

// Reaches loaded ColumnPictures (`sizes[i]` for `ids[i]`) the ways the game
// reaches pixels, one way a picture in turn: drawn onto the back buffer
// (300 x 200 at most), read, or released unread. What is drawn or read must
// be the picture's own last column, however the decoding went.
inline void ReachEveryWay(const std::vector<int32_t>& ids, const std::vector<PfRect>& sizes) {
    const PfSurface* back = backBuffer;
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(ids[i], 4);
        const PfSurface* s = objectTable[ids[i]].surface;
        ASSERT_NE(s, nullptr);
        const int32_t w = sizes[i].right, h = sizes[i].bottom;
        const int32_t dw = w < 300 ? w : 300, dh = h < 200 ? h : 200;
        auto column = [](const PfSurface* on, int32_t x) {  // XRGB x + 1
            return pfSurface::FromRgb(on->format, 0, static_cast<uint8_t>((x + 1) >> 8),
                                      static_cast<uint8_t>((x + 1) & 0xFF));
        };
        if (i % 3 == 0) {
            elDraw::DrawObjectOpaque(ScreenLayout.clipLeft, 0, ids[i], 0, 0, dw, dh);
            EXPECT_EQ(pfSurface::GetPixel(back, ScreenLayout.clipLeft + dw - 1, dh - 1),
                      column(back, dw - 1));
        } else if (i % 3 == 1) {
            EXPECT_EQ(pfSurface::GetPixel(s, w - 1, h - 1), column(s, w - 1));
        } else {
            elDraw::ReleaseObject(ids[i]);
        }
    }
}

}  // namespace drawtest
