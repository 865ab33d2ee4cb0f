// What one stage-1 frame costs during the boss fight: every pool updated and
// drawn (5000 strip tiles and 4680 debris particles through the clipper),
// the timeline firing, present included. The pictures are the generated
// ones beside the program, as in play.
#include <benchmark/benchmark.h>

#include "config/BuildConfig.h"
#include "engine/GameEntry.h"
#include "engine/elDraw.h"
#include "engine/elRandom.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "platform/fake/FakeDisplay.h"

namespace {

constexpr float kFightProgress = 3000.0f;

void StartFight(const char* config) {
    fakeDisplay::Reset();
    activeConfig = FindBuildConfig(config);
    ScreenLayout = ScreenLayoutRecord{};
    ScreenLayout.fullscreen = activeConfig->fullscreen;
    elSound::Init();
    SetSeedSource([]() -> uint32_t { return 2024u; });
    LoadResources();
    ResetStage();
    ResetStageObjects();
    PlayerState.shotSet = 1;
    PlayerState.scoreModeA = 1;
    PlayerState.playMode = 1;
    PlayerState.noDeath = 1;
    GameFlow.state = kStateStage1;
    GameFlow.stateChanged = 0;
    GameFlow.dt = 1.0f / 60.0f;
    stage1Boss.x = static_cast<float>(LayoutOX() - 40);
    stage1Boss.y = 0.0f;
    stage1Boss.scriptTimer = 140.0f;
    stage1Boss.hp = 900.0f;  // inside the timeline gate, outside every burst band
}

void BM_Stage1BossFrame(benchmark::State& state) {
    StartFight(state.range(0) == 16 ? "game-full-480" : "game-window-480");
    // Let the patterns fill the screen first.
    for (int i = 0; i < 600; ++i) {
        PlayerState.stageProgress = kFightProgress;
        UpdateStage1();
    }
    for (auto _ : state) {
        PlayerState.stageProgress = kFightProgress;
        UpdateStage1();
    }
    state.counters["timeline"] = stage1Boss.timelineCounter;
    elSound::Release();
    elDraw::Release();
}
BENCHMARK(BM_Stage1BossFrame)->Arg(16)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
