// Sprite drawing on the fake display: clipping to the playfield column,
// colour keys, rejected sources and ids, additive drawing, capture, clear.
#include "tests/DrawFixture.h"

namespace {

using drawtest::ColumnPicture;
using drawtest::DisplayTest;

constexpr uint32_t kBlack = 0;

class Clip640 : public DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-full-480-free");  // 32-bit pixels keep column numbers exact
        ASSERT_EQ(screenResult, 1);
        elDraw::SetClipRect(140, 0, 500, 480);
        picture = LoadPicture("COLS.BMP", 40, 40, ColumnPicture(40, 40));
        ASSERT_EQ(picture, 4);
    }
    int32_t picture = 0;
};

struct ClipCase {
    int32_t x, y;
    int32_t firstColumn, lastColumn;  // picture columns drawn; first > last: nothing
    int32_t drawnAt;                  // back-buffer x of the first drawn column
};

class ClipExamples : public Clip640, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipExamples, DrawsOnlyInsideThePlayfieldColumn) {
    const ClipCase& c = GetParam();
    elDraw::DrawObject(c.x, c.y, picture, 0, 0, 40, 40);
    const fakeDisplay::Frame f = BackBuffer();
    int32_t drawn = 0;
    for (int32_t y = 0; y < f.height; ++y) {
        for (int32_t x = 0; x < f.width; ++x) {
            const uint32_t p = f.At(x, y);
            if (p == kBlack) continue;
            ++drawn;
            ASSERT_GE(x, 140);
            ASSERT_LT(x, 500);
            ASSERT_EQ(static_cast<int32_t>(p) - 1, c.firstColumn + (x - c.drawnAt))
                << x << "," << y;
            ASSERT_GE(y, c.y);
        }
    }
    const int32_t columns = c.lastColumn >= c.firstColumn ? c.lastColumn - c.firstColumn + 1 : 0;
    const int32_t rows = columns == 0 ? 0 : std::min(c.y + 40, 480) - std::max(c.y, 0);
    EXPECT_EQ(drawn, columns * rows);
}

INSTANTIATE_TEST_SUITE_P(
    Layout640, ClipExamples,
    ::testing::Values(ClipCase{120, 10, 20, 39, 140},  // left edge cuts 20 columns
                      ClipCase{480, 10, 0, 19, 480},   // right edge cuts 20 columns
                      ClipCase{500, 10, 1, 0, 0},      // wholly right of the column
                      ClipCase{200, 460, 0, 39, 200},  // bottom cut to 20 rows
                      ClipCase{200, -40, 1, 0, 0},     // entirely above the top
                      ClipCase{200, -39, 0, 39, 200},  // one row showing
                      ClipCase{-500, 100, 1, 0, 0},    // parked left
                      ClipCase{200, 2550, 1, 0, 0},    // parked low
                      ClipCase{INT32_MIN, INT32_MIN, 1, 0, 0},
                      ClipCase{INT32_MAX, INT32_MAX, 1, 0, 0}));

TEST_F(Clip640, BlackSourcePixelsLeaveTheBackBufferAlone) {
    std::vector<uint32_t> px(4 * 4, 0x00FF00);
    px[5] = 0;  // (1,1)
    const int32_t sprite = LoadPicture("KEY.BMP", 4, 4, px);
    elDraw::DrawObjectOpaque(200, 200, picture, 0, 0, 40, 40);
    elDraw::DrawObject(200, 200, sprite, 0, 0, 4, 4);
    const fakeDisplay::Frame f = BackBuffer();
    EXPECT_EQ(f.At(201, 201), 2u) << "the picture under the key pixel shows through";
    EXPECT_EQ(f.At(200, 200), 0x00FF00u);
    // The opaque draw copies black too.
    elDraw::DrawObjectOpaque(200, 200, sprite, 0, 0, 4, 4);
    EXPECT_EQ(BackBuffer().At(201, 201), kBlack);
}

