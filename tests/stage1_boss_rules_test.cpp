// The boss rules with the later bosses' kinds of constants: a picture per hp
// band, a smoke pair sliding by its own step, a defeat that stops the music in
// its sixth second and switches with a longer transition, a script that only
// places and moves.
#include "stage1_fixture.h"
#include "stagecommon/BossRules.h"

using stage1test::Stage1Test;

namespace {

// One colour per hp band. Every pixel of a band's picture has that colour, so a sampled pixel
// shows which band drew.
constexpr uint32_t kBandColours[4] = {0x0000C0, 0x00C0C0, 0xC000C0, 0xC0C0C0};
// Filled in SetUp. kLooks holds pointers into this array, so the pictures loaded there are what
// BossHpBands draws.
int32_t bandPictures[4];
// Counts calls to the defeat hook in kDraw. SetUp sets it back to 0 for each test.
int defeatCalls = 0;
void CountDefeat() { ++defeatCalls; }

class BossRulesTest : public Stage1Test {
protected:
    void SetUp() override {
        Stage1Test::SetUp();
        for (int i = 0; i < 4; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "BAND%d.BMP", i);
            bandPictures[i] = Solid(name, 440, 380, kBandColours[i]);
        }
        defeatCalls = 0;
    }
};

// Each look covers hp above its lower value up to and including its upper one. So 500 falls in the
// second band, not the first, and -100 falls in none.
const BossLook kLooks[] = {{&bandPictures[0], 500.0f, 1000.0f},
                           {&bandPictures[1], 300.0f, 500.0f},
                           {&bandPictures[2], 150.0f, 300.0f},
                           {&bandPictures[3], -100.0f, 150.0f}};

// The two smoke pairs start at +70 and +150 below the boss, 140 and 300 px across. They step 28
// and 19 px a cell.
const BossDrawDef kDraw = {
    &stage3Boss, kLooks, 4, 440, 380, {{90.0f, 140, 220, 70, 28}, {70.0f, 60, 300, 150, 19}},
    CountDefeat,
};

}  // namespace

TEST_F(BossRulesTest, ThePictureFollowsTheHpBandUpperEdgeIncluded) {
    struct Case {
        float hp;
        int band;  // -1: no picture
    };
    const Case cases[] = {{1000.0f, 0}, {1000.5f, -1}, {500.5f, 0}, {500.0f, 1},  {300.0f, 2},
                          {150.0f, 3},  {0.0f, 3},     {-99.5f, 3}, {-100.0f, -1}};
    for (const Case& c : cases) {
        // The boss is placed at x = ox - 40, y = 0. The 440×380 picture then covers the sample at
        // (ox + 200, 370).
        stage3Boss.x = static_cast<float>(ox - 40);
        stage3Boss.y = 0.0f;
        stage3Boss.hp = c.hp;
        // Frame 0 keeps both smoke pairs near the top, well clear of the sampled row 370.
        stage3Boss.smokeFrame = 0;
        ClearBackBuffer();
        BossHpBands(kDraw);
        const uint32_t expected = c.band < 0 ? stage1test::kBlack : kBandColours[c.band];
        EXPECT_EQ(PixelAt(ox + 200, 370), expected) << "hp " << c.hp;
    }
    // Nine cases give nine draws. The hook runs on each draw, whether or not a band matched.
    EXPECT_EQ(defeatCalls, 9);  // the defeat step ends every draw
}

TEST_F(BossRulesTest, EachSmokePairSlidesByItsOwnStep) {
    stage3Boss.x = static_cast<float>(ox - 40);
    stage3Boss.y = 0.0f;
    stage3Boss.hp = 50.0f;
    // At frame 5 the upper pair sits at 28 × 5 + 70 = 210 and the lower pair at 19 × 5 + 150 =
    // 245. hp 50 selects the last band's picture behind them.
    stage3Boss.smokeFrame = 5;
    ClearBackBuffer();
    BossHpBands(kDraw);
    const int32_t x = ox - 40;
    // Upper pair: 28 px a cell from +70; lower pair: 19 px a cell from +150.
    EXPECT_EQ(PixelAt(x + 140 + 40, 28 * 5 + 70 + 2), stage1test::kSmokeColour);
    // Two pixels above each pair's top edge the band colour still shows. This places the smoke's
    // top edge at the expected row.
    EXPECT_EQ(PixelAt(x + 140 + 40, 28 * 5 + 70 - 2), kBandColours[3]);
    EXPECT_EQ(PixelAt(x + 300 + 40, 19 * 5 + 150 + 2), stage1test::kSmokeColour);
    EXPECT_EQ(PixelAt(x + 300 + 40, 19 * 5 + 150 - 2), kBandColours[3]);
}

