// Real audio through the mixer's disk driver: a wave play and a MIDI track
// are heard, a track starts with the frame that asks for it, a looping track
// restarts without a gap and hears what its end owes on its next pass, a
// stop before the track has loaded keeps it silent, the frame thread never
// waits while the synthesiser renders, and a tune too costly to render
// never takes the processor from it.
// Each test waits for the event it is about and judges the recorded output.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "engine/elSound.h"
#include "platform/pfAudio.h"
#include "platform/pfEvent.h"
#include "platform/pfMusic.h"
#include "platform/sdl/SdlAudioInternal.h"
#include "platform/sdl/SdlMusicInternal.h"
#include "tests/sound_files.h"
#include "tests/x11/disk_audio.h"
#include "tests/x11/render_standing.h"

using namespace soundfiles;
using namespace diskaudio;

namespace {

constexpr int kPerMs = kRate / 1000;  // frames a millisecond

// A tune of a sustained organ chord that sounds right up to its last event,
// with a sharp drum stroke on its first tick, so each start shows in the
// output to the millisecond. A dense one also strikes `dense` more notes on
// its first tick, all over the keyboard; at a tempo of 0 the whole tune
// lasts no time at all.
Bytes OrganTrack(uint32_t ticks, uint32_t dense = 0, bool tempoZero = false) {
    std::vector<MidiEvent> events;
    if (tempoZero) events.push_back({0, Tempo(0)});
    events.push_back({0, Bytes{0xC0, 19}});
    for (uint32_t i = 0; i < dense; ++i) {
        const uint32_t channel = i % 15 < 9 ? i % 15 : i % 15 + 1;  // all but the drums
        events.push_back({0, Bytes{uint8_t(0x90 | channel), uint8_t(24 + i % 80), 90}});
    }
    events.push_back({0, Bytes{0x90, 57, 70}});
    events.push_back({0, Bytes{0x90, 64, 70}});
    events.push_back({0, Bytes{0x99, 37, 127}});
    events.push_back({48, Bytes{0x89, 37, 0}});
    events.push_back({ticks - 48, Bytes{0x80, 57, 0}});
    events.push_back({0, Bytes{0x80, 64, 0}});
    events.push_back({0, EndOfTrack()});
    return Midi(0, 480, {Track(events)});
}
// A plain organ chord held for the whole track.
Bytes ChordTrack(uint32_t ticks) {
    return Midi(0, 480,
                {Track({{0, Bytes{0xC0, 19}},
                        {0, Bytes{0x90, 57, 70}},
                        {0, Bytes{0x90, 64, 70}},
                        {ticks, Bytes{0x80, 57, 0}},
                        {0, Bytes{0x80, 64, 0}},
                        {0, EndOfTrack()}})});
}

constexpr double MsOfTicks(uint32_t ticks) { return ticks * 500.0 / 480; }

class RealAudio : public DiskAudioTest {
protected:
    int marker = -1;

