// A stage-3 world on the fake backend: the stage-1 world with stand-ins for
// the third boss's four damage pictures and the stage-3 tile, and the game
// state set to stage 3.
#pragma once

#include "stage1_fixture.h"

namespace stage3test {

// One colour per damage picture, told apart from the smoke and the tile.
constexpr uint32_t kBossFull = 0x000080;
constexpr uint32_t kBossHit1 = 0x0000A0;
constexpr uint32_t kBossHit2 = 0x0000C0;
constexpr uint32_t kBossHit3 = 0x0000E0;
constexpr uint32_t kTile3Colour = 0x505050;

class Stage3Test : public stage1test::Stage1Test {
protected:
    void SetUp() override {
        Stage1Test::SetUp();
        imgBOSS41 = Solid("BOSS41.BMP", 440, 380, kBossFull);
        imgBOSS41_1 = Solid("BOSS41_1.BMP", 440, 380, kBossHit1);
        imgBOSS41_2 = Solid("BOSS41_2.BMP", 440, 380, kBossHit2);
        imgBOSS41_3 = Solid("BOSS41_3.BMP", 440, 380, kBossHit3);
        imgBBACK3S = Solid("BBACK3S.BMP", 360, 480, kTile3Colour);
        GameFlow.state = kStateStage3;
        GameFlow.previousState = kStateStage3;
    }
    void Boss3AtPost(float hp) {
        stage3Boss.x = static_cast<float>(ox - 40);
        stage3Boss.y = 0.0f;
        stage3Boss.hp = hp;
    }
};

}  // namespace stage3test
