// The two tunes as standard MIDI files for General MIDI instruments: the
// stage loop and the calmer ending loop. Both end on a dominant chord exactly
// at a bar line, so the sequencer's restart lands on the tonic.
#include <algorithm>

#include "assets/Catalogue.h"

namespace art {
namespace {

constexpr int kPpq = 480, kEighth = kPpq / 2, kBar = kPpq * 4;

struct Event {
    int tick;
    int order;  // note-offs before note-ons at the same tick
    std::vector<uint8_t> bytes;
};

struct Track {
    std::vector<Event> events;
    void Add(int tick, std::vector<uint8_t> b, int order = 1) {
        events.push_back({tick, order, std::move(b)});
    }
    void Note(int ch, int tick, int len, int key, int vel) {
        if (key < 0) return;  // a rest
        Add(tick, {uint8_t(0x90 | ch), uint8_t(key), uint8_t(vel)});
        Add(tick + len, {uint8_t(0x80 | ch), uint8_t(key), 0}, 0);
    }
    void Setup(int ch, int program, int volume, int pan, int reverb) {
        Add(0, {uint8_t(0xC0 | ch), uint8_t(program)});
        Add(0, {uint8_t(0xB0 | ch), 7, uint8_t(volume)});
        Add(0, {uint8_t(0xB0 | ch), 10, uint8_t(pan)});
        Add(0, {uint8_t(0xB0 | ch), 91, uint8_t(reverb)});
    }
};

void PutVar(std::vector<uint8_t>& o, uint32_t v) {
    uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = uint8_t(0x80 | (v & 0x7F));
    while (n) o.push_back(buf[--n]);
}

void PutBe(std::vector<uint8_t>& o, uint32_t v, int bytes) {
    for (int k = bytes - 1; k >= 0; --k) o.push_back(uint8_t(v >> (8 * k)));
}

// Format 1: a tempo track, then one track per part; every track ends at `end`.
std::vector<uint8_t> Smf(int bpm, const std::vector<Track>& parts, int end) {
    std::vector<Track> tracks;
    Track tempo;
    uint32_t us = uint32_t(60000000 / bpm);
    tempo.Add(0, {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
    tempo.Add(0, {0xFF, 0x58, 0x04, 4, 2, 24, 8});
    tracks.push_back(tempo);
    tracks.insert(tracks.end(), parts.begin(), parts.end());
    std::vector<uint8_t> o = {'M', 'T', 'h', 'd'};
    PutBe(o, 6, 4), PutBe(o, 1, 2), PutBe(o, uint32_t(tracks.size()), 2), PutBe(o, kPpq, 2);
    for (Track& t : tracks) {
        std::stable_sort(t.events.begin(), t.events.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<uint8_t> body;
        int last = 0;
        for (const Event& e : t.events) {
            PutVar(body, uint32_t(std::min(e.tick, end) - last));
            last = std::min(e.tick, end);
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        PutVar(body, uint32_t(end - last));
        body.insert(body.end(), {0xFF, 0x2F, 0x00});
        o.insert(o.end(), {'M', 'T', 'r', 'k'});
        PutBe(o, uint32_t(body.size()), 4);
        o.insert(o.end(), body.begin(), body.end());
    }
    return o;
}

struct Chord {
    int bass;    // bass root
    int pad[3];  // close voicing around middle C
};

// A phrase: (key or −1 for a rest, length in eighths), one bar = 8 eighths.
using Phrase = std::vector<std::pair<int, int>>;

int Play(Track& t, int ch, int tick, const Phrase& p, int transpose, int vel) {
    for (auto [key, len] : p) {
        t.Note(ch, tick, len * kEighth - 20, key < 0 ? -1 : key + transpose, vel);
        tick += len * kEighth;
    }
    return tick;
}

// ---- the stage loop: D minor, 150 bpm, 48 bars ------------------------------------
const Chord kDm{38, {57, 62, 65}}, kBb{34, {58, 62, 65}}, kF{41, {57, 60, 65}},
    kC{36, {55, 60, 64}}, kA{33, {57, 61, 64}}, kGm{43, {55, 58, 62}};

const Phrase kThemeA = {{69, 2}, {74, 1}, {76, 1}, {77, 3}, {76, 1}, {74, 2}, {70, 2},
                        {65, 2}, {70, 2}, {72, 3}, {69, 1}, {72, 1}, {77, 1}, {76, 1},
                        {72, 1}, {76, 6}, {-1, 2}, {69, 1}, {69, 1}, {74, 1}, {69, 1},
                        {77, 2}, {76, 2}, {74, 2}, {77, 2}, {82, 2}, {81, 2}, {79, 3},
                        {77, 1}, {76, 2}, {72, 2}, {73, 4}, {76, 2}, {69, 2}};
const Phrase kThemeB = {{77, 1}, {74, 1}, {77, 1}, {82, 1}, {81, 2}, {77, 2}, {79, 3},
                        {76, 1}, {72, 2}, {76, 2}, {77, 1}, {76, 1}, {74, 1}, {76, 1},
                        {77, 2}, {81, 2}, {86, 4}, {81, 2}, {77, 2}, {74, 1}, {77, 1},
                        {82, 2}, {81, 1}, {79, 1}, {77, 2}, {76, 2}, {79, 2}, {84, 3},
                        {82, 1}, {81, 4}, {85, 2}, {88, 2}, {81, 6}, {-1, 2}};

void StageBar(std::vector<Track>& tr, int bar, const Chord& ch, int section) {
    int t0 = bar * kBar;
    Track &bass = tr[1], &pad = tr[2], &arp = tr[3], &drums = tr[4];
    // Pads hold the chord; the breakdown swells them.
    for (int k : ch.pad) pad.Note(2, t0, kBar - 30, k, section == 3 ? 84 : 62);
    // Driving eighth-note bass with octave and fifth jumps.
    const int offs[8] = {0, 0, 12, 0, 0, 7, 12, 0};
    if (section != 3 || bar % 2 == 1)
        for (int e = 0; e < 8; ++e)
            bass.Note(1, t0 + e * kEighth, kEighth - 40, ch.bass + offs[e], e % 2 ? 86 : 104);
    // Sixteenth arpeggio through the chord in the breakdown and the turnaround.
    // (and, softer, under the theme's return, to lift the second time round).
    if (section == 3 || section == 4 || section == 6)
        for (int s = 0; s < 16; ++s) {
            const int up[8] = {0, 1, 2, 3, 4, 3, 2, 1};
            int idx = up[s % 8];
            int key = ch.pad[idx % 3] + 12 * (idx / 3) + 12;
            int vel = section == 4 ? (s % 4 == 0 ? 70 : 52) : (s % 4 == 0 ? 92 : 70);
            arp.Note(3, t0 + s * kPpq / 4, kPpq / 4 - 20, key, vel);
        }
    // Drums on channel 10.
    bool light = section == 3;
    for (int e = 0; e < 8; ++e) {
        int t = t0 + e * kEighth;
        if (e == 0 || (!light && (e == 3 || e == 4))) drums.Note(9, t, 60, 36, 112);
        if (!light && (e == 2 || e == 6)) drums.Note(9, t, 60, 38, 104);
        drums.Note(9, t, 40, (e == 7 && bar % 2) ? 46 : 42, e % 2 ? 64 : 84);
    }
    if (bar % 8 == 4 && !light) drums.Note(9, t0, 200, 49, 96);
    if (section == 6 && bar % 4 == 3) {
        // Fill into the loop point: snare, then down the toms.
        const int toms[4] = {50, 48, 45, 41};
        for (int s = 8; s < 16; ++s)
            drums.Note(9, t0 + s * kPpq / 4, 50, s < 12 ? 38 : toms[s - 12], 70 + s * 3);
    } else if (bar % 8 == 3 && bar > 4 && !light) {
        // A short snare run on the last beat of each eight-bar phrase.
        for (int s = 13; s < 16; ++s) drums.Note(9, t0 + s * kPpq / 4, 50, 38, 72 + s * 2);
    }
}

}  // namespace

std::vector<uint8_t> MakeStageMidi() {
    std::vector<Track> tr(5);
    tr[0].Setup(0, 81, 96, 64, 40);   // lead: sawtooth
    tr[1].Setup(1, 38, 108, 64, 10);  // synth bass
    tr[2].Setup(2, 89, 76, 64, 80);   // warm pad
    tr[3].Setup(3, 80, 72, 84, 60);   // square arpeggio
    tr[4].Setup(9, 0, 110, 64, 30);   // drums
    const Chord* intro[4] = {&kDm, &kBb, &kC, &kA};
    const Chord* a[8] = {&kDm, &kBb, &kF, &kC, &kDm, &kBb, &kC, &kA};
    const Chord* b[8] = {&kBb, &kC, &kDm, &kDm, &kBb, &kC, &kA, &kA};
    const Chord* c[8] = {&kDm, &kBb, &kF, &kC, &kGm, &kBb, &kC, &kA};
    // Sections: intro, A, B, breakdown, A, B, turnaround.
    struct Part {
        const Chord* const* chords;
        int bars, section;
    } song[7] = {{intro, 4, 0}, {a, 8, 1}, {b, 8, 2},    {c, 8, 3},
                 {a, 8, 4},     {b, 8, 5}, {intro, 4, 6}};
    int bar = 0;
    for (const Part& p : song) {
        int start = bar;
        for (int i = 0; i < p.bars; ++i, ++bar) StageBar(tr, bar, *p.chords[i], p.section);
        if (p.section == 1 || p.section == 4)
            Play(tr[0], 0, start * kBar, kThemeA, 0, p.section == 4 ? 108 : 100);
        if (p.section == 2 || p.section == 5) Play(tr[0], 0, start * kBar, kThemeB, 0, 110);
    }
    return Smf(150, tr, bar * kBar);
}

// ---- the ending loop: F major, 96 bpm, 24 bars ------------------------------------------
std::vector<uint8_t> MakeEndingMidi() {
    const Chord F{41, {57, 60, 65}}, Dm{38, {57, 62, 65}}, Bb{34, {58, 62, 65}},
        C{36, {55, 60, 64}};
    const Chord* prog[4] = {&F, &Dm, &Bb, &C};
    const Phrase melody = {{72, 3}, {69, 1}, {65, 2}, {69, 2}, {74, 6}, {72, 2}, {70, 2}, {74, 2},
                           {77, 2}, {74, 2}, {72, 8}, {69, 2}, {72, 2}, {77, 3}, {76, 1}, {74, 3},
                           {72, 1}, {69, 4}, {70, 2}, {69, 2}, {67, 2}, {65, 2}, {67, 6}, {64, 2}};
    std::vector<Track> tr(5);
    tr[0].Setup(0, 0, 100, 60, 70);  // piano melody
    tr[1].Setup(1, 33, 96, 64, 30);  // fingered bass
    tr[2].Setup(2, 48, 80, 70, 90);  // strings
    tr[3].Setup(3, 73, 84, 54, 80);  // flute answer
    tr[4].Setup(9, 0, 70, 64, 60);   // soft kit
    const int bars = 24;
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& ch = *prog[bar % 4];
        int t0 = bar * kBar;
        for (int k : ch.pad) tr[2].Note(2, t0, kBar - 30, k, bar < 4 || bar >= 20 ? 58 : 70);
        tr[1].Note(1, t0, kPpq * 2 - 30, ch.bass, 90);
        tr[1].Note(1, t0 + kPpq * 2, kPpq - 30, ch.bass + 7, 76);
        tr[1].Note(1, t0 + kPpq * 3, kPpq - 30, ch.bass + 12, 72);
        // Broken-chord piano under the tune.
        for (int e = 0; e < 8; ++e) {
            const int pat[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            tr[0].Note(0, t0 + e * kEighth, kEighth - 20, ch.pad[pat[e]] + (e >= 4 ? 12 : 0), 52);
        }
        if (bar >= 4 && bar < 20) {
            tr[4].Note(9, t0, 80, 36, 64);
            tr[4].Note(9, t0 + kPpq * 2, 80, 36, 52);
            tr[4].Note(9, t0 + kPpq, 60, 37, 58);
            tr[4].Note(9, t0 + kPpq * 3, 60, 37, 58);
            for (int q = 0; q < 4; ++q) tr[4].Note(9, t0 + q * kPpq, 100, 51, 44);
        }
    }
    Play(tr[0], 0, 4 * kBar, melody, 12, 96);   // the tune on piano
    Play(tr[3], 3, 12 * kBar, melody, 12, 90);  // then on flute, an octave up from its low range
    return Smf(96, tr, bars * kBar);
}

}  // namespace art
