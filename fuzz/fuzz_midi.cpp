// Tunes through pfMidi::ReadSongFile, the loader both music players read a
// track with (the real one before it pins the track's instruments), through
// the dispatch that hands each event to the synthesiser, and through
// FileLengthMs, the length they time a track's end by: the check of the
// opened file, the bounded read and the walk of every track.
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/pfMidiEvents.h"
#include "platform/pfMidiLength.h"

namespace {

// Aborts unless every value is a channel (the first) or a data byte (the rest).
void Check(int channel, int a, int b = 0) {
    if (channel < 0 || channel > 15 || a < 0 || a > 127 || b < 0 || b > 127) std::abort();
}

// Stands in for the synthesiser: every call gets what a MIDI message can
// carry, and a system exclusive body lies within the song's bytes.
const pfMidi::Handler kChecked = {
    [](void*, int channel, int key) { Check(channel, key); },
    [](void*, int channel, int key, int velocity) { Check(channel, key, velocity); },
    [](void*, int channel, int key, int value) { Check(channel, key, value); },
    [](void*, int channel, int number, int value) { Check(channel, number, value); },
    [](void*, int channel, int program) { Check(channel, program); },
    [](void*, int channel, int value) { Check(channel, value); },
    [](void*, int channel, int value) { Check(channel, value >> 7, value & 0x7F); },
    [](void* song, const uint8_t* bytes, size_t length) {
        const std::vector<uint8_t>& all = static_cast<pfMidi::Song*>(song)->sysex;
        const size_t at = static_cast<size_t>(bytes - all.data());
        if (length == 0 || bytes < all.data() || at > all.size() || length > all.size() - at)
            std::abort();
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzzsupport::InputFile& input = fuzzsupport::Write(data, size);
    pfMidi::Song song;
    const pfMidi::FileRead read = pfMidi::ReadSongFile(input.path, &song);
    // The input is a regular file within the tune bound, so never missing.
    if (read == pfMidi::kNoSongFile) std::abort();
    if (read == pfMidi::kSongRead) {
        // What the player walks: at most the bound, in time order, never past
        // the end, every system exclusive message within the song's bytes.
        if (song.events.size() > pfMidi::kMaxSongEvents) std::abort();
        int64_t last = 0;
        for (const pfMidi::Event& e : song.events) {
            if (e.microseconds < last || e.microseconds > song.lengthMicroseconds) std::abort();
            last = e.microseconds;
            if (e.status == 0xF0 && (e.sysexOffset > song.sysex.size() ||
                                     e.sysexLength > song.sysex.size() - e.sysexOffset))
                std::abort();
            pfMidi::Dispatch(song, e, kChecked, &song);
        }
    } else if (!song.events.empty() || !song.sysex.empty()) {
        std::abort();  // a broken tune keeps nothing
    }
    // The length is the same walk's.
    const int64_t ms = pfMidi::FileLengthMs(input.path);
    if (ms != (read == pfMidi::kSongRead ? song.lengthMicroseconds / 1000 : pfMidi::kLengthUnknown))
        std::abort();
    return 0;
}
