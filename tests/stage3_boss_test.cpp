// Boss 3: the entry from above, the loop it never leaves, the four damage
// pictures, the smoke pairs' two slides, and the defeat that stops the music
// and starts the ending.
#include "stage3/Stage3.h"
#include "stage3_fixture.h"

using stage3test::Stage3Test;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

TEST_F(Stage3Test, ScriptBandsMoveThePostedBossByTheirVelocities) {
    struct Case {
        float timer;   // before the step
        float dx, dy;  // px/s expected
        bool placed;   // the band puts the boss at its post instead
        float postY;
    };
    // Each step adds 0.6 to the timer (dt 0.06), landing inside one band.
    const Case cases[] = {
        {10.0f, 0, 0, true, -480.0f},   {40.0f, 0, 104, false, 0},
        {80.0f, 0, 0, true, 0.0f},      {100.0f, 0, 60, false, 0},
        {120.0f, 0, -60, false, 0},     {150.0f, 0, 0, true, 0.0f},
        {165.0f, 80, 0, false, 0},      {180.0f, -80, 0, false, 0},
        {195.0f, 80, 0, false, 0},      {205.0f, 100, 50, false, 0},
        {215.0f, -100, -50, false, 0},  {225.0f, -100, 50, false, 0},
        {235.0f, 100, -50, false, 0},   {245.0f, 0, 0, true, 0.0f},
        {255.0f, 150, 0, false, 0},     {270.0f, -150, 0, false, 0},
        {285.0f, 150, 0, false, 0},     {295.0f, 200, 100, false, 0},
        {305.0f, -200, -100, false, 0}, {315.0f, -200, 100, false, 0},
        {325.0f, 200, -100, false, 0},
    };
    const float dt = 0.06f;
    GameFlow.dt = dt;
    for (const Case& c : cases) {
        stage3Boss.x = 50.0f;
        stage3Boss.y = 20.0f;
        stage3Boss.scriptTimer = c.timer;
        UpdateBoss3();
        if (c.placed) {
            EXPECT_EQ(stage3Boss.x, static_cast<float>(ox - 40)) << "t " << c.timer;
            EXPECT_EQ(stage3Boss.y, c.postY) << "t " << c.timer;
        } else {
            EXPECT_FLOAT_EQ(stage3Boss.x, 50.0f + c.dx * dt) << "t " << c.timer;
            EXPECT_FLOAT_EQ(stage3Boss.y, 20.0f + c.dy * dt) << "t " << c.timer;
        }
    }
}

TEST_F(Stage3Test, BossWaitsAboveComesDownAndThenLoopsWithoutEverReturningToTheEntry) {
    GameFlow.dt = kFrame;
    UpdateBoss3();
    EXPECT_EQ(stage3Boss.x, static_cast<float>(ox - 40));
    EXPECT_EQ(stage3Boss.y, -480.0f);
    float lastTimer = stage3Boss.scriptTimer;
    int setBacks = 0;
    for (int frame = 0; frame < 60 * 90; ++frame) {  // 90 s: three loops and more
        UpdateBoss3();
        if (stage3Boss.scriptTimer < lastTimer) {
            ++setBacks;
            EXPECT_EQ(stage3Boss.scriptTimer, 80.0f);
        }
        lastTimer = stage3Boss.scriptTimer;
        if (frame > 60 * 8) {
            EXPECT_GE(stage3Boss.scriptTimer, 80.0f);
            EXPECT_GT(stage3Boss.y, -120.0f) << "frame " << frame;  // never back above
        }
    }
    // First pass to 331 takes 33.1 s, each loop 25.1 s.
    EXPECT_EQ(setBacks, 3);
}

TEST_F(Stage3Test, DamagePictureByHpBand) {
    struct Case {
        float hp;
        uint32_t colour;
    };
    const Case cases[] = {
        {1000.0f, stage3test::kBossFull}, {500.5f, stage3test::kBossFull},
        {500.0f, stage3test::kBossHit1},  {300.5f, stage3test::kBossHit1},
        {300.0f, stage3test::kBossHit2},  {150.5f, stage3test::kBossHit2},
        {150.0f, stage3test::kBossHit3},  {-99.0f, stage3test::kBossHit3},
        {-100.0f, stage1test::kBlack},    {1000.5f, stage1test::kBlack},
    };
    for (const Case& c : cases) {
        Boss3AtPost(c.hp);
        stage3Boss.defeatTimer = -1000.0f;  // keep a defeat from ending the test's stage
        ClearBackBuffer();
        DrawBoss3();
        // Right of the smoke columns, inside the 440 x 380 picture and the clip.
        EXPECT_EQ(PixelAt(ox + 350, 370), c.colour) << "hp " << c.hp;
    }
}

