// The tile column and the start base: where the first frame draws them, when
// the base slides and where it goes once it has left.
#include "game/Strips.h"
#include "stage1/Stage1.h"
#include "stage1_fixture.h"

using stage1test::Stage1Test;

TEST_F(Stage1Test, FirstFrameDrawsBaseAndTilesWhereTheNewGameLeftThemThenAtTheColumn) {
    // A new game lays both out 40 px left of the column; the clip hides the
    // part left of OX, and the column's last 40 px stay empty once.
    EXPECT_EQ(StartBase.x, static_cast<float>(ox - 40));
    EXPECT_EQ(stage1Strip.tiles[0].x, static_cast<float>(ox - 40));
    GameFlow.dt = 0.0f;
    ClearBackBuffer();
    DrawStage1Background();
    DrawStartBase();
    const int32_t baseRow = LayoutH() - 10;  // on the base
    const int32_t tileRow = 10;              // above it, on tile 0
    EXPECT_EQ(PixelAt(ox + 310, baseRow), stage1test::kBaseColour);
    EXPECT_EQ(PixelAt(ox + 330, baseRow), stage1test::kBlack);
    EXPECT_EQ(PixelAt(ox + 310, tileRow), stage1test::kTileColour);
    EXPECT_EQ(PixelAt(ox + 330, tileRow), stage1test::kBlack);
    EXPECT_EQ(StartBase.x, static_cast<float>(ox));
    EXPECT_EQ(stage1Strip.tiles[0].x, static_cast<float>(ox));

    ClearBackBuffer();
    DrawStage1Background();
    DrawStartBase();
    EXPECT_EQ(PixelAt(ox + 355, baseRow), stage1test::kBaseColour);
    EXPECT_EQ(PixelAt(ox + 355, tileRow), stage1test::kTileColour);
}

TEST_F(Stage1Test, TilesScrollAt130PixelsASecond) {
    GameFlow.dt = 0.5f;
    const float y0 = stage1Strip.tiles[3].y;
    DrawStage1Background();
    EXPECT_EQ(stage1Strip.tiles[3].y, y0 + 65.0f);
}

TEST_F(Stage1Test, BaseSlidesOnlyBetweenProgress140And1000) {
    struct Case {
        float progress;
        bool slides;
    };
    const Case cases[] = {
        {0.0f, false}, {139.9f, false}, {140.0f, true}, {1000.0f, true}, {1000.1f, false}};
    GameFlow.dt = 0.125f;
    for (const Case& c : cases) {
        StartBase.y = 200.0f;
        PlayerState.stageProgress = c.progress;
        DrawStartBase();
        EXPECT_EQ(StartBase.y, c.slides ? 200.0f + 150.0f * 0.125f : 200.0f) << c.progress;
    }
}

TEST_F(Stage1Test, BaseParksOncePast650) {
    struct Case {
        float y;
        bool parked;
    };
    const Case cases[] = {{650.0f, false}, {650.5f, true}};
    GameFlow.dt = 0.0f;
    for (const Case& c : cases) {
        StartBase.y = c.y;
        DrawStartBase();
        EXPECT_EQ(StartBase.x, c.parked ? -100.0f : static_cast<float>(ox)) << c.y;
        EXPECT_EQ(StartBase.y, c.parked ? 2550.0f : c.y) << c.y;
    }
}
