#include "platform/pfMidiEvents.h"

#include <algorithm>

namespace pfMidi {
namespace {

struct TempoChange {
    uint64_t tick;
    uint32_t microsecondsPerQuarter;
};

struct TickedEvent {
    uint64_t tick;
    Event event;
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

// Walks one track; false on malformed data. `endTick` grows to the tick of
// its last event (the end-of-track event when present).
bool WalkTrack(Reader r, std::vector<TempoChange>* tempos, std::vector<TickedEvent>* events,
               std::vector<uint8_t>* sysex, uint64_t* endTick) {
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
            if (!r.Vlq(&length) || !r.Has(length)) return false;
            // A complete message (0xF0 ... 0xF7) goes to the synthesiser without
            // its framing; continuation packets (0xF7) carry nothing it can use.
            if (status == 0xF0 && length > 0 && r.p[length - 1] == 0xF7) {
                Event e{0, 0xF0, 0, 0, static_cast<uint32_t>(sysex->size()), length - 1};
                sysex->insert(sysex->end(), r.p, r.p + length - 1);
                events->push_back({tick, e});
            }
            r.p += length;
        } else if (status >= 0xF0) {
            return false;  // system common/real-time messages do not occur in files
        } else {
            running = status;
            uint32_t kind = status & 0xF0;
            uint32_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (!r.Has(dataBytes)) return false;
            Event e{0,
                    static_cast<uint8_t>(status),
                    static_cast<uint8_t>(r.p[0] & 0x7F),
                    static_cast<uint8_t>(dataBytes == 2 ? r.p[1] & 0x7F : 0),
                    0,
                    0};
            r.p += dataBytes;
            events->push_back({tick, e});
        }
    }
    *endTick = std::max(*endTick, tick);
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

bool ReadSong(const uint8_t* bytes, size_t size, Song* song) {
    *song = Song{};
    if (bytes == nullptr) return false;
    Reader r{bytes, bytes + size};
    uint32_t id = 0, headerLength = 0, format = 0, tracks = 0, division = 0;
    if (!r.BigEndian(4, &id) || id != 0x4D546864) return false;  // "MThd"
    if (!r.BigEndian(4, &headerLength) || headerLength < 6 || !r.Has(headerLength)) return false;
    const uint8_t* afterHeader = r.p + headerLength;
    r.BigEndian(2, &format);
    r.BigEndian(2, &tracks);
    r.BigEndian(2, &division);
    r.p = afterHeader;
    if (format > 2 || tracks == 0 || division == 0) return false;

    std::vector<TempoChange> tempos;
    std::vector<TickedEvent> events;
    uint64_t endTick = 0;
    uint32_t found = 0;
    while (found < tracks && r.Has(8)) {
        uint32_t length = 0;
        r.BigEndian(4, &id);
        r.BigEndian(4, &length);
        if (!r.Has(length)) return false;
        if (id == 0x4D54726B) {  // "MTrk"; other chunks are skipped
            if (!WalkTrack(Reader{r.p, r.p + length}, &tempos, &events, &song->sysex, &endTick)) {
                *song = Song{};
                return false;
            }
            ++found;
        }
        r.p += length;
    }
    if (found == 0) return false;

    double ticksPerSecond = 0;
    if (division & 0x8000) {  // SMPTE: frames per second and ticks per frame
        int fps = 256 - static_cast<int>((division >> 8) & 0xFF);
        uint32_t ticksPerFrame = division & 0xFF;
        if (ticksPerFrame == 0 || fps <= 0) {
            *song = Song{};
            return false;
        }
        ticksPerSecond = (fps == 29 ? 29.97 : fps) * ticksPerFrame;
    }
    // Format 1 keeps its tempo map in the first track, but a tempo event in
    // any track applies to all of them; tracks sound together, earlier
    // tracks first at the same tick.
    auto byTick = [](const auto& a, const auto& b) { return a.tick < b.tick; };
    std::stable_sort(tempos.begin(), tempos.end(), byTick);
    std::stable_sort(events.begin(), events.end(), byTick);
    TempoMap map{tempos, division, ticksPerSecond};
    song->events.reserve(events.size());
    for (TickedEvent& e : events) {
        e.event.microseconds = ToMicroseconds(map.At(e.tick));
        song->events.push_back(e.event);
    }
    song->lengthMicroseconds = ToMicroseconds(map.At(endTick));
    return true;
}

}  // namespace pfMidi
