#include "platform/fake/FakeMusic.h"

#include <cstdio>
#include <cstring>

#include "platform/pfEvent.h"
#include "platform/pfMusic.h"

namespace {

struct FakeMusicState {
    pfMusic::Mode mode;
    char missing[256];
    char openPath[256];
    int commands;
    fakeMusic::Command log[fakeMusic::kMaxCommands];
    int notifies;
};
FakeMusicState state;

void Log(fakeMusic::Command c) {
    state.log[state.commands % fakeMusic::kMaxCommands] = c;
    ++state.commands;
}

}  // namespace

namespace fakeMusic {

void Reset() { state = FakeMusicState{}; }
void SetMissingFile(const char* path) {
    std::snprintf(state.missing, sizeof state.missing, "%s", path ? path : "");
}
int EndTrack() {
    if (state.mode != pfMusic::kModePlaying) return 0;
    state.mode = pfMusic::kModeStopped;
    ++state.notifies;
    pfEvent::PostMidiNotify(1);
    return 1;
}
int CommandCount() { return state.commands; }
Command CommandAt(int i) {
    int kept = state.commands < kMaxCommands ? state.commands : kMaxCommands;
    if (i < 0 || i >= kept) return Command{};
    return state.log[(state.commands - kept + i) % kMaxCommands];
}
const char* OpenPath() { return state.openPath; }
int NotifyCount() { return state.notifies; }

}  // namespace fakeMusic

namespace pfMusic {

int Open(const char* path) {
    Log(fakeMusic::kOpen);
    std::snprintf(state.openPath, sizeof state.openPath, "%s", path ? path : "");
    if (path == nullptr || (state.missing[0] != '\0' && std::strcmp(path, state.missing) == 0)) {
        state.mode = kModeNotOpen;
        return 0;
    }
    state.mode = kModeStopped;
    return 1;
}
void SeekToStart() {
    Log(fakeMusic::kSeekToStart);
    if (state.mode != kModeNotOpen) state.mode = kModeStopped;
}
void Play() {
    Log(fakeMusic::kPlay);
    if (state.mode != kModeNotOpen) state.mode = kModePlaying;
}
void Stop() {
    Log(fakeMusic::kStop);
    if (state.mode != kModeNotOpen) state.mode = kModeStopped;
}
void Close() {
    Log(fakeMusic::kClose);
    state.mode = kModeNotOpen;
}
Mode GetMode() { return state.mode; }
void Shutdown() { state.mode = kModeNotOpen; }

}  // namespace pfMusic
