// The explosion step every boss draw and defeat uses.
#include "game/Resources.h"
#include "tests/game2_fixture.h"

TEST(Explosion, StepAdvancesItsCellAndPicksTheNextPlaceAroundTheBoss) {
    struct Case {
        int32_t cellSize, cellCount, frameBefore, frameAfter;
    };
    // The second and fourth rows take the cell back to 0, showing the wrap for each explosion
    // size.
    const Case cases[] = {
        {kBigExplosionCell, kBigExplosionCells, 0, 1},
        {kBigExplosionCell, kBigExplosionCells, 3, 0},
        {kSmallExplosionCell, kSmallExplosionCells, 8, 9},
        {kSmallExplosionCell, kSmallExplosionCells, 9, 0},
    };
    BossState boss{};
    boss.x = 100.5f;
    boss.y = -20.25f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cellCount << " cells from " << c.frameBefore);
        Explosion e{c.frameBefore, PARK_X, PARK_Y};
        // Seeds, reads two draws, then reseeds, so StepExplosion uses the same two values rx and
        // ry in order.
        SeedRandom(3);
        const int32_t rx = Random(), ry = Random();
        SeedRandom(3);
        // x uses rx % 440 - 100 and y uses ry % 360 + 7; for example, rx % 440 = 0 puts x at 0.5.
        StepExplosion(&e, imgBBAK1B, c.cellSize, c.cellCount, &boss, 440, -100, 360, 7);
        EXPECT_EQ(e.frame, c.frameAfter);
        // x draws first, then y; each range and offset its own.
        EXPECT_EQ(e.x, 100.5f + static_cast<float>(rx % 440) - 100.0f);
        EXPECT_EQ(e.y, -20.25f + static_cast<float>(ry % 360) + 7.0f);
    }
}
