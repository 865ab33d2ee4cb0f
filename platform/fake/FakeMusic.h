// Test control of the fake MIDI player: commands are logged, and a test ends
// the current track as if it had played to its last event.
#pragma once

#include <cstdint>

namespace fakeMusic {

enum Command : int32_t {
    kOpen = 1,
    kSeekToStart,
    kPlay,
    kStop,
    kClose,
};

constexpr int kMaxCommands = 256;  // older commands are forgotten beyond this

// Back to no track, nothing logged, every file openable.
void Reset();
// Opens of this path fail from now on (a missing file); nullptr clears it.
void SetMissingFile(const char* path);
// Ends the playing track naturally: the player stops and, as the real one
// does, posts MidiNotify(successful). Returns 0 when nothing was playing.
int EndTrack();

int CommandCount();
Command CommandAt(int i);  // 0 = oldest kept
const char* OpenPath();    // the path of the last open ("" before any)
// Natural ends posted since the last Reset.
int NotifyCount();

}  // namespace fakeMusic
