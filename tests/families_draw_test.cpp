// What the families draw, read back from the fake display: the cell an
// animated record shows, when its frame advances, how a start cell past the
// picture restarts, and the place and parity cells of the drops.
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "families_world.h"
#include "patterns/FamilyRoutines.h"

namespace {

using drawtest::ColumnPicture;

int32_t cells = 0;  // handle of a picture whose every column tells its x

AimedBullet volley[kVolleyRecords];
DropBullet drops[14];
BossState boss;

const Look kSeven = {LookKind::Animated, &cells, 0, 0, 20, 20, 7, 0, 0, 0, 0};
const HitBox kHit = {0.0f, 0.0f, 0.0f, 0.0f};
const SpeedVolleyDef kVolley = {volley, &boss,           0.0f,  0.0f, 0.0f,
                                0.0f,   {1, 2, 3, 4, 5}, 30.0f, kHit, kSeven};
const int32_t kNever[2] = {DeadThreshold, DeadThreshold};
void NoFire(int32_t, int32_t) {}
const TwinDropDef kSplit = {
    drops, 4,    &boss, {10, 0, 2, 2, kNever},
    0.0f,  0.0f, 0.0f,  0.0f,
    0.0f,  0,    kHit,  {LookKind::ParityCells, &cells, 80, 0, 120, 20, 1, 100, 0, 140, 20},
    NoFire};
const SpreadingArcDef kArc = {drops,
                              14,
                              7,
                              &boss,
                              {10, 0, 7, 2, kNever},
                              0.0f,
                              {},
                              {},
                              0.0f,
                              nullptr,
                              0.0f,
                              kHit,
                              {LookKind::PlaceCells, &cells, 0, 0, 20, 20, 7, 0, 0, 0, 0},
                              NoFire};

class FamilyDraw : public drawtest::DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-window-480");
        ASSERT_EQ(screenResult, 1);
        ResetFamilyWorld();
        cells = LoadPicture("CELLS.BMP", 140, 20, ColumnPicture(140, 20));
        for (AimedBullet& b : volley) b = AimedBullet{0, PARK_X, PARK_Y, 0, 0, 0, 0, 0, 0, 0, 0};
        for (DropBullet& b : drops) b = DropBullet{0, 0, PARK_X, PARK_Y, 0, 0};
        elDraw::ClearScreen();
    }
    // The picture column shown at a screen point: 0 where nothing was drawn.
    int32_t ColumnAt(int32_t x, int32_t y) {
        return static_cast<int32_t>(BackBuffer().At(x, y) & 0xFFFFu) - 1;
    }
};

TEST_F(FamilyDraw, AnAnimatedRecordShowsItsCellThenAdvances) {
    struct Case {
        int32_t startFrame, shownCell, nextFrame;
    };
    // The reset may leave 7 to 9 in a seven-cell look: nothing of the picture
    // shows there, and the draw restarts the count at 0.
    const Case cases[] = {{0, 0, 1}, {3, 3, 4}, {6, 6, 0}, {7, -1, 0}, {9, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startFrame);
        elDraw::ClearScreen();
        volley[1].x = 50.0f;
        volley[1].y = 60.0f;
        volley[1].frame = c.startFrame;
        DrawSpeedVolley(kVolley);
        EXPECT_EQ(ColumnAt(50, 60), c.shownCell < 0 ? -1 : 20 * c.shownCell);
        EXPECT_EQ(volley[1].frame, c.nextFrame);
    }
}

TEST_F(FamilyDraw, ParkedRecordsAdvanceTooButShowNothing) {
    volley[0].frame = 5;
    DrawSpeedVolley(kVolley);
    EXPECT_EQ(volley[0].frame, 6);
    const fakeDisplay::Frame f = BackBuffer();
    for (uint32_t px : f.xrgb) ASSERT_EQ(px, 0u);
}

TEST_F(FamilyDraw, PositionsAreTruncatedTowardZero) {
    volley[2].x = 30.9f;
    volley[2].y = 40.99f;
    DrawSpeedVolley(kVolley);
    EXPECT_EQ(ColumnAt(30, 40), 0);
    EXPECT_EQ(ColumnAt(29, 40), -1);
}

TEST_F(FamilyDraw, DropsShowTheirPlaceOrParityCell) {
    for (int32_t i = 0; i < 4; ++i) drops[i] = DropBullet{0, 0, 30.0f * i, 100.0f, 0, 1};
    DrawTwinDrop(kSplit);
    EXPECT_EQ(ColumnAt(0, 100), 80);    // even slots: the left bullets' cell
    EXPECT_EQ(ColumnAt(30, 100), 100);  // odd slots: the right bullets' cell
    EXPECT_EQ(ColumnAt(60, 100), 80);
    elDraw::ClearScreen();
    for (int32_t i = 0; i < 14; ++i)
        drops[i] = DropBullet{0, 0, 25.0f * (i % 7), 200.0f + 30.0f * (i / 7), 0, 1};
    DrawSpreadingArc(kArc);
    for (int32_t i = 0; i < 14; ++i) {
        EXPECT_EQ(ColumnAt(25 * (i % 7), 200 + 30 * (i / 7)), 20 * (i % 7)) << "record " << i;
    }
}

}  // namespace
