// What stage 2's members with their own looks draw, read back from the fake
// display: the arcs' five place cells, the split pairs' left and right cells,
// the small drops' sixteen animated cells and the left whip's body and head.
#include <gtest/gtest.h>

#include <vector>

#include "DrawFixture.h"
#include "engine/elRandom.h"
#include "families_world.h"
#include "game/Resources.h"
#include "game/StageReset.h"
#include "patterns/FamilyRoutines.h"
#include "stage2/Stage2Families.h"

namespace {

// Column c of the picture reads back as c + offset.
std::vector<uint32_t> OffsetColumns(int32_t w, int32_t h, uint32_t offset) {
    std::vector<uint32_t> px = drawtest::ColumnPicture(w, h);
    for (uint32_t& p : px) p += offset;
    return px;
}

// The fixture loads column pictures into the image handles the stage-2 draw routines use. The body
// and head pictures are offset by 0x100 and 0x200 so their pixels cannot be mistaken for the stage
// pictures.
class Stage2Looks : public drawtest::DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-window-480");
        ASSERT_EQ(screenResult, 1);
        ResetFamilyWorld();
        SeedRandom(3);
        ResetStageObjects();
        imgVAL402 = LoadPicture("ARC.BMP", 200, 40, drawtest::ColumnPicture(200, 40));
        imgVAL405 = LoadPicture("TWIN.BMP", 200, 40, drawtest::ColumnPicture(200, 40));
        imgVAL1 = LoadPicture("SMALL.BMP", 256, 16, drawtest::ColumnPicture(256, 16));
        imgVAL3017A = LoadPicture("BODY.BMP", 30, 30, OffsetColumns(30, 30, 0x100));
        imgVAL3015A = LoadPicture("HEAD.BMP", 30, 30, OffsetColumns(30, 30, 0x200));
        elDraw::ClearScreen();
    }
    // Only the low 16 bits are read, less one. A cleared pixel therefore reads -1, which the tests
    // use to mean nothing was drawn there.
    int32_t ColumnAt(int32_t x, int32_t y) {
        return static_cast<int32_t>(BackBuffer().At(x, y) & 0xFFFFu) - 1;
    }
};

// Ten records 35 px apart at y 100 must show the cells of the 200-wide picture, which is five
// cells of 40 px. Record i shows cell i % 5, so its top-left column is 40·(i % 5): record 7 shows
// column 80.
TEST_F(Stage2Looks, ArcPlacesShowTheirOwnCellInEveryGroup) {
    for (int32_t i = 0; i < 10; ++i) {
        spreadingArc2_7Pool[i].x = 35.0f * static_cast<float>(i);
        spreadingArc2_7Pool[i].y = 100.0f;
    }
    DrawSpreadingArc2_7();
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(ColumnAt(35 * i, 100), 40 * (i % 5)) << "record " << i;
}

// In the split member, even records show the cell at column 80 and odd records the cell at 160.
// The plain member shows the cell at 120 for every record.
TEST_F(Stage2Looks, SplitPairsShowTheLeftAndRightCellsThePlainPairOneCell) {
    for (int32_t i = 0; i < 4; ++i) {
        twinDrop2_4Pool[i].x = 45.0f * static_cast<float>(i);
        twinDrop2_4Pool[i].y = 100.0f;
        twinDrop2_3Pool[i].x = 45.0f * static_cast<float>(i);
        twinDrop2_3Pool[i].y = 200.0f;
    }
    DrawTwinDrop2_4();
    DrawTwinDrop2_3();
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ColumnAt(45 * i, 100), i % 2 == 0 ? 80 : 160) << "split record " << i;
        EXPECT_EQ(ColumnAt(45 * i, 200), 120) << "plain record " << i;
    }
}

// The 256-wide picture holds sixteen 16-px cells. Drawing shows the frame's cell at column
// 16·frame and then advances the frame, wrapping from 15 back to 0.
TEST_F(Stage2Looks, SmallDropsCycleThroughSixteenCells) {
    struct Case {
        int32_t frame, shown, next;
    };
    const Case cases[] = {{0, 0, 1}, {15, 15, 0}, {9, 9, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        elDraw::ClearScreen();
        smallDrop2_8Pool[0].x = 50.0f;
        smallDrop2_8Pool[0].y = 60.0f;
        smallDrop2_8Pool[0].frame = c.frame;
        DrawSmallDrop2_8();
        EXPECT_EQ(ColumnAt(50, 60), 16 * c.shown);
        EXPECT_EQ(smallDrop2_8Pool[0].frame, c.next);
    }
}

// Records are 40 px apart. The inactive record 1 draws nothing at x 40. The records at x 0 and 200
// show the body picture (0x100), and the record at 240 shows the head picture (0x200).
TEST_F(Stage2Looks, TheLeftWhipShowsItsBodyAndItsHeadOnlyWhileFlying) {
    for (int32_t k = 0; k < kWhip2_1Records; ++k) {
        whip2_1Pool[k].x = 40.0f * static_cast<float>(k);
        whip2_1Pool[k].y = 300.0f;
        whip2_1Pool[k].active = 1;
    }
    whip2_1Pool[1].active = 0;
    DrawWhip2_1();
    EXPECT_EQ(ColumnAt(0, 300), 0x100);
    EXPECT_EQ(ColumnAt(40, 300), -1);
    EXPECT_EQ(ColumnAt(200, 300), 0x100);
    EXPECT_EQ(ColumnAt(240, 300), 0x200);
}

}  // namespace
