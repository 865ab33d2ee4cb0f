// What the headless runner's digest line costs per frame: the game state and
// the hash of the whole back buffer, on a stage-1 frame of the 800 x 600
// 16-bit layout, the largest picture any layout has. Whole-game scripts print
// a line per frame, so this is paid thousands of times per run.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "config/BuildConfig.h"
#include "engine/elRandom.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeEvents.h"
#include "platform/pfEvent.h"
#include "tools/Runner.h"

namespace {

// Starts the layout as the runner does and plays a few seconds of stage 1
// (Enter on the title), so the back buffer holds a busy picture.
void PlayInto(const char* deliverable) {
    activeConfig = FindBuildConfig(deliverable);
    SetSeedSource([]() -> uint32_t { return 7u; });
    fakeClock::Reset();
    if (activeConfig->paced) elSystem::InitTimer();
    elSystem::StartUp();
    for (int frame = 1; frame <= 300; ++frame) {
        if (frame == 5) fakeEvents::Inject(kMsgKeyDown, kVkReturn, 0);
        if (frame == 6) fakeEvents::Inject(kMsgKeyUp, kVkReturn, 0);
        while (fakeEvents::Injected() > 0) elSystem::PumpOnce();
        fakeClock::AdvanceMilliseconds(16);
        fakeClock::AdvanceCounter(std::max<int64_t>(16 * 3000, ticksPerFrame));
        elSystem::PumpOnce();
    }
}

void BM_RunnerDigest(benchmark::State& state, const char* deliverable) {
    static bool started = false;  // start-up happens once per program
    if (!started) {
        PlayInto(deliverable);
        started = true;
    }
    RunnerDigest digest;
    for (auto _ : state) {
        GatherRunnerDigest(300, &digest);
        benchmark::DoNotOptimize(digest);
    }
    state.counters["state"] = digest.state;  // 2: stage 1 is on screen
}

}  // namespace

BENCHMARK_CAPTURE(BM_RunnerDigest, game_full_600, "game-full-600")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