TEST_F(Clip640, RejectedSourcesAndIdsDrawNothing) {
    const int32_t failed = elDraw::LoadObject("IMAGE/MISSING.BMP", 1);
    ASSERT_EQ(failed, 0);
    struct Case {
        int32_t object, left, top, right, bottom;
    } cases[] = {
        {picture, 0, 0, 41, 40},   // one column beyond the picture
        {picture, -1, 0, 40, 40},  // one column before it
        {picture, 0, 30, 40, 50},  // rows beyond it
        {picture, 10, 0, 5, 40},   // reversed
        {-1, 0, 0, 10, 10},       {500, 0, 0, 10, 10},
        {5, 0, 0, 10, 10},  // the failed load's slot: a name, no picture
        {6, 0, 0, 10, 10},  // a free slot
    };
    for (const Case& c : cases) {
        elDraw::DrawObject(200, 200, c.object, c.left, c.top, c.right, c.bottom);
        elDraw::DrawObjectOpaque(200, 200, c.object, c.left, c.top, c.right, c.bottom);
    }
    const fakeDisplay::Frame f = BackBuffer();
    for (uint32_t p : f.xrgb) ASSERT_EQ(p, kBlack);
}

TEST_F(Clip640, ClearScreenClearsOutsideTheClipRectangleToo) {
    pfSurface::Fill(backBuffer, PfRect{0, 0, 640, 480}, 0x123456);
    elDraw::ClearScreen();
    const fakeDisplay::Frame f = BackBuffer();
    for (uint32_t p : f.xrgb) ASSERT_EQ(p, kBlack);
}

TEST_F(Clip640, CaptureCopiesTheBackBufferUnclippedAndUnkeyed) {
    pfSurface::Fill(backBuffer, PfRect{0, 0, 640, 480}, 0x010203);
    pfSurface::SetPixel(backBuffer, 5, 7, 0);
    pfSurface::SetPixel(backBuffer, 600, 7, 0x0A0B0C);
    EXPECT_EQ(elDraw::CaptureScreen(1, 0, 0, 640, 480), 0);
    PfSurface* capture = objectTable[1].surface;
    EXPECT_EQ(pfSurface::GetPixel(capture, 0, 0), 0x010203u);
    EXPECT_EQ(pfSurface::GetPixel(capture, 5, 7), 0u);
    EXPECT_EQ(pfSurface::GetPixel(capture, 600, 7), 0x0A0B0Cu);
    EXPECT_NE(elDraw::CaptureScreen(1, 0, 0, 641, 480), 0)
        << "a rectangle off the back buffer fails";
    EXPECT_NE(elDraw::CaptureScreen(499, 0, 0, 10, 10), 0) << "no object there";
}

// A row the clipper would clip away whole is one RowsMayShow rules out, so
// the draw calls that skip on its word skip nothing that shows; and it rules
// out all but the zero-row edges of what draws nothing.
int32_t AnyDrawn(const fakeDisplay::Frame& f, int32_t fromX = 0, int32_t toX = -1) {
    if (toX < 0) toX = f.width;
    for (int32_t y = 0; y < f.height; ++y)
        for (int32_t x = fromX; x < toX; ++x)
            if (f.At(x, y) != kBlack) return 1;
    return 0;
}

TEST_F(Clip640, RowsMayShowRulesOutOnlyWhatDrawsNothing) {
    elDraw::SetClipRect(140, 20, 500, 460);
    std::vector<int32_t> ys = {INT32_MIN, INT32_MIN + 40, -100000, INT32_MAX - 39, INT32_MAX};
    for (int32_t y = -60; y <= 500; ++y) ys.push_back(y);
    // The whole picture, and a band of its rows: the first keeps zero rows at
    // y = -20 and y = 460, the second at y = 0 and y = 460.
    for (const int32_t top : {0, 10}) {
        const int32_t bottom = 40 - top;
        SCOPED_TRACE(top);
        int32_t shownButEmpty = 0;
        for (int32_t y : ys) {
            elDraw::ClearScreen();
            elDraw::DrawObjectClipped(200, y, picture, 0, top, 40, bottom, 1);
            const int32_t clipped = AnyDrawn(BackBuffer(), 200, 240);
            elDraw::ClearScreen();
            elDraw::DrawObject(200, y, picture, 0, top, 40, bottom);
            EXPECT_EQ(AnyDrawn(BackBuffer(), 200, 240), clipped) << y;  // the call that skips
            if (!elDraw::RowsMayShow(y, bottom - top)) {
                EXPECT_EQ(clipped, 0) << y;
            } else if (clipped == 0) {
                ++shownButEmpty;
            }
        }
        EXPECT_EQ(shownButEmpty, 2);
    }
}