    void SetUp() override {
        DiskAudioTest::SetUp();
        if (HasFatalFailure()) return;
        LoadMarker();
    }
    void LoadMarker() {
        marker = elSound::LoadObject(Put("MARK.WAV", MarkerWave()).c_str(), 1);
        ASSERT_GE(marker, 0);
    }
    // The device closed and opened again: a fresh output, the marker loaded
    // anew.
    void Reopen() {
        Close();
        ASSERT_EQ(elSound::Init(), 1);
        elSound::InitMidi();
        LoadMarker();
    }
    // Marks this moment in the output.
    void Mark() { elSound::Play(marker, -1); }
    // The output from `from` frames on.
    std::vector<int16_t> HeardFrom(size_t from) const {
        std::vector<int16_t> s = Heard();
        s.erase(s.begin(), s.begin() + long(std::min(from, s.size())));
        return s;
    }
};

// The synthesiser is silent between tunes; its first note rises past this
// within a millisecond or two.
constexpr double kSound = 5.0;
// Quieter than the soft part of the organ chord: a gap in it.
constexpr double kQuiet = 20.0;

// Where the organ chord is first heard in the output, -1 before then.
long ChordHeard(const std::vector<int16_t>& o) {
    const size_t at = FirstAtLeast(LoudnessByMs(o), kQuiet);
    return at < o.size() / kPerMs ? long(at) * kPerMs : -1L;
}

double Loudest(const std::vector<double>& rms, size_t from, size_t to) {
    double m = 0;
    for (size_t i = from; i < to && i < rms.size(); ++i) m = std::max(m, rms[i]);
    return m;
}

// The middle of the loudness over [from, to): what a block a late renderer
// left silent does not move.
double MiddleLoudness(const std::vector<double>& rms, size_t from, size_t to) {
    std::vector<double> part(rms.begin() + long(std::min(from, rms.size())),
                             rms.begin() + long(std::min(to, rms.size())));
    if (part.empty()) return 0;
    std::nth_element(part.begin(), part.begin() + long(part.size() / 2), part.end());
    return part[part.size() / 2];
}

TEST_F(RealAudio, WavePlayIsHeard) {
    int32_t s = elSound::LoadObject(
        Put("TONE.WAV", SimpleWave(SineSamples(22050, 440.0, 0.3, 0.5), 22050)).c_str(), 1);
    ASSERT_GE(s, 0);
    elSound::Play(s, -1);
    // Until the output holds the whole tone.
    auto onset = [](const std::vector<int16_t>& o) {
        std::vector<double> rms = LoudnessByMs(o);
        size_t at = FirstAtLeast(rms, 500.0);
        return at < rms.size() ? long(at) * kPerMs : -1L;
    };
    ASSERT_TRUE(HearUntil(onset, 350)) << "the tone was never heard";
    std::vector<double> rms = LoudnessByMs(Recording());
    const size_t at = FirstAtLeast(rms, 500.0);
    ASSERT_LT(at + 300, rms.size());
    // A half-scale sine is 11 585 RMS, before the effects' level.
    const double expected = 11585.0 * kEffectsVolume / 128;
    double sum = 0;
    for (size_t i = at + 10; i < at + 290; ++i) sum += rms[i] * rms[i];
    EXPECT_NEAR(std::sqrt(sum / 280), expected, expected * 0.1);
}

TEST_F(RealAudio, MidiTrackIsHeardAndEndsOnTime) {
    const uint32_t ticks = 480;  // 0.5 s at the default tempo
    elSound::PlayMidi(Put("TUNE.MID", OrganTrack(ticks)).c_str(), 0);
    EXPECT_EQ(elSound::IsMidiOpen(), 1);
    ASSERT_TRUE(PumpUntil([&] { return ends == 1; })) << "no end was posted";
    Mark();  // where in the output the end was handled
    EXPECT_EQ(midiOpen, 0) << "loop 0 closes the track at its end";
    ASSERT_TRUE(HearUntil(FindMarker, 1500));
    std::vector<int16_t> out = Recording();
    std::vector<double> rms = LoudnessByMs(out);
    const size_t onset = FirstAtLeast(rms, kSound);
    ASSERT_LT(onset, rms.size()) << "the synthesiser made no sound: is the soundfont installed?";
    const size_t end = onset + static_cast<size_t>(MsOfTicks(ticks));
    const double handled = FindMarker(out) / double(kPerMs);
    // The end comes once the track has played its length, not before; the
    // window procedure hears of it at once. The bound is a second, for the
    // test's own thread may be kept waiting on a busy machine; an end held
    // back until the releases and reverb have been rendered comes later.
    EXPECT_GE(handled, end - 2.0);
    EXPECT_LE(handled, end + 1000.0);
    // The first note may begin part-way into its millisecond, which then
    // reads quieter than the chord: look from the first whole one on.
    EXPECT_EQ(LongestQuiet(rms, kQuiet, onset + 1, end - 5), 0u)
        << "it sounds all through its length";
    ASSERT_LT(end + 1400, rms.size());
    EXPECT_LT(rms[end + 1400], 20.0) << "still sounding long after its end";
}

// The track loads in the background: a stop that comes first must keep it
// from ever starting, and no end may be reported for it.
TEST_F(RealAudio, StopBeforeTheTrackHasLoadedKeepsItSilent) {
    elSound::PlayMidi(Put("EARLY.MID", OrganTrack(240)).c_str(), 1);
    elSound::StopMidi();
    ASSERT_TRUE(PumpUntil(LoadsDone));
    Mark();
    ASSERT_TRUE(HearUntil(FindMarker, 500));  // half a second after the loads
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(pfMusic::GetMode(), pfMusic::kModeNotOpen);
    std::vector<int16_t> out = Recording();
    const long mark = FindMarker(out) / kPerMs;
    std::vector<double> rms = LoudnessByMs(out);
    EXPECT_LT(Loudest(rms, 0, size_t(mark)), kSound);
    EXPECT_LT(Loudest(rms, size_t(mark) + 2, rms.size()), kSound);
}

// A track starts with the frame that asks for it: its first note is in the
// output within one mixer buffer of a wave played on the same frame.
TEST_F(RealAudio, TrackStartsWithTheFrameThatAsksForIt) {
    const std::string tune = Put("START.MID", OrganTrack(480));
    // The first play loads the track; the plays judged find it kept, after
    // its natural end and after a stop cut it short.
    elSound::PlayMidi(tune.c_str(), 0);
    ASSERT_TRUE(PumpUntil([&] { return ends == 1; }));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "after its end" : "after a stop");
        // Two seconds for what sounded to die away; the last half of them is
        // where silence is checked.
        const long now = long(Heard().size());
        ASSERT_TRUE(HearUntil([&](const std::vector<int16_t>&) { return now; }, 2000));
        const size_t from = Heard().size() - 500 * kPerMs;
        Mark();
        elSound::PlayMidi(tune.c_str(), round);
        ASSERT_TRUE(HearUntil(
            [&](const std::vector<int16_t>& o) {
                long at = o.size() > from
                              ? FindMarker(std::vector<int16_t>(o.begin() + long(from), o.end()))
                              : -1;
                return at < 0 ? -1 : at + long(from);
            },
            200));
        std::vector<int16_t> out = HeardFrom(from);
        const long mark = FindMarker(out);
        std::vector<double> rms = LoudnessByMs(out);
        // The marker's own samples are no note: look from just past them.
        const long first = long(FirstAtLeast(rms, kSound, size_t(mark / kPerMs) + 1)) * kPerMs;
        EXPECT_LT(Loudest(rms, 0, size_t(mark / kPerMs)), kSound)
            << "something sounded before the frame that asked";
        EXPECT_LE(first - mark, kBuffer + 5 * kPerMs)
            << "the first note came " << (first - mark) / kPerMs << " ms after its frame";
        elSound::StopMidi();
    }
}

