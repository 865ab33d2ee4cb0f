// The scale plan that places the picture on a larger screen and maps the
// mouse back into game pixels, and the scaler that draws it there: every
// screen pixel it draws, on every path, is the pixel the plain two steps
// make (each game pixel repeated k x k times, then that picture sampled at
// each screen pixel's centre), and a change redraws all it reaches.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/pfCpu.h"
#include "platform/pfFrameChange.h"
#include "platform/pfScale.h"
#include "platform/pfSurface.h"
#include "tests/ScaleReference.h"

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
        SCOPED_TRACE(std::to_string(c.gw) + "x" + std::to_string(c.gh) + " on " +
                     std::to_string(c.sw) + "x" + std::to_string(c.sh));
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
        {&full, 100, 540, 0, 240},      // the left bar
        {&full, 1800, 540, 639, 240},   // the right bar
        {&full, 240, 0, 0, 0},          // the picture's first screen pixel
        {&full, 1679, 1079, 639, 479},  // and its last
        {&full, 242, 2, 0, 0},          // 2.25 screen pixels a game pixel
        {&full, 243, 3, 1, 1},
    };
    for (const Case& c : cases) {
        int32_t x = c.x, y = c.y;
        pfScale::ScreenToGame(*c.plan, &x, &y);
        EXPECT_EQ(x, c.gx) << c.x << "," << c.y;
        EXPECT_EQ(y, c.gy) << c.x << "," << c.y;
    }
}

// ---- what a frame changed ---------------------------------------------------------

// A frame's change against the copy of the last one shown is the box round
// every byte that differs, in whole pixels; the copy then holds the frame.
TEST(FrameChange, IsTheBoxRoundEveryDifferingPixel) {
    struct Case {
        const char* what;
        int32_t pixelBytes;
        std::vector<int32_t> changed;  // x, y pairs of pixels changed
        int32_t byte;                  // which byte of each pixel changes
        PfRect want;
    } cases[] = {
        {"nothing", 2, {}, 0, {0, 0, 0, 0}},
        {"the first pixel", 2, {0, 0}, 0, {0, 0, 1, 1}},
        {"the last pixel", 2, {99, 69}, 1, {99, 69, 100, 70}},
        {"two far apart", 2, {90, 3, 7, 50}, 0, {7, 3, 91, 51}},
        {"a column down the middle", 4, {64, 10, 64, 11, 64, 12, 64, 60}, 2, {64, 10, 65, 61}},
        {"the top byte of a 32-bit pixel", 4, {33, 20}, 3, {33, 20, 34, 21}},
        {"a low byte past a 64-byte run", 4, {17, 5, 80, 5}, 0, {17, 5, 81, 6}},
        {"three rows, widest in the middle", 2, {50, 1, 2, 2, 97, 2, 50, 3}, 1, {2, 1, 98, 4}},
    };
    constexpr int32_t kW = 100, kH = 70;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t pitch = kW * c.pixelBytes + 24;  // rows of the frame have room after them
        std::vector<uint8_t> frame(static_cast<size_t>(pitch) * kH);
        std::mt19937 random(7);
        for (uint8_t& b : frame) b = static_cast<uint8_t>(random());
        std::vector<uint8_t> kept(static_cast<size_t>(kW) * c.pixelBytes * kH);
        for (int32_t y = 0; y < kH; ++y) {
            std::memcpy(&kept[static_cast<size_t>(y) * kW * c.pixelBytes],
                        &frame[static_cast<size_t>(y) * pitch],
                        static_cast<size_t>(kW) * c.pixelBytes);
        }
        for (size_t i = 0; i + 1 < c.changed.size(); i += 2) {
            frame[static_cast<size_t>(c.changed[i + 1]) * pitch + c.changed[i] * c.pixelBytes +
                  c.byte] ^= 0x10;
        }
        const PfRect got =
            pfFrameChange::Take(kept.data(), frame.data(), pitch, kW, kH, c.pixelBytes);
        EXPECT_EQ(got.left, c.want.left);
        EXPECT_EQ(got.top, c.want.top);
        EXPECT_EQ(got.right, c.want.right);
        EXPECT_EQ(got.bottom, c.want.bottom);
        int32_t stale = 0;
        for (int32_t y = 0; y < kH; ++y) {
            stale += std::memcmp(&kept[static_cast<size_t>(y) * kW * c.pixelBytes],
                                 &frame[static_cast<size_t>(y) * pitch],
                                 static_cast<size_t>(kW) * c.pixelBytes) != 0;
        }
        EXPECT_EQ(stale, 0) << "rows of the copy not the frame's";
    }
}

