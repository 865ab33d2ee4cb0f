// A stage-2 world: the stage-1 world's display, sound and fresh reset, with
// solid stand-ins for the second stage's tile and its four boss pictures,
// and the game in state 3.
#pragma once

#include "stage1_fixture.h"

namespace stage2test {

// One colour per boss picture, so a pixel tells which one was drawn.
constexpr uint32_t kBoss71Colour = 0x0000C0;
constexpr uint32_t kBoss71_1Colour = 0x0000A0;
constexpr uint32_t kBoss71_2Colour = 0x000080;
constexpr uint32_t kBoss71_3Colour = 0x000060;
constexpr uint32_t kTile2Colour = 0x303030;

class Stage2Test : public stage1test::Stage1Test {
protected:
    void SetUp() override {
        Stage1Test::SetUp();
        imgBOSS71 = Solid("BOSS71.BMP", 500, 400, kBoss71Colour);
        imgBOSS71_1 = Solid("BOSS71_1.BMP", 500, 400, kBoss71_1Colour);
        imgBOSS71_2 = Solid("BOSS71_2.BMP", 500, 400, kBoss71_2Colour);
        imgBOSS71_3 = Solid("BOSS71_3.BMP", 500, 400, kBoss71_3Colour);
        imgBBACK2S = Solid("BBACK2S.BMP", 360, 480, kTile2Colour);
        GameFlow.state = kStateStage2;
        GameFlow.previousState = kStateStage2;
    }
    // The boss at its post, (OX - 70, 0), hp as given.
    void Boss2AtPost(float hp) {
        stage2Boss.x = static_cast<float>(ox - 70);
        stage2Boss.y = 0.0f;
        stage2Boss.hp = hp;
    }
};

}  // namespace stage2test
