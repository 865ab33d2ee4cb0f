// Text with the real IPA faces: the ending's line style must give a navy box
// exactly one 12-pixel cell high with white glyphs, Japanese included.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "game/Ending.h"
#include "platform/pfSurface.h"
#include "platform/pfText.h"

namespace {

constexpr uint32_t kGround = 0x103020;

struct Drawn {
    PfRect box;
    int white, navy, other;
    std::vector<uint32_t> pixels;  // inside the box, row by row
};

Drawn Draw(const PfPixelFormat& format, const char* text, int face) {
    PfSurface* s = pfSurface::Create(400, 40, format);
    pfSurface::Fill(s, PfRect{0, 0, 400, 40}, pfSurface::FromRgb(format, 0x10, 0x30, 0x20));
    const uint32_t ground = pfSurface::ToXrgb(format, pfSurface::FromRgb(format, 0x10, 0x30, 0x20));
    const uint32_t white = pfSurface::ToXrgb(format, pfSurface::FromRgb(format, 255, 255, 255));
    const uint32_t navy = pfSurface::ToXrgb(format, pfSurface::FromRgb(format, 0, 0, 128));
    PfSurface* saved = backBuffer;
    backBuffer = s;
    elDraw::InitFonts();
    elDraw::BeginText(face, 12, 0, 0, 0, 0);
    elDraw::SetTextColors(0xFFFFFF, 0x800000, 0);
    elDraw::PrintText(7, 9, text);
    elDraw::EndText();
    backBuffer = saved;
    Drawn d{{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}, 0, 0, 0, {}};
    for (int32_t y = 0; y < s->height; ++y)
        for (int32_t x = 0; x < s->width; ++x)
            if (pfSurface::ToXrgb(format, pfSurface::GetPixel(s, x, y)) != ground) {
                d.box = PfRect{std::min(d.box.left, x), std::min(d.box.top, y),
                               std::max(d.box.right, x + 1), std::max(d.box.bottom, y + 1)};
            }
    for (int32_t y = d.box.top; y < d.box.bottom; ++y)
        for (int32_t x = d.box.left; x < d.box.right; ++x) {
            uint32_t p = pfSurface::ToXrgb(format, pfSurface::GetPixel(s, x, y));
            d.pixels.push_back(p);
            d.white += p == white;
            d.navy += p == navy;
            d.other += p != white && p != navy;
        }
    pfSurface::Destroy(s);
    return d;
}

TEST(RealText, CreditLineIsWhiteOnATwelvePixelNavyBox) {
    const struct {
        const char* text;
        int minWidth, maxWidth;
    } cases[] = {
        {"ZEPHYRON STAFF", 14 * 5, 14 * 7},
        {"遊んでくれてありがとう", 11 * 11, 11 * 13},
        {"Program 1.0 — 音楽", 16 * 5, 16 * 9},
    };
    for (const PfPixelFormat& format : {kPfFormat565, kPfFormatXrgb}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            Drawn d = Draw(format, c.text, 1);
            EXPECT_EQ(d.box.left, 7);
            EXPECT_EQ(d.box.top, 9);
            EXPECT_EQ(d.box.bottom - d.box.top, 12);
            EXPECT_GE(d.box.right - d.box.left, c.minWidth);
            EXPECT_LE(d.box.right - d.box.left, c.maxWidth);
            EXPECT_GT(d.white, 20) << "glyphs draw in white";
            EXPECT_GT(d.navy, d.white) << "the box shows between the strokes";
        }
    }
}

TEST(RealText, TheTwoFacesDrawDifferently) {
    const char* line = "明朝とゴシック";
    Drawn mincho = Draw(kPfFormatXrgb, line, 0);
    Drawn gothic = Draw(kPfFormatXrgb, line, 1);
    ASSERT_GT(mincho.white + mincho.other, 0);
    ASSERT_GT(gothic.white + gothic.other, 0);
    EXPECT_NE(mincho.pixels, gothic.pixels);
    pfText::Shutdown();
}

// The credit lines rendered in the background while the game starts draw
// exactly as lines rendered when first drawn, and a prepared text asked for
// in another style is drawn in that style, not from the prepared rendering.
TEST(RealText, PreparedLinesDrawAsLinesRenderedWhenFirstDrawn) {
    auto drawAll = [](bool prepare) {
        PfSurface* s = pfSurface::Create(640, 200, kPfFormat565);
        PfSurface* saved = backBuffer;
        backBuffer = s;
        elDraw::PrepareLines(prepare ? kCreditLines : nullptr, prepare ? kCreditLineCount : 0);
        elDraw::InitFonts();
        elDraw::BeginText(1, 12, 0, 1, 0, 0);  // bold
        elDraw::SetTextColors(0xFFFFFF, 0x800000, 0);
        elDraw::PrintText(10, 170, kCreditLines[0]);
        elDraw::EndText();
        for (int i = 0; i < kCreditLineCount; ++i)
            elDraw::PrintLine(10, 10 + 20 * i, kCreditLines[i]);
        backBuffer = saved;
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < s->height; ++y)
            for (int32_t x = 0; x < s->width; ++x) pixels.push_back(pfSurface::GetPixel(s, x, y));
        pfSurface::Destroy(s);
        elDraw::PrepareLines(nullptr, 0);
        pfText::Shutdown();
        return pixels;
    };
    const std::vector<uint32_t> fresh = drawAll(false);
    ASSERT_NE(std::count(fresh.begin(), fresh.end(), fresh[0]), long(fresh.size()))
        << "nothing was drawn";
    EXPECT_EQ(drawAll(true), fresh);
}

}  // namespace
