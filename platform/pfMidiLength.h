// How long a standard MIDI file plays, read from its events and tempo map.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pfMidi {

// Microseconds from the first event to the last track's end, or -1 when the
// bytes are not a standard MIDI file this reader can follow to the end. A
// length beyond what int64_t holds saturates at INT64_MAX.
int64_t LengthMicroseconds(const uint8_t* bytes, size_t size);

constexpr int64_t kFileMissing = -1;
constexpr int64_t kLengthUnknown = -2;

// The length in milliseconds of the MIDI file at path, read as every music
// player reads it (ReadSongFile): kFileMissing when nothing opens there as a
// regular file (a directory opens fine and claims any size), kLengthUnknown
// when it is a file no song can be read from (too large, unreadable, or a
// length this reader cannot follow).
int64_t FileLengthMs(const char* path);

}  // namespace pfMidi
