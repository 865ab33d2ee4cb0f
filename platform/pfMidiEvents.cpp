#include "platform/pfMidiEvents.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/pfFile.h"

namespace pfMidi {
namespace {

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
};

// What the walks of a file gather. The first walk only counts, so that the
// song's room is known, bounded and taken at once before the second walk
// fills it: no container grows while a file is read.
struct Gathered {
    size_t events;
    size_t tempoChanges;
    size_t sysexBytes;
    uint64_t endTick;                  // the latest track end
    Song* song;                        // null while counting
    std::vector<TempoChange>* tempos;  // null while counting
};

void AddEvent(Gathered* g, uint64_t tick, const Event& e) {
    ++g->events;
    // Until the tempo map times them, an event's microseconds hold its tick.
    if (g->song != nullptr) {
        g->song->events.push_back(e);
        g->song->events.back().microseconds = static_cast<int64_t>(tick);
    }
}

bool TooMany(const Gathered& g) { return g.events + g.tempoChanges > kMaxSongEvents; }

// Walks one track; false on malformed data or past the most events a song
// may hold.
bool WalkTrack(Reader r, Gathered* g) {
    uint64_t tick = 0;
    uint32_t running = 0;
    while (r.Has(1)) {
        if (TooMany(*g)) return false;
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
                ++g->tempoChanges;
                if (g->tempos != nullptr) g->tempos->push_back({tick, tempo});
            }
            r.p += length;
            if (type == 0x2F) break;  // end of track
        } else if (status == 0xF0 || status == 0xF7) {
            uint32_t length;
            if (!r.Vlq(&length) || !r.Has(length)) return false;
            // A complete message (0xF0 ... 0xF7) goes to the synthesiser without
            // its framing; continuation packets (0xF7) carry nothing it can use,
            // and neither does a message with nothing between its framing.
            if (status == 0xF0 && length > 1 && r.p[length - 1] == 0xF7) {
                AddEvent(g, tick,
                         {0, 0xF0, 0, 0, static_cast<uint32_t>(g->sysexBytes), length - 1});
                if (g->song != nullptr)
                    g->song->sysex.insert(g->song->sysex.end(), r.p, r.p + length - 1);
                g->sysexBytes += length - 1;
            }
            r.p += length;
        } else if (status >= 0xF0) {
            return false;  // system common/real-time messages do not occur in files
        } else {
            running = status;
            uint32_t kind = status & 0xF0;
            uint32_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (!r.Has(dataBytes)) return false;
            AddEvent(g, tick,
                     {0, static_cast<uint8_t>(status), static_cast<uint8_t>(r.p[0] & 0x7F),
                      static_cast<uint8_t>(dataBytes == 2 ? r.p[1] & 0x7F : 0), 0, 0});
            r.p += dataBytes;
        }
    }
    if (TooMany(*g)) return false;
    g->endTick = std::max(g->endTick, tick);
    return true;
}

// A crafted file can claim a time no int64_t holds (ticks and tempos at
// their largest): such a time saturates, as no track plays that long anyway.
int64_t ToMicroseconds(double micros) {
    if (!(micros > 0.0)) return 0;
    if (micros >= 9223372036854775808.0) return INT64_MAX;  // 2^63
    return static_cast<int64_t>(micros);
}

// Tick -> microseconds by the tempo map, walked forward as the ticks grow.
struct TempoMap {
    const std::vector<TempoChange>& tempos;
    uint32_t division;
    double ticksPerSecond;  // SMPTE files; 0 for tempo-based ones
    size_t next = 0;
    uint64_t tick = 0;
    double micros = 0.0;
    double tempo = 500000.0;  // 120 beats a minute until told otherwise

    // `tick` must not go backwards between calls. Tempo changes at or past
    // the asked tick do not count, so the end of the song comes out exactly
    // as the length of the file.
    double At(uint64_t at) {
        if (ticksPerSecond > 0) return static_cast<double>(at) * 1e6 / ticksPerSecond;
        while (next < tempos.size() && tempos[next].tick < at) {
            micros += static_cast<double>(tempos[next].tick - tick) * tempo / division;
            tick = tempos[next].tick;
            tempo = tempos[next].microsecondsPerQuarter;
            ++next;
        }
        return micros + static_cast<double>(at - tick) * tempo / division;
    }
};

}  // namespace

