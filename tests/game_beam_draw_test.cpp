// What the beam shows: the left half of the beam picture above the ship's left
// side on frames 1 to 16, the right half on its right side on frames 41 to
// 56, nothing on the other frames of its 81-frame cycle.
#include <gtest/gtest.h>

#include <vector>

#include "game/PlayerShots.h"
#include "game/Resources.h"
#include "game/Weapons.h"
#include "tests/DrawFixture.h"
#include "tests/game_core_support.h"

namespace {

constexpr uint32_t kLeftHalf = 0xFF0000u;
constexpr uint32_t kRightHalf = 0x00FF00u;

class BeamDraw : public drawtest::DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-window-480-free");  // 32-bit pixels keep colours exact
        std::vector<uint32_t> beam(240 * 280, kLeftHalf);
        for (int y = 0; y < 280; ++y) {
            for (int x = 120; x < 240; ++x) beam[y * 240 + x] = kRightHalf;
        }
        const int32_t picture = LoadPicture("BEAM.BMP", 240, 280, beam);
        for (int32_t* handle :
             {&imgMYRCL51G, &imgMYRCL52G, &imgMYRCL53G, &imgMYRCL54G, &imgMYRCL55G, &imgMYRCL56G,
              &imgMYRCL57G, &imgMYRCL58G, &imgMYRCL59G, &imgMYRCL60G, &imgMYRCL61G, &imgMYRCL62G,
              &imgMYRCL63G, &imgMYRCL64G, &imgMYRCL65G, &imgMYRCL66G}) {
            *handle = picture;
        }
        imgRPANEL3R = 0;  // the panel would cover nothing sampled here anyway
        elDraw::SetClipRect(0, 0, 360, 480);
    }
    void TearDown() override {
        for (const PictureLoad& load : pictureLoads) *load.handle = 0;
        DisplayTest::TearDown();
    }
    uint32_t At(int32_t x, int32_t y) { return BackBuffer().At(x, y) & 0xFFFFFFu; }
};

}  // namespace

TEST_F(BeamDraw, ShowsEachHalfOnItsOwnFramesAndSide) {
    StartTestGame("game-window-480-free");
    PlayerState.powerA = PlayerState.powerB = 1;
    for (int call = 0; call < 4; ++call) FireForwardShots();  // arms the beam parts
    const int32_t X = 150, Y = 400;  // the new-game position in this layout
    ASSERT_EQ(PlayerState.x, static_cast<float>(X));
    for (int frame = 1; frame <= 81; ++frame) {
        SCOPED_TRACE(frame);
        elDraw::ClearScreen();
        UpdateBeam();
        const bool left = frame >= 1 && frame <= 16;
        const bool right = frame >= 41 && frame <= 56;
        // Left beam spans X - 90 .. X + 30, right beam X + 30 .. X + 150.
        EXPECT_EQ(At(X - 80, Y - 100), left ? kLeftHalf : 0u);
        EXPECT_EQ(At(X + 140, Y - 100), right ? kRightHalf : 0u);
        EXPECT_EQ(At(X - 80, Y - 171), 0u);  // nothing above the picture's top
    }
}
