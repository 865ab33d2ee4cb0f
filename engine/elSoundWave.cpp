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

// The chunk headers are read through a window over the file, refilled with
// one read where the walk leaves it: a file of thousands of small chunks
// costs a read per window, never a seek and a read per chunk.
constexpr int64_t kWindowBytes = int64_t{64} << 10;

struct Window {
    FILE* file;
    int64_t size;  // bytes in the file
    int64_t at;    // where the bytes held begin
    int64_t held;
    uint8_t bytes[kWindowBytes];
};

// The `count` bytes at `offset` of the file (count <= kWindowBytes), or null
// past its end or on a failed read.
const uint8_t* BytesAt(Window& w, int64_t offset, uint32_t count) {
    if (offset < 0 || offset + count > w.size) return nullptr;
    if (offset < w.at || offset + count > w.at + w.held) {
        const int64_t length = w.size - offset < kWindowBytes ? w.size - offset : kWindowBytes;
        w.held = 0;
        if (!pfFile::ReadAt(w.file, offset, w.bytes, length)) return nullptr;
        w.at = offset;
        w.held = length;
    }
    return w.bytes + (offset - w.at);
}

// Where a chunk's bytes start and how many there are, all inside the RIFF.
struct Chunk {
    int64_t body = -1;
    uint32_t size = 0;
};

// Finds the first "fmt " and the first "data" chunk among the chunks in
// [begin, end), in one walk. False when a chunk header reaches past `end`
// before both are found.
bool FindChunks(Window& w, int64_t begin, int64_t end, Chunk* format, Chunk* data) {
    for (int64_t pos = begin; format->body < 0 || data->body < 0;) {
        const uint8_t* header = pos + 8 <= end ? BytesAt(w, pos, 8) : nullptr;
        if (header == nullptr) return false;
        const uint32_t chunkSize = U32At(header + 4);
        if (pos + 8 + static_cast<int64_t>(chunkSize) > end) return false;
        Chunk* found = std::memcmp(header, "fmt ", 4) == 0   ? format
                       : std::memcmp(header, "data", 4) == 0 ? data
                                                             : nullptr;
        if (found != nullptr && found->body < 0) *found = Chunk{pos + 8, chunkSize};
        pos += 8 + static_cast<int64_t>(chunkSize) + (chunkSize & 1);  // chunks are word-aligned
    }
    return true;
}

int OpenWave(Window& w, elSound::WaveSource* wave) {
    const uint8_t* riff = BytesAt(w, 0, 12);
    if (riff == nullptr) return 1;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return 1;
    int64_t riffEnd = 8 + static_cast<int64_t>(U32At(riff + 4));
    if (riffEnd > w.size || riffEnd < 12) return 1;

    Chunk fmtChunk, dataChunk;
    if (!FindChunks(w, 12, riffEnd, &fmtChunk, &dataChunk)) return 1;
    if (fmtChunk.size < kPcmFormatSize) return 1;
    uint8_t pcm[kPcmFormatSize];
    const uint8_t* at = BytesAt(w, fmtChunk.body, kPcmFormatSize);
    if (at == nullptr) return 1;
    std::memcpy(pcm, at, kPcmFormatSize);
    uint32_t extra = 0;
    if (U16At(pcm) != 1) {  // anything but PCM carries its extra size
        const uint8_t* cb = fmtChunk.size >= kPcmFormatSize + 2
                                ? BytesAt(w, fmtChunk.body + kPcmFormatSize, 2)
                                : nullptr;
        if (cb == nullptr) return 1;
        extra = U16At(cb);
        if (kFormatHeaderSize + extra > fmtChunk.size) return 1;
    }
    uint8_t* fmt = static_cast<uint8_t*>(std::calloc(kFormatHeaderSize + extra, 1));
    if (fmt == nullptr) return 1;
    std::memcpy(fmt, pcm, kPcmFormatSize);
    fmt[16] = static_cast<uint8_t>(extra & 0xFF);
    fmt[17] = static_cast<uint8_t>(extra >> 8);
    if (extra > 0 && !pfFile::ReadAt(w.file, fmtChunk.body + kFormatHeaderSize,
                                     fmt + kFormatHeaderSize, extra)) {
        std::free(fmt);
        return 1;
    }
    wave->format = fmt;
    wave->formatSize = kFormatHeaderSize + extra;
    wave->dataAt = dataChunk.body;
    wave->dataSize = dataChunk.size;
    return 0;
}

}  // namespace

namespace elSound {

int OpenWaveFile(const char* path, WaveSource* wave) {
    *wave = WaveSource{};
    // Only a regular file is a wave: a directory opens and claims any size,
    // and a pipe would hold the reader until someone wrote into it.
    Window w;
    w.file = pfFile::OpenData(path, kMaxWaveFileBytes, &w.size);
    w.at = 0;
    w.held = 0;
    if (w.file == nullptr) return 1;
    wave->file = w.file;
    return OpenWave(w, wave);
}

int ReadWaveData(WaveSource* wave, uint8_t** data) {
    *data = nullptr;
    if (wave->file == nullptr || wave->format == nullptr) return 1;
    // One byte at least, so an empty chunk still yields a real pointer.
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(wave->dataSize > 0 ? wave->dataSize : 1));
    if (bytes == nullptr || !pfFile::ReadAt(wave->file, wave->dataAt, bytes, wave->dataSize)) {
        std::free(bytes);
        return 1;
    }
    *data = bytes;
    return 0;
}

void CloseWaveFile(WaveSource* wave) {
    if (wave->file != nullptr) std::fclose(wave->file);
    std::free(wave->format);
    *wave = WaveSource{};
}

int ReadWaveFile(const char* path, uint8_t** format, uint32_t* formatSize, uint8_t** data,
                 uint32_t* dataSize) {
    *format = nullptr;
    *formatSize = 0;
    *data = nullptr;
    *dataSize = 0;
    WaveSource wave;
    int result = OpenWaveFile(path, &wave);
    if (result == 0) result = ReadWaveData(&wave, data);
    if (result == 0) {
        *format = wave.format;
        *formatSize = wave.formatSize;
        *dataSize = wave.dataSize;
        wave.format = nullptr;  // the caller's now
    }
    CloseWaveFile(&wave);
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
