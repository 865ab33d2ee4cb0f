/*
 * Imitates the music player as a mode machine of not open, stopped and playing, logging each
 * command except Shutdown in a ring of kMaxCommands. With ReadFiles on, Open measures the track
 * through pfMidi::FileLengthMs. PostDueEnd then adds the milliseconds passed since Play or its
 * last call, and ends the track once they reach that length. EndTrack stops the music and posts a
 * MIDI notify message as the device would.
 */
#include "platform/fake/FakeMusic.h"

#include <cstdio>
#include <cstring>

#include "platform/pfClock.h"
#include "platform/pfEvent.h"
#include "platform/pfFile.h"
#include "platform/pfMidiLength.h"
#include "platform/pfMusic.h"

namespace {

struct FakeMusicState {
    pfMusic::Mode mode;
    // Paths as long as the game may open.
    char missing[pfFile::kPathSize];
    char openPath[pfFile::kPathSize];
    int commands;
    fakeMusic::Command log[fakeMusic::kMaxCommands];
    int notifies;
    int readFiles;
    int64_t lengthMs;  // of the open track; pfMidi::kLengthUnknown never ends
    int64_t playedMs;  // since the last play, summed so it never wraps
    uint32_t lastSeenMs;
    int repeat;
};
FakeMusicState state;

void Log(fakeMusic::Command c) {
    state.log[state.commands % fakeMusic::kMaxCommands] = c;
    ++state.commands;
}

}  // namespace

namespace fakeMusic {

void Reset() { state = FakeMusicState{}; }
void ReadFiles(int on) { state.readFiles = on; }
int PostDueEnd() {
    if (!state.readFiles || state.mode != pfMusic::kModePlaying || state.lengthMs < 0) return 0;
    const uint32_t now = pfClock::Milliseconds();
    // The unsigned difference survives a wrapped clock: last seen 4294967290 and now 10 add 16 ms.
    state.playedMs += static_cast<uint32_t>(now - state.lastSeenMs);
    state.lastSeenMs = now;
    return state.playedMs >= state.lengthMs ? EndTrack() : 0;
}
void SetMissingFile(const char* path) {
    std::snprintf(state.missing, sizeof state.missing, "%s", path ? path : "");
}
int EndTrack() {
    // Only a playing track ends, so a second call posts nothing.
    if (state.mode != pfMusic::kModePlaying) return 0;
    state.mode = pfMusic::kModeStopped;
    ++state.notifies;
    pfEvent::PostMidiNotify(1);
    return 1;
}
int CommandCount() { return state.commands; }
Command CommandAt(int i) {
    int kept = state.commands < kMaxCommands ? state.commands : kMaxCommands;
    // Out of range gives a value-initialised Command.
    if (i < 0 || i >= kept) return Command{};
    return state.log[(state.commands - kept + i) % kMaxCommands];
}
const char* OpenPath() { return state.openPath; }
int NotifyCount() { return state.notifies; }
int LastRepeat() { return state.repeat; }

}  // namespace fakeMusic

namespace pfMusic {

int Open(const char* path) {
    Log(fakeMusic::kOpen);
    std::snprintf(state.openPath, sizeof state.openPath, "%s", path ? path : "");
    state.lengthMs = state.readFiles ? pfMidi::FileLengthMs(path) : pfMidi::kLengthUnknown;
    // The path is recorded before these checks, so a failed open still shows in OpenPath.
    if (path == nullptr || (state.missing[0] != '\0' && std::strcmp(path, state.missing) == 0) ||
        state.lengthMs == pfMidi::kFileMissing) {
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
void Play(int repeat) {
    Log(fakeMusic::kPlay);
    state.repeat = repeat;
    // The play is logged and its time restarted even when nothing is open, but the mode stays not
    // open.
    if (state.mode != kModeNotOpen) state.mode = kModePlaying;
    state.playedMs = 0;
    state.lastSeenMs = pfClock::Milliseconds();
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
// Closes without logging a command.
void Shutdown() { state.mode = kModeNotOpen; }

}  // namespace pfMusic
