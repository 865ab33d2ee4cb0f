// What stage 3's own looks show, read back from the fake display: stream
// shots only while active, at their integer positions, and the split pair
// with one cell on both sides.
#include <gtest/gtest.h>

#include "DrawFixture.h"
#include "engine/elRandom.h"
#include "families_world.h"
#include "game/Resources.h"
#include "game/StageReset.h"
#include "game/Weapons.h"
#include "patterns/BulletFamilies.h"
#include "stage3/Stage3Families.h"

namespace {

class Stage3Looks : public drawtest::DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-window-480");
        ASSERT_EQ(screenResult, 1);
        ResetFamilyWorld();
        SeedRandom(5);
        ResetStageObjects();
        // Pictures whose every column tells its x.
        imgRAY4 = LoadPicture("RAY4.BMP", 30, 30, drawtest::ColumnPicture(30, 30));
        imgVAL405 = LoadPicture("VAL405.BMP", 200, 40, drawtest::ColumnPicture(200, 40));
        elDraw::ClearScreen();
    }
    // The picture column shown at a screen point: -1 where nothing was drawn.
    int32_t ColumnAt(int32_t x, int32_t y) {
        return static_cast<int32_t>(BackBuffer().At(x, y) & 0xFFFFu) - 1;
    }
};

TEST_F(Stage3Looks, OnlyActiveStreamShotsShowAtTheirIntegerPositions) {
    steppedStream3_1Pool[1] = StreamShot{40, 50, 3.0f, 1};
    steppedStream3_1Pool[2] = StreamShot{200, 50, 3.0f, 0};   // retired inside the screen
    steppedStream3_1Pool[3] = StreamShot{100, 480, 3.0f, 1};  // on the bottom edge: still shown
    DrawSteppedStream3_1();
    EXPECT_EQ(ColumnAt(40, 50), 0);
    EXPECT_EQ(ColumnAt(69, 79), 29);
    EXPECT_EQ(ColumnAt(39, 50), -1);
    EXPECT_EQ(ColumnAt(210, 60), -1);
    elDraw::ClearScreen();
    steppedStream3_1Pool[3].y = 470;
    DrawSteppedStream3_1();
    EXPECT_EQ(ColumnAt(100, 470), 0);
}

TEST_F(Stage3Looks, TheSplitPairShowsOneCellOnBothSides) {
    twinDrop3_3Pool[0] = DropBullet{0, 0, 20.0f, 100.0f, 0.0f, 1};
    twinDrop3_3Pool[1] = DropBullet{0, 0, 100.0f, 100.0f, 0.0f, 1};
    DrawTwinDrop3_3();
    EXPECT_EQ(ColumnAt(20, 100), 120);
    EXPECT_EQ(ColumnAt(100, 100), 120);
    EXPECT_EQ(ColumnAt(139, 139), 159);
}

}  // namespace
