// The generated sound effects and tunes, read back from the files beside the
// executables.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/elSound.h"
#include "engine/elSystemShell.h"
#include "platform/fake/FakeDialog.h"
#include "platform/fake/FakeFile.h"
#include "platform/pfAudio.h"
#include "platform/pfMidiLength.h"

namespace {

const std::string kBin = ZEPHYRON_BIN_DIR "/";

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int k = n - 1; k >= 0; --k) v = (v << 8) | b[at + k];
    return v;
}
uint32_t Be(const std::vector<uint8_t>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = (v << 8) | b[at + k];
    return v;
}

struct Pcm {
    int rate = 0, channels = 0, bits = 0;
    std::vector<double> samples;  // −1…1, first channel
    double Seconds() const { return rate ? double(samples.size()) / rate : 0.0; }
};

// Walks the RIFF chunks the way a loader must: fmt and data may be anywhere.
::testing::AssertionResult ReadWav(const std::string& path, Pcm& out) {
    std::vector<uint8_t> b = ReadFile(path);
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return ::testing::AssertionFailure() << path << ": not RIFF/WAVE";
    bool fmt = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        uint32_t len = Le(b, at + 4, 4);
        if (at + 8 + len > b.size())
            return ::testing::AssertionFailure() << path << ": chunk " << id << " overruns";
        if (id == "fmt ") {
            if (len < 16 || Le(b, at + 8, 2) != 1)
                return ::testing::AssertionFailure() << path << ": not PCM";
            out.channels = int(Le(b, at + 10, 2));
            out.rate = int(Le(b, at + 12, 4));
            out.bits = int(Le(b, at + 22, 2));
            fmt = true;
        } else if (id == "data") {
            if (!fmt || out.bits != 16 || out.channels < 1)
                return ::testing::AssertionFailure() << path << ": data before a 16-bit fmt";
            size_t frame = size_t(out.channels) * 2;
            for (size_t i = 0; i + frame <= len; i += frame)
                out.samples.push_back(int16_t(Le(b, at + 8 + i, 2)) / 32768.0);
            return ::testing::AssertionSuccess();
        }
        at += 8 + len + (len & 1);
    }
    return ::testing::AssertionFailure() << path << ": no data chunk";
}

double Rms(const Pcm& p, double from, double to) {
    size_t a = size_t(from * p.rate), z = std::min(p.samples.size(), size_t(to * p.rate));
    double sum = 0;
    for (size_t i = a; i < z; ++i) sum += p.samples[i] * p.samples[i];
    return z > a ? std::sqrt(sum / double(z - a)) : 0.0;
}

// The engine's own loader takes both files as the game loads them: sound ids
// 0 and 1, one buffer each, no error box.
TEST(Sounds, EngineLoadsBothEffects) {
    fakeFile::SetExecutablePath((kBin + "game").c_str());
    elSystem::ForgetExeDir();
    fakeDialog::Reset();
    ASSERT_EQ(elSound::Init(), 1);
    EXPECT_EQ(elSound::LoadObject("SOUND/SHOT.WAV", 1), 0);
    EXPECT_EQ(elSound::LoadObject("SOUND/BOM.WAV", 1), 1);
    EXPECT_EQ(fakeDialog::ReportCount(), 0) << fakeDialog::LastReportText();
    EXPECT_EQ(SoundTable.defaultFrequency[0], 22050);
    EXPECT_EQ(SoundTable.defaultFrequency[1], 22050);
    elSound::Release();
    pfAudio::Close();
    fakeFile::SetExecutablePath(nullptr);
    elSystem::ForgetExeDir();
}

TEST(Sounds, ShotIsAShortBlip) {
    Pcm p;
    ASSERT_TRUE(ReadWav(kBin + "SOUND/SHOT.WAV", p));
    EXPECT_GE(p.Seconds(), 0.050);
    EXPECT_LE(p.Seconds(), 0.080);
    EXPECT_GT(Rms(p, 0.0, 0.02), 0.1) << "the report should start at once";
}

// Boss bursts restart the explosion every frame, so only its first ~17 ms is
// heard then: that part has to carry the blast.
TEST(Sounds, BombHitsHardFromItsFirstMilliseconds) {
    Pcm p;
    ASSERT_TRUE(ReadWav(kBin + "SOUND/BOM.WAV", p));
    EXPECT_GE(p.Seconds(), 0.4);
    EXPECT_LE(p.Seconds(), 0.8);
    double attack = Rms(p, 0.0, 0.017), tail = Rms(p, p.Seconds() - 0.1, p.Seconds());
    EXPECT_GT(attack, 0.2);
    EXPECT_GT(attack, tail * 4) << "the blast should decay";
}

// Converted to the device's rate a sharp edge overshoots its samples: a
// wave mastered near full scale would clip in the conversion, before the
// mixer's volume could leave it room.
TEST(Sounds, EffectsAreMasteredBelowFullScale) {
    for (const char* name : {"SOUND/SHOT.WAV", "SOUND/BOM.WAV"}) {
        Pcm p;
        ASSERT_TRUE(ReadWav(kBin + name, p));
        double peak = 0;
        for (double v : p.samples) peak = std::max(peak, std::fabs(v));
        EXPECT_LE(peak, 0.71) << name;
        EXPECT_GE(peak, 0.4) << name << " is barely there";
    }
}

struct Song {
    int format = -1, tracks = 0;
    double seconds = 0;
    std::map<int, int> notesPerChannel;  // note-ons with velocity > 0, by channel 0–15
    int hangingNotes = 0;                // note-ons never released
    int programChanges = 0;
    int ppq = 0;
    uint64_t endTick = 0;  // the longest track's end
    uint64_t firstNoteTick = UINT64_MAX;
    int drumNotesOutsideKit = 0;  // channel 10 keys the General MIDI kit lacks
};

