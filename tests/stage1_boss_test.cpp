// Boss 1 and the boss rules: the script's bands and set-back, the damage
// display (bursts, smoke), the timed defeat and its switch to stage 2.
#include "stage1/Stage1.h"
#include "stage1_fixture.h"

using stage1test::Stage1Test;

namespace {
// One frame at 60 frames a second, the same step the fixture sets in GameFlow.dt.
constexpr float kFrame = 1.0f / 60.0f;
}

// Each case draws one frame with the boss at its post and counts sounds played: 8 means a burst
// band holds, 0 that it does not. 530 plays but 531 does not, so 530 is the top edge of a band;
// 470, 270 and 120 lie outside any band.
TEST_F(Stage1Test, BurstBandsPlayEightBlastsAFrameInsideTheirEdges) {
    struct Case {
        float hp;
        int plays;
    };
    const Case cases[] = {{530.0f, 8}, {470.0f, 0}, {500.0f, 8}, {330.0f, 8}, {270.0f, 0},
                          {180.0f, 8}, {120.0f, 0}, {531.0f, 0}, {600.0f, 0}, {150.0f, 8}};
    for (const Case& c : cases) {
        BossAtPost(c.hp);
        // Counting from the current total keeps plays from earlier cases out of this case's count.
        const int before = fakeAudio::PlayCount();
        DrawBoss1();
        EXPECT_EQ(fakeAudio::PlayCount() - before, c.plays) << "hp " << c.hp;
    }
}

TEST_F(Stage1Test, SmokePairsShowAtNinetyAndSeventy) {
    struct Case {
        float hp;
        bool upperPair, lowerPair;
    };
    const Case cases[] = {{91.0f, false, false},
                          {90.0f, true, false},
                          {71.0f, true, false},
                          {70.0f, true, true},
                          {1.0f, true, true}};
    for (const Case& c : cases) {
        BossAtPost(c.hp);
        // Fixing the cell at 2 makes the pair positions known; the draw then advances it to 3.
        stage1Boss.smokeFrame = 2;
        // Clearing first means each pixel read comes from this frame's draw only.
        ClearBackBuffer();
        DrawBoss1();
        // Boss at (OX - 40, 0), cell 2: the pairs slide 28 px per cell.
        const int32_t x = ox - 40;
        // Cell 2 puts the upper pair at y = 56 + 50 + 40 = 146 and the lower pair at 56 + 100 + 40
        // = 196.
        const int32_t upperY = 28 * 2 + 50 + 40;
        const int32_t lowerY = 28 * 2 + 100 + 40;
        // Where a pair is not drawn, the boss picture underneath shows through, so the expected
        // colour switches between the two.
        const uint32_t upper = c.upperPair ? stage1test::kSmokeColour : stage1test::kBossColour;
        const uint32_t lower = c.lowerPair ? stage1test::kSmokeColour : stage1test::kBossColour;
        EXPECT_EQ(PixelAt(x + 140 + 40, upperY), upper) << "hp " << c.hp;
        EXPECT_EQ(PixelAt(x + 220 + 40, upperY), upper) << "hp " << c.hp;
        EXPECT_EQ(PixelAt(x + 60 + 40, lowerY), lower) << "hp " << c.hp;
        EXPECT_EQ(PixelAt(x + 300 + 40, lowerY), lower) << "hp " << c.hp;
        EXPECT_EQ(stage1Boss.smokeFrame, 3);
    }
}

// With hp 50 and cell 9, one draw wraps the cell to 0. At hp 0 the upper pair's cell-0 spot, (x +
// 180, 50 + 40), must still show the boss colour.
TEST_F(Stage1Test, SmokeCellWrapsAfterTheTenthAndNoSmokeOnceDestroyed) {
    BossAtPost(50.0f);
    stage1Boss.smokeFrame = 9;
    DrawBoss1();
    EXPECT_EQ(stage1Boss.smokeFrame, 0);
    BossAtPost(0.0f);
    ClearBackBuffer();
    DrawBoss1();
    EXPECT_EQ(PixelAt(ox - 40 + 180, 50 + 40), stage1test::kBossColour);
}

