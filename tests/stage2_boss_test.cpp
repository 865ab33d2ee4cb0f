// Boss 2: its four damage pictures and their edges, the lowered first smoke
// pair, the fly-by and entry, the endless sway, the wide defeat explosions
// and the switch to stage 3 behind the longer transition.
#include <algorithm>

#include "stage2/Stage2.h"
#include "stage2_fixture.h"

using stage2test::Stage2Test;

namespace {
// One 60 Hz frame, in seconds.
constexpr float kFrame = 1.0f / 60.0f;
}

TEST_F(Stage2Test, DamagePictureFollowsTheHpBands) {
    struct Case {
        float hp;
        uint32_t colour;  // black: no boss picture
    };
    // Bands as checked here: 1000 down to 501 draws BOSS71, 500 to 301 the first damage picture,
    // 300 to 151 the second and 150 to -99 the third. Above 1000, or at -100, nothing is drawn and
    // both pixels stay black.
    const Case cases[] = {
        {1001.0f, stage1test::kBlack},         {1000.0f, stage2test::kBoss71Colour},
        {501.0f, stage2test::kBoss71Colour},   {500.0f, stage2test::kBoss71_1Colour},
        {301.0f, stage2test::kBoss71_1Colour}, {300.0f, stage2test::kBoss71_2Colour},
        {151.0f, stage2test::kBoss71_2Colour}, {150.0f, stage2test::kBoss71_3Colour},
        {-99.0f, stage2test::kBoss71_3Colour}, {-100.0f, stage1test::kBlack},
    };
    GameFlow.dt = 0.0f;  // a destroyed boss's defeat step stands still
    for (const Case& c : cases) {
        Boss2AtPost(c.hp);
        ClearBackBuffer();
        DrawBoss2();
        // The boss sits at OX - 70, so ox + 5 is 75 px into the picture and ox + 355 is 425 px in;
        // both stay right of OX, where the clip starts.
        EXPECT_EQ(PixelAt(ox + 5, 5), c.colour) << "hp " << c.hp;
        EXPECT_EQ(PixelAt(ox + 355, 395), c.colour) << "hp " << c.hp;  // the whole 500 x 400
    }
}

TEST_F(Stage2Test, FirstSmokePairSitsSeventyPixelsBelowTheSecond) {
    struct Case {
        float hp;
        bool firstPair, secondPair;
    };
    // The first pair shows from hp 90 down, the second from 70 down, and neither shows at 0.
    const Case cases[] = {{91.0f, false, false}, {90.0f, true, false}, {71.0f, true, false},
                          {70.0f, true, true},   {1.0f, true, true},   {0.0f, false, false}};
    GameFlow.dt = 0.0f;
    for (const Case& c : cases) {
        Boss2AtPost(c.hp);
        stage2Boss.smokeFrame = 2;
        ClearBackBuffer();
        DrawBoss2();
        // Boss at (OX - 70, 0), cell 2: both pairs slide 28 px per cell.
        const int32_t x = ox - 70;
        // For cell 2 these rows work out to 186 for the first pair and 66 for the second, 120 px
        // apart.
        const int32_t firstY = 28 * 2 + 70 + 60;  // below the second pair's cells
        const int32_t secondY = 28 * 2 + 10;
        const uint32_t boss = stage2test::kBoss71_3Colour;  // every case is in its band
        const uint32_t first = c.firstPair ? stage1test::kSmokeColour : boss;
        const uint32_t second = c.secondPair ? stage1test::kSmokeColour : boss;
        // Each pair is probed at two x offsets from the boss: 190 and 310 for the first pair, 120
        // and 370 for the second.
        EXPECT_EQ(PixelAt(x + 150 + 40, firstY), first) << "hp " << c.hp;
        EXPECT_EQ(PixelAt(x + 270 + 40, firstY), first) << "hp " << c.hp;
        EXPECT_EQ(PixelAt(x + 90 + 30, secondY), second) << "hp " << c.hp;
        EXPECT_EQ(PixelAt(x + 330 + 40, secondY), second) << "hp " << c.hp;
    }
}

TEST_F(Stage2Test, FlyByRisesAndLeavesThenTheBossComesDownToItsPost) {
    GameFlow.dt = kFrame;
    UpdateBoss2();
    EXPECT_EQ(flybyPicture.x, static_cast<float>(ox - 70));
    EXPECT_EQ(flybyPicture.y, static_cast<float>(LayoutH()));
    EXPECT_EQ(flybyPicture.speed, 500.0f);
    EXPECT_EQ(stage2Boss.x, PARK_X);

    bool pictureRose = false, pictureParked = false, bossAbove = false;
    // Starting far below -400 lets the first frame of the descent pass the strictly-greater check.
    float lastBossY = -1000.0f;
    while (stage2Boss.scriptTimer < 140.0f) {
        const float pictureY = flybyPicture.y;
        UpdateBoss2();
        // Each flag is OR-ed over the frames because the rise, the parking and the boss's wait
        // above the screen each last only part of the run.
        pictureRose = pictureRose || (flybyPicture.y < pictureY && flybyPicture.y > -480.0f);
        pictureParked = pictureParked || flybyPicture.x == PARK_X;
        bossAbove = bossAbove || stage2Boss.y == -400.0f;
        const float t = stage2Boss.scriptTimer;
        // From timer 91.5 to 135 the boss's y must grow on every frame, so a stall or a climb
        // during the descent fails.
        if (t >= 91.5f && t <= 135.0f) {
            EXPECT_GT(stage2Boss.y, lastBossY) << "still descending at t " << t;
            lastBossY = stage2Boss.y;
        }
    }
    EXPECT_TRUE(pictureRose);
    EXPECT_TRUE(pictureParked);
    EXPECT_EQ(flybyPicture.y, PARK_Y);
    EXPECT_TRUE(bossAbove);
    EXPECT_EQ(stage2Boss.x, static_cast<float>(ox - 70));
    EXPECT_EQ(stage2Boss.y, 0.0f);
}