// ---- the scaler --------------------------------------------------------------------

// A game picture of noise in the given format, and the same as XRGB.
struct Noise {
    PfSurface* surface;
    std::vector<uint32_t> xrgb;
};
Noise MakeNoise(int32_t w, int32_t h, const PfPixelFormat& format, uint32_t seed) {
    Noise n{pfSurface::Create(w, h, format), std::vector<uint32_t>(static_cast<size_t>(w) * h)};
    std::mt19937 random(seed);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) pfSurface::SetPixel(n.surface, x, y, random());
    }
    pfSurface::ReadXrgb(n.surface, PfRect{0, 0, w, h}, n.xrgb.data(), w);
    return n;
}

// The paths a processor may take, by the width of their vectors: the plain
// one always, the 128-bit one on every x86-64, the 256-bit one where the
// processor has it (not under ZEPHYRON_NO_AVX2).
std::vector<int32_t> Paths() {
    std::vector<int32_t> paths{0};
#if defined(__SSE2__)
    paths.push_back(128);
#endif
    if (pfCpu::HasAvx2()) paths.push_back(256);
    return paths;
}

std::string PathName(int32_t vectorBits) {
    return vectorBits == 0 ? "plain" : std::to_string(vectorBits) + "-bit vectors";
}

std::string Named(const PfScalePlan& plan, int32_t sw, int32_t sh, int32_t vectorBits) {
    return std::to_string(plan.gameWidth) + "x" + std::to_string(plan.gameHeight) + " on " +
           std::to_string(sw) + "x" + std::to_string(sh) + ", " + PathName(vectorBits);
}

// The first screen pixel where two pictures differ, in words; "" if none.
std::string FirstDifference(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want,
                            int32_t w) {
    for (size_t i = 0; i < want.size(); ++i) {
        if (got[i] != want[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "at %d,%d: %08x, want %08x", static_cast<int>(i % w),
                          static_cast<int>(i / w), got[i], want[i]);
            return text;
        }
    }
    return "";
}

TEST(Scaler, DrawsThePlainTwoStepsPixelForPixelOnEveryDesktop) {
    struct Case {
        int32_t gw, gh, sw, sh;
        PfPixelFormat format;
    } cases[] = {
        {800, 600, 1024, 768, kPfFormat565},    // x1.28 alone
        {800, 600, 3840, 2160, kPfFormat565},   // x3, then x1.2
        {800, 600, 7680, 4320, kPfFormat565},   // x7, then a step of under 3 %
        {640, 480, 3840, 2160, kPfFormatXrgb},  // x4, then x1.125
        {640, 480, 800, 600, kPfFormat565},     // x1.25 alone
        {800, 600, 640, 480, kPfFormat565},     // shrunk: lanes too far apart for one load
        {640, 480, 1920, 1080, kPfFormatXrgb},  // x2, then x1.125
        {800, 600, 2560, 1440, kPfFormatXrgb},  // x2, then x1.2
        {640, 480, 1366, 768, kPfFormat565},    // x1, then x1.6, bars of odd width
        {800, 600, 1280, 800, kPfFormatXrgb},   // x1.33, 1067 wide: a row ends past every group
        {800, 600, 1600, 1200, kPfFormatXrgb},  // x2 fills the screen: no smooth step
        {640, 480, 1280, 1024, kPfFormat565},   // x2 fills the width, bars above and below
        {800, 600, 1080, 1920, kPfFormatXrgb},  // a portrait screen: bars above and below
        {360, 480, 360, 480, kPfFormatXrgb},    // the game's own size
        {37, 23, 301, 97, kPfFormatXrgb},       // sizes that fit nothing evenly
        {800, 600, 880, 660, kPfFormat565},  // x1.1: eight columns reach across eight game pixels
    };
    for (const Case& c : cases) {
        const Noise game = MakeNoise(c.gw, c.gh, c.format, static_cast<uint32_t>(c.sw * 7 + c.sh));
        ASSERT_NE(game.surface, nullptr);
        const PfScalePlan plan = pfScale::Plan(c.gw, c.gh, c.sw, c.sh);
        const std::vector<uint32_t> want = scaleref::Reference(game.xrgb, plan);
        for (int32_t vectors : Paths()) {
            SCOPED_TRACE(Named(plan, c.sw, c.sh, vectors));
            PfScaler scaler{};
            ASSERT_TRUE(pfScale::Prepare(&scaler, plan, 1));
            scaler.vectorBits = vectors;
            std::vector<uint32_t> got(want.size(), 0xDEADBEEFu);
            pfScale::Draw(scaler, game.surface, 0, 0, PfRect{0, 0, plan.w, plan.h}, got.data(),
                          plan.w, 0);
            EXPECT_EQ(FirstDifference(got, want, plan.w), "");
            pfScale::Release(&scaler);
        }
        pfSurface::Destroy(game.surface);
    }
}