// A standard MIDI file reader: running status, meta and sysex events, tempo
// changes applied in tick order (the tunes set tempo only at tick 0 on the
// first track, which the reader checks by refusing later changes elsewhere).
::testing::AssertionResult ReadMidi(const std::string& path, Song& s) {
    std::vector<uint8_t> b = ReadFile(path);
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || Be(b, 4, 4) != 6)
        return ::testing::AssertionFailure() << path << ": no MThd";
    s.format = int(Be(b, 8, 2));
    s.tracks = int(Be(b, 10, 2));
    int ppq = int(Be(b, 12, 2));
    s.ppq = ppq;
    if (ppq <= 0 || ppq & 0x8000) return ::testing::AssertionFailure() << path << ": bad division";
    double usPerQuarter = 500000;
    uint64_t longest = 0;
    size_t at = 14;
    for (int t = 0; t < s.tracks; ++t) {
        if (at + 8 > b.size() || std::string(b.begin() + at, b.begin() + at + 4) != "MTrk")
            return ::testing::AssertionFailure() << path << ": track " << t << " missing";
        size_t end = at + 8 + Be(b, at + 4, 4), p = at + 8;
        if (end > b.size())
            return ::testing::AssertionFailure() << path << ": track " << t << " overruns";
        uint64_t tick = 0;
        int status = 0;
        bool ended = false;
        std::map<int, int> open;
        auto var = [&]() {
            uint32_t v = 0;
            for (int k = 0; k < 4 && p < end; ++k) {
                uint8_t c = b[p++];
                v = (v << 7) | (c & 0x7F);
                if (!(c & 0x80)) break;
            }
            return v;
        };
        while (p < end && !ended) {
            tick += var();
            if (p >= end) break;
            if (b[p] & 0x80) status = b[p++];
            if (status == 0xFF) {
                int type = b[p++];
                uint32_t len = var();
                if (type == 0x51) {
                    if (t != 0 || tick != 0)
                        return ::testing::AssertionFailure() << path << ": late tempo change";
                    usPerQuarter = Be(b, p, 3);
                }
                if (type == 0x2F) ended = true;
                p += len;
            } else if (status == 0xF0 || status == 0xF7) {
                p += var();
            } else {
                int kind = status & 0xF0, ch = status & 0x0F;
                int d1 = b[p++], d2 = (kind == 0xC0 || kind == 0xD0) ? 0 : b[p++];
                if (kind == 0x90 && d2 > 0) {
                    ++s.notesPerChannel[ch];
                    s.firstNoteTick = std::min(s.firstNoteTick, tick);
                    if (ch == 9 && (d1 < 35 || d1 > 81)) ++s.drumNotesOutsideKit;
                    ++open[ch * 128 + d1];
                } else if (kind == 0x80 || (kind == 0x90 && d2 == 0)) {
                    if (open[ch * 128 + d1] > 0) --open[ch * 128 + d1];
                } else if (kind == 0xC0) {
                    ++s.programChanges;
                }
            }
        }
        if (!ended)
            return ::testing::AssertionFailure() << path << ": track " << t << " has no end";
        for (auto& kv : open) s.hangingNotes += kv.second;
        longest = std::max(longest, tick);
        at = end;
    }
    s.endTick = longest;
    s.seconds = double(longest) / ppq * usPerQuarter / 1e6;
    return ::testing::AssertionSuccess();
}

struct TuneCase {
    const char* path;
    double minSeconds, maxSeconds;
};

void PrintTo(const TuneCase& c, std::ostream* os) { *os << c.path; }

class Tunes : public ::testing::TestWithParam<TuneCase> {};

TEST_P(Tunes, IsAWellFormedLoopOfTheRightLength) {
    Song s;
    ASSERT_TRUE(ReadMidi(kBin + GetParam().path, s));
    EXPECT_TRUE(s.format == 0 || s.format == 1);
    EXPECT_GE(s.seconds, GetParam().minSeconds);
    EXPECT_LE(s.seconds, GetParam().maxSeconds);
    EXPECT_EQ(s.hangingNotes, 0) << "a note left on would drone across the loop";
    EXPECT_GT(s.notesPerChannel[9], 0) << "drums on channel 10";
    EXPECT_GE(s.notesPerChannel.size(), 4u) << "drums, bass, lead and pads";
    EXPECT_GE(s.programChanges, 3);
    EXPECT_EQ(s.drumNotesOutsideKit, 0);
    // A seamless loop: sound from the first beat, and the end on a bar line
    // (4/4), so the restart keeps the beat.
    EXPECT_EQ(s.firstNoteTick, 0u);
    EXPECT_EQ(s.endTick % uint64_t(s.ppq * 4), 0u);
    // The player's own reader, which times the end of a track, must follow
    // the file to the same length.
    std::vector<uint8_t> bytes = ReadFile(kBin + GetParam().path);
    int64_t us = pfMidi::LengthMicroseconds(bytes.data(), bytes.size());
    EXPECT_NEAR(double(us) / 1e6, s.seconds, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Music, Tunes,
                         ::testing::Values(TuneCase{"MIDI/BGM1.MID", 60, 120},
                                           TuneCase{"MIDI/BEND.MID", 55, 90}),
                         [](const ::testing::TestParamInfo<TuneCase>& i) {
                             std::string n = i.param.path;
                             return n.substr(5, n.size() - 9);  // "MIDI/BGM1.MID" -> "BGM1"
                         });

}  // namespace