TEST_F(Stage3Test, LowerSmokePairSlidesNineteenPixelsPerCellTheUpperTwentyEight) {
    struct Case {
        float hp;
        bool upper, lower;
    };
    const Case cases[] = {{91.0f, false, false},
                          {90.0f, true, false},
                          {71.0f, true, false},
                          {70.0f, true, true},
                          {1.0f, true, true}};
    const int32_t x = ox - 40;
    for (int32_t cell : {0, 5}) {
        for (const Case& c : cases) {
            Boss3AtPost(c.hp);
            stage3Boss.smokeFrame = cell;
            ClearBackBuffer();
            DrawBoss3();
            // Each puff is 80 x 80; look at its first and last rows.
            const int32_t upperTop = 28 * cell + 70;
            const int32_t lowerTop = 19 * cell + 150;
            const uint32_t upper = c.upper ? stage1test::kSmokeColour : stage3test::kBossHit3;
            const uint32_t lower = c.lower ? stage1test::kSmokeColour : stage3test::kBossHit3;
            for (int32_t row : {upperTop, upperTop + 79}) {
                EXPECT_EQ(PixelAt(x + 140 + 40, row), upper) << c.hp << " cell " << cell;
                EXPECT_EQ(PixelAt(x + 220 + 40, row), upper) << c.hp << " cell " << cell;
            }
            for (int32_t row : {lowerTop, lowerTop + 79}) {
                EXPECT_EQ(PixelAt(x + 60 + 40, row), lower) << c.hp << " cell " << cell;
                EXPECT_EQ(PixelAt(x + 300 + 40, row), lower) << c.hp << " cell " << cell;
            }
            // One row past the lower puff is the boss again.
            EXPECT_EQ(PixelAt(x + 60 + 40, lowerTop + 80), stage3test::kBossHit3);
        }
    }
}

TEST_F(Stage3Test, MusicStopsOnEveryDefeatStepStrictlyBetweenFiftyAndSixty) {
    // The music is restarted before every step, so each step that stops it
    // shows, not only the first.
    struct Case {
        float timerBefore, dt;
        bool stops;
    };
    const Case cases[] = {
        {40.0f, 1.0f, false},   // to exactly 50
        {40.0f, 1.01f, true},   // just past 50
        {55.0f, kFrame, true},  // inside
        {58.0f, 0.19f, true},   // to 59.9
        {59.0f, 0.1f, false},   // to exactly 60
        {60.0f, kFrame, false},
        {49.0f, 1.2f, false},  // one long frame carries it across the whole range
    };
    for (const Case& c : cases) {
        Boss3AtPost(0.0f);
        stage3Boss.defeatTimer = c.timerBefore;
        GameFlow.dt = c.dt;
        elSound::PlayMidi("MIDI/BGM1.MID", 1);
        ASSERT_EQ(elSound::IsMidiOpen(), 1);
        UpdateBoss3Defeat();
        EXPECT_EQ(elSound::IsMidiOpen(), c.stops ? 0 : 1) << c.timerBefore << " + " << c.dt * 10.0f;
        EXPECT_EQ(GameFlow.state, kStateStage3);
    }
}

TEST_F(Stage3Test, DefeatStopsTheMusicOnItsSixthSecondAndSwitchesToTheEnding) {
    Boss3AtPost(0.0f);
    GameFlow.dt = kFrame;
    elSound::PlayMidi("MIDI/BGM1.MID", 1);
    int frames = 0;
    int stoppedAt = -1;
    while (GameFlow.state == kStateStage3 && frames < 1000) {
        DrawBoss3();
        ++frames;
        if (stoppedAt < 0 && elSound::IsMidiOpen() == 0) stoppedAt = frames;
    }
    EXPECT_EQ(GameFlow.state, kStateEnding);
    EXPECT_EQ(GameFlow.previousState, 0);
    EXPECT_NEAR(frames * kFrame, 7.0f, 2 * kFrame);
    EXPECT_NEAR(stoppedAt * kFrame, 5.0f, 2 * kFrame);
    EXPECT_EQ(ScreenTransition.pattern, 3);
    EXPECT_EQ(ScreenTransition.length, 60);
    EXPECT_EQ(ScreenTransition.step, 60);
    EXPECT_EQ(ScreenTransition.direction, -1);
    // The stage reset ran: the boss is parked with full hp again.
    EXPECT_EQ(stage3Boss.hp, kBoss3StartHp);
    EXPECT_EQ(stage3Boss.defeatTimer, 0.0f);
    EXPECT_EQ(stage3Boss.x, PARK_X);
}

TEST_F(Stage3Test, DefeatExplosionsLandInsideTheirRangesAroundTheBoss) {
    Boss3AtPost(0.0f);
    stage3Boss.x = 100.0f;
    stage3Boss.y = 50.0f;
    GameFlow.dt = kFrame;
    for (int frame = 0; frame < 20; ++frame) {
        UpdateBoss3Defeat();
        for (const Explosion& e : bigExplosions3) {
            EXPECT_GE(e.x, 100.0f - 100.0f);
            EXPECT_LT(e.x, 100.0f + 340.0f);
            EXPECT_GE(e.y, 50.0f);
            EXPECT_LT(e.y, 50.0f + 320.0f);
        }
        for (const Explosion& e : smallExplosions3) {
            EXPECT_GE(e.x, 100.0f - 40.0f);
            EXPECT_LT(e.x, 100.0f + 400.0f);
            EXPECT_GE(e.y, 50.0f);
            EXPECT_LT(e.y, 50.0f + 310.0f);
        }
    }
}