// Where the output's stretch [from, from + size) shows again best within
// [lo, hi): the start there most like it, and how alike (1: the same shape).
struct Match {
    long at;
    double alike;
};
Match BestMatch(const std::vector<int16_t>& s, long from, long size, long lo, long hi) {
    double self = 0;
    for (long i = from; i < from + size; ++i) self += double(s[i]) * s[i];
    Match best{-1, -2.0};
    for (long at = std::max(lo, 0L); at < hi && at + size <= long(s.size()); ++at) {
        double cross = 0, other = 0;
        for (long i = 0; i < size; ++i) {
            cross += double(s[from + i]) * s[at + i];
            other += double(s[at + i]) * s[at + i];
        }
        const double alike = cross / std::sqrt(self * other + 1.0);
        if (alike > best.alike) best = Match{at, alike};
    }
    return best;
}

// The first sample of the output that is not silence, -1 when none.
long FirstSound(const std::vector<int16_t>& s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] != 0) return long(i);
    return -1;
}

// The restarts are judged by sample positions in the output, which no
// scheduler moves: each lies one length of the track after the one before.
TEST_F(RealAudio, LoopingTrackRestartsWithoutAGap) {
    const uint32_t ticks = 600;  // 625 ms
    // The length in sample frames, rounded down as the player counts it.
    const long length = long(int64_t{ticks} * 500000 / 480 * kRate / 1000000);
    elSound::PlayMidi(Put("LOOP.MID", OrganTrack(ticks)).c_str(), 1);
    ASSERT_TRUE(PumpUntil([&] { return ends >= 3; }));
    // A little past the third restart, then stop.
    ASSERT_TRUE(HearUntil(FirstSound, 3 * length / kPerMs + 300));
    elSound::StopMidi();
    const std::vector<int16_t> out = Recording();
    // Nothing sounds before the track: its first sound is where it starts.
    const long start = FirstSound(out);
    ASSERT_GE(start, 0);
    std::vector<double> rms = LoudnessByMs(out);
    const size_t gap = LongestQuiet(rms, kQuiet, size_t(start / kPerMs) + 1,
                                    size_t((start + 3 * length) / kPerMs) + 200);
    RecordProperty("longest_gap_ms", static_cast<int>(gap));
    EXPECT_LT(gap, 10u) << "a gap at the loop";
    // Each restart shows the shape of the track's first 30 ms (the chord and
    // the drum stroke) again, one length after the one before. The
    // synthesiser starts a note on its next 64-frame block, so a start may
    // show up to 63 frames later than its sample. A restart the engine had to
    // ask for would wait for the next buffer after the end: 86 frames late
    // here (the end falls 938 frames into a buffer), and as many more each
    // time.
    const long shape = 30 * kPerMs;
    for (long k = 1; k <= 3; ++k) {
        const long due = start + k * length;
        const Match m = BestMatch(out, start, shape, due - 40 * kPerMs, due + 40 * kPerMs);
        RecordProperty("restart_" + std::to_string(k) + "_frames_off", int(m.at - due));
        EXPECT_GT(m.alike, 0.7) << "restart " << k << " sounds unlike the start";
        EXPECT_LE(std::abs(m.at - due), 63)
            << "restart " << k << " is " << m.at - due << " frames off its place";
    }
}

