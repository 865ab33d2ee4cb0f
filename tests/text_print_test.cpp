// Text onto the back buffer: PrintLine's white-on-navy box, clipping, the
// font description BeginText fills, transparency and the kept lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "engine/elText.h"
#include "platform/fake/FakeText.h"
#include "platform/pfSurface.h"
#include "platform/pfText.h"

namespace {

// Colours are packed as 0xRRGGBB, the form Expected takes and At returns.
constexpr uint32_t kNavy = 0x000080;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kGround = 0x208040;  // what lay on the back buffer before

// Each test draws on its own 160 x 60 surface, installed as backBuffer. Fonts are initialised
// before the test and the font buffer is freed after it, and the previous backBuffer is put back
// at the end.
class TextTest : public ::testing::Test {
protected:
    PfSurface* surface = nullptr;
    PfSurface* savedBack = nullptr;

    // Destroys any earlier surface, so each loop case in a test starts from fresh ground. The fill
    // goes through FromRgb, so the ground is stored in the surface's own format.
    void Use(const PfPixelFormat& format, int32_t w = 160, int32_t h = 60) {
        if (surface != nullptr) pfSurface::Destroy(surface);
        surface = pfSurface::Create(w, h, format);
        ASSERT_NE(surface, nullptr);
        pfSurface::Fill(surface, PfRect{0, 0, w, h}, pfSurface::FromRgb(format, 0x20, 0x80, 0x40));
        backBuffer = surface;
    }
    void SetUp() override {
        savedBack = backBuffer;
        pfText::Shutdown();  // no line kept from an earlier test
        elDraw::InitFonts();
        Use(kPfFormatXrgb);
    }
    void TearDown() override {
        backBuffer = savedBack;
        pfSurface::Destroy(surface);
        elDraw::FreeFontBuffer();
    }
    // Converts to 0xRRGGBB, so one comparison works for all three pixel formats.
    uint32_t At(int32_t x, int32_t y) const {
        return pfSurface::ToXrgb(surface->format, pfSurface::GetPixel(surface, x, y));
    }
    // Round-trips a colour through the surface format. A 5:6:5 or 5:5:5 surface is then compared
    // with the colour as it reads back after losing its low bits.
    uint32_t Expected(uint32_t xrgb) const {
        return pfSurface::ToXrgb(
            surface->format,
            pfSurface::FromRgb(surface->format, xrgb >> 16, (xrgb >> 8) & 0xFF, xrgb & 0xFF));
    }
    // The rectangle of pixels that differ from the ground; empty when none.
    PfRect Changed() const {
        // Starts from inverted extremes, so the first changed pixel sets all four sides. Right and
        // bottom are exclusive.
        PfRect r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (int32_t y = 0; y < surface->height; ++y)
            for (int32_t x = 0; x < surface->width; ++x)
                if (At(x, y) != Expected(kGround)) {
                    r.left = std::min(r.left, x);
                    r.top = std::min(r.top, y);
                    r.right = std::max(r.right, x + 1);
                    r.bottom = std::max(r.bottom, y + 1);
                }
        // With no changed pixel the left side is still INT32_MAX, and the result is all zeros.
        // That is why the clipping cases expect {0, 0, 0, 0} when nothing is drawn.
        return r.left == INT32_MAX ? PfRect{0, 0, 0, 0} : r;
    }
};

TEST_F(TextTest, PrintLineDrawsWhiteGlyphsOnANavyBoxTwelvePixelsHigh) {
    // Widths follow the fake face's 12-pixel cell. "Staff 01" is 8 ASCII characters of 6 pixels,
    // 48 in all. Five wide characters make 60, and "A 音" is 6 + 6 + 12 = 24.
    const struct {
        const char* name;
        PfPixelFormat format;
        const char* text;
        int32_t width;  // the fake face: ASCII half a cell wide, others a whole cell
    } cases[] = {
        {"32-bit", kPfFormatXrgb, "Staff 01", 8 * 6},
        {"5:6:5", kPfFormat565, "ZEPHYRON", 8 * 6},
        {"5:5:5", kPfFormat555, "ありがとう", 5 * 12},
        {"mixed", kPfFormatXrgb, "A 音", 6 + 6 + 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Use(c.format);
        elDraw::PrintLine(30, 17, c.text);
        PfRect box = Changed();
        EXPECT_EQ(box.left, 30);
        EXPECT_EQ(box.top, 17);
        // Every line is 12 rows tall whatever its text, and starts exactly at the given point.
        EXPECT_EQ(box.bottom - box.top, 12) << "as tall as the cell";
        EXPECT_EQ(box.right - box.left, c.width) << "as wide as the text";
        // Every pixel in the box is pure white, pure navy or a blend, and all three kinds must
        // appear.
        int white = 0, navy = 0, blend = 0;
        for (int32_t y = box.top; y < box.bottom; ++y)
            for (int32_t x = box.left; x < box.right; ++x) {
                uint32_t p = At(x, y);
                if (p == Expected(kWhite)) {
                    ++white;
                } else if (p == Expected(kNavy)) {
                    ++navy;
                } else {
                    ++blend;
                    // Partly covered pixels lie between navy and white: a
                    // grey over a blue, short channels rounding apart a little.
                    int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                    EXPECT_NEAR(r, g, 8);
                    EXPECT_GT(r, 0);
                    EXPECT_GE(b, r);
                }
            }
        EXPECT_GT(white, 0);
        EXPECT_GT(navy, 0);
        EXPECT_GT(blend, 0);
        // The top two rows of the fake glyphs are empty: the box shows there.
        for (int32_t x = box.left; x < box.right; ++x) EXPECT_EQ(At(x, 17), Expected(kNavy)) << x;
    }
}

// Each row gives the point where the 24 x 12 line "ABCD" is printed and the part of the 160 x 60
// buffer it may change. From (-5, -3) only 0..19 by 0..9 shows, and from (150, 55) the line is cut
// at 160 and 60. A line that starts at the right or bottom edge, or ends at x 0, changes nothing,
// and so do the extreme positions.
TEST_F(TextTest, LinesAreClippedToTheBackBuffer) {
    const struct {
        int32_t x, y;
        PfRect visible;
    } cases[] = {
        {-5, -3, {0, 0, 19, 9}},  // the line is 24 x 12
        {150, 55, {150, 55, 160, 60}},
        {160, 10, {0, 0, 0, 0}},
        {10, 60, {0, 0, 0, 0}},
        {-24, 10, {0, 0, 0, 0}},
        {INT32_MIN, INT32_MIN, {0, 0, 0, 0}},
        {INT32_MAX, INT32_MAX, {0, 0, 0, 0}},
        {INT32_MAX, 0, {0, 0, 0, 0}},
        {-1, INT32_MAX, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Uses the 5:6:5 format, with fresh ground for each case.
        Use(kPfFormat565);
        elDraw::PrintLine(c.x, c.y, "ABCD");  // 24 x 12
        PfRect got = Changed();
        const PfRect& want = c.visible;
        EXPECT_EQ(got.left, want.left) << c.x << "," << c.y;
        EXPECT_EQ(got.top, want.top) << c.x << "," << c.y;
        EXPECT_EQ(got.right, want.right) << c.x << "," << c.y;
        EXPECT_EQ(got.bottom, want.bottom) << c.x << "," << c.y;
    }
}

TEST_F(TextTest, BeginTextFillsTheFontDescription) {
    // The steps share one font buffer and run in order. Face 0 gives the first name and face 1 the
    // second, face 2 keeps whichever name was there, and face 7 shows the name face 1 left. Weight
    // 1 is stored as 700, 0 as 400, and 2 or 400 as 0. Escapement is stored times ten (9 → 90, -3
    // → -30), width is always 0 and charSet always 128.
    const struct {
        int32_t face, height, escapement, weight, italic, underline;
        const char* faceName;
        int32_t storedWeight;
    } steps[] = {
        {0, 16, 0, 1, 0, 0, "標準明朝", 700},
        {2, 12, 9, 0, 1, 0, "標準明朝", 400},  // face 2 keeps the last name
        {1, 12, 0, 2, 0, 1, "標準ゴシック", 0},
        {7, 20, -3, 400, 0, 0, "標準ゴシック", 0},
    };
    for (const auto& s : steps) {
        elDraw::BeginText(s.face, s.height, s.escapement, s.weight, s.italic, s.underline);
        ASSERT_NE(fontBuffer, nullptr);
        EXPECT_STREQ(fontBuffer->faceName, s.faceName) << s.face;
        EXPECT_EQ(fontBuffer->height, s.height);
        EXPECT_EQ(fontBuffer->width, 0);
        EXPECT_EQ(fontBuffer->escapement, s.escapement * 10);
        EXPECT_EQ(fontBuffer->weight, s.storedWeight) << s.weight;
        EXPECT_EQ(fontBuffer->italic, s.italic);
        EXPECT_EQ(fontBuffer->underline, s.underline);
        EXPECT_EQ(fontBuffer->charSet, 128);
        elDraw::EndText();
    }
}

TEST_F(TextTest, FaceTwoWithNothingBeforeLeavesTheNameEmpty) {
    // After InitFonts alone, face 2 has no earlier name to keep, so the name is empty.
    elDraw::BeginText(2, 12, 0, 0, 0, 0);
    EXPECT_STREQ(fontBuffer->faceName, "");
    // Draws white on navy with a third argument of 0. TransparentTextKeepsWhatLayBehind passes 1
    // instead.
    elDraw::SetTextColors(kWhite, kNavy, 0);
    elDraw::PrintText(0, 0, "AB");
    elDraw::EndText();
    EXPECT_EQ(Changed().bottom, 12) << "an empty name still draws, in a face we choose";
}

TEST_F(TextTest, TransparentTextKeepsWhatLayBehind) {
    elDraw::BeginText(1, 12, 0, 0, 0, 0);
    elDraw::SetTextColors(kWhite, kNavy, 1);
    elDraw::PrintText(4, 4, "AB");
    elDraw::EndText();
    int white = 0;
    // "AB" covers 4..16 in both directions (two 6-pixel glyphs, 12 rows). No pixel there may be
    // navy, and some must be white.
    for (int32_t y = 4; y < 16; ++y)
        for (int32_t x = 4; x < 16; ++x) {
            uint32_t p = At(x, y);
            EXPECT_NE(p, Expected(kNavy)) << x << "," << y;
            white += p == Expected(kWhite);
        }
    EXPECT_GT(white, 0);
    // (4, 4) lies in the empty top rows of the glyphs, so it shows the ground.
    EXPECT_EQ(At(4, 4), Expected(kGround)) << "an uncovered pixel keeps the picture";
}

TEST_F(TextTest, NoFontBufferDrawsNothing) {
    // Without a font buffer, PrintLine draws nothing. After InitFonts, "ABC" draws 3 × 6 = 18
    // pixels wide.
    elDraw::FreeFontBuffer();
    elDraw::PrintLine(0, 0, "ABC");
    EXPECT_EQ(Changed().right, 0);
    elDraw::InitFonts();
    elDraw::PrintLine(0, 0, "ABC");
    EXPECT_EQ(Changed().right, 18);
}

TEST_F(TextTest, ABackBufferThatWillNotLockIsLeftAlone) {
    surface->busyLocks = 3;  // still drawing a few times: the line waits it out
    elDraw::PrintLine(0, 0, "A");
    // A lock that is busy a few times still yields the line, 6 pixels wide for "A".
    EXPECT_EQ(Changed().right, 6);
    // A fresh surface, so the second half starts with no pixels changed.
    Use(kPfFormatXrgb);
    surface->failLocks = 1;
    elDraw::PrintLine(0, 0, "A");
    surface->failLocks = 0;
    EXPECT_EQ(Changed().right, 0);
    // A lock that fails outright leaves the buffer unchanged, and the surface is not left locked.
    EXPECT_EQ(surface->locked, 0);
}

TEST_F(TextTest, TheEndingsSevenLinesRenderOnceAcrossFrames) {
    const char* lines[] = {"STAFF", "PROGRAM",   "GRAPHICS",  "MUSIC",
                           "SOUND", "TEST PLAY", "ありがとう"};
    // Five frames of seven PrintLine calls make 35 calls, yet only 7 rasterisations: each line is
    // rendered once and kept for later frames. The count starts from this reset, and SetUp's
    // Shutdown means no line is kept beforehand.
    fakeText::ResetCounts();
    for (int frame = 0; frame < 5; ++frame)
        for (int i = 0; i < 7; ++i) elDraw::PrintLine(0, i * 8, lines[i]);
    EXPECT_EQ(fakeText::RasterizeCount(), 7);
}

}  // namespace
