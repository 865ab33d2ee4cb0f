#include "platform/pfMidiLength.h"

#include <cstdio>
#include <cstdlib>

#include "platform/pfFile.h"
#include "platform/pfMidiEvents.h"

namespace pfMidi {

// One walk of the file serves the players and the length alike, so the end
// a player reaches is exactly the length the file gives.
int64_t LengthMicroseconds(const uint8_t* bytes, size_t size) {
    Song song;
    return ReadSong(bytes, size, &song) ? song.lengthMicroseconds : -1;
}

int64_t FileLengthMs(const char* path) {
    if (!pfFile::IsRegularFile(path)) return kFileMissing;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return kFileMissing;
    int64_t result = kLengthUnknown;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        if (size > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
            uint8_t* bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size)));
            if (bytes != nullptr &&
                std::fread(bytes, 1, static_cast<size_t>(size), f) == static_cast<size_t>(size)) {
                const int64_t micros = LengthMicroseconds(bytes, static_cast<size_t>(size));
                if (micros >= 0) result = micros / 1000;
            }
            std::free(bytes);
        }
    }
    std::fclose(f);
    return result;
}

}  // namespace pfMidi