// A looping track hands the synthesiser everything on its last tick before
// it starts again, however much that is: a volume change there, behind more
// events than a block may hand over, is heard all through its next passes
// (the organ chord falls from the default volume, 100, to 64: 8 dB).
TEST_F(RealAudio, WhatALoopingTrackOwesAtItsEndIsHeardOnItsNextPass) {
    const uint32_t ticks = 480;  // 500 ms
    const long length = long(int64_t{ticks} * 500000 / 480 * kRate / 1000000);
    const struct {
        const char* what;
        const char* name;
        MidiEvent filler;  // on a channel nothing plays on
        int count;
    } cases[] = {
        {"behind 200 controller changes", "CONTROLS.MID", {0, Bytes{0xB1, 11, 90}}, 200},
        {"behind 20 system exclusive messages",
         "SYSEX.MID",
         {0, Bytes{0xF0, 0x05, 0x7D, 0x01, 0x02, 0x03, 0xF7}},
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<MidiEvent> events = {{0, Bytes{0xC0, 19}},
                                         {0, Bytes{0x90, 57, 70}},
                                         {0, Bytes{0x90, 64, 70}},
                                         {ticks, Bytes{0x80, 57, 0}},
                                         {0, Bytes{0x80, 64, 0}}};
        events.insert(events.end(), size_t(c.count), c.filler);
        events.push_back({0, Bytes{0xB0, 7, 64}});
        events.push_back({0, EndOfTrack()});
        const long from = long(Heard().size());
        ends = 0;
        elSound::PlayMidi(Put(c.name, Midi(0, 480, {Track(events)})).c_str(), 1);
        ASSERT_TRUE(PumpUntil([&] { return ends >= 3; }));
        ASSERT_TRUE(HearUntil(
            [&](const std::vector<int16_t>& o) {
                const long start =
                    o.size() > size_t(from) ? FirstSound({o.begin() + from, o.end()}) : -1;
                return start < 0 ? -1L : from + start + 3 * length;
            },
            100));
        elSound::StopMidi();
        const std::vector<int16_t> out = HeardFrom(size_t(from));
        const long start = FirstSound(out);
        ASSERT_GE(start, 0);
        const std::vector<double> rms = LoudnessByMs(out);
        // Each pass from past its first 100 ms (it may start a few blocks
        // late, after the hold at the end) to 50 ms before its end.
        double pass[3];
        for (int k = 0; k < 3; ++k) {
            const size_t at = size_t((start + k * length) / kPerMs);
            pass[k] = MiddleLoudness(rms, at + 100, at + size_t(length / kPerMs) - 50);
            RecordProperty(
                std::string("pass_") + std::to_string(k) + "_" + std::to_string(&c - cases),
                int(pass[k]));
        }
        ASSERT_GT(pass[0], kQuiet) << "the first pass was not heard";
        EXPECT_LT(pass[1], 0.6 * pass[0]) << "the second pass sounds as loud as the first";
        EXPECT_GT(pass[1], 0.25 * pass[0]) << "the second pass is quieter than its volume";
        EXPECT_NEAR(pass[2], pass[1], pass[1] / 5) << "the third pass sounds otherwise";
    }
}

// Sound effects fall silent while the game is in the background, as sound
// buffers without global focus do, and sound again once it is back; the
// music goes on all the while.
TEST_F(RealAudio, EffectsFallSilentInTheBackgroundWhileTheMusicGoesOn) {
    const int32_t tone = elSound::LoadObject(
        Put("LONG.WAV", SimpleWave(SineSamples(22050, 440.0, 3.0, 0.5), 22050)).c_str(), 1);
    ASSERT_GE(tone, 0);
    const double full = 11585.0 * kEffectsVolume / 128;  // the tone's RMS when heard
    auto focus = [](Uint8 change) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = change;
        SDL_PushEvent(&e);
    };
    auto past = [this](size_t frames, long ms) {
        return HearUntil([frames](const std::vector<int16_t>&) { return long(frames); }, ms);
    };
    elSound::PlayMidi(Put("CHORD.MID", ChordTrack(1920)).c_str(), 1);
    ASSERT_TRUE(HearUntil(ChordHeard, 200));
    elSound::Play(tone, -1);
    ASSERT_TRUE(past(Heard().size(), 200));
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    const size_t lost = Heard().size();
    ASSERT_TRUE(past(lost, 400));
    elSound::Play(tone, -1);  // a play in the background is as silent
    ASSERT_TRUE(past(Heard().size(), 400));
    // What was heard before the focus came back is all from the background,
    // and what is heard after it has come back (the change is made as the
    // event is pushed) is in front: however long this thread is kept from
    // running in between, neither moment is taken on the wrong side of it.
    const size_t back = Heard().size();
    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    const size_t front = Heard().size();
    ASSERT_TRUE(past(front, 400));
    std::vector<double> rms = LoudnessByMs(Recording());
    // (The output file trails the mixer by a buffer or so: 100 ms of margin.)
    for (size_t i = lost / kPerMs + 100; i < back / kPerMs; ++i) {
        ASSERT_LT(rms[i], 0.3 * full) << "an effect heard in the background at " << i << " ms";
        ASSERT_GT(rms[i], kQuiet) << "the music stopped in the background at " << i << " ms";
    }
    for (size_t i = front / kPerMs + 100; i < front / kPerMs + 300; ++i)
        ASSERT_GT(rms[i], 0.7 * full) << "the effect stayed silent back in front at " << i << " ms";
}