TEST_F(BossRulesTest, TheLastDefeatStopsTheMusicInItsSixthSecondThenEndsTheGame) {
    const BossDefeatDef defeat = {
        &stage3Boss,
        {bigExplosions3, kBigDefeatExplosions, kBigExplosionCell, kBigExplosionCells, &imgBBAK1B,
         440, -100, 320, 0},
        {smallExplosions3, kSmallDefeatExplosions, kSmallExplosionCell, kSmallExplosionCells,
         &imgZBAK1B, 440, -40, 310, 0},
        true,
        kStateEnding,
        60,
    };
    stage3Boss.hp = 0.0f;
    stage3Boss.x = static_cast<float>(ox - 40);
    // Timer values are whole multiples of 5, so the == 55 test below compares exactly.
    GameFlow.dt = 0.5f;  // five timer units a step: 5, 10, ... 55, 60, ... 75
    int stopsBefore = 0;
    int stopsAt55 = 0;
    // Counts every kStop in the whole log, including any sent before this test's play.
    auto stops = []() {
        int n = 0;
        for (int i = 0; i < fakeMusic::CommandCount(); ++i)
            n += fakeMusic::CommandAt(i) == fakeMusic::kStop;
        return n;
    };
    // Music must be playing for a stop to be sent and logged.
    elSound::PlayMidi("MIDI/BGM1.MID", 1);
    // Runs until BossDefeat leaves the stage state. The loop has no other exit.
    while (GameFlow.state == kStateStage1) {
        const float before = stage3Boss.defeatTimer;
        BossDefeat(defeat);
        // Overwritten on each step that ends at or below 50. It keeps the count from the last such
        // step.
        if (before + 5.0f <= 50.0f) stopsBefore = stops();
        if (before + 5.0f == 55.0f) stopsAt55 = stops();
    }
    EXPECT_EQ(stopsBefore, 0);
    EXPECT_GE(stopsAt55, 1);
    EXPECT_EQ(GameFlow.state, kStateEnding);
    // The last field of the defeat definition, 60, sets both the length of the screen transition
    // and its step.
    EXPECT_EQ(ScreenTransition.length, 60);
    EXPECT_EQ(ScreenTransition.step, 60);
}

TEST_F(BossRulesTest, ScriptBandsAtASharedEdgeBothRunInListOrder) {
    const ScriptBand bands[] = {
        {0.0f, true, 30.0f, ScriptAction::Place, -40.0f, -480.0f},
        {30.0f, false, 75.0f, ScriptAction::Move, 0.0f, 104.0f},
        {75.0f, false, 90.0f, ScriptAction::Place, -40.0f, 0.0f},
    };
    // A step that carries the script timer from 328 past 331 wraps it back to 80.
    const BossScriptDef script = {&stage3Boss, nullptr, nullptr, 0, 0, bands, 3, 331.0f, 80.0f};
    struct Case {
        float timerBefore;
        float expectedY;
    };
    GameFlow.dt = 0.5f;  // t += 5
    // Each step adds 5. At t = 30 the first band, whose upper edge is included, and the second,
    // whose lower edge is included, both run. Place comes first, then move adds 104 × 0.5. At t =
    // 75 the move runs before the place, which leaves y at 0.
    const Case cases[] = {
        {-5.0f, PARK_Y},                   // t = 0: the open lower edge holds back the first band
        {20.0f, -480.0f},                  // t = 25
        {25.0f, -480.0f + 104.0f * 0.5f},  // t = 30: placed, then moved
        {70.0f, 0.0f},                     // t = 75: moved, then placed
    };
    for (const Case& c : cases) {
        // The boss is parked before each case, so each expected y comes only from that one step.
        stage3Boss.x = PARK_X;
        stage3Boss.y = PARK_Y;
        stage3Boss.scriptTimer = c.timerBefore;
        BossScript(script);
        EXPECT_FLOAT_EQ(stage3Boss.y, c.expectedY) << c.timerBefore;
    }
    stage3Boss.scriptTimer = 328.0f;
    BossScript(script);
    EXPECT_EQ(stage3Boss.scriptTimer, 80.0f);
}
