// Builders for the wave and MIDI files the sound tests feed the engine.
#pragma once

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace soundfiles {

using Bytes = std::vector<uint8_t>;

inline void PutLe(Bytes& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutBe(Bytes& b, uint32_t v, int n) {
    for (int i = n - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }

// A chunk with the size field it claims (which may lie) and its body, padded
// to an even length as RIFF wants.
inline Bytes Chunk(const char* id, const Bytes& body, int64_t claimedSize = -1) {
    Bytes b;
    PutId(b, id);
    PutLe(b,
          claimedSize < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(claimedSize),
          4);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
    return b;
}

inline Bytes PcmFormat(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t tag = 1) {
    Bytes f;
    uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    PutLe(f, tag, 2);
    PutLe(f, channels, 2);
    PutLe(f, rate, 4);
    PutLe(f, rate * align, 4);
    PutLe(f, align, 2);
    PutLe(f, bits, 2);
    return f;
}

// "RIFF" size "WAVE" followed by the given chunks.
inline Bytes Riff(const std::vector<Bytes>& chunks, const char* form = "WAVE",
                  int64_t claimedSize = -1) {
    Bytes body;
    PutId(body, form);
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes b;
    PutId(b, "RIFF");
    PutLe(b,
          claimedSize < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(claimedSize),
          4);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// 16-bit mono samples of a sine at `hz`, at full scale times `level`.
inline Bytes SineSamples(uint32_t rate, double hz, double seconds, double level) {
    Bytes b;
    uint32_t n = static_cast<uint32_t>(rate * seconds);
    for (uint32_t i = 0; i < n; ++i) {
        double v = std::sin(2.0 * 3.14159265358979 * hz * i / rate) * level * 32767.0;
        PutLe(b, static_cast<uint32_t>(static_cast<int16_t>(v)) & 0xFFFF, 2);
    }
    return b;
}

inline Bytes SimpleWave(const Bytes& samples, uint32_t rate = 22050) {
    return Riff({Chunk("fmt ", PcmFormat(1, rate, 16)), Chunk("data", samples)});
}

inline bool WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// A file of `size` bytes that begins with `head` and holds nothing past it:
// the rest is a hole that costs no disk.
inline bool WriteSparse(const std::string& path, const Bytes& head, off_t size) {
    return WriteFile(path, head) && truncate(path.c_str(), size) == 0;
}

// A wave file of `size` bytes: a whole header that claims the rest of the
// file as 16-bit stereo 44.1 kHz samples, and the rest a hole.
inline bool WriteHugeWave(const std::string& path, uint32_t size) {
    const Bytes format = Chunk("fmt ", PcmFormat(2, 44100, 16));
    const uint32_t data = size - 12 - static_cast<uint32_t>(format.size()) - 8;
    return WriteSparse(path, Riff({format, Chunk("data", {}, data)}, "WAVE", size - 8),
                       static_cast<off_t>(size));
}

// Bytes [from, to) of a file.
struct Span {
    int64_t from = 0, to = 0;
};

// A copy of the soundfont at `from` with `pad` bytes of silence added to the
// end of its samples (an even number; the chunks that hold them counted
// larger to match), written to `to`, the silence a hole that costs no disk:
// a soundfont as large as we like, read from its file as instruments load.
// Where the copy's samples lie (the data of the smpl chunk in its LIST sdta,
// the silence among them) goes to `samples` when given. False when `from`
// is no soundfont holding a sample chunk.
inline bool WritePaddedSoundfont(const std::string& from, const std::string& to, uint32_t pad,
                                 Span* samples = nullptr) {
    Bytes font;
    if (FILE* f = std::fopen(from.c_str(), "rb")) {
        uint8_t block[65536];
        for (size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;)
            font.insert(font.end(), block, block + got);
        std::fclose(f);
    }
    auto le32 = [&](size_t at) {
        return uint32_t{font[at]} | uint32_t{font[at + 1]} << 8 | uint32_t{font[at + 2]} << 16 |
               uint32_t{font[at + 3]} << 24;
    };
    auto grow = [&](size_t at) {
        const uint32_t size = le32(at) + pad;
        for (int i = 0; i < 4; ++i) font[at + i] = static_cast<uint8_t>(size >> (8 * i));
    };
    auto id = [&](size_t at, const char* name) { return std::memcmp(&font[at], name, 4) == 0; };
    if (pad % 2 != 0 || font.size() < 12 || !id(0, "RIFF") || !id(8, "sfbk")) return false;
    // RIFF sfbk { ... LIST sdta { ... smpl ... } ... }
    for (size_t list = 12; list + 12 <= font.size(); list += 8 + ((le32(list + 4) + 1) & ~1u)) {
        if (!id(list, "LIST") || !id(list + 8, "sdta")) continue;
        const size_t end = list + 8 + le32(list + 4);
        for (size_t c = list + 12; c + 8 <= end && end <= font.size();
             c += 8 + ((le32(c + 4) + 1) & ~1u)) {
            if (!id(c, "smpl")) continue;
            const size_t samplesEnd = c + 8 + le32(c + 4);
            if (samplesEnd > font.size()) return false;
            grow(4);
            grow(list + 4);
            grow(c + 4);
            FILE* f = std::fopen(to.c_str(), "wb");
            if (f == nullptr) return false;
            bool ok = std::fwrite(font.data(), 1, samplesEnd, f) == samplesEnd &&
                      std::fseek(f, long(pad), SEEK_CUR) == 0 &&
                      std::fwrite(font.data() + samplesEnd, 1, font.size() - samplesEnd, f) ==
                          font.size() - samplesEnd;
            if (samples != nullptr) *samples = Span{int64_t(c + 8), int64_t(samplesEnd) + pad};
            return std::fclose(f) == 0 && ok;
        }
    }
    return false;
}

// ---- MIDI --------------------------------------------------------------------

inline void PutVlq(Bytes& b, uint32_t v) {
    uint8_t parts[5];
    int n = 0;
    do {
        parts[n++] = static_cast<uint8_t>(v & 0x7F);
        v >>= 7;
    } while (v != 0);
    while (n > 0) {
        --n;
        b.push_back(static_cast<uint8_t>(parts[n] | (n > 0 ? 0x80 : 0)));
    }
}

struct MidiEvent {
    uint32_t delta;
    Bytes bytes;  // status and data, or FF type length data
};

inline Bytes Tempo(uint32_t microsPerQuarter) {
    return Bytes{0xFF,
                 0x51,
                 0x03,
                 static_cast<uint8_t>(microsPerQuarter >> 16),
                 static_cast<uint8_t>(microsPerQuarter >> 8),
                 static_cast<uint8_t>(microsPerQuarter)};
}
inline Bytes EndOfTrack() { return Bytes{0xFF, 0x2F, 0x00}; }

// An MTrk chunk around the body: MIDI's sizes are big-endian and unpadded.
inline Bytes TrackChunk(const Bytes& body) {
    Bytes b;
    PutId(b, "MTrk");
    PutBe(b, static_cast<uint32_t>(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

inline Bytes Track(const std::vector<MidiEvent>& events) {
    Bytes body;
    for (const MidiEvent& e : events) {
        PutVlq(body, e.delta);
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    return TrackChunk(body);
}

inline Bytes Midi(uint16_t format, uint16_t division, const std::vector<Bytes>& tracks) {
    Bytes b;
    PutId(b, "MThd");
    PutBe(b, 6, 4);
    PutBe(b, format, 2);
    PutBe(b, static_cast<uint32_t>(tracks.size()), 2);
    PutBe(b, division, 2);
    for (const Bytes& t : tracks) b.insert(b.end(), t.begin(), t.end());
    return b;
}

// One organ note half a second long: the shortest tune that is surely heard.
inline Bytes ShortTune() {
    return Midi(0, 480,
                {Track({{0, Bytes{0xC0, 19}},
                        {0, Bytes{0x90, 60, 100}},
                        {480, Bytes{0x80, 60, 0}},
                        {0, EndOfTrack()}})});
}

// A track of `notes` note-ons at its tick `startTicks` in running status
// (three bytes each), on `channel`, ending `endTicks` later: the most events
// a file of a given size can hold.
inline Bytes DenseTrack(size_t notes, uint8_t channel = 0, uint32_t endTicks = 0,
                        uint32_t startTicks = 0) {
    Bytes body;
    PutVlq(body, startTicks);
    body.insert(body.end(), {static_cast<uint8_t>(0x90 | channel), 60, 100});
    for (size_t i = 1; i < notes; ++i) body.insert(body.end(), {0x00, 60, 100});
    PutVlq(body, endTicks);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    return TrackChunk(body);
}
inline Bytes DenseTune(size_t notes) { return Midi(0, 480, {DenseTrack(notes)}); }

}  // namespace soundfiles