// ---- The frame thread never waits for the synthesiser ----------------------

// Holds the renderer inside a render until the test lets it go (or the
// deadline passes): whatever the frame thread gets done meanwhile cannot have
// waited for it.
struct RenderHold {
    bool armed;
    int passing;  // the renderer's calls still let through before the hold
    bool inside;
    bool released;
    bool outlasted;  // the deadline let it go
};
RenderHold hold;
std::mutex holdLock;
std::condition_variable holdChanged;

void HoldTheRenderer() {
    std::unique_lock<std::mutex> l(holdLock);
    if (!hold.armed || hold.passing-- > 0) return;
    hold.armed = false;
    hold.inside = true;
    holdChanged.notify_all();
    hold.outlasted = !holdChanged.wait_for(l, kDeadline, [] { return hold.released; });
    hold.inside = false;
    holdChanged.notify_all();
}

// The renderer calls `Hook` before each block while the test runs.
template <void (*Hook)()>
class HookedRenderer : public RealAudio {
protected:
    void SetUp() override {
        musicTestHooks.rendering = Hook;
        RealAudio::SetUp();
    }
    void TearDown() override {
        RealAudio::TearDown();
        musicTestHooks.rendering = nullptr;
    }
};

class HeldRenderer : public HookedRenderer<HoldTheRenderer> {
protected:
    void TearDown() override {
        Release();
        HookedRenderer::TearDown();
    }
    // The renderer is held where it next says it may take long, after
    // letting `passing` such places through.
    void Arm(int passing) {
        std::lock_guard<std::mutex> l(holdLock);
        hold = RenderHold{};
        hold.armed = true;
        hold.passing = passing;
    }
    bool Held() {
        std::unique_lock<std::mutex> l(holdLock);
        return holdChanged.wait_for(l, kDeadline, [] { return hold.inside; });
    }
    // Whether the renderer has been held all along.
    bool StillHeld() {
        std::lock_guard<std::mutex> l(holdLock);
        return hold.inside && !hold.outlasted;
    }
    void Release() {
        std::unique_lock<std::mutex> l(holdLock);
        hold.armed = false;
        hold.released = true;
        holdChanged.notify_all();
        holdChanged.wait_for(l, kDeadline, [] { return !hold.inside; });
    }
};

// While the renderer is held inside a render, plain or in the middle of
// handing a dense tune's first tick to the synthesiser (thousands of notes
// in), the frame thread goes on: an effect starts every frame, tracks start,
// stop and answer their ends, and the mixer goes on playing (the music drops
// out). Each call returns while the renderer is still held, so none of them
// can have waited for it, on any machine.
TEST_F(HeldRenderer, TheFrameThreadNeverWaitsForTheSynthesiser) {
    const struct {
        const char* what;
        const char* name;  // a track is kept by its name
        Bytes tune;
        int passing;
    } cases[] = {
        {"a plain tune", "PLAIN.MID", OrganTrack(480), 0},
        {"30 000 notes on the first tick", "DENSE.MID", OrganTrack(480, 30000), 10},
        {"30 000 notes at a tempo of 0", "NOTIME.MID", OrganTrack(480, 30000, true), 10},
    };
    const std::string other = Put("OTHER.MID", OrganTrack(480));
    double longest = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tune = Put(c.name, c.tune);
        elSound::PlayMidi(tune.c_str(), 1);
        ASSERT_TRUE(PumpUntil(LoadsDone));
        elSound::StopMidi();
        // Held in the play's first block, or deep in handing over the
        // dense tunes' first tick.
        Arm(c.passing);
        elSound::PlayMidi(tune.c_str(), 1);
        ASSERT_TRUE(Held()) << "the renderer never rendered";
        for (int frame = 0; frame < 60; ++frame) {
            const auto t = std::chrono::steady_clock::now();
            Mark();
            Pump();
            if (frame == 20) elSound::StopMidi();
            if (frame == 21) elSound::PlayMidi(other.c_str(), 1);
            if (frame == 40) elSound::PlayMidi(tune.c_str(), 1);
            elSound::IsMidiStopped();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - t)
                                            .count());
        }
        // The mixer plays on meanwhile: another 300 ms of output.
        const long now = long(Heard().size());
        ASSERT_TRUE(HearUntil([now](const std::vector<int16_t>&) { return now; }, 300))
            << "the mixer stopped";
        ASSERT_TRUE(StillHeld()) << "the frame thread or the mixer waited for the renderer";
        Release();
        elSound::StopMidi();
    }
    RecordProperty("longest_frame_ms", static_cast<int>(std::ceil(longest)));
}