TEST_F(Stage1Test, ApproachPictureRisesFromBelowThenTheBossDescendsAndHolds) {
    GameFlow.dt = kFrame;
    // The first update places the approach picture below the playfield at speed 400 and leaves the
    // boss parked.
    UpdateBoss1();
    // First placed just below the playfield; nothing of it shows yet.
    EXPECT_EQ(approachPicture.x, static_cast<float>(ox - 60));
    EXPECT_EQ(approachPicture.y, static_cast<float>(LayoutH()));
    EXPECT_EQ(approachPicture.speed, 400.0f);
    EXPECT_EQ(stage1Boss.x, PARK_X);

    float lowestBossY = -1000.0f;
    bool pictureParked = false;
    // Twenty seconds of frames is enough for the picture to park and the boss to settle.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        UpdateBoss1();
        // The check is sticky, so the picture only has to reach PARK_X on some frame, not stay
        // there.
        pictureParked = pictureParked || approachPicture.x == PARK_X;
        // Inside the script window (91, 135) each frame must move the boss lower than the frame
        // before.
        if (stage1Boss.scriptTimer > 91.0f && stage1Boss.scriptTimer < 135.0f) {
            EXPECT_GT(stage1Boss.y, lowestBossY);  // still descending
            lowestBossY = stage1Boss.y;
        }
    }
    EXPECT_TRUE(pictureParked);
    EXPECT_EQ(approachPicture.y, PARK_Y);
    // Held at its post for good: the set-back lands inside the holding band.
    EXPECT_EQ(stage1Boss.x, static_cast<float>(ox - 40));
    EXPECT_EQ(stage1Boss.y, 0.0f);
    // The timer must end inside the holding band, so the set-back to 138 keeps it from ever
    // reaching the sway band.
    EXPECT_GE(stage1Boss.scriptTimer, 138.0f);
    EXPECT_LT(stage1Boss.scriptTimer, 160.0f);
}

TEST_F(Stage1Test, OnlyALongFrameAcrossTheSetBackReachesTheSway) {
    BossAtPost(1020.0f);
    stage1Boss.scriptTimer = 159.0f;
    GameFlow.dt = 0.3f;  // 159 -> 162: holding band and first sway band both hold
    UpdateBoss1();
    // The timer runs at 10 per second, so a 0.3 s step covers 3 units. The sway step therefore ran
    // once and moved x by 80 * 0.3 = 24 px before the timer was set back to 138.
    EXPECT_FLOAT_EQ(stage1Boss.x, static_cast<float>(ox - 40) + 80.0f * 0.3f);
    EXPECT_EQ(stage1Boss.scriptTimer, 138.0f);
    GameFlow.dt = kFrame;
    // A normal frame at 138 is back in the holding band, which puts the boss at its post again.
    UpdateBoss1();
    EXPECT_EQ(stage1Boss.x, static_cast<float>(ox - 40));
}

TEST_F(Stage1Test, DefeatRunsSevenSecondsThenSwitchesToStageTwoBehindTheTransition) {
    BossAtPost(0.0f);
    GameFlow.dt = kFrame;
    int frames = 0;
    float lastTimer = 0.0f;
    // The 1000-frame cap ends the loop even if the stage never switches.
    while (GameFlow.state == kStateStage1 && frames < 1000) {
        // This records the timer just before the step that switched the stage.
        lastTimer = stage1Boss.defeatTimer;
        DrawBoss1();
        ++frames;
    }
    EXPECT_EQ(GameFlow.state, kStateStage2);
    EXPECT_EQ(GameFlow.previousState, 0);
    // The timer runs at 10 per second, so 70 units take 7 s (420 frames), which the next check
    // matches within two frames.
    EXPECT_LE(lastTimer + 10.0f * kFrame, 70.0f + 1e-3f);  // the first step past 70 switched
    EXPECT_NEAR(frames * kFrame, 7.0f, 2 * kFrame);
    EXPECT_EQ(ScreenTransition.pattern, 3);
    EXPECT_EQ(ScreenTransition.length, 30);
    EXPECT_EQ(ScreenTransition.step, 30);
    EXPECT_EQ(ScreenTransition.direction, -1);
    // The stage reset ran: the boss is parked with full hp, so no second switch.
    EXPECT_EQ(stage1Boss.hp, kBoss1StartHp);
    EXPECT_EQ(stage1Boss.defeatTimer, 0.0f);
    EXPECT_EQ(stage1Boss.x, PARK_X);
}

TEST_F(Stage1Test, DefeatDoesNothingWhileHpIsAboveZero) {
    // Any hp above zero, even 0.5, leaves the defeat step with no sound played and no time
    // counted; at exactly 0 it plays one sound and starts the timer.
    BossAtPost(0.5f);
    const int before = fakeAudio::PlayCount();
    UpdateBoss1Defeat();
    EXPECT_EQ(fakeAudio::PlayCount(), before);
    EXPECT_EQ(stage1Boss.defeatTimer, 0.0f);
    stage1Boss.hp = 0.0f;
    UpdateBoss1Defeat();
    EXPECT_EQ(fakeAudio::PlayCount(), before + 1);
    EXPECT_GT(stage1Boss.defeatTimer, 0.0f);
}
