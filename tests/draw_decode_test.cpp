// Pictures decoded straight into the display's format, off the main thread,
// give the pixels SDL's decoder gives; and the scale plan that places the
// picture on a larger screen and maps the mouse back into game pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/DrawFixture.h"
#include "platform/pfImage.h"
#include "platform/pfScale.h"

namespace {

// ---- the scale plan ---------------------------------------------------------------

TEST(ScalePlan, WholeMultiplesFirstThenOneSmoothStepLetterboxed) {
    struct Case {
        int32_t gw, gh, sw, sh;
        int32_t whole, x, y, w, h, linear;
    } cases[] = {
        {360, 480, 360, 480, 1, 0, 0, 360, 480, 0},        // a window of the game's size
        {640, 480, 1920, 1080, 2, 240, 0, 1440, 1080, 1},  // x2, then x1.125
        {800, 600, 1920, 1080, 1, 240, 0, 1440, 1080, 1},  // x1, then x1.8
        {800, 600, 1024, 768, 1, 0, 0, 1024, 768, 1},      // x1.28 fills the screen
        {640, 480, 1280, 1024, 2, 0, 32, 1280, 960, 0},    // x2 fills the width: alone
        {800, 600, 1600, 1200, 2, 0, 0, 1600, 1200, 0},    // x2 fills the screen: alone
        {800, 600, 640, 480, 1, 0, 0, 640, 480, 1},        // a smaller screen: shrunk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gw) + "x" + std::to_string(c.gh) + " on " + std::to_string(c.sw) +
                     "x" + std::to_string(c.sh));
        const PfScalePlan p = pfScale::Plan(c.gw, c.gh, c.sw, c.sh);
        EXPECT_EQ(p.whole, c.whole);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
        EXPECT_EQ(p.w, c.w);
        EXPECT_EQ(p.h, c.h);
        EXPECT_EQ(p.linear, c.linear);
    }
}

TEST(ScalePlan, PositionsOutsideThePictureLandOnItsNearEdge) {
    const PfScalePlan window = pfScale::Plan(360, 480, 360, 480);
    const PfScalePlan full = pfScale::Plan(640, 480, 1920, 1080);  // picture at x 240..1679
    struct Case {
        const PfScalePlan* plan;
        int32_t x, y, gx, gy;
    } cases[] = {
        {&window, -40, 100, 0, 100},
        {&window, 100, -160, 100, 0},
        {&window, 360 + 50, 100, 359, 100},
        {&window, 100, 480 + 50, 100, 479},
        {&window, -40000, 70000, 0, 479},  // far beyond the 16-bit words of a message
        {&window, 359, 479, 359, 479},
        {&full, 100, 540, 0, 240},         // the left bar
        {&full, 1800, 540, 639, 240},      // the right bar
        {&full, 240, 0, 0, 0},             // the picture's first screen pixel
        {&full, 1679, 1079, 639, 479},     // and its last
        {&full, 242, 2, 0, 0},             // 2.25 screen pixels a game pixel
        {&full, 243, 3, 1, 1},
    };
    for (const Case& c : cases) {
        int32_t x = c.x, y = c.y;
        pfScale::ScreenToGame(*c.plan, &x, &y);
        EXPECT_EQ(x, c.gx) << c.x << "," << c.y;
        EXPECT_EQ(y, c.gy) << c.x << "," << c.y;
    }
}

// ---- decoding ----------------------------------------------------------------------

// Every picture the game ships, decoded straight into each surface format the
// game can run in, equals SDL's decode converted pixel by pixel.
TEST(DirectDecode, EveryShippedPictureMatchesSdlsDecoderInEveryFormat) {
    const std::string dir = std::string(ZEPHYRON_BIN_DIR) + "/IMAGE/";
    const char* names[] = {"COIN1.BMP", "ZBAK1B.BMP", "MYME1.BMP", "TITLE.BMP", "BOSS/BOSS41_3.BMP",
                           "VAL12.BMP", "RAY8.BMP", "ENDART1.BMP"};
    const PfPixelFormat formats[] = {kPfFormat565, kPfFormat555, kPfFormatXrgb};
    int decoded = 0;
    for (const char* name : names) {
        const std::string path = dir + name;
        PfImage sdl;
        if (!pfImage::LoadBmp(path.c_str(), &sdl)) continue;  // a picture the art no longer has
        for (const PfPixelFormat& format : formats) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(format.bitsPerPixel) + " bits");
            PfBmpFile file;
            ASSERT_EQ(pfImage::ReadBmpFile(path.c_str(), &file), 1);
            ASSERT_EQ(file.width, sdl.width);
            ASSERT_EQ(file.height, sdl.height);
            PfSurface* direct = pfSurface::Create(file.width, file.height, format);
            PfSurface* reference = pfSurface::Create(file.width, file.height, format);
            ASSERT_EQ(pfImage::DecodeBmpInto(file, direct), kPfOk);
            ASSERT_EQ(pfSurface::WriteXrgb(reference, sdl.xrgb, sdl.width, sdl.height), kPfOk);
            int32_t differ = 0;
            for (int32_t y = 0; y < file.height; ++y) {
                for (int32_t x = 0; x < file.width; ++x) {
                    differ += pfSurface::GetPixel(direct, x, y) != pfSurface::GetPixel(reference, x, y);
                }
            }
            EXPECT_EQ(differ, 0);
            pfImage::ReleaseBmpFile(&file);
            pfSurface::Destroy(direct);
            pfSurface::Destroy(reference);
        }
        pfImage::Release(&sdl);
        ++decoded;
    }
    EXPECT_GE(decoded, 4);
}

