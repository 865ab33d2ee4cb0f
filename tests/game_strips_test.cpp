// The scrolling strips: the first walk after a new game starts 40 pixels left
// of the playfield, every walk moves the column by speed x dt, and the
// foreground strip's speed bands add up on their borders.
#include <gtest/gtest.h>

#include "game/Resources.h"
#include "game/Strips.h"
#include "tests/game_core_support.h"

TEST(WalkStrip, PullsTheColumnIntoThePlayfieldAndScrollsItDown) {
    for (const char* layout : {"game-window-480", "game-full-600"}) {
        SCOPED_TRACE(layout);
        StartTestGame(layout, 0.5f);
        const float ox = static_cast<float>(LayoutOX());
        EXPECT_EQ(stage2Strip.tiles[0].x, ox - 40.0f);
        WalkStrip(stage2Strip, imgBBACK2S, 100.0f);
        for (int k : {0, 1, kStripTiles - 1}) {
            EXPECT_EQ(stage2Strip.tiles[k].x, ox);
            EXPECT_EQ(stage2Strip.tiles[k].y, -480.0f * k + 50.0f);
        }
        // Only the walked strip moves.
        EXPECT_EQ(stage3Strip.tiles[1].y, -480.0f);
        EXPECT_EQ(stage3Strip.tiles[1].x, ox - 40.0f);
    }
}

TEST(ForegroundStrip, EveryBandHoldingTheProgressAddsItsSpeed) {
    struct Case {
        float progress, speed;
    };
    const Case cases[] = {
        {-1.0f, 0.0f},     {0.0f, 150.0f},    {250.0f, 150.0f},   {500.0f, 350.0f},
        {515.0f, 200.0f},  {530.0f, 500.0f},  {575.0f, 400.0f},   {590.0f, 700.0f},
        {620.0f, 700.0f},  {650.0f, 650.0f},  {800.0f, 250.0f},   {1000.0f, 450.0f},
        {1150.0f, 350.0f}, {1150.5f, 150.0f}, {20000.0f, 150.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(ForegroundStripSpeed(c.progress), c.speed) << c.progress;
}

TEST(ForegroundStrip, WalksAtTheSpeedOfTheStageProgress) {
    StartTestGame("game-full-480", 0.1f);
    PlayerState.stageProgress = 500.0f;
    DrawForegroundStrip();
    EXPECT_FLOAT_EQ(foregroundStrip.tiles[0].y, 35.0f);
    EXPECT_EQ(foregroundStrip.tiles[0].x, static_cast<float>(LayoutOX()));
}