class AddDraw : public DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-full-480");  // paced fullscreen: 16-bit 5:6:5
        ASSERT_EQ(screenResult, 1);
        elDraw::SetClipRect(140, 0, 500, 480);
        // (20, 40, 20) in 8 bits per channel per pixel, key pixel in the middle.
        std::vector<uint32_t> px(3 * 3, 0xA0A0A0);
        px[4] = 0;
        sprite = LoadPicture("ADD.BMP", 3, 3, px);
        ASSERT_EQ(sprite, 4);
    }
    int32_t sprite = 0;
};

TEST_F(AddDraw, AddsChannelsWithSaturationAndSkipsBlack) {
    pfSurface::Fill(backBuffer, PfRect{0, 0, 640, 480},
                    pfSurface::FromRgb(kPfFormat565, 0x80, 0x20, 0xF8));
    EXPECT_EQ(elDraw::DrawObjectAdd(200, 200, sprite, 0, 0, 3, 3), 1);
    // 0xA0 is 20 of 31 in red and blue and 40 of 63 (20 halved) in green.
    const uint32_t sum = pfSurface::GetPixel(backBuffer, 200, 200);
    EXPECT_EQ((sum >> 11) & 31u, 31u) << "16 + 20 saturates";
    EXPECT_EQ((sum >> 5) & 63u, (4u + 20u) << 1);
    EXPECT_EQ(sum & 31u, 31u);
    EXPECT_EQ(pfSurface::GetPixel(backBuffer, 201, 201),
              pfSurface::FromRgb(kPfFormat565, 0x80, 0x20, 0xF8));
}

TEST_F(AddDraw, ClipsRejectsAndReportsLockFailures) {
    EXPECT_EQ(elDraw::DrawObjectAdd(138, 0, sprite, 0, 0, 3, 3), 1);
    EXPECT_NE(pfSurface::GetPixel(backBuffer, 140, 0), 0u);
    EXPECT_EQ(pfSurface::GetPixel(backBuffer, 139, 0), 0u);
    EXPECT_EQ(elDraw::DrawObjectAdd(600, 0, sprite, 0, 0, 3, 3), 1) << "nothing left: no draw";
    EXPECT_EQ(elDraw::DrawObjectAdd(300, 0, sprite, 0, 0, 30, 3), 1) << "beyond the picture";
    elDraw::SetClipRect(0, 0, 700, 480);
    EXPECT_EQ(elDraw::DrawObjectAdd(639, 0, sprite, 0, 0, 3, 3), 1) << "beyond the back buffer";
    EXPECT_EQ(pfSurface::GetPixel(backBuffer, 639, 0), 0u);
    fakeDisplay::SetLockFails(objectTable[sprite].surface, 1);
    EXPECT_EQ(elDraw::DrawObjectAdd(200, 0, sprite, 0, 0, 3, 3), 0);
    fakeDisplay::SetLockFails(objectTable[sprite].surface, 0);
    fakeDisplay::SetLockFails(backBuffer, 1);
    EXPECT_EQ(elDraw::DrawObjectAdd(200, 0, sprite, 0, 0, 3, 3), 0);
    EXPECT_EQ(objectTable[sprite].surface->locked, 0) << "the picture is unlocked again";
    fakeDisplay::SetLockFails(backBuffer, 0);
    fakeDisplay::SetLockBusy(backBuffer, 3);
    EXPECT_EQ(elDraw::DrawObjectAdd(200, 0, sprite, 0, 0, 3, 3), 1) << "a busy lock is waited for";
    EXPECT_NE(pfSurface::GetPixel(backBuffer, 200, 0), 0u);
}

TEST_F(AddDraw, RowsMayShowRulesOutOnlyWhatDrawsNothing) {
    elDraw::SetClipRect(140, 20, 500, 460);
    for (int32_t y = -10; y <= 470; ++y) {
        elDraw::ClearScreen();
        elDraw::DrawObjectAdd(200, y, sprite, 0, 0, 3, 3);
        if (!elDraw::RowsMayShow(y, 3)) {
            EXPECT_EQ(AnyDrawn(BackBuffer()), 0) << y;
        }
    }
}

TEST_F(DisplayTest, AddDrawIsRefusedOffSixteenBits) {
    SetUpDisplay("game-window-480");
    ASSERT_EQ(screenResult, 1);
    const int32_t sprite = LoadPicture("ADD.BMP", 3, 3, std::vector<uint32_t>(9, 0xA0A0A0));
    EXPECT_EQ(elDraw::DrawObjectAdd(10, 10, sprite, 0, 0, 3, 3), 0);
    for (uint32_t p : BackBuffer().xrgb) ASSERT_EQ(p, 0u);
}

}  // namespace
