// Test control of the fake MIDI player: commands are logged, and a test ends
// the current track as if it had played to its last event. Told to read its
// files, it opens and times tracks exactly as the real player does.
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

// Back to no track, nothing logged, every file openable, no file read.
void Reset();
// On: every open reads its file through the real player's length reader, so
// what that finds missing (no regular file among them) does not open, and a
// track of known length ends by itself once its length has passed on the
// fake clock (see PostDueEnd). Off: any path opens, and only EndTrack ends.
void ReadFiles(int on);
// With ReadFiles on, what the real player's end timer does: ends the playing
// track naturally (as EndTrack) when its length has passed since its play.
// Call it as often as the clock moves; returns 1 when it ended the track.
int PostDueEnd();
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
// Whether the last play asked for a repeating track.
int LastRepeat();

}  // namespace fakeMusic
