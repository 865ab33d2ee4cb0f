// Which picture each shot record is drawn with, and where, in the standard and
// the alternative shot set; and the muzzle flashes of the spread gun.
#include <gtest/gtest.h>

#include <vector>

#include "game/PlayerShots.h"
#include "game/Resources.h"
#include "game/Weapons.h"
#include "tests/DrawFixture.h"
#include "tests/game_core_support.h"

namespace {

struct Picture {
    // handle is the global that SetUp fills with the loaded id. w and h give the size of the flat
    // picture made for it.
    int32_t* handle;
    int32_t w, h;
};
// Every picture the shot draw can use; picture i is filled with colour i + 1
// (the six-way sheet: cell c with colour 100 + c).
const Picture kPictures[] = {
    {&imgRAY1, 30, 30},    {&imgRAY2, 20, 20},     {&imgRAY11, 30, 30},   {&imgRAY22, 20, 20},
    {&imgSFLH6, 60, 60},   {&imgSFLH7, 60, 60},    {&imgSFLH8, 60, 60},   {&imgSFLH11, 60, 60},
    {&imgSFLH22, 60, 60},  {&imgSFLH33, 60, 60},   {&imgFLW1_3, 120, 60}, {&imgFLW2_1, 60, 60},
    {&imgFLW3_2, 60, 60},  {&imgFLW11, 120, 60},   {&imgFLW22, 60, 60},   {&imgFLW33, 60, 60},
    {&imgSFLHV1, 180, 60}, {&imgFLHST12, 70, 50},  {&imgFLHST2, 70, 36},  {&imgFLHST22, 124, 70},
    {&imgFLHST3, 70, 36},  {&imgFLHST33, 124, 70},
};
// Colours are index + 1, so no picture is 0, which reads as an empty black pixel. For example,
// imgRAY1 gives 1 and imgFLHST33 gives 22, and a handle not in the table gives 0.
uint32_t ColourOf(const int32_t* handle) {
    for (size_t i = 0; i < sizeof kPictures / sizeof kPictures[0]; ++i) {
        if (kPictures[i].handle == handle) return static_cast<uint32_t>(i + 1);
    }
    return 0;
}
// The sheet cells start at 100, so they never clash with the 1..22 of the single pictures.
constexpr uint32_t kSixWayCell = 100;

class ShotDraw : public drawtest::DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-full-600-free");  // 32-bit pixels keep colours exact
        // Each picture is one flat colour, so a single sampled pixel tells which picture was drawn
        // there.
        for (const Picture& p : kPictures) {
            *p.handle = LoadPicture("P.BMP", p.w, p.h,
                                    std::vector<uint32_t>(p.w * p.h, ColourOf(p.handle)));
        }
        std::vector<uint32_t> sheet(300 * 60);
        // The 300-wide sheet is cut into 60-pixel cells by column. For example, x = 130 gives 130
        // / 60 = 2, so the colour is 102, and only cells 0..4 exist.
        for (int i = 0; i < 300 * 60; ++i) sheet[i] = kSixWayCell + (i % 300) / 60;
        imgSFLHV2 = LoadPicture("V2.BMP", 300, 60, sheet);
        // Clipping to the whole 800x600 buffer keeps the test's pixels from being cut.
        elDraw::SetClipRect(0, 0, 800, 600);
    }
    void TearDown() override {
        // Every catalogue handle is zeroed, so no later test inherits ids that belonged to this
        // fixture's display.
        for (const PictureLoad& load : pictureLoads) *load.handle = 0;
        DisplayTest::TearDown();
    }
    // The top byte is masked off, so comparisons use only the 24 colour bits.
    uint32_t At(int32_t x, int32_t y) { return BackBuffer().At(x, y) & 0xFFFFFFu; }
};

}  // namespace

TEST_F(ShotDraw, EachRecordUsesItsColumnsPictureInBothSets) {
    struct Case {
        int32_t shotSet;
        PlayerShot* pool;  // nullptr: a volley record
        int index;
        int32_t dx;  // where the picture's left edge lies relative to x
        uint32_t colour;
    };
    const Case cases[] = {
        {1, nullptr, 1, -5, ColourOf(&imgRAY1)},
        {1, nullptr, 120, 0, ColourOf(&imgRAY2)},
        {3, nullptr, 51, -5, ColourOf(&imgRAY11)},
        {3, nullptr, 170, 0, ColourOf(&imgRAY22)},
        {1, playerShots1, 1, 0, ColourOf(&imgSFLH6)},
        {1, playerShots1, 27, 0, ColourOf(&imgSFLH7)},
        {2, playerShots1, 53, 0, ColourOf(&imgSFLH8)},
        {3, playerShots1, 53, 0, ColourOf(&imgSFLH33)},
        {1, playerShots2, 1, -30, ColourOf(&imgFLW1_3)},
        {1, playerShots2, 27, 0, ColourOf(&imgFLW2_1)},
        {3, playerShots2, 1, -30, ColourOf(&imgFLW11)},
        {3, playerShots2, 53, 0, ColourOf(&imgFLW33)},
        {1, playerShots3, 1, 0, ColourOf(&imgSFLHV1)},
        {1, playerShots3, 27, 0, kSixWayCell + 0},
        {1, playerShots3, 131, 0, kSixWayCell + 4},
        {3, playerShots3, 27, 0, kSixWayCell + 0},
        {3, playerShots3, 53, -30, kSixWayCell + 1},
        {3, playerShots3, 131, -30, kSixWayCell + 4},
    };
    // Each case runs in a fresh game, so the record under test is the only shot on screen.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.shotSet << " record " << c.index);
        StartTestGame("game-full-600-free");
        PlayerState.shotSet = c.shotSet;
        // The ship is moved far off screen so its muzzle flashes cannot paint over the sampled
        // pixel.
        PlayerState.x = PlayerState.y = -1000.0f;  // flashes off screen
        const int32_t x = 300, y = 300;
        if (c.pool == nullptr) {
            volleyShots[c.index] = StreamShot{x, y, 0.0f, 1};
        } else {
            c.pool[c.index] = PlayerShot{x, y, 0, 10, 1};
        }
        elDraw::ClearScreen();
        DrawPlayerShots();
        // The sampled pixel matches and the one to its left is black, which pins the picture's
        // left edge exactly at x + dx.
        EXPECT_EQ(At(x + c.dx, y + 5), c.colour);
        EXPECT_EQ(At(x + c.dx - 1, y + 5), 0u);
    }
}

// Without the power-up only the small flash covers (395, 385). With it, the larger flash also
// reaches (368, 360).
TEST_F(ShotDraw, TheSpreadFlashGrowsWithThePowerUp) {
    for (int power : {0, 1}) {
        StartTestGame("game-full-600-free");
        PlayerState.powerA = PlayerState.powerB = power;
        PlayerState.x = 400.0f;
        PlayerState.y = 400.0f;
        PlayerState.shotsInFlight2 = 1;
        elDraw::ClearScreen();
        DrawPlayerShots();
        EXPECT_EQ(At(395, 385), power ? ColourOf(&imgFLHST22) : ColourOf(&imgFLHST2));
        EXPECT_EQ(At(368, 360), power ? ColourOf(&imgFLHST22) : 0u);
        // Drawing consumes the flash flag, so the flash shows for one draw only.
        EXPECT_EQ(PlayerState.shotsInFlight2, 0);
    }
}
