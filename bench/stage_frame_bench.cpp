// What one stage frame costs during the boss fight: every pool updated and
// drawn (5000 strip tiles and 4680 debris particles through the clipper),
// the timeline firing, present included, for each of the three stages. The
// pictures are the generated ones beside the program, as in play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "config/BuildConfig.h"
#include "config/WireLayers.h"
#include "engine/GameEntry.h"
#include "engine/elDraw.h"
#include "engine/elRandom.h"
#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "game/Boss.h"
#include "game/Layout.h"
#include "game/PlayerState.h"
#include "game/StageReset.h"
#include "platform/fake/FakeDisplay.h"

namespace {

// One stage's boss fight: its state, frame, boss record and post, and an hp
// inside the timeline gate but outside every burst band.
struct Fight {
    int32_t state;
    void (*frame)();
    BossState* boss;
    int32_t postFromOX;
    float hp;
    float progress;
};
const Fight kStage1Fight = {kStateStage1, UpdateStage1, &stage1Boss, -40, 900.0f, 3000.0f};
const Fight kStage2Fight = {kStateStage2, UpdateStage2, &stage2Boss, -70, 900.0f, 3000.0f};
const Fight kStage3Fight = {kStateStage3, UpdateStage3, &stage3Boss, -40, 700.0f, 3000.0f};

void StartFight(const char* config, const Fight& fight) {
    fakeDisplay::Reset();
    activeConfig = FindBuildConfig(config);
    WireLayers();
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
    GameFlow.state = fight.state;
    GameFlow.stateChanged = 0;
    GameFlow.dt = 1.0f / 60.0f;
    fight.boss->x = static_cast<float>(LayoutOX() + fight.postFromOX);
    fight.boss->y = 0.0f;
    fight.boss->scriptTimer = 140.0f;
    fight.boss->hp = fight.hp;
}

double ThreadCpuMicroseconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Arg 16: the 640x480 16-bit layout; 32: the 360x480 window; 600: 800x600 16-bit.
const char* LayoutFor(int64_t arg) {
    return arg == 600 ? "game-full-600" : arg == 16 ? "game-full-480" : "game-window-480";
}

void RunFight(benchmark::State& state, const Fight& fight) {
    StartFight(LayoutFor(state.range(0)), fight);
    // Let the patterns fill the screen first.
    for (int i = 0; i < 600; ++i) {
        PlayerState.stageProgress = fight.progress;
        fight.frame();
    }
    // The dearest single frame, in microseconds: by the clock, and by this
    // thread's processor time (which a busy machine's preemptions leave out;
    // on a virtual machine the host's own preemptions still count). The
    // 99th percentile of processor time tells a frame that is dear every
    // time from one the machine made dear once.
    double worst = 0.0, worstCpu = 0.0;
    std::vector<double> cpu;
    cpu.reserve(1 << 16);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMicroseconds();
        PlayerState.stageProgress = fight.progress;
        fight.frame();
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        if (took.count() > worst) worst = took.count();
        const double frameCpu = ThreadCpuMicroseconds() - cpuStart;
        if (frameCpu > worstCpu) worstCpu = frameCpu;
        if (cpu.size() < cpu.capacity()) cpu.push_back(frameCpu);
    }
    if (!cpu.empty()) {
        std::sort(cpu.begin(), cpu.end());
        state.counters["p99_cpu_us"] = cpu[cpu.size() * 99 / 100];
        state.counters["over_200us"] =
            static_cast<double>(cpu.end() - std::upper_bound(cpu.begin(), cpu.end(), 200.0));
    }
    state.counters["worst_cpu_us"] = worstCpu;
    state.counters["timeline"] = fight.boss->timelineCounter;
    state.counters["worst_us"] = worst;
    elSound::Release();
    elDraw::Release();
}

void BM_Stage1BossFrame(benchmark::State& state) { RunFight(state, kStage1Fight); }
void BM_Stage2BossFrame(benchmark::State& state) { RunFight(state, kStage2Fight); }
void BM_Stage3BossFrame(benchmark::State& state) { RunFight(state, kStage3Fight); }
// Each case plays one whole cycle of its boss's timeline, the same frames on
// every run, so that figures from two runs compare.
BENCHMARK(BM_Stage1BossFrame)->Arg(16)->Arg(32)->Iterations(4300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage2BossFrame)->Arg(16)->Arg(32)->Iterations(2300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Stage3BossFrame)
    ->Arg(16)
    ->Arg(32)
    ->Arg(600)
    ->Iterations(4900)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