// Packing a colour once per format gives what FromRgb gives, every channel value.
TEST(DirectDecode, ThePackerAgreesWithFromRgb) {
    const PfPixelFormat formats[] = {kPfFormat565, kPfFormat555, kPfFormatXrgb};
    for (const PfPixelFormat& f : formats) {
        const pfSurface::RgbPacker pack = pfSurface::MakeRgbPacker(f);
        for (uint32_t v = 0; v < 256; ++v) {
            EXPECT_EQ(pack(v, 0, 0), pfSurface::FromRgb(f, v, 0, 0));
            EXPECT_EQ(pack(0, v, 0), pfSurface::FromRgb(f, 0, v, 0));
            EXPECT_EQ(pack(0, 0, v), pfSurface::FromRgb(f, 0, 0, v));
            EXPECT_EQ(pack(v, 255 - v, v / 2), pfSurface::FromRgb(f, v, 255 - v, v / 2));
        }
    }
}

// 5:6:5 pixels widened eight at a time give what ToXrgb gives, every value.
TEST(DirectDecode, WideningEverySixteenBitValueAgreesWithToXrgb) {
    PfSurface* s = pfSurface::Create(256, 256, kPfFormat565);
    for (uint32_t v = 0; v < 65536; ++v) pfSurface::SetPixel(s, v & 255, v >> 8, v);
    std::vector<uint32_t> out(256 * 256);
    pfSurface::ReadXrgb(s, PfRect{0, 0, 256, 256}, out.data(), 256);
    int32_t differ = 0;
    for (uint32_t v = 0; v < 65536; ++v) differ += out[v] != pfSurface::ToXrgb(kPfFormat565, v);
    EXPECT_EQ(differ, 0);
    pfSurface::Destroy(s);
}

class LaterDecode : public drawtest::DisplayTest {};

// A picture's bytes are read when it loads: a file rewritten while the
// picture waits for a worker changes nothing, and every way of reaching the
// pixels (drawing, reading, releasing) waits for them.
TEST_F(LaterDecode, PixelsAreTheFileAsLoadedWhateverHappensToItAfter) {
    SetUpDisplay("game-full-480");
    drawtest::FixtureDir dir;
    dir.UseAsExeDir();
    std::vector<int32_t> ids;
    for (int i = 0; i < 24; ++i) {
        const std::string name = "IMAGE/P" + std::to_string(i) + ".BMP";
        dir.Write(name, drawtest::Bmp24(300, 200, drawtest::ColumnPicture(300, 200)));
        ids.push_back(elDraw::LoadObject(name.c_str(), 1));
        dir.Write(name, drawtest::Bmp24(8, 8, std::vector<uint32_t>(64, 0xFF0000u)));  // rewritten at once
    }
    const PfSurface* back = backBuffer;
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_GE(ids[i], 4);
        const PfSurface* s = objectTable[ids[i]].surface;
        ASSERT_NE(s, nullptr);
        if (i % 3 == 0) {
            elDraw::DrawObjectOpaque(ScreenLayout.clipLeft, 0, ids[i], 0, 0, 300, 200);
            EXPECT_EQ(pfSurface::GetPixel(back, ScreenLayout.clipLeft + 299, 199),
                      pfSurface::FromRgb(back->format, 0, 1, 44));  // column 299 is XRGB 300
        } else if (i % 3 == 1) {
            EXPECT_EQ(pfSurface::GetPixel(s, 299, 199), pfSurface::FromRgb(s->format, 0, 1, 44));
        } else {
            elDraw::ReleaseObject(ids[i]);
        }
    }
}

}  // namespace