// What a dense tune leaves in the synthesiser goes with it. Cut short while
// it hands the synthesiser its first tick (thirty thousand notes, every
// voice busy), it is followed by a track that sounds as it does on its own:
// heard, as loud all through its length, neither silent for want of voices
// nor mixed with what the dense tune left sounding, and no later after its
// frame than on its own, beyond what a busy machine adds. The track follows
// at once, or once the dense tune has been stopped, or played on and
// stopped, on the same device or once the device has closed and opened
// again.
//
// How soon a first note is heard depends on how soon the renderer runs,
// which a loaded machine may put off by tens of milliseconds: the track on
// its own is played just before, under the same load, and what the dense
// tune may add to that is bounded only by what a leftover would cost (the
// rest of its tick handed over first, a second or more, or a lost loop, the
// track's whole length).
constexpr long kLateMs = 250;

TEST_F(HeldRenderer, ADenseTuneCutShortLeavesNothingBehind) {
    const uint32_t ticks = 480;  // 0.5 s
    const std::string tune = Put("AFTER.MID", OrganTrack(ticks));
    // The track asked for on this frame (marked), and then how it sounded:
    // how long after the frame its first note came, and its loudness past
    // the drum stroke.
    struct Sounded {
        long firstMs;
        double loudness;
    };
    // The track loaded in this session before it is judged, so that no
    // load counts in its start.
    auto load = [&] {
        elSound::PlayMidi(tune.c_str(), 0);
        EXPECT_TRUE(PumpUntil(LoadsDone));
        elSound::StopMidi();
    };
    auto ask = [&] {
        ends = 0;
        Mark();
        elSound::PlayMidi(tune.c_str(), 0);
    };
    auto judge = [&](size_t from) {
        Sounded h{-1, 0};
        EXPECT_TRUE(PumpUntil([&] { return ends == 1; })) << "no end was posted";
        const long mark = FindMarker(HeardFrom(from));
        EXPECT_GE(mark, 0);
        if (mark < 0 || !HearUntil(
                            [&](const std::vector<int16_t>& o) {
                                return o.size() > from ? mark + long(from) : -1L;
                            },
                            long(MsOfTicks(ticks)) + 300))
            return h;
        const std::vector<double> rms = LoudnessByMs(HeardFrom(from));
        const size_t first = FirstAtLeast(rms, kSound, size_t(mark / kPerMs) + 1);
        if (first >= rms.size()) return h;
        h.firstMs = long(first) - mark / kPerMs;
        h.loudness = MiddleLoudness(rms, first + 60, first + size_t(MsOfTicks(ticks)) - 5);
        elSound::StopMidi();
        return h;
    };
    auto playTheTrack = [&] {
        const size_t from = Heard().size();
        ask();
        return judge(from);
    };
    load();

    enum Then { kNext, kStopThenNext, kPlayOnThenNext };
    const struct {
        const char* what;
        const char* name;
        Bytes dense;
        Then then;
        bool reopened;
    } cases[] = {
        {"the next track at once", "DENSE.MID", OrganTrack(ticks, 30000), kNext, false},
        {"stopped, then the next track", "DENSE.MID", OrganTrack(ticks, 30000), kStopThenNext,
         false},
        {"stopped, the device closed and opened again", "DENSE.MID", OrganTrack(ticks, 30000),
         kStopThenNext, true},
        {"played on, stopped, the device closed and opened again", "DENSE.MID",
         OrganTrack(ticks, 30000), kPlayOnThenNext, true},
        {"at a tempo of 0, the next track at once", "NOTIME.MID", OrganTrack(ticks, 30000, true),
         kNext, false},
        {"at a tempo of 0, played on, stopped, the device closed and opened again", "NOTIME.MID",
         OrganTrack(ticks, 30000, true), kPlayOnThenNext, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Sounded alone = playTheTrack();
        ASSERT_GE(alone.firstMs, 0) << "the track was never heard on its own";
        ASSERT_GT(alone.loudness, kQuiet);
        const std::string dense = Put(c.name, c.dense);
        elSound::PlayMidi(dense.c_str(), 1);
        ASSERT_TRUE(PumpUntil(LoadsDone));
        elSound::StopMidi();
        Arm(10);
        elSound::PlayMidi(dense.c_str(), 1);
        ASSERT_TRUE(Held()) << "the renderer never rendered";
        Sounded after{-1, 0};
        if (c.then == kNext) {
            // Asked for while the renderer is held, judged once it is let go.
            const size_t from = Heard().size();
            ask();
            Release();
            after = judge(from);
        } else {
            elSound::StopMidi();
            if (c.then == kPlayOnThenNext) {
                // Played again, and let go once the mixer has played the ring
                // empty: the renderer has a lead to fill before the stop.
                elSound::PlayMidi(dense.c_str(), 1);
                const long now = long(Heard().size());
                ASSERT_TRUE(HearUntil([now](const std::vector<int16_t>&) { return now; }, 300));
            }
            Release();
            if (c.then == kPlayOnThenNext) elSound::StopMidi();
            if (c.reopened) {
                ASSERT_NO_FATAL_FAILURE(Reopen());
                load();
            }
            after = playTheTrack();
        }
        RecordProperty(std::string("alone_first_ms_") + std::to_string(&c - cases),
                       int(alone.firstMs));
        RecordProperty(std::string("after_first_ms_") + std::to_string(&c - cases),
                       int(after.firstMs));
        ASSERT_GE(after.firstMs, 0) << "the track after it was never heard";
        EXPECT_LE(after.firstMs, alone.firstMs + kLateMs)
            << "the first note came " << after.firstMs << " ms after its frame, " << alone.firstMs
            << " ms on its own";
        EXPECT_NEAR(after.loudness, alone.loudness, alone.loudness / 5)
            << "it sounds otherwise than on its own";
    }
}

// A track that lasts no time at all (tempo 0) ends once; its repeats would
// come back at once, so it plays on in silence instead of starting again on
// every buffer.
TEST_F(RealAudio, ATrackOfNoLengthEndsOnlyOnce) {
    elSound::PlayMidi(Put("NOTIME.MID", OrganTrack(480, 0, true)).c_str(), 1);
    ASSERT_TRUE(PumpUntil([&] { return ends >= 1; })) << "no end was posted";
    const long now = long(Heard().size());
    ASSERT_TRUE(HearUntil([now](const std::vector<int16_t>&) { return now; }, 1000));
    EXPECT_EQ(ends, 1) << "restarted over and over";
    EXPECT_EQ(pfMusic::GetMode(), pfMusic::kModePlaying);
}

// ---- A tune too costly to render costs sound, never frames -----------------

class CostlyRenderer : public HookedRenderer<standing::NoteTheBlock> {
protected:
    void TearDown() override {
        standing::burning = false;
        HookedRenderer::TearDown();
    }
};

// The renderer outranks the frame thread only while its work costs less than
// the audio it renders: made to spend more on every block, it renders as the
// frame thread stands for as long as it spends so, and raised again once it
// has caught up. Each block is judged by the niceness of the thread that
// rendered it, a run of blocks at each step.
TEST_F(CostlyRenderer, ARendererThatCostsMoreThanItsAudioNeverOutranksTheFrameThread) {
    using namespace standing;
    const int frameThread = NicenessOfThread(OwnThread());
    elSound::PlayMidi(Put("CHORD.MID", ChordTrack(1920)).c_str(), 1);
    ASSERT_TRUE(HearUntil(ChordHeard, 100));
    // The raised thread's niceness never changes, whoever renders.
    const int raised = NicenessOf("music-render");
    ASSERT_NE(raised, INT_MIN) << "no renderer";
    ASSERT_LE(raised, frameThread);
    RecordProperty("raised", raised);
    if (raised == frameThread) {
        ASSERT_FALSE(MayRise(frameThread))
            << "a thread of this process may rise above the frame thread, but the renderer "
               "was not raised";
        GTEST_SKIP() << "the system would not raise the renderer above the frame thread "
                        "(niceness "
                     << frameThread << "): nothing to judge";
    }
    ExpectTheCourse(RunTheCourse(raised, frameThread), raised, frameThread);
    EXPECT_EQ(NicenessOf("music-render"), raised);
    EXPECT_EQ(NicenessOf("music-level"), frameThread) << "the level thread";
}

// However many events a tune holds on one tick, a block hands the
// synthesiser only so many of them: the renderer's threads spend
// milliseconds a block, not the seconds a million notes cost at once, and
// come round to standing as the frame thread does, or to a stop, in time.
// What a block cost is the processor time the thread that rendered it spent
// from that block to its next one of the same play (a thread's first block
// of a play counts from there: before it, it may have waited for the load,
// looking every 2 ms).
std::atomic<int> play{0};
thread_local int blocksPlay = -1;
thread_local int64_t cpuAtLastBlock = 0;
std::atomic<int64_t> costliestBlockNs{0};
std::atomic<int> blocksCosted{0};
void CostTheBlock() {
    const int64_t now = standing::ThreadCpuNs();
    const int64_t cost = now - cpuAtLastBlock;
    cpuAtLastBlock = now;
    if (blocksPlay != play) {
        blocksPlay = play;
        return;
    }
    int64_t costliest = costliestBlockNs.load();
    while (cost > costliest && !costliestBlockNs.compare_exchange_weak(costliest, cost)) {
    }
    ++blocksCosted;
}

using CountedRenderer = HookedRenderer<CostTheBlock>;

TEST_F(CountedRenderer, AMillionNotesOnOneTickCostTheRendererMillisecondsABlock) {
    const struct {
        const char* what;
        const char* name;
        uint32_t tick;   // the tick the notes are on
        uint32_t after;  // ticks from there to the track's end
    } cases[] = {
        {"on the first tick", "FIRST.MID", 0, 480},
        {"on the last tick", "LAST.MID", 48, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string tune =
            Put(c.name, Midi(0, 480, {DenseTrack(pfMidi::kMaxSongEvents, 0, c.after, c.tick)}));
        costliestBlockNs = 0;
        blocksCosted = 0;
        ++play;
        elSound::PlayMidi(tune.c_str(), 1);
        // 1.7 s of audio; the notes on the last tick come 50 ms in.
        ASSERT_TRUE(PumpUntil([] { return blocksCosted >= 300; })) << "the renderer stopped";
        RecordProperty(std::string("costliest_block_us_") + std::to_string(&c - cases),
                       int(costliestBlockNs / 1000));
        // A block costs a few milliseconds; a million notes at once, seconds.
        EXPECT_LT(costliestBlockNs, 250000000)
            << "a block cost the renderer " << costliestBlockNs / 1000000 << " ms";
        elSound::StopMidi();
    }
}

// When the renderer cannot start, the music is silent and everything else
// goes on: effects play, the music calls answer, no end is ever posted.
class RefusedRenderer : public RealAudio {
protected:
    static SDL_Thread* Refuse(SDL_ThreadFunction, const char*, void*) { return nullptr; }
    void SetUp() override {
        musicTestHooks.startRenderer = Refuse;
        RealAudio::SetUp();
    }
    void TearDown() override {
        RealAudio::TearDown();
        musicTestHooks.startRenderer = nullptr;
    }
};

TEST_F(RefusedRenderer, TheMusicIsSilentAndTheGameGoesOn) {
    elSound::PlayMidi(Put("TUNE.MID", OrganTrack(480)).c_str(), 1);
    ASSERT_TRUE(PumpUntil(LoadsDone));
    Mark();
    ASSERT_TRUE(HearUntil(FindMarker, 1000));
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(pfMusic::GetMode(), pfMusic::kModePlaying);
    elSound::StopMidi();
    EXPECT_EQ(pfMusic::GetMode(), pfMusic::kModeNotOpen);
    std::vector<int16_t> out = Recording();
    const long mark = FindMarker(out);
    ASSERT_GE(mark, 0) << "the effect was not heard";
    std::vector<double> rms = LoudnessByMs(out);
    EXPECT_LT(Loudest(rms, 0, size_t(mark / kPerMs)), kSound);
    EXPECT_LT(Loudest(rms, size_t(mark / kPerMs) + 2, rms.size()), kSound);
}

}  // namespace

namespace {

// No sound device at all: sound is off without a word and the game runs
// silent; the music calls find nothing to play.
TEST(RealAudioMissing, NoDeviceMeansSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(elSound::Init(), 0);
    EXPECT_EQ(soundOn, 0);
    EXPECT_EQ(pfAudio::IsOpen(), 0);
    EXPECT_EQ(elSound::LoadObject("SOUND/SHOT.WAV", 1), -1);
    elSound::Play(0, -1);
    elSound::InitMidi();
    elSound::PlayMidi("MIDI/BGM1.MID", 1);
    EXPECT_EQ(midiOpen, 1);
    EXPECT_EQ(pfMusic::GetMode(), pfMusic::kModeNotOpen);
    EXPECT_EQ(elSound::IsMidiStopped(), 0)
        << "no end can be reported for a track that never opened";
    elSound::StopMidi();
    EXPECT_EQ(midiOpen, 0);
    elSound::Release();
    unsetenv("SDL_AUDIODRIVER");
}

// A machine without a sound card: the sound library's search for one is no
// business of the player's, and stderr stays quiet.
TEST(RealAudioMissing, NoSoundCardKeepsStderrQuiet) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:ZephyronNoSuchCard", 1);
    setenv("ALSA_CARD", "ZephyronNoSuchCard", 1);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(elSound::Init(), 0);
    elSound::InitMidi();
    elSound::PlayMidi("MIDI/BGM1.MID", 1);
    elSound::StopMidi();
    elSound::Release();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    unsetenv("ALSA_CARD");
    unsetenv("AUDIODEV");
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
