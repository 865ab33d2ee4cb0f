// What the HUD, the continue picture, the ranking and the ending put on the
// screen, read back from the fake display. The digit pictures are column
// ramps, so every pixel tells which source column (and so which digit cell)
// was drawn there; the ending's pictures are flat colours of their own.
#include "engine/GameEntry.h"
#include "game/Ending.h"
#include "game/Hud.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/Resources.h"
#include "tests/DrawFixture.h"

namespace {

using drawtest::ColumnPicture;

class HudDraw : public drawtest::DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-full-480-free");  // 32-bit pixels keep column numbers exact
        ASSERT_EQ(screenResult, 1);
        ox = LayoutOX();
        elDraw::SetClipRect(ox, 0, ox + 360, LayoutH());
        imgSUJI09_2 = LoadPicture("SUJI.BMP", 220, 25, ColumnPicture(220, 25));
        imgMYMY = LoadPicture("MYMY.BMP", 240, 80, ColumnPicture(240, 80));
        imgCONTINU1 = LoadPicture("CONT.BMP", 200, 100, ColumnPicture(200, 100));
        imgRANKING1 = LoadPicture("RANK.BMP", 400, 100, ColumnPicture(400, 100));
        ASSERT_GT(imgRANKING1, 0);
        PlayerState = PlayerStateRecord{};
    }
    // The source column shown at a screen pixel, or -1 where nothing was drawn.
    int32_t SourceColumn(int32_t x, int32_t y) {
        const uint32_t p = BackBuffer().At(x, y);
        return p == 0 ? -1 : static_cast<int32_t>(p) - 1;
    }
    // Large digit i of the score (20 px cells from the digit's left edge).
    int32_t LargeDigitAt(int32_t x, int32_t y) { return SourceColumn(x, y) / 20; }
    // Small digit: 7 px cells starting at source column 8.
    int32_t SmallDigitAt(int32_t x, int32_t y) { return (SourceColumn(x, y) - 8) / 7; }

    int32_t ox = 0;
};

