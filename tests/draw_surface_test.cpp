// Our pixel surfaces: colour conversion both ways and the blit checks that
// the engine relies on to draw nothing rather than out of bounds.
#include <gtest/gtest.h>

#include "platform/pfSurface.h"

namespace {

// Each 16-bit value is written once, at x = v & 255 and y = v >> 8. For example, 0x1234 goes to
// (0x34, 0x12). Reading the whole surface with a 256-pixel pitch therefore puts pixel v at
// `out[v]`, so the bulk widening can be compared value by value against the single-pixel `ToXrgb`.
TEST(Surface, WideningFiveSixFiveMatchesTheSlowPathForEveryValue) {
    PfSurface* s = pfSurface::Create(256, 256, kPfFormat565);
    ASSERT_NE(s, nullptr);
    for (uint32_t v = 0; v < 65536; ++v) pfSurface::SetPixel(s, v & 255u, v >> 8, v);
    std::vector<uint32_t> out(65536);
    pfSurface::ReadXrgb(s, PfRect{0, 0, 256, 256}, out.data(), 256);
    for (uint32_t v = 0; v < 65536; ++v) ASSERT_EQ(out[v], pfSurface::ToXrgb(kPfFormat565, v)) << v;
    pfSurface::Destroy(s);
}

// A colour, the pixel `FromRgb` must make of it, and the XRGB value `ToXrgb` must make of that
// pixel.
struct ConvertCase {
    PfPixelFormat format;
    uint32_t r, g, b;
    uint32_t pixel;  // the colour's pixel: top bits of each channel
    uint32_t back;   // the pixel widened again
};

class Convert : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(Convert, KeepsTopBitsAndWidensByRepeatingThem) {
    const ConvertCase& c = GetParam();
    EXPECT_EQ(pfSurface::FromRgb(c.format, c.r, c.g, c.b), c.pixel);
    EXPECT_EQ(pfSurface::ToXrgb(c.format, c.pixel), c.back);
}

// Worked row for 565 with (8, 4, 8): 8 >> 3 = 1 and 4 >> 2 = 1, giving 1 << 11 | 1 << 5 | 1 =
// 0x0821. Widening repeats the top bits: red (1 << 3) | (1 >> 2) = 8, and green (1 << 2) | (1 >>
// 4) = 4, giving 0x080408. Worked row for 555 green 128: 128 >> 3 = 16, so 16 << 5 = 0x0200. That
// widens to (16 << 3) | (16 >> 2) = 0x84.
INSTANTIATE_TEST_SUITE_P(
    Formats, Convert,
    ::testing::Values(ConvertCase{kPfFormat565, 255, 255, 255, 0xFFFF, 0xFFFFFF},
                      ConvertCase{kPfFormat565, 7, 3, 7, 0, 0},  // too dark for 16 bits
                      ConvertCase{kPfFormat565, 8, 4, 8, 0x0821, 0x080408},
                      ConvertCase{kPfFormat565, 255, 0, 0, 0xF800, 0xFF0000},
                      ConvertCase{kPfFormat555, 255, 255, 255, 0x7FFF, 0xFFFFFF},
                      ConvertCase{kPfFormat555, 0, 128, 0, 0x0200, 0x008400},
                      ConvertCase{kPfFormatXrgb, 1, 2, 3, 0x010203, 0x010203}));

// The cases, in order: a 4-wide source at x 5 overruns the 8-wide target; the same at y 5; a
// negative target x; a negative source left; a source right edge of 5 past the source's width of
// 4; a source rectangle whose left is greater than its right. Each must return `kPfInvalid` and
// leave the target all zero. A mismatch of formats is refused the same way.
TEST(Surface, BlitsOutsideEitherSurfaceDrawNothing) {
    PfSurface* dst = pfSurface::Create(8, 8, kPfFormatXrgb);
    PfSurface* src = pfSurface::Create(4, 4, kPfFormatXrgb);
    PfSurface* other = pfSurface::Create(4, 4, kPfFormat565);
    pfSurface::Fill(src, PfRect{0, 0, 4, 4}, 0x777777);
    struct Case {
        int32_t x, y;
        PfRect rect;
    } cases[] = {{5, 0, {0, 0, 4, 4}},  {0, 5, {0, 0, 4, 4}}, {-1, 0, {0, 0, 4, 4}},
                 {0, 0, {-1, 0, 3, 4}}, {0, 0, {0, 0, 5, 4}}, {0, 0, {2, 0, 1, 4}}};
    for (const Case& c : cases)
        EXPECT_EQ(pfSurface::BltFast(dst, c.x, c.y, src, c.rect, 0), kPfInvalid);
    EXPECT_EQ(pfSurface::BltFast(dst, 0, 0, other, PfRect{0, 0, 4, 4}, 0), kPfInvalid)
        << "formats differ";
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) ASSERT_EQ(pfSurface::GetPixel(dst, x, y), 0u);
    }
    // A blit at (4,4) ends exactly on the target's far edge and is accepted, so the bounds check
    // is inclusive of the last row and column.
    EXPECT_EQ(pfSurface::BltFast(dst, 4, 4, src, PfRect{0, 0, 4, 4}, 0), kPfOk);
    EXPECT_EQ(pfSurface::GetPixel(dst, 7, 7), 0x777777u);
    // A lost source fails the blit with `kPfSurfaceLost`. `Restore` brings the surface back
    // without its old pixels, so callers must redraw after restoring.
    src->lost = 1;
    EXPECT_EQ(pfSurface::BltFast(dst, 0, 0, src, PfRect{0, 0, 4, 4}, 0), kPfSurfaceLost);
    EXPECT_EQ(pfSurface::Restore(src), kPfOk);
    EXPECT_NE(pfSurface::GetPixel(src, 0, 0), 0x777777u)
        << "a restored surface has lost its picture";
    pfSurface::Destroy(dst);
    pfSurface::Destroy(src);
    pfSurface::Destroy(other);
}

