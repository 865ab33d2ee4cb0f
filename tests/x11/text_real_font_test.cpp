// Text with the real IPA faces: the ending's line style must give a navy box
// exactly one 12-pixel cell high with white glyphs, Japanese included; and
// the thread that opens the face ahead of the ending.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <vector>

#include "engine/elDraw.h"
#include "engine/elDrawInternal.h"
#include "game/Ending.h"
#include "platform/pfSurface.h"
#include "platform/pfText.h"

namespace {
// Threads this program started, and those since joined or let go; while
// `refuse` is set the system starts none.
std::atomic<int> started{0}, ended{0};
std::atomic<bool> refuse{false};

template <typename Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
}  // namespace

// Ours come before the system's for every caller in the program, SDL's
// threads included.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) noexcept {
    using Fn = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const Fn real = Next<Fn>("pthread_create");
    if (refuse.load()) return EAGAIN;
    const int result = real(thread, attr, start, arg);
    if (result == 0) started.fetch_add(1);
    return result;
}
extern "C" int pthread_join(pthread_t thread, void** result) {
    using Fn = int (*)(pthread_t, void**);
    static const Fn real = Next<Fn>("pthread_join");
    const int status = real(thread, result);
    if (status == 0) ended.fetch_add(1);
    return status;
}
extern "C" int pthread_detach(pthread_t thread) noexcept {
    using Fn = int (*)(pthread_t);
    static const Fn real = Next<Fn>("pthread_detach");
    const int status = real(thread);
    if (status == 0) ended.fetch_add(1);
    return status;
}

namespace {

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
    // The fonts close with each drawing, as the game closes them at its
    // end: the opening InitFonts began in the background is waited for.
    elDraw::FreeFontBuffer();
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
}

// Opens the fonts with the credit lines prepared in the background or not,
// draws them and the first once more in bold (or nothing), and closes the
// fonts; the pixels drawn.
std::vector<uint32_t> DrawCredits(bool prepare, bool draw) {
    PfSurface* s = pfSurface::Create(640, 200, kPfFormat565);
    PfSurface* saved = backBuffer;
    backBuffer = s;
    elDraw::PrepareLines(prepare ? kCreditLines : nullptr, prepare ? kCreditLineCount : 0);
    elDraw::InitFonts();
    if (draw) {
        elDraw::BeginText(1, 12, 0, 1, 0, 0);  // bold
        elDraw::SetTextColors(0xFFFFFF, 0x800000, 0);
        elDraw::PrintText(10, 170, kCreditLines[0]);
        elDraw::EndText();
        for (int i = 0; i < kCreditLineCount; ++i)
            elDraw::PrintLine(10, 10 + 20 * i, kCreditLines[i]);
    }
    elDraw::FreeFontBuffer();
    elDraw::PrepareLines(nullptr, 0);
    backBuffer = saved;
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < s->height; ++y)
        for (int32_t x = 0; x < s->width; ++x) pixels.push_back(pfSurface::GetPixel(s, x, y));
    pfSurface::Destroy(s);
    return pixels;
}

// The credit lines rendered in the background while the game starts draw
// exactly as lines rendered when first drawn, and a prepared text asked for
// in another style is drawn in that style, not from the prepared rendering.
// The thread that renders them ends with the fonts, whether or not a line
// was drawn (a short game never reaches the ending); without a thread to be
// had, the lines are rendered when first drawn.
TEST(RealText, PreparedLinesDrawAsFreshOnesAndTheirThreadEndsWithTheFonts) {
    const std::vector<uint32_t> fresh = DrawCredits(false, true);
    ASSERT_NE(std::count(fresh.begin(), fresh.end(), fresh[0]), long(fresh.size()))
        << "nothing was drawn";
    struct Case {
        const char* name;
        bool refused, draw;
    } cases[] = {
        {"closed before any line was drawn", false, false},
        {"lines drawn, then closed", false, true},
        {"no thread to be had", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started = 0;
        ended = 0;
        refuse = c.refused;
        const std::vector<uint32_t> pixels = DrawCredits(true, c.draw);
        refuse = false;
        if (!c.refused) {
            EXPECT_GT(started.load(), 0) << "the lines were not rendered in the background";
        }
        EXPECT_EQ(ended.load(), started.load()) << "a thread outlived the fonts";
        if (c.draw) {
            EXPECT_EQ(pixels, fresh);
        }
    }
}

}  // namespace
