// Real audio through the mixer's disk driver: a wave play and a MIDI track
// must make sound, and a looping track must restart without a gap. The disk
// driver writes the mixed output in real time to a file we then measure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/elSound.h"
#include "platform/pfAudio.h"
#include "platform/pfEvent.h"
#include "platform/pfMusic.h"
#include "tests/sound_files.h"
#include "tests/x11/disk_audio.h"

using namespace soundfiles;

namespace {

constexpr int kRate = 44100;            // the rate the device is opened at
const char kDir[] = "sound-real-test";  // beside the executables, removed after

class RealAudio : public ::testing::Test {
protected:
    std::string dir, output;

    void SetUp() override {
        dir = std::string(ZEPHYRON_BIN_DIR) + "/" + kDir;
        mkdir(dir.c_str(), 0755);
        output = dir + "/out-" + std::to_string(getpid()) + ".raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        ASSERT_EQ(elSound::Init(), 1) << "the disk driver is always there";
        elSound::InitMidi();
    }
    void TearDown() override {
        elSound::StopMidi();
        elSound::Release();
        pfMusic::Shutdown();  // closes the device, flushing the file
        unlink(output.c_str());
        for (const std::string& f : written) unlink(f.c_str());
        rmdir(dir.c_str());  // the last test out removes the folder
    }

    std::vector<std::string> written;
    void Put(const char* name, const Bytes& bytes) {
        written.push_back(dir + "/" + name);
        ASSERT_TRUE(WriteFile(written.back(), bytes));
    }
    static std::string Rel(const char* name) { return std::string(kDir) + "/" + name; }

    // Runs the message loop's part for music for `ms`: a successful end of
    // an open, stopped track goes to OnMidiEnd, as the window procedure does.
    static int PumpFor(int ms) {
        int ends = 0;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            pfMessage m;
            while (pfEvent::Peek(&m)) {
                if (m.message != kMsgMidiNotify || m.wParam != kMidiNotifySuccessful) continue;
                if (elSound::IsMidiOpen() && elSound::IsMidiStopped()) {
                    ++ends;
                    elSound::OnMidiEnd();
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ends;
    }

    // Loudness of the output in 1 ms windows (stereo 16-bit mixed to mono).
    std::vector<double> LoudnessByMs() {
        elSound::StopMidi();
        elSound::Release();
        pfMusic::Shutdown();
        return diskaudio::LoudnessByMs(output, kRate);
    }
    static double Overall(const std::vector<double>& rms) {
        double sum = 0;
        for (double r : rms) sum += r * r;
        return rms.empty() ? 0 : std::sqrt(sum / rms.size());
    }
};

// A track of sustained organ chords that sound right up to its last event.
Bytes OrganTrack(uint32_t ticks) {
    return Midi(0, 480,
                {Track({{0, Bytes{0xC0, 19}},
                        {0, Bytes{0x90, 57, 110}},
                        {0, Bytes{0x90, 64, 100}},
                        {ticks, Bytes{0x80, 57, 0}},
                        {0, Bytes{0x80, 64, 0}},
                        {0, EndOfTrack()}})});
}

TEST_F(RealAudio, WavePlayIsHeard) {
    Put("TONE.WAV", SimpleWave(SineSamples(22050, 440.0, 0.3, 0.5), 22050));
    int32_t s = elSound::LoadObject(Rel("TONE.WAV").c_str(), 1);
    ASSERT_EQ(s, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    elSound::Play(s, -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<double> rms = LoudnessByMs();
    ASSERT_GT(rms.size(), 400u);
    // A half-scale sine is about 11600 RMS; the tone lasts 0.3 s of the run.
    EXPECT_GT(Overall(rms), 2000.0);
    double loudest = 0;
    for (double r : rms) loudest = std::max(loudest, r);
    EXPECT_GT(loudest, 8000.0);
}

TEST_F(RealAudio, MidiTrackIsHeardAndEndsOnTime) {
    Put("TUNE.MID", OrganTrack(480));  // 0.5 s at the default tempo
    elSound::PlayMidi(Rel("TUNE.MID").c_str(), 0);
    EXPECT_EQ(elSound::IsMidiOpen(), 1);
    int ends = PumpFor(900);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(midiOpen, 0) << "loop 0 closes the track at its end";
    std::vector<double> rms = LoudnessByMs();
    EXPECT_GT(Overall(rms), 300.0) << "the synthesiser made no sound: is the soundfont installed?";
}

// The track loads in the background: a stop that comes first must keep it
// from ever starting, and no end may be reported for it.
TEST_F(RealAudio, StopBeforeTheTrackHasLoadedKeepsItSilent) {
    Put("EARLY.MID", OrganTrack(240));
    elSound::PlayMidi(Rel("EARLY.MID").c_str(), 1);
    elSound::StopMidi();
    EXPECT_EQ(PumpFor(700), 0);
    EXPECT_EQ(pfMusic::GetMode(), pfMusic::kModeNotOpen);
    std::vector<double> rms = LoudnessByMs();
    EXPECT_LT(Overall(rms), 20.0);
}

TEST_F(RealAudio, LoopingTrackRestartsWithoutAGap) {
    Put("LOOP.MID", OrganTrack(600));  // 0.625 s
    elSound::PlayMidi(Rel("LOOP.MID").c_str(), 1);
    int ends = PumpFor(2500);
    EXPECT_GE(ends, 3);
    elSound::StopMidi();
    std::vector<double> rms = LoudnessByMs();
    // From the first sound to the last restart's start, the longest quiet
    // stretch is what a listener hears as the gap at the loop.
    const double quiet = 200.0;
    size_t first = 0;
    while (first < rms.size() && rms[first] < quiet) ++first;
    ASSERT_LT(first, rms.size());
    const size_t end = std::min(rms.size(), first + 2000);
    size_t longest = 0, run = 0;
    for (size_t i = first; i < end; ++i) {
        run = rms[i] < quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    RecordProperty("longest_gap_ms", static_cast<int>(longest));
    std::printf("longest quiet stretch across the loops: %zu ms\n", longest);
    EXPECT_LE(longest, 100u);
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

}  // namespace
