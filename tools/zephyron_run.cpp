// zephyron-run: plays a deliverable's layout and variant on the fake backend
// with a fixed seed and frame time, scripted input, one digest line every K
// frames and chosen frames as PNG files. Problems with the command line or
// the input script: one line on stderr, exit 2. --help prints the usage; no
// arguments at all prints it too, as an error, rather than quietly playing.
// The game's own reports go to stderr as one line each, as an unattended game
// writes them, and its data files are read as the game reads them.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "config/BuildConfig.h"
#include "config/WireLayers.h"
#include "engine/GameEntry.h"
#include "engine/elRandom.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "game/PlayerState.h"
#include "game/StageReset.h"
#include "game/Title.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDialog.h"
#include "platform/fake/FakeEvents.h"
#include "platform/fake/FakeFile.h"
#include "platform/fake/FakeMusic.h"
#include "platform/pfEventQueue.h"
#include "platform/pfPages.h"
#include "tools/Runner.h"

namespace {

uint32_t runnerSeed = 1;
uint32_t RunnerSeed() { return runnerSeed; }

int Fail(const std::string& problem) {
    std::fprintf(stderr, "zephyron-run: %s\n", problem.c_str());
    return 2;
}

// What the title's first frame and its Enter do (keyboard control, a new game
// in play mode 1), then the state a new game would arrive at; a boss's defeat
// resets the stage before the next.
void StartNewGameAt(int32_t state) {
    PlayerState.keyboardControl = 1;
    PlayerState.mouseControl = 0;
    PlayerState.zakuStyle = 1;
    BeginNewGame();
    if (state != kStateStage1) {
        ResetStage();
        ResetStageObjects();
    }
    GameFlow.state = state;
    GameFlow.previousState = 0;
}

int MessagesWaiting() { return fakeEvents::Injected() + pfEventQueue::Waiting(); }

// The run ends as the game does: its shutdown waits for the background font
// opening among the rest, so no thread of the run outlives it.
int Finish(int status) {
    elSystem::Shutdown();
    return status;
}

// The frames asked for, after start-up; the frame under way in `at`. The
// status to end with.
int Play(const RunnerOptions& options, const std::vector<RunnerEvent>& events, int32_t* at) {
    if (options.start != 0) StartNewGameAt(options.start);
    // A game started past the title never saw its O key.
    if (options.noDeath == 1) PlayerState.noDeath = 1;

    size_t next = 0;
    for (*at = 1; *at <= options.frames; ++*at) {
        const int32_t frame = *at;
        for (; next < events.size() && events[next].frame <= frame; ++next) {
            const RunnerEvent& e = events[next];
            fakeEvents::Inject(e.message, e.wParam, e.lParam);
        }
        // The real player's end timer fires between frames, as time passes.
        fakeMusic::PostDueEnd();
        while (MessagesWaiting() > 0) {
            if (!elSystem::PumpOnce()) return 0;  // the game ended (Esc)
        }
        // Exactly one frame time passes, and at least one limiter period, so
        // the paced builds' frame is due and measures dt = MS / 1000.
        fakeClock::AdvanceMilliseconds(static_cast<uint32_t>(options.dtMs));
        int64_t ticks = static_cast<int64_t>(options.dtMs) * 3000;  // the fake's 3 MHz counter
        fakeClock::AdvanceCounter(std::max(ticks, ticksPerFrame));
        elSystem::PumpOnce();

        if (frame % options.every == 0) {
            RunnerDigest digest;
            GatherRunnerDigest(frame, &digest);
            PrintRunnerDigest(stdout, digest);
        }
        if (std::find(options.pngFrames.begin(), options.pngFrames.end(), frame) !=
            options.pngFrames.end()) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame-%06d.png", static_cast<int>(frame));
            if (!WriteBackBufferPng(options.pngDir + name)) {
                return Fail("cannot write " + options.pngDir + name);
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintRunnerUsage(stderr);
        return 2;
    }
    RunnerOptions options;
    std::string problem;
    if (!ParseRunnerOptions(argc, argv, &options, &problem)) return Fail(problem);
    if (options.help) {
        PrintRunnerUsage(stdout);
        return 0;
    }
    std::vector<RunnerEvent> events;
    if (!options.inputFile.empty() && !ReadRunnerInput(options.inputFile, &events, &problem)) {
        return Fail(problem);
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const RunnerEvent& a, const RunnerEvent& b) { return a.frame < b.frame; });

    // No box can be shown here: reports go to stderr, as the game does then.
    fakeDialog::EchoToStderr(1);
    fakeMusic::ReadFiles(1);
    if (!options.dataDir.empty()) {
        fakeFile::SetExecutablePath((options.dataDir + "/zephyron-run").c_str());
    }
    activeConfig = FindBuildConfig(options.deliverable.c_str());
    WireLayers();
    runnerSeed = options.seed;
    SetSeedSource(RunnerSeed);
    fakeClock::Reset();
    // Every frame takes exactly --dt-ms, however long: the game's bound on a
    // frame's step is for a clock that stalls, which this one never does.
    maxFrameStepMs = UINT32_MAX;
    if (activeConfig->paced) elSystem::InitTimer();
    // A start-up that found no room to play has said so in one line.
    if (elSystem::StartUp() <= 0) {
        return Finish(pfPages::NoMemory() ? 1 : Fail("start-up ended the program"));
    }
    int32_t frame = 0;
    try {
        return Finish(Play(options, events, &frame));
    } catch (const std::bad_alloc&) {
        // Past start-up only what a frame keeps for a while is taken (the
        // shown frame, a PNG's rows), and start-up made room for it; a
        // limit tight enough to leave none still ends in one line.
        char limits[80];
        pfPages::SayLimits(limits, sizeof limits);
        std::fprintf(stderr, "zephyron-run: no memory left at frame %d (%s)\n",
                     static_cast<int>(frame), limits);
        return Finish(1);
    }
}