TEST_F(Stage2Test, SwayRepeatsFromTheHoldForAsLongAsTheBossLives) {
    Boss2AtPost(1000.0f);
    stage2Boss.scriptTimer = 145.0f;
    GameFlow.dt = kFrame;
    const float post = static_cast<float>(ox - 70);
    int wraps = 0;
    float minX = post, maxX = post;
    for (int frame = 0; frame < 60 * 60; ++frame) {  // a minute: three sways
        const float before = stage2Boss.scriptTimer;
        UpdateBoss2();
        minX = std::min(minX, stage2Boss.x);
        maxX = std::max(maxX, stage2Boss.x);
        // The timer may not drop below the hold start of 145, allowing float slack, and may not
        // reach 331.
        EXPECT_GE(stage2Boss.scriptTimer, 145.0f - 1e-3f);
        EXPECT_LT(stage2Boss.scriptTimer, 331.0f);
        // A drop in the timer marks a wrap. The extra update after it is not counted as a loop
        // frame, and it must leave the boss at its post.
        if (stage2Boss.scriptTimer < before) {
            ++wraps;
            EXPECT_EQ(stage2Boss.scriptTimer, 145.0f);
            UpdateBoss2();  // back in the hold: at the post again
            EXPECT_EQ(stage2Boss.x, post);
            EXPECT_EQ(stage2Boss.y, 0.0f);
        }
    }
    // The timer covers the 186 units from 145 to 331 in 18.6 s, so starting at 145 the wraps fall
    // near 18.6, 37.2 and 55.8 s, three within the 60 s run.
    EXPECT_EQ(wraps, 3);  // one sway every 18.6 s
    EXPECT_LT(minX, post - 100.0f);
    EXPECT_GT(maxX, post + 50.0f);
}

TEST_F(Stage2Test, DefeatExplosionsSpreadOverFiveHundredByThreeHundredFifty) {
    struct Case {
        const Explosion* pool;
        int count;
        float loX, hiX;  // offsets from the boss, hi exclusive
    };
    const Case cases[] = {{bigExplosions2, kBigDefeatExplosions, -100.0f, 400.0f},
                          {smallExplosions2, kSmallDefeatExplosions, -40.0f, 460.0f}};
    // Zero hp starts the defeat, and with dt zero its timer never advances, so all 400 steps stay
    // inside it.
    Boss2AtPost(0.0f);
    GameFlow.dt = 0.0f;  // the defeat never ends
    // The extremes start out of range so that the first explosion sampled sets both ends.
    float minX[2] = {1e9f, 1e9f}, maxX[2] = {-1e9f, -1e9f};
    float minY[2] = {1e9f, 1e9f}, maxY[2] = {-1e9f, -1e9f};
    for (int step = 0; step < 400; ++step) {
        UpdateBoss2Defeat();
        for (int k = 0; k < 2; ++k) {
            for (int i = 0; i < cases[k].count; ++i) {
                const float dx = cases[k].pool[i].x - stage2Boss.x;
                const float dy = cases[k].pool[i].y - stage2Boss.y;
                minX[k] = std::min(minX[k], dx);
                maxX[k] = std::max(maxX[k], dx);
                minY[k] = std::min(minY[k], dy);
                maxY[k] = std::max(maxY[k], dy);
            }
        }
    }
    // The spans must also exceed 450 px across and 300 px down, so explosions bunched in one
    // corner of their ranges fail.
    for (int k = 0; k < 2; ++k) {
        EXPECT_GE(minX[k], cases[k].loX) << k;
        EXPECT_LT(maxX[k], cases[k].hiX) << k;
        EXPECT_GT(maxX[k] - minX[k], 450.0f) << k;  // the whole width is used
        EXPECT_GE(minY[k], 0.0f) << k;
        EXPECT_LT(maxY[k], 350.0f) << k;
        EXPECT_GT(maxY[k] - minY[k], 300.0f) << k;
    }
    EXPECT_EQ(GameFlow.state, kStateStage2);
}

TEST_F(Stage2Test, DefeatRunsSevenSecondsThenSwitchesToStageThree) {
    Boss2AtPost(0.0f);
    GameFlow.dt = kFrame;
    int frames = 0;
    // The 1000-frame cap ends the loop if the state never leaves stage 2, so the test fails
    // instead of hanging.
    while (GameFlow.state == kStateStage2 && frames < 1000) {
        DrawBoss2();
        ++frames;
    }
    EXPECT_EQ(GameFlow.state, kStateStage3);
    EXPECT_EQ(GameFlow.previousState, 0);
    // Seven seconds is 420 frames, with two frames of tolerance either way.
    EXPECT_NEAR(frames * kFrame, 7.0f, 2 * kFrame);
    EXPECT_EQ(ScreenTransition.pattern, 3);
    EXPECT_EQ(ScreenTransition.length, 60);
    EXPECT_EQ(ScreenTransition.step, 60);
    EXPECT_EQ(ScreenTransition.direction, -1);
    EXPECT_EQ(stage2Boss.hp, kBoss2StartHp);  // the stage reset ran
    EXPECT_EQ(stage2Boss.x, PARK_X);
}