// Key 5 falls on every third pixel. Keyed pixels must leave the target's 9 in place, and every
// other pixel must copy its 100 + x. The last argument is 1, as in every keyed blit in this file.
TEST(Surface, KeyedRowsKeepEveryNonKeyPixelAtAnyWidth) {
    // Widths around every vector size exercise the wide loops and their tails.
    for (const PfPixelFormat& format : {kPfFormat565, kPfFormatXrgb}) {
        for (int32_t w = 1; w <= 40; ++w) {
            PfSurface* src = pfSurface::Create(w, 1, format);
            PfSurface* dst = pfSurface::Create(w, 1, format);
            pfSurface::SetColorKey(src, 5);
            for (int32_t x = 0; x < w; ++x) {
                pfSurface::SetPixel(src, x, 0, x % 3 == 0 ? 5 : 100 + x);
                pfSurface::SetPixel(dst, x, 0, 9);
            }
            ASSERT_EQ(pfSurface::BltFast(dst, 0, 0, src, PfRect{0, 0, w, 1}, 1), kPfOk);
            for (int32_t x = 0; x < w; ++x) {
                ASSERT_EQ(pfSurface::GetPixel(dst, x, 0), x % 3 == 0 ? 9u : 100u + x)
                    << format.bitsPerPixel << " bits, width " << w << ", x " << x;
            }
            pfSurface::Destroy(src);
            pfSurface::Destroy(dst);
        }
    }
}

}  // namespace

namespace {

// The key is a property of the surface, not a snapshot of its pixels: what
// is written after the key was set is drawn too.
TEST(Surface, KeyedBlitsSeePixelsWrittenAfterTheKeyWasSet) {
    // The first blit copies only the lone pixel 7 at (20,1), whose row is otherwise key colour 0.
    // The three later writes go through `Lock`, `SetPixel` and `Fill`, all at places that were key
    // colour at the first blit. The second blit must show all of them.
    for (const PfPixelFormat& format : {kPfFormat565, kPfFormatXrgb}) {
        PfSurface* src = pfSurface::Create(40, 3, format);
        PfSurface* dst = pfSurface::Create(40, 3, format);
        pfSurface::SetPixel(src, 20, 1, 7);
        pfSurface::SetColorKey(src, 0);
        ASSERT_EQ(pfSurface::BltFast(dst, 0, 0, src, PfRect{0, 0, 40, 3}, 1), kPfOk);
        EXPECT_EQ(pfSurface::GetPixel(dst, 20, 1), 7u);

        void* pixels;
        int32_t pitch;
        ASSERT_EQ(pfSurface::Lock(src, &pixels, &pitch), kPfOk);
        if (format.bitsPerPixel == 16) {
            // Row 0 starts at the locked pointer, so index 1 is (1,0) and the pitch is not needed.
            static_cast<uint16_t*>(pixels)[1] = 9;  // row 0, far left of the old span
        } else {
            static_cast<uint32_t*>(pixels)[1] = 9;
        }
        pfSurface::Unlock(src);
        pfSurface::SetPixel(src, 39, 1, 11);
        pfSurface::Fill(src, PfRect{0, 2, 2, 3}, 13);
        ASSERT_EQ(pfSurface::BltFast(dst, 0, 0, src, PfRect{0, 0, 40, 3}, 1), kPfOk);
        EXPECT_EQ(pfSurface::GetPixel(dst, 1, 0), 9u) << format.bitsPerPixel;
        EXPECT_EQ(pfSurface::GetPixel(dst, 39, 1), 11u) << format.bitsPerPixel;
        EXPECT_EQ(pfSurface::GetPixel(dst, 0, 2), 13u) << format.bitsPerPixel;
        // A rectangle that starts inside a row's span keeps its own offsets.
        pfSurface::Fill(dst, PfRect{0, 0, 40, 3}, 0);
        // Source rectangle {15,1,40,2} drawn at (5,0) maps source x to target x − 10. So (20,1)
        // lands on (10,0), and (39,1) lands on (29,0).
        ASSERT_EQ(pfSurface::BltFast(dst, 5, 0, src, PfRect{15, 1, 40, 2}, 1), kPfOk);
        EXPECT_EQ(pfSurface::GetPixel(dst, 10, 0), 7u);
        EXPECT_EQ(pfSurface::GetPixel(dst, 29, 0), 11u);
        pfSurface::Destroy(src);
        pfSurface::Destroy(dst);
    }
}

}  // namespace