namespace {

struct Header {
    uint32_t division;
    uint32_t tracks;
    const uint8_t* firstChunk;
};

bool ReadHeader(Reader r, Header* h) {
    uint32_t id = 0, headerLength = 0, format = 0;
    if (!r.BigEndian(4, &id) || id != 0x4D546864) return false;  // "MThd"
    if (!r.BigEndian(4, &headerLength) || headerLength < 6 || !r.Has(headerLength)) return false;
    const uint8_t* afterHeader = r.p + headerLength;
    r.BigEndian(2, &format);
    r.BigEndian(2, &h->tracks);
    r.BigEndian(2, &h->division);
    h->firstChunk = afterHeader;
    return format <= 2 && h->tracks != 0 && h->division != 0;
}

// Walks every track chunk the header announces; false when a track is
// malformed or none is there.
bool WalkTracks(const Header& h, const uint8_t* end, Gathered* g) {
    Reader r{h.firstChunk, end};
    uint32_t found = 0;
    while (found < h.tracks && r.Has(8)) {
        uint32_t id = 0, length = 0;
        r.BigEndian(4, &id);
        r.BigEndian(4, &length);
        if (!r.Has(length)) return false;
        if (id == 0x4D54726B) {  // "MTrk"; other chunks are skipped
            if (!WalkTrack(Reader{r.p, r.p + length}, g)) return false;
            ++found;
        }
        r.p += length;
    }
    return found > 0;
}

bool ReadSongWithin(const uint8_t* bytes, size_t size, Song* song) {
    Header h{};
    if (bytes == nullptr || !ReadHeader(Reader{bytes, bytes + size}, &h)) return false;
    double ticksPerSecond = 0;
    if (h.division & 0x8000) {  // SMPTE: frames per second and ticks per frame
        int fps = 256 - static_cast<int>((h.division >> 8) & 0xFF);
        uint32_t ticksPerFrame = h.division & 0xFF;
        if (ticksPerFrame == 0 || fps <= 0) return false;
        ticksPerSecond = (fps == 29 ? 29.97 : fps) * ticksPerFrame;
    }
    Gathered count{};
    if (!WalkTracks(h, bytes + size, &count)) return false;

    // The room taken here is all the reading takes (the sorts below make do
    // without a buffer when none is to be had).
    std::vector<TempoChange> tempos;
    song->events.reserve(count.events);
    song->sysex.reserve(count.sysexBytes);
    tempos.reserve(count.tempoChanges);
    Gathered fill{0, 0, 0, 0, song, &tempos};
    if (!WalkTracks(h, bytes + size, &fill)) return false;

    // Format 1 keeps its tempo map in the first track, but a tempo event in
    // any track applies to all of them; tracks sound together, earlier
    // tracks first at the same tick.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    std::stable_sort(song->events.begin(), song->events.end(), [](const Event& a, const Event& b) {
        return a.microseconds < b.microseconds;
    });
    TempoMap map{tempos, h.division, ticksPerSecond};
    for (Event& e : song->events)
        e.microseconds = ToMicroseconds(map.At(static_cast<uint64_t>(e.microseconds)));
    song->lengthMicroseconds = ToMicroseconds(map.At(fill.endTick));
    return true;
}

}  // namespace

bool ReadSong(const uint8_t* bytes, size_t size, Song* song) {
    *song = Song{};
    bool read = false;
    // The room is bounded, but may still not be there (a limit on the
    // process's memory): a song that cannot be held is as broken as one that
    // cannot be read, and the failure goes no further than here.
    try {
        read = ReadSongWithin(bytes, size, song);
    } catch (...) {
        read = false;
    }
    if (!read) *song = Song{};
    return read;
}

void Dispatch(const Song& song, const Event& e, const Handler& to, void* synth) {
    const int channel = e.status & 0x0F;
    switch (e.status & 0xF0) {
        case 0x80:
            to.noteOff(synth, channel, e.data1);
            break;
        case 0x90:
            to.noteOn(synth, channel, e.data1, e.data2);  // velocity 0 is a note-off
            break;
        case 0xA0:
            to.keyPressure(synth, channel, e.data1, e.data2);
            break;
        case 0xB0:
            to.control(synth, channel, e.data1, e.data2);
            break;
        case 0xC0:
            to.program(synth, channel, e.data1);
            break;
        case 0xD0:
            to.channelPressure(synth, channel, e.data1);
            break;
        case 0xE0:
            to.pitchBend(synth, channel, e.data1 | (e.data2 << 7));
            break;
        default:  // 0xF0: system exclusive
            to.sysex(synth, &song.sysex[e.sysexOffset], e.sysexLength);
            break;
    }
}

FileRead ReadSongFile(const char* path, Song* song) {
    *song = Song{};
    int64_t size = 0;
    FILE* file = pfFile::OpenData(path, INT64_MAX, &size);
    if (file == nullptr) return kNoSongFile;
    uint8_t* bytes = nullptr;
    if (size <= kMaxTuneBytes)
        bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size > 0 ? size : 1)));
    const bool read = bytes != nullptr && pfFile::ReadAt(file, 0, bytes, size) &&
                      ReadSong(bytes, static_cast<size_t>(size), song);
    std::free(bytes);
    std::fclose(file);
    return read ? kSongRead : kBrokenSong;
}

}  // namespace pfMidi
