#include "platform/pfMidiLength.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/pfFile.h"

namespace pfMidi {
namespace {

// A crafted file can claim a length no int64_t holds (ticks and tempos at
// their largest): such a length saturates, as no track plays that long anyway.
int64_t SaturatingMicros(double micros) {
    if (!(micros > 0.0)) return 0;
    if (micros >= 9223372036854775808.0) return INT64_MAX;  // 2^63
    return static_cast<int64_t>(micros);
}

struct TempoChange {
    uint64_t tick;
    uint32_t microsecondsPerQuarter;
};

struct Reader {
    const uint8_t* p;
    const uint8_t* end;

    bool Has(size_t n) const { return static_cast<size_t>(end - p) >= n; }
    bool U8(uint32_t* v) {
        if (!Has(1)) return false;
        *v = *p++;
        return true;
    }
    bool BigEndian(size_t n, uint32_t* v) {
        if (!Has(n)) return false;
        uint32_t r = 0;
        for (size_t i = 0; i < n; ++i) r = (r << 8) | *p++;
        *v = r;
        return true;
    }
    // Variable-length quantity: at most four bytes of seven bits.
    bool Vlq(uint32_t* v) {
        uint32_t r = 0;
        for (int i = 0; i < 4; ++i) {
            uint32_t b;
            if (!U8(&b)) return false;
            r = (r << 7) | (b & 0x7F);
            if ((b & 0x80) == 0) {
                *v = r;
                return true;
            }
        }
        return false;
    }
    bool Skip(uint32_t n) {
        if (!Has(n)) return false;
        p += n;
        return true;
    }
};

// Walks one track; returns false on malformed data. `endTick` is the tick of
// its last event (the end-of-track event when present).
bool WalkTrack(Reader r, std::vector<TempoChange>* tempos, uint64_t* endTick) {
    uint64_t tick = 0;
    uint32_t running = 0;
    while (r.Has(1)) {
        uint32_t delta, status;
        if (!r.Vlq(&delta)) return false;
        tick += delta;
        if (!r.U8(&status)) return false;
        if (status < 0x80) {  // running status: this byte is the first data byte
            if (running == 0) return false;
            --r.p;
            status = running;
        }
        if (status == 0xFF) {
            uint32_t type, length;
            if (!r.U8(&type) || !r.Vlq(&length) || !r.Has(length)) return false;
            if (type == 0x51 && length == 3) {
                uint32_t tempo = (uint32_t(r.p[0]) << 16) | (uint32_t(r.p[1]) << 8) | r.p[2];
                tempos->push_back({tick, tempo});
            }
            r.p += length;
            if (type == 0x2F) break;  // end of track
        } else if (status == 0xF0 || status == 0xF7) {
            uint32_t length;
            if (!r.Vlq(&length) || !r.Skip(length)) return false;
        } else if (status >= 0xF0) {
            return false;  // system common/real-time messages do not occur in files
        } else {
            running = status;
            uint32_t kind = status & 0xF0;
            uint32_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (!r.Skip(dataBytes)) return false;
        }
    }
    *endTick = std::max(*endTick, tick);
    return true;
}

}  // namespace

int64_t LengthMicroseconds(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr) return -1;
    Reader r{bytes, bytes + size};
    uint32_t id = 0, headerLength = 0, format = 0, tracks = 0, division = 0;
    if (!r.BigEndian(4, &id) || id != 0x4D546864) return -1;  // "MThd"
    if (!r.BigEndian(4, &headerLength) || headerLength < 6 || !r.Has(headerLength)) return -1;
    const uint8_t* afterHeader = r.p + headerLength;
    r.BigEndian(2, &format);
    r.BigEndian(2, &tracks);
    r.BigEndian(2, &division);
    r.p = afterHeader;
    if (format > 2 || tracks == 0 || division == 0) return -1;

    std::vector<TempoChange> tempos;
    uint64_t endTick = 0;
    uint32_t found = 0;
    while (found < tracks && r.Has(8)) {
        uint32_t length = 0;
        r.BigEndian(4, &id);
        r.BigEndian(4, &length);
        if (!r.Has(length)) return -1;
        if (id == 0x4D54726B) {  // "MTrk"; other chunks are skipped
            if (!WalkTrack(Reader{r.p, r.p + length}, &tempos, &endTick)) return -1;
            ++found;
        }
        r.p += length;
    }
    if (found == 0) return -1;

    if (division & 0x8000) {  // SMPTE: frames per second and ticks per frame
        int fps = 256 - static_cast<int>((division >> 8) & 0xFF);
        uint32_t ticksPerFrame = division & 0xFF;
        if (ticksPerFrame == 0 || fps <= 0) return -1;
        double ticksPerSecond = (fps == 29 ? 29.97 : fps) * ticksPerFrame;
        return SaturatingMicros(static_cast<double>(endTick) * 1e6 / ticksPerSecond);
    }

    // Format 1 keeps its tempo map in the first track, but a tempo event in
    // any track applies to all of them.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    double micros = 0.0;
    uint64_t tick = 0;
    double tempo = 500000.0;  // 120 beats a minute until told otherwise
    for (const TempoChange& t : tempos) {
        if (t.tick >= endTick) break;
        micros += static_cast<double>(t.tick - tick) * tempo / division;
        tick = t.tick;
        tempo = t.microsecondsPerQuarter;
    }
    micros += static_cast<double>(endTick - tick) * tempo / division;
    return SaturatingMicros(micros);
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
