// How long a standard MIDI file plays, read from its events and tempo map.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pfMidi {

// Microseconds from the first event to the last track's end, or -1 when the
// bytes are not a standard MIDI file this reader can follow to the end.
int64_t LengthMicroseconds(const uint8_t* bytes, size_t size);

}  // namespace pfMidi
