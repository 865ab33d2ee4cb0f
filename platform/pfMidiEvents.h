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

// Our tunes are a few kilobytes; a dense General MIDI file a few hundred. A
// tune file past this is refused before anything is read of it.
constexpr int64_t kMaxTuneBytes = int64_t{4} << 20;
// Events of one song (tempo changes count too): 24 bytes each once read, so a
// song holds at most 24 MiB of them. A file with more is a broken tune.
constexpr size_t kMaxSongEvents = size_t{1} << 20;

// False when the bytes are not a standard MIDI file this reader can follow
// to the end, hold more than kMaxSongEvents, or cannot be held in memory
// (the song is then left empty).
bool ReadSong(const uint8_t* bytes, size_t size, Song* song);

enum FileRead : int {
    kSongRead = 0,
    kNoSongFile,  // nothing opens at the path as a regular file
    kBrokenSong,  // a regular file, but no song could be read from it
};
// Reads the tune at path as every music player does: opened first and judged
// on what was opened (a regular file of at most kMaxTuneBytes), then read
// whole and walked.
FileRead ReadSongFile(const char* path, Song* song);

// What a player hands a song's events to: one call for each kind of
// message, each given the synthesiser the player named.
struct Handler {
    void (*noteOff)(void* synth, int channel, int key);
    void (*noteOn)(void* synth, int channel, int key, int velocity);
    void (*keyPressure)(void* synth, int channel, int key, int value);
    void (*control)(void* synth, int channel, int number, int value);
    void (*program)(void* synth, int channel, int program);
    void (*channelPressure)(void* synth, int channel, int value);
    void (*pitchBend)(void* synth, int channel, int value);  // 0..16383, 8192 the centre
    // A system exclusive message's body, without its framing: never empty.
    void (*sysex)(void* synth, const uint8_t* bytes, size_t length);
};
// Hands `e`, an event of `song`, to the call for its kind of message.
void Dispatch(const Song& song, const Event& e, const Handler& to, void* synth);

}  // namespace pfMidi
