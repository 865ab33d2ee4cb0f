#include "platform/pfMidiLength.h"

#include "platform/pfMidiEvents.h"

namespace pfMidi {

// One walk of the file serves the players and the length alike, so the end
// a player reaches is exactly the length the file gives.
int64_t LengthMicroseconds(const uint8_t* bytes, size_t size) {
    Song song;
    return ReadSong(bytes, size, &song) ? song.lengthMicroseconds : -1;
}

int64_t FileLengthMs(const char* path) {
    Song song;
    switch (ReadSongFile(path, &song)) {
        case kSongRead:
            return song.lengthMicroseconds / 1000;
        case kBrokenSong:
            return kLengthUnknown;
        default:
            return kFileMissing;
    }
}

}  // namespace pfMidi
