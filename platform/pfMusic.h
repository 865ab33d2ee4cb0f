// One MIDI track at a time, opened by path. A natural end of the track posts
// MidiNotify(successful) through the event queue; stops, seeks and closes
// never do.
#pragma once

#include <cstdint>

namespace pfMusic {

enum Mode : int32_t {
    kModeNotOpen = 0,
    kModeStopped = 1,
    kModePlaying = 2,
};

// Opens the track (closing any open one). 1 on success, 0 when the file or
// the synthesiser is missing; then nothing is open.
int Open(const char* path);
// Stops playing and goes back to the first event.
void SeekToStart();
// Plays from the first event (the engine always seeks there first); its
// natural end is notified and the mode then reads stopped. A repeating track
// plays straight on into its start at that end, without a gap: the seek and
// play that answer the end take over that run instead of cutting it.
void Play(int repeat);
void Stop();
void Close();
Mode GetMode();

// Closes the synthesiser when the program ends.
void Shutdown();

}  // namespace pfMusic
