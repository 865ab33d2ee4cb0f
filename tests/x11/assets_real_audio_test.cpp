// The generated sounds and tunes played by the real mixer and synthesiser,
// through the disk driver, whose output file we then measure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/elSound.h"
#include "platform/pfMusic.h"
#include "tests/x11/disk_audio.h"

namespace {

constexpr int kRate = 44100;  // the rate the device is opened at

class GeneratedAudio : public ::testing::Test {
protected:
    std::string output;

    void SetUp() override {
        char tmpl[] = "/tmp/zephyron-assets-audio-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        output = dir + "/out.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        ASSERT_EQ(elSound::Init(), 1);
        elSound::InitMidi();
    }
    void TearDown() override {
        Close();
        unlink(output.c_str());
        rmdir(dir.c_str());
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_AUDIODRIVER");
    }
    void Close() {
        elSound::StopMidi();
        elSound::Release();
        pfMusic::Shutdown();  // closes the device, flushing the file
    }

    std::vector<double> Windows() {
        Close();
        return diskaudio::LoudnessByMs(output, kRate);
    }
    static double Loudest(const std::vector<double>& rms) {
        double m = 0;
        for (double r : rms) m = std::max(m, r);
        return m;
    }

private:
    std::string dir;
};

class Tune : public GeneratedAudio, public ::testing::WithParamInterface<const char*> {};

// Both tunes open in the real synthesiser and, once sounding, keep sounding:
// no dropout in the stretch we listen to.
TEST_P(Tune, PlaysThroughTheSynthesiser) {
    elSound::PlayMidi(GetParam(), 1);
    ASSERT_EQ(pfMusic::GetMode(), pfMusic::kModePlaying) << GetParam() << " did not open";
    std::this_thread::sleep_for(std::chrono::milliseconds(1800));
    std::vector<double> rms = Windows();
    ASSERT_GT(rms.size(), 1000u);
    // When the first note sounds depends on how long the synthesiser takes to
    // load; the file itself starts on its first tick (the reader test checks).
    size_t first = 0;
    while (first < rms.size() && rms[first] < 200.0) ++first;
    ASSERT_LT(first + 500, rms.size()) << GetParam() << " was not heard";
    // Quarter-second stretches after the first note: each must carry sound.
    for (size_t i = first; i + 250 <= std::min(rms.size(), first + 1000); i += 250) {
        double sum = 0;
        for (size_t k = i; k < i + 250; ++k) sum += rms[k] * rms[k];
        EXPECT_GT(std::sqrt(sum / 250), 300.0) << GetParam() << " is quiet at " << i << " ms";
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, Tune, ::testing::Values("MIDI/BGM1.MID", "MIDI/BEND.MID"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string n = i.param;
                             return n.substr(5, n.size() - 9);
                         });

// The gun report and the explosion load as the game loads them and sound
// loud from their first milliseconds.
TEST_F(GeneratedAudio, EffectsAreHeardFromTheirFirstMilliseconds) {
    ASSERT_EQ(elSound::LoadObject("SOUND/SHOT.WAV", 1), 0);
    ASSERT_EQ(elSound::LoadObject("SOUND/BOM.WAV", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    elSound::Play(0, -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    elSound::Play(1, -1);
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    std::vector<double> rms = Windows();
    ASSERT_GT(rms.size(), 1000u);
    // Split the run at the quiet gap between the two plays.
    size_t shot = 0;
    while (shot < rms.size() && rms[shot] < 500.0) ++shot;
    ASSERT_LT(shot, rms.size()) << "the shot was not heard";
    size_t gap = shot;
    while (gap < rms.size() && rms[gap] >= 100.0) ++gap;
    EXPECT_LT(gap - shot, 120u) << "the shot should be short";
    size_t bom = gap;
    while (bom < rms.size() && rms[bom] < 500.0) ++bom;
    ASSERT_LT(bom, rms.size()) << "the explosion was not heard";
    std::vector<double> attack(rms.begin() + long(bom),
                               rms.begin() + long(std::min(rms.size(), bom + 17)));
    EXPECT_GT(Loudest(attack), 6000.0) << "the blast should hit within its first 17 ms";
}

}  // namespace
