// Tunes through pfMidi::ReadSongFile, the loader both music players read a
// track with (the real one before it pins the track's instruments), and
// through FileLengthMs, the length they time a track's end by: the check of
// the opened file, the bounded read and the walk of every track.
#include "fuzz/FuzzSupport.h"
#include "platform/pfMidiEvents.h"
#include "platform/pfMidiLength.h"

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
