// A standard MIDI file read into the events a synthesiser plays, each timed
// from the first event by the file's own tempo map, merged across tracks in
// the order they sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pfMidi {

struct Event {
    int64_t microseconds;  // from the first event
    uint8_t status;        // a channel message's status byte, or 0xF0 for system exclusive
    uint8_t data1, data2;  // the channel message's data bytes (0 when it has fewer)
    uint32_t sysexOffset;  // system exclusive: its bytes in Song::sysex, without the 0xF0
    uint32_t sysexLength;
};

struct Song {
    std::vector<Event> events;
    std::vector<uint8_t> sysex;
    int64_t lengthMicroseconds;  // to the last track's end, as LengthMicroseconds gives it
};

// False when the bytes are not a standard MIDI file this reader can follow
// to the end (the song is then left empty).
bool ReadSong(const uint8_t* bytes, size_t size, Song* song);

}  // namespace pfMidi