// The whole multiple's blocks stay sharp: on a screen where the smooth step
// is small, the screen pixels at each game pixel's block centre are that
// game pixel's own colour.
TEST(Scaler, KeepsEveryBlockCentreExact) {
    const PfScalePlan plan = pfScale::Plan(800, 600, 7680, 4320);
    ASSERT_EQ(plan.whole, 7);
    const Noise game = MakeNoise(800, 600, kPfFormat565, 11);
    for (int32_t vectors : Paths()) {
        SCOPED_TRACE(PathName(vectors));
        PfScaler scaler{};
        ASSERT_TRUE(pfScale::Prepare(&scaler, plan, 1));
        scaler.vectorBits = vectors;
        std::vector<uint32_t> got(static_cast<size_t>(plan.w) * plan.h);
        pfScale::Draw(scaler, game.surface, 0, 0, PfRect{0, 0, plan.w, plan.h}, got.data(), plan.w,
                      0);
        int32_t off = 0;
        for (int32_t gy = 0; gy < 600; gy += 13) {
            for (int32_t gx = 0; gx < 800; gx += 7) {
                const int32_t sx = static_cast<int32_t>((gx + 0.5) * plan.w / 800);
                const int32_t sy = static_cast<int32_t>((gy + 0.5) * plan.h / 600);
                off += got[static_cast<size_t>(sy) * plan.w + sx] != game.xrgb[gy * 800 + gx];
            }
        }
        EXPECT_EQ(off, 0);
        pfScale::Release(&scaler);
    }
    pfSurface::Destroy(game.surface);
}

// After a change, redrawing only what Reach names leaves the same picture
// as drawing the whole of the new frame, and that part is no wider or taller
// than the change itself grown, with a group of eight columns either side.
TEST(Scaler, RedrawsWhatAChangeReachesAndLittleMore) {
    struct Change {
        const char* where;
        PfRect rect;  // game pixels
    } changes[] = {
        {"the top left pixel", {0, 0, 1, 1}},
        {"the bottom right pixel", {799, 599, 800, 600}},
        {"a pixel mid-screen", {401, 300, 402, 301}},
        {"a block's last column and row", {2, 2, 3, 3}},
        {"the play field", {220, 0, 580, 600}},
        {"a row across", {0, 123, 800, 124}},
        {"a column down", {555, 0, 556, 600}},
    };
    struct Screen {
        int32_t w, h;
    } screens[] = {{3840, 2160}, {1024, 768}, {1600, 1200}, {640, 480}, {1280, 800}};
    const Noise game = MakeNoise(800, 600, kPfFormat565, 3);
    auto flip = [&](const PfRect& r) {
        for (int32_t y = r.top; y < r.bottom; ++y) {
            for (int32_t x = r.left; x < r.right; ++x) {
                pfSurface::SetPixel(game.surface, x, y, ~pfSurface::GetPixel(game.surface, x, y));
            }
        }
    };
    for (const Screen& screen : screens) {
        const PfScalePlan plan = pfScale::Plan(800, 600, screen.w, screen.h);
        const PfRect all{0, 0, plan.w, plan.h};
        std::vector<uint32_t> before(static_cast<size_t>(plan.w) * plan.h), shown(before.size()),
            want(before.size());
        for (int32_t vectors : Paths()) {
            PfScaler scaler{};
            ASSERT_TRUE(pfScale::Prepare(&scaler, plan, 1));
            scaler.vectorBits = vectors;
            pfScale::Draw(scaler, game.surface, 0, 0, all, before.data(), plan.w, 0);
            for (const Change& change : changes) {
                SCOPED_TRACE(std::string(change.where) + ", " +
                             Named(plan, screen.w, screen.h, vectors));
                const PfRect& r = change.rect;
                flip(r);
                pfScale::Draw(scaler, game.surface, 0, 0, all, want.data(), plan.w, 0);
                ASSERT_NE(before, want) << "the change shows nowhere";
                const PfRect reach = pfScale::Reach(scaler, r);
                shown = before;
                pfScale::Draw(scaler, game.surface, 0, 0, reach, shown.data(), plan.w, 0);
                flip(r);
                EXPECT_EQ(FirstDifference(shown, want, plan.w), "");
                const double sx = static_cast<double>(plan.w) / 800,
                             sy = static_cast<double>(plan.h) / 600;
                EXPECT_LE(reach.right - reach.left, (r.right - r.left + 2) * sx + 16);
                EXPECT_LE(reach.bottom - reach.top, (r.bottom - r.top + 2) * sy + 1);
            }
            EXPECT_EQ(pfScale::Reach(scaler, PfRect{5, 5, 5, 9}).right, 0)
                << "no change, nothing to draw";
            pfScale::Release(&scaler);
        }
    }
    pfSurface::Destroy(game.surface);
}

