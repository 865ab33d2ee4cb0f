// Present and the screen transitions on the fake display.
#include <algorithm>

#include "engine/elRandom.h"
#include "tests/DrawFixture.h"

namespace {

using drawtest::DisplayTest;

// A captured screen in which every pixel tells its column (XRGB c + 1), and
// a new frame that is black. Layouts with 32-bit pixels keep the numbers exact.
class Transition : public DisplayTest {
protected:
    // Sets up the given layout, fills the whole back buffer so each pixel holds its column plus
    // one (so 0 means the black new frame), captures it, and starts a countdown from length; each
    // Present then lowers the step by one, as the tests below check.
    void Start(const char* config, int32_t pattern, int32_t length) {
        SetUpDisplay(config);
        ASSERT_EQ(screenResult, 1);
        const int32_t W = activeConfig->width, H = activeConfig->height;
        // The clip is a 360-wide column centred on the screen: a width of 360 gives 0, and a width
        // of 800 would give 220.
        const int32_t OX = (W - 360) / 2;
        elDraw::SetClipRect(OX, 0, OX + 360, H);
        for (int32_t y = 0; y < H; ++y) {
            for (int32_t x = 0; x < W; ++x)
                pfSurface::SetPixel(backBuffer, x, y, static_cast<uint32_t>(x + 1));
        }
        // The fixed seed makes the random row offsets of each run repeat.
        SeedRandom(12345);
        ScreenTransition.pattern = pattern;
        ScreenTransition.length = length;
        ASSERT_EQ(elDraw::CaptureScreen(1, 0, 0, W, H), 0);
        ScreenTransition.step = length;
        ScreenTransition.direction = -1;
    }
    // One frame: clear, present, and read what was shown.
    fakeDisplay::Frame Frame() {
        // Clearing first makes everything not drawn from the capture read as 0 in the presented
        // frame.
        elDraw::ClearScreen();
        elDraw::SetWaitVBlank(1);
        elDraw::Present();
        fakeDisplay::Frame f;
        EXPECT_TRUE(fakeDisplay::ReadPresented(&f));
        return f;
    }
};

// The horizontal offset one row was drawn at, checked against the whole
// row; INT32_MIN when the row shows only the new (black) frame.
int32_t RowOffset(const fakeDisplay::Frame& f, int32_t y, int32_t clipLeft, int32_t clipRight) {
    int32_t offset = INT32_MIN;
    for (int32_t x = 0; x < f.width; ++x) {
        const uint32_t p = f.At(x, y);
        if (p == 0) continue;
        EXPECT_GE(x, clipLeft);
        EXPECT_LT(x, clipRight);
        // A pixel holding p came from captured column p - 1, so the row's shift is x minus that
        // column; for example, x 5 showing 8 (column 7) gives -2.
        const int32_t o = x - (static_cast<int32_t>(p) - 1);
        if (offset == INT32_MIN) offset = o;
        EXPECT_EQ(o, offset) << "row " << y << " is not one shifted copy";
    }
    return offset;
}

struct JitterCase {
    const char* config;
    int32_t length;
};

class RowJitter : public Transition, public ::testing::WithParamInterface<JitterCase> {};

TEST_P(RowJitter, WidensOneStepPerFrameAndEnds) {
    const JitterCase& c = GetParam();
    Start(c.config, 3, c.length);
    const int32_t W = activeConfig->width, H = activeConfig->height, OX = (W - 360) / 2;
    for (int32_t frame = 1; frame <= c.length; ++frame) {
        // s runs from length on the first frame down to 1 on the last.
        const int32_t s = c.length - frame + 1;
        const fakeDisplay::Frame f = Frame();
        int32_t lowest = INT32_MAX, highest = INT32_MIN, rows = 0;
        for (int32_t y = 0; y < H; ++y) {
            const int32_t o = RowOffset(f, y, OX, OX + 360);
            // Rows whose index divides by s carry only the new frame; at s = 1 that is every row,
            // which is why the last overlay shows nothing.
            if (y % s == 0) {
                ASSERT_EQ(o, INT32_MIN)
                    << "frame " << frame << ": row " << y << " shows the new frame";
                continue;
            }
            // An offset as wide as the column shows nothing of the old picture.
            if (o == INT32_MIN) continue;
            ++rows;
            lowest = std::min(lowest, o);
            highest = std::max(highest, o);
        }
        if (s == 1) {
            EXPECT_EQ(rows, 0) << "the last overlay draws nothing";
            continue;
        }
        // The allowed spread grows by one each frame: 0 on frame 1, so offsets must then be -1 or
        // 0.
        const int32_t spread = c.length - s;
        EXPECT_GE(lowest, -spread - 1) << "frame " << frame;
        EXPECT_LE(highest, spread) << "frame " << frame;
        if (frame == 1) {
            EXPECT_EQ(lowest, -1);
            EXPECT_EQ(highest, 0);
        }
        // At s = 2 the spread is length - 2 (24 for length 26), and some rows must come within 4
        // of each end.
        if (frame == c.length - 1) {
            EXPECT_LT(lowest, -spread + 4) << "the range is used to its ends";
            EXPECT_GT(highest, spread - 4);
        }
    }
    // After length frames both step and direction are back to 0.
    EXPECT_EQ(ScreenTransition.step, 0);
    EXPECT_EQ(ScreenTransition.direction, 0);
    // Afterwards a frame is shown as drawn.
    for (uint32_t p : Frame().xrgb) ASSERT_EQ(p, 0u);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RowJitter,
                         ::testing::Values(JitterCase{"game-window-480", 26},
                                           JitterCase{"game-full-480-free", 26},
                                           JitterCase{"game-window-600", 30},
                                           JitterCase{"game-full-600-free", 60}));

TEST_F(Transition, AtTheNarrowEndRowsShiftWithinTheColumn) {
    // 360 wide: offset -n shows captured columns n..359 from x 0 and leaves
    // the last n columns to the new frame.
    Start("game-window-480", 3, 26);
    // These 24 frames take s from 26 down to 3, so the next frame has s = 2 and odd rows show the
    // old picture.
    for (int i = 0; i < 24; ++i) Frame();
    const fakeDisplay::Frame f = Frame();  // the 25th: s = 2
    bool sawNegative = false, sawPositive = false;
    for (int32_t y = 1; y < 480; y += 2) {
        const int32_t o = RowOffset(f, y, 0, 360);
        if (o < 0) {
            sawNegative = true;
            // With o = -3, x 0 shows column 3 (value 4), x 356 shows column 359 (value 360), and x
            // 357 onwards is black.
            EXPECT_EQ(f.At(0, y), static_cast<uint32_t>(-o + 1));
            EXPECT_EQ(f.At(359 + o, y), 360u);
            EXPECT_EQ(f.At(360 + o, y), 0u);
        } else if (o > 0) {
            sawPositive = true;
            // A positive shift puts column 0 (value 1) at x = o and leaves the columns left of it
            // black.
            EXPECT_EQ(f.At(o - 1, y), 0u);
            EXPECT_EQ(f.At(o, y), 1u);
        }
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
}

// Each pattern from -1 to 13, with lengths 0 and 5 and steps up to length + 2, must come through
// one Present with the step lowered by one and floored at 0.
TEST_F(Transition, EveryPatternSurvivesZeroLengthAndOverlongSteps) {
    Start("game-window-480", 0, 0);
    for (int32_t pattern = -1; pattern <= 13; ++pattern) {
        for (int32_t length : {0, 5}) {
            for (int32_t step : {1, length + 1, length + 2}) {
                ScreenTransition.pattern = pattern;
                ScreenTransition.length = length;
                ScreenTransition.step = step;
                ScreenTransition.direction = -1;
                elDraw::Present();
                // Step 1 gives 0 and step 7 gives 6, whatever the pattern or length.
                EXPECT_EQ(ScreenTransition.step, step - 1 < 1 ? 0 : step - 1)
                    << "pattern " << pattern << " length " << length << " step " << step;
            }
        }
    }
}

TEST_F(Transition, CountingUpStopsAfterTen) {
    Start("game-window-480", 1, 10);
    ScreenTransition.step = 1;
    ScreenTransition.direction = 1;
    for (int i = 0; i < 10; ++i) {
        // Counting up from 1 with length 10, the transition is still running before each of the
        // ten frames and stops only after the tenth.
        EXPECT_NE(ScreenTransition.step, 0);
        Frame();
    }
    EXPECT_EQ(ScreenTransition.step, 0);
    EXPECT_EQ(ScreenTransition.direction, 0);
}

struct SlideCase {
    int32_t pattern;
    int32_t dx, dy;  // where the capture's pixel (0, 0) lands on the first frame
};

class Slides : public Transition, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slides, FirstFrameMovesTheCaptureByOneStep) {
    const SlideCase& c = GetParam();
    Start("game-window-480", c.pattern, 10);  // k = 1: W / L = 36, H / L = 48
    const fakeDisplay::Frame f = Frame();
    // Clamping at 0 picks a screen pixel that holds the moved capture; its column is x - dx. With
    // dx = 36, x 36 shows column 0, value 1.
    const int32_t x = std::max(0, c.dx), y = std::max(0, c.dy);
    EXPECT_EQ(static_cast<int32_t>(f.At(x, y)) - 1, x - c.dx);
    // The edge the picture moved away from shows the new frame.
    if (c.dx > 0) {
        EXPECT_EQ(f.At(c.dx - 1, y), 0u);
    } else if (c.dx < 0) {
        // 359 + dx + 1 is the first column past the picture moved left: 324 for dx = -36.
        EXPECT_EQ(f.At(359 + c.dx + 1, y), 0u);
    }
    if (c.dy > 0) {
        EXPECT_EQ(f.At(x, c.dy - 1), 0u);
    } else if (c.dy < 0) {
        // For dy = -48 this is row 432, the first row below the picture moved up.
        EXPECT_EQ(f.At(x, 479 + c.dy + 1), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Patterns, Slides,
                         ::testing::Values(SlideCase{5, 0, -48}, SlideCase{6, 0, 48},
                                           SlideCase{7, -36, 0}, SlideCase{8, 36, 0}));

TEST_F(DisplayTest, PresentWaitsOnlyWhenAskedAndShowsTheWholeBackBuffer) {
    clientX = 50;
    clientY = 60;
    SetUpDisplay("game-window-600");
    // The client position only matters while the display is set up; it is put back so later tests
    // start from 0, 0.
    clientX = clientY = 0;
    ASSERT_EQ(screenResult, 1);
    pfSurface::SetPixel(backBuffer, 359, 599, 0xABCDEF);
    elDraw::SetWaitVBlank(0);
    elDraw::Present();
    // Present with the wait off does not touch the vblank count; only the second Present waits.
    EXPECT_EQ(fakeDisplay::State().vblankWaits, 0);
    elDraw::SetWaitVBlank(1);
    elDraw::Present();
    EXPECT_EQ(fakeDisplay::State().vblankWaits, 1);
    EXPECT_EQ(fakeDisplay::State().presents, 2);
    // The window rectangle is the client origin plus the 360 x 600 back buffer: 50 + 360 = 410 and
    // 60 + 600 = 660.
    const int32_t window[4] = {50, 60, 410, 660};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fakeDisplay::State().lastWindowRect[i], window[i]);
    fakeDisplay::Frame f;
    ASSERT_TRUE(fakeDisplay::ReadPresented(&f));
    EXPECT_EQ(f.width, 360);
    EXPECT_EQ(f.height, 600);
    EXPECT_EQ(f.At(359, 599), 0xABCDEFu);
    EXPECT_EQ(f.At(0, 0), 0u) << "Present does not clear; nothing else was drawn";
}

}  // namespace
