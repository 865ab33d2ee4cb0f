// A stage-1 world on the fake backend: the display of one layout clipped to
// the playfield column, solid-colour stand-ins for the pictures a test looks
// for, the blast sound loaded so its plays are counted, and a freshly reset
// stage (new game, stage start) at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "DrawFixture.h"
#include "engine/GameEntry.h"
#include "engine/elRandom.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/Resources.h"
#include "game/StageReset.h"
#include "game/Title.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/FakeMusic.h"
#include "sound_files.h"

namespace stage1test {

// Colours of the stand-in pictures (XRGB), each told apart by the test.
constexpr uint32_t kBossColour = 0x0000C0;
constexpr uint32_t kSmokeColour = 0x00C000;
constexpr uint32_t kBaseColour = 0xC00000;
constexpr uint32_t kTileColour = 0x404040;
constexpr uint32_t kApproachColour = 0xC0C000;
constexpr uint32_t kBlack = 0x000000;

class Stage1Test : public drawtest::DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-full-480-free");  // 640 x 480, 32-bit pixels: exact colours
        ASSERT_EQ(screenResult, 1);
        ox = LayoutOX();
        elDraw::SetClipRect(ox, 0, ox + 360, LayoutH());
        // Every handle 0 draws nothing visible; the ones a test looks at get
        // solid pictures of their real sizes.
        imgBOSS11 = Solid("BOSS11.BMP", 440, 360, kBossColour);
        imgZBAK3B = Solid("ZBAK3B.BMP", 800, 80, kSmokeColour);
        imgKiti01 = Solid("KITI01.BMP", 360, 360, kBaseColour);
        imgBBACK1S = Solid("BBACK1S.BMP", 360, 480, kTileColour);
        imgBOS111 = Solid("BOS111.BMP", 480, 480, kApproachColour);

        files.Make("SOUND");
        files.Write("SOUND/BOM.WAV", soundfiles::SimpleWave(
                                         soundfiles::SineSamples(11025, 110.0, 0.05, 0.5), 11025));
        fakeAudio::Reset();
        fakeMusic::Reset();
        ASSERT_EQ(elSound::Init(), 1);
        sndBOM = elSound::LoadObject("SOUND/BOM.WAV", 1);
        ASSERT_GE(sndBOM, 0);

        SetSeedSource([]() -> uint32_t { return 12345u; });
        BeginNewGame();
        PlayerState.keyboardControl = 1;
        InputState = InputStateRecord{};
        GameFlow.state = kStateStage1;
        GameFlow.previousState = kStateStage1;
        GameFlow.stateChanged = 0;
        GameFlow.dt = 1.0f / 60.0f;
    }
    void TearDown() override {
        elSound::Release();
        DisplayTest::TearDown();
    }

    int32_t Solid(const char* name, int32_t w, int32_t h, uint32_t colour) {
        return LoadPicture(name, w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, colour));
    }
    void ClearBackBuffer() { elDraw::ClearScreen(); }
    uint32_t PixelAt(int32_t x, int32_t y) { return BackBuffer().At(x, y) & 0xFFFFFF; }
    // The boss at its post, hp as given.
    void BossAtPost(float hp) {
        stage1Boss.x = static_cast<float>(ox - 40);
        stage1Boss.y = 0.0f;
        stage1Boss.hp = hp;
    }

    // A halted stage frame only looks for Y after a game over: it neither
    // counts, nor advances, nor presents, whichever stage's frame it is.
    void ExpectHaltedFrameOnlyChecksTheContinue(void (*stageFrame)()) {
        struct Case {
            int32_t gameOver;
            int32_t key;
            bool resumes;
        };
        const Case cases[] = {
            {1, kVkY, true},   // the continue
            {0, kVkY, false},  // a pause: Y does nothing, only S resumes
            {1, 'N', false},
        };
        for (const Case& c : cases) {
            PlayerState.halted = 1;
            PlayerState.gameOver = c.gameOver;
            PlayerState.lives = 0;
            PlayerState.score = 4321;
            PlayerState.frameCounter = 50;
            PlayerState.stageProgress = 500.0f;
            InputState.lastKey = c.key;
            const int32_t presents = fakeDisplay::State().presents;
            stageFrame();
            EXPECT_EQ(PlayerState.halted, c.resumes ? 0 : 1) << c.gameOver << " " << c.key;
            EXPECT_EQ(PlayerState.lives, c.resumes ? 111 : 0);
            EXPECT_EQ(PlayerState.score, c.resumes ? 0 : 4321);
            EXPECT_EQ(PlayerState.frameCounter, 50);
            EXPECT_EQ(PlayerState.stageProgress, 500.0f);
            EXPECT_EQ(fakeDisplay::State().presents, presents);
        }
    }

    int32_t ox = 0;
};

}  // namespace stage1test