// A picture large enough to be drawn in bands on several threads (where
// there is more than one core) comes out the same as drawn by one thread,
// the whole of it or a part; a small one is drawn by the caller alone.
TEST(Scaler, BandsOnSeveralThreadsDrawTheSamePictureAsOne) {
    const PfScalePlan plan = pfScale::Plan(800, 600, 7680, 4320);
    const Noise game = MakeNoise(800, 600, kPfFormat565, 21);
    PfScaler scaler{};
    ASSERT_TRUE(pfScale::Prepare(&scaler, plan, pfScale::kMaxBands));
    struct Case {
        const char* what;
        PfRect area;
    } cases[] = {
        {"the whole picture", {0, 0, plan.w, plan.h}},
        {"the play field", pfScale::Reach(scaler, PfRect{220, 0, 580, 600})},
        {"rows from mid-block, short of the edges", {8, 1001, plan.w - 8, 1802}},
    };
    const bool cores = std::thread::hardware_concurrency() > 1;
    std::vector<uint32_t> one(static_cast<size_t>(plan.w) * plan.h);
    std::vector<uint32_t> banded(one.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pfScale::Draw(scaler, game.surface, 0, 0, c.area, one.data(), plan.w, 0);
        const int32_t bands =
            pfScale::DrawBanded(scaler, game.surface, 0, 0, c.area, banded.data(), plan.w);
        if (cores) {
            EXPECT_GT(bands, 1);
        }
        EXPECT_EQ(FirstDifference(banded, one, plan.w), "");
    }
    EXPECT_EQ(pfScale::DrawBanded(scaler, game.surface, 0, 0, PfRect{0, 0, 64, 64}, banded.data(),
                                  plan.w),
              1);
    pfScale::Release(&scaler);
    pfSurface::Destroy(game.surface);
}

// The picture may come from any part of a larger surface (the present's
// source rectangle), and lands where the plan puts it inside a screen,
// leaving the bars as they were.
TEST(Scaler, DrawsFromASourceRectangleIntoTheScreensPicture) {
    const PfScalePlan plan = pfScale::Plan(320, 240, 1000, 700);  // x2, then x1.4375; bars
    const Noise whole = MakeNoise(400, 300, kPfFormatXrgb, 9);
    std::vector<uint32_t> game(320 * 240);
    for (int32_t y = 0; y < 240; ++y) {
        for (int32_t x = 0; x < 320; ++x) game[y * 320 + x] = whole.xrgb[(y + 50) * 400 + x + 30];
    }
    const std::vector<uint32_t> want = scaleref::Reference(game, plan);
    for (int32_t vectors : Paths()) {
        SCOPED_TRACE(PathName(vectors));
        PfScaler scaler{};
        ASSERT_TRUE(pfScale::Prepare(&scaler, plan, 1));
        scaler.vectorBits = vectors;
        constexpr uint32_t kBar = 0x00123456u;
        std::vector<uint32_t> screen(1000 * 700, kBar);
        pfScale::Draw(scaler, whole.surface, 30, 50, PfRect{0, 0, plan.w, plan.h},
                      screen.data() + plan.y * 1000 + plan.x, 1000, 0);
        std::vector<uint32_t> picture;
        int32_t barsTouched = 0;
        for (int32_t y = 0; y < 700; ++y) {
            for (int32_t x = 0; x < 1000; ++x) {
                const bool inside =
                    x >= plan.x && x < plan.x + plan.w && y >= plan.y && y < plan.y + plan.h;
                if (inside) picture.push_back(screen[y * 1000 + x]);
                barsTouched += !inside && screen[y * 1000 + x] != kBar;
            }
        }
        EXPECT_EQ(barsTouched, 0);
        EXPECT_EQ(FirstDifference(picture, want, plan.w), "");
        pfScale::Release(&scaler);
    }
    pfSurface::Destroy(whole.surface);
}

}  // namespace
