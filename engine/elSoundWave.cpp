// Reading wave data: a RIFF walker that trusts no size it has not checked
// against the file, and the canonical in-memory layout of a wave resource.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/elSound.h"
#include "platform/pfFile.h"

namespace {

constexpr uint32_t kPcmFormatSize = 16;     // PCMWAVEFORMAT
constexpr uint32_t kFormatHeaderSize = 18;  // WAVEFORMATEX without its extra bytes
// Far beyond any effect of ours (they are 3 and 28 KB): 16 MiB is a minute
// and a half of 44.1 kHz 16-bit stereo. A larger file is refused, as a
// missing wave, before a byte of it is read: its data would be read whole.
constexpr int64_t kMaxWaveFileBytes = int64_t{16} << 20;

uint32_t U32At(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t U16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

struct WaveFile {
    FILE* file;
    int64_t size;  // bytes in the file
};

bool ReadAt(WaveFile& f, int64_t offset, void* out, uint32_t count) {
    if (offset < 0 || offset + count > f.size) return false;
    if (fseeko(f.file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return fread(out, 1, count, f.file) == count;
}

// Finds the chunk `id` among the chunks in [begin, end). On success `body`
// is where its bytes start and `size` how many there are, all inside `end`.
bool FindChunk(WaveFile& f, int64_t begin, int64_t end, const char* id, int64_t* body,
               uint32_t* size) {
    int64_t pos = begin;
    while (pos + 8 <= end) {
        uint8_t header[8];
        if (!ReadAt(f, pos, header, 8)) return false;
        uint32_t chunkSize = U32At(header + 4);
        if (pos + 8 + static_cast<int64_t>(chunkSize) > end) return false;
        if (std::memcmp(header, id, 4) == 0) {
            *body = pos + 8;
            *size = chunkSize;
            return true;
        }
        pos += 8 + static_cast<int64_t>(chunkSize) + (chunkSize & 1);  // chunks are word-aligned
    }
    return false;
}

int ReadWave(WaveFile& f, uint8_t** format, uint32_t* formatSize, uint8_t** data,
             uint32_t* dataSize) {
    uint8_t riff[12];
    if (!ReadAt(f, 0, riff, 12)) return 1;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 1;
    int64_t riffEnd = 8 + static_cast<int64_t>(U32At(riff + 4));
    if (riffEnd > f.size || riffEnd < 12) return 1;

    int64_t fmtBody;
    uint32_t fmtSize;
    if (!FindChunk(f, 12, riffEnd, "fmt ", &fmtBody, &fmtSize)) return 1;
    if (fmtSize < kPcmFormatSize) return 1;
    uint8_t pcm[kPcmFormatSize];
    if (!ReadAt(f, fmtBody, pcm, kPcmFormatSize)) return 1;
    uint32_t extra = 0;
    if (U16At(pcm) != 1) {  // anything but PCM carries its extra size
        uint8_t cb[2];
        if (fmtSize < kPcmFormatSize + 2 || !ReadAt(f, fmtBody + kPcmFormatSize, cb, 2)) return 1;
        extra = U16At(cb);
        if (kFormatHeaderSize + extra > fmtSize) return 1;
    }
    uint8_t* fmt = static_cast<uint8_t*>(std::calloc(kFormatHeaderSize + extra, 1));
    if (fmt == nullptr) return 1;
    std::memcpy(fmt, pcm, kPcmFormatSize);
    fmt[16] = static_cast<uint8_t>(extra & 0xFF);
    fmt[17] = static_cast<uint8_t>(extra >> 8);
    if (extra > 0 && !ReadAt(f, fmtBody + kFormatHeaderSize, fmt + kFormatHeaderSize, extra)) {
        std::free(fmt);
        return 1;
    }

    int64_t dataBody;
    uint32_t size;
    if (!FindChunk(f, 12, riffEnd, "data", &dataBody, &size)) {
        std::free(fmt);
        return 1;
    }
    // One byte at least, so an empty chunk still yields a real pointer.
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size > 0 ? size : 1));
    if (bytes == nullptr || !ReadAt(f, dataBody, bytes, size)) {
        std::free(bytes);
        std::free(fmt);
        return 1;
    }
    *format = fmt;
    *formatSize = kFormatHeaderSize + extra;
    *data = bytes;
    *dataSize = size;
    return 0;
}

}  // namespace

namespace elSound {

int ReadWaveFile(const char* path, uint8_t** format, uint32_t* formatSize, uint8_t** data,
                 uint32_t* dataSize) {
    *format = nullptr;
    *formatSize = 0;
    *data = nullptr;
    *dataSize = 0;
    // Only a regular file is a wave: a directory opens and claims any size,
    // and a pipe would hold the reader until someone wrote into it.
    WaveFile f{nullptr, 0};
    f.file = pfFile::OpenData(path, kMaxWaveFileBytes, &f.size);
    if (f.file == nullptr) return 1;
    const int result = ReadWave(f, format, formatSize, data, dataSize);
    std::fclose(f.file);
    return result;
}

int ParseWaveResource(const uint8_t* bytes, uint32_t size, const uint8_t** format,
                      uint32_t* formatSize, const uint8_t** data, uint32_t* dataSize) {
    *format = nullptr;
    *formatSize = 0;
    *data = nullptr;
    *dataSize = 0;
    constexpr uint32_t kHeader = 44;
    if (bytes == nullptr || size < kHeader) return 1;
    uint32_t length = U32At(bytes + 40);
    if (length > size - kHeader) return 1;
    *format = bytes + 20;
    *formatSize = kFormatHeaderSize;
    *data = bytes + kHeader;
    *dataSize = length;
    return 0;
}

}  // namespace elSound
