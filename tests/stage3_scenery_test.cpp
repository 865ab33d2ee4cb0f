// Stage 3's backdrop: the speed bands with both neighbours at a shared edge,
// and the tiles pulled into the column and moved by the summed speed.
#include "game/Strips.h"
#include "stage3/Stage3.h"
#include "stage3_fixture.h"

using stage3test::Stage3Test;

TEST(Stage3Background, SpeedBandsAddUpAtEverySharedEdge) {
    struct Case {
        float progress, speed;
    };
    const Case cases[] = {
        {0.0f, 140.0f},     {499.9f, 140.0f},  {500.0f, 290.0f},  {500.1f, 150.0f},
        {530.0f, 400.0f},   {545.0f, 250.0f},  {560.0f, 600.0f},  {590.0f, 800.0f},
        {620.0f, 1000.0f},  {640.0f, 550.0f},  {650.0f, 1200.0f}, {800.0f, 650.0f},
        {1000.0f, 950.0f},  {1100.0f, 300.0f}, {1150.0f, 450.0f}, {1150.1f, 150.0f},
        {11100.0f, 150.0f}, {-1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Stage3BackgroundSpeed(c.progress), c.speed) << "progress " << c.progress;
    }
}

TEST_F(Stage3Test, TilesAreDrawnThenPulledIntoTheColumnAndMovedByTheBandSpeed) {
    // A new game lays the strip out 40 px left of the column.
    ASSERT_EQ(stage3Strip.tiles[0].x, static_cast<float>(ox - 40));
    PlayerState.stageProgress = 650.0f;  // two bands: 550 + 650 px/s
    GameFlow.dt = 0.25f;
    const float y0 = stage3Strip.tiles[0].y;
    const float y7 = stage3Strip.tiles[7].y;
    ClearBackBuffer();
    DrawStage3Background();
    // Drawn where it stood, before the move: tile 0 covers the screen from
    // the top, its last 40 px of column still empty.
    EXPECT_EQ(PixelAt(ox + 310, 10), stage3test::kTile3Colour);
    EXPECT_EQ(PixelAt(ox + 330, 10), stage1test::kBlack);
    EXPECT_EQ(stage3Strip.tiles[0].x, static_cast<float>(ox));
    EXPECT_EQ(stage3Strip.tiles[0].y, y0 + 1200.0f * 0.25f);
    EXPECT_EQ(stage3Strip.tiles[7].y, y7 + 1200.0f * 0.25f);
}