TEST_F(HudDraw, ScoreAndHighScoreShowNineDigitsWithLeadingZeros) {
    struct Case {
        int32_t score, high;
        const char* scoreDigits;  // the eight digits inside the playfield column
        const char* highDigits;
    };
    const Case cases[] = {
        {7, 7, "00000007", "000000007"},
        {999999999, 123456789, "99999999", "123456789"},
        {40506, 500, "00040506", "000000500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        elDraw::ClearScreen();
        PlayerState.score = c.score;
        PlayerState.highScore = c.high;
        PlayerState.lives = 1;
        DrawHud();
        // The first large digit lies left of the column and is clipped away.
        EXPECT_EQ(SourceColumn(ox - 1, 10), -1);
        for (int i = 1; i < 9; ++i)
            EXPECT_EQ(LargeDigitAt(ox - 20 + 20 * i + 3, 10), c.scoreDigits[i - 1] - '0') << i;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(SmallDigitAt(ox + 160 + 10 * i + 1, 8), c.highDigits[i] - '0') << i;
    }
}

TEST_F(HudDraw, NegativeLivesAreHiddenButTheIconStays) {
    struct Case {
        int32_t lives;
        const char* digits;  // nullptr: not shown
    };
    const Case cases[] = {{1, "001"}, {0, "000"}, {111, "111"}, {-1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        elDraw::ClearScreen();
        PlayerState.lives = c.lives;
        DrawHud();
        for (int i = 0; i < 3; ++i) {
            const int32_t x = ox + 280 + 10 * i + 1;
            if (c.digits == nullptr)
                EXPECT_EQ(SourceColumn(x, 8), -1) << i;
            else
                EXPECT_EQ(SmallDigitAt(x, 8), c.digits[i] - '0') << i;
        }
        EXPECT_EQ(SourceColumn(ox + 255, 6), 200);  // the icon's first column
    }
}

TEST_F(HudDraw, TheFrameThatEndsTheGameShowsTheContinuePicture) {
    elDraw::ClearScreen();
    PlayerState.lives = 0;
    CheckGameOver();
    EXPECT_EQ(SourceColumn(ox + 80, 190), 0);
    EXPECT_EQ(SourceColumn(ox + 279, 289), 199);
    elDraw::ClearScreen();
    CheckGameOver();  // already over: nothing drawn
    EXPECT_EQ(SourceColumn(ox + 80, 190), -1);
}

TEST_F(HudDraw, RankingShowsRankNumbersAndRowValues) {
    elDraw::ClearScreen();
    PlayerState.highScore = 25000000;
    DrawRanking();
    const int32_t top = (LayoutH() - 480) / 2;
    EXPECT_EQ(SourceColumn(ox - 20 + 20, top + 40), 20);  // the title picture, clipped left
    const char* const rows[kRankingRows] = {"100000000", "070000000", "030000000", "025000000",
                                            "001000000", "000700000", "000050000"};
    for (int k = 0; k < kRankingRows; ++k) {
        const int32_t y = top + 165 + 40 * k + 5;
        EXPECT_EQ(LargeDigitAt(ox + 10 + 3, y), k + 1) << "rank " << k;
        for (int j = 0; j < 9; ++j)
            EXPECT_EQ(LargeDigitAt(ox + 90 + 20 * j + 3, y), rows[k][j] - '0') << k << "," << j;
    }
}

// A picture of one flat colour, never black.
std::vector<uint32_t> Flat(int32_t width, int32_t height, uint32_t xrgb) {
    return std::vector<uint32_t>(static_cast<size_t>(width) * height, xrgb);
}

TEST_F(HudDraw, EndingBandsShowTheirPicturesAndTheGapsOnlyStars) {
    constexpr uint32_t kGood = 0x00A0A0A0, kArt1 = 0x00400080, kArt2 = 0x00804000;
    imgMYGOODN = LoadPicture("GOOD.BMP", 300, 100, Flat(300, 100, kGood));
    imgENDART1 = LoadPicture("ART1.BMP", 360, 480, Flat(360, 480, kArt1));
    imgENDART2 = LoadPicture("ART2.BMP", 360, 480, Flat(360, 480, kArt2));
    ASSERT_GT(imgENDART2, 0);
    struct Case {
        float t;
        uint32_t good, art;  // what shows under the title picture and the art
        bool credits;
    };
    const Case cases[] = {
        {300.0f, kGood, 0, false}, {300.5f, 0, 0, false},     {501.0f, 0, 0, true},
        {700.0f, 0, 0, true},      {700.5f, 0, 0, false},     {701.0f, 0, kArt1, false},
        {900.5f, 0, 0, false},     {901.0f, 0, kArt2, false}, {1100.0f, 0, kArt2, false},
    };
    const int32_t H = LayoutH();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        for (Star& s : starField) s = Star{0, -1000.0f, 0.0f, 0.0f, 0.0f};  // off the column
        PlayerState = PlayerStateRecord{};
        PlayerState.lives = 1;
        PlayerState.x = PlayerState.y = 5000.0f;
        PlayerState.frameCounter = 5;
        PlayerState.stageProgress = c.t - 9.0f;
        GameFlow.state = kStateEnding;
        GameFlow.stateChanged = 0;
        GameFlow.dt = 0.5f;
        InputState.lastKey = 0;
        UpdateEnding();
        fakeDisplay::Frame f;
        ASSERT_TRUE(fakeDisplay::ReadPresented(&f));
        EXPECT_EQ(f.At(ox + 100, 150) & 0xFFFFFF, c.art != 0 ? c.art : c.good);
        EXPECT_EQ(f.At(ox + 200, H - 10) & 0xFFFFFF, c.art);
        bool text = false;
        for (int32_t y = 180; y < 320 && !text; ++y)
            for (int32_t x = ox + 60; x < ox + 360 && !text; ++x) {
                const uint32_t p = f.At(x, y) & 0xFFFFFF;
                text = p != 0 && p != c.art && p != c.good;
            }
        EXPECT_EQ(text, c.credits);
    }
}

}  // namespace
