// The generated sounds and tunes played by the real mixer and synthesiser,
// through the disk driver, whose output file we then measure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/elSound.h"
#include "platform/pfAudio.h"
#include "platform/pfMusic.h"
#include "tests/x11/disk_audio.h"

using namespace diskaudio;

namespace {

constexpr int kPerMs = kRate / 1000;

double Loudest(const std::vector<double>& rms, size_t from, size_t to) {
    double m = 0;
    for (size_t i = from; i < to && i < rms.size(); ++i) m = std::max(m, rms[i]);
    return m;
}

// Where the output first reaches `level` (in frames), -1 while it has not.
long OnsetAt(const std::vector<int16_t>& o, double level, size_t fromMs = 0) {
    std::vector<double> rms = LoudnessByMs(o);
    size_t at = FirstAtLeast(rms, level, fromMs);
    return at < rms.size() ? long(at) * kPerMs : -1L;
}

class Tune : public DiskAudioTest, public ::testing::WithParamInterface<const char*> {};

// Both tunes open in the real synthesiser and, once sounding, keep sounding:
// no dropout in the second we listen to after the first note.
TEST_P(Tune, PlaysThroughTheSynthesiser) {
    elSound::PlayMidi(GetParam(), 1);
    ASSERT_EQ(pfMusic::GetMode(), pfMusic::kModePlaying) << GetParam() << " did not open";
    ASSERT_TRUE(HearUntil([](const std::vector<int16_t>& o) { return OnsetAt(o, 200.0); }, 1000))
        << GetParam() << " was not heard";
    std::vector<double> rms = LoudnessByMs(Recording());
    const size_t first = FirstAtLeast(rms, 200.0);
    ASSERT_LE(first + 1000, rms.size());
    // Quarter-second stretches after the first note: each must carry sound.
    for (size_t i = first; i + 250 <= first + 1000; i += 250) {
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

using GeneratedAudio = DiskAudioTest;

// The gun report and the explosion load as the game loads them and sound
// loud from their first milliseconds.
TEST_F(GeneratedAudio, EffectsAreHeardFromTheirFirstMilliseconds) {
    ASSERT_EQ(elSound::LoadObject("SOUND/SHOT.WAV", 1), 0);
    ASSERT_EQ(elSound::LoadObject("SOUND/BOM.WAV", 1), 1);
    elSound::Play(0, -1);
    // The shot is short: once 200 ms past its start are heard it is over.
    ASSERT_TRUE(HearUntil([](const std::vector<int16_t>& o) { return OnsetAt(o, 300.0); }, 200))
        << "the shot was not heard";
    const size_t shotEnd = Heard().size() / kPerMs;
    elSound::Play(1, -1);
    ASSERT_TRUE(
        HearUntil([&](const std::vector<int16_t>& o) { return OnsetAt(o, 300.0, shotEnd); }, 100))
        << "the explosion was not heard";
    std::vector<double> rms = LoudnessByMs(Recording());
    const double full = double(kEffectsVolume) / 128;  // the effects' level
    const size_t shot = FirstAtLeast(rms, 300.0);
    size_t after = shot;
    while (after < rms.size() && rms[after] >= 60.0) ++after;
    EXPECT_LT(after - shot, 120u) << "the shot should be short";
    const size_t bom = FirstAtLeast(rms, 300.0, shotEnd);
    ASSERT_LT(bom, rms.size());
    EXPECT_GT(Loudest(rms, bom, bom + 17), 6000.0 * full)
        << "the blast should hit within its first 17 ms";
}

// The loudest a game gets: a whole tune with the gun and the explosion's
// first frame restarting all the while (a boss burst restarts the blast
// every frame, so only its loudest start is heard). No sample reaches full
// scale, and the music still sits where it should against the effects.
class LoudestMoments : public DiskAudioTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ioDelayMs = "2";  // a buffer every 2 ms: the whole tune in a few seconds
        DiskAudioTest::SetUp();
    }
    // A sound made of the first `ms` of a generated wave, for looping.
    int32_t Opening(const char* wave, const char* name, int ms) {
        uint8_t *format = nullptr, *data = nullptr;
        uint32_t formatSize = 0, dataSize = 0;
        std::string path = std::string(ZEPHYRON_BIN_DIR) + "/" + wave;
        if (elSound::ReadWaveFile(path.c_str(), &format, &formatSize, &data, &dataSize) != 0)
            return -1;
        const uint32_t rate = format[4] | (format[5] << 8) | (format[6] << 16);
        const uint32_t bytes = std::min(dataSize, rate * 2 * uint32_t(ms) / 1000);
        std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 0,   0,   0,  0, 'W', 'A',
                                     'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0,   0};
        file.insert(file.end(), format, format + 16);
        file.insert(file.end(), {'d', 'a', 't', 'a'});
        for (int k = 0; k < 4; ++k) file.push_back(uint8_t(bytes >> (8 * k)));
        file.insert(file.end(), data, data + bytes);
        const uint32_t riff = uint32_t(file.size() - 8);
        for (int k = 0; k < 4; ++k) file[4 + k] = uint8_t(riff >> (8 * k));
        std::free(format);
        std::free(data);
        return elSound::LoadObject(Put(name, file).c_str(), 1);
    }
};

TEST_P(LoudestMoments, NeverReachFullScale) {
    const int32_t gun = Opening("SOUND/SHOT.WAV", "GUN.WAV", 65);
    const int32_t blast = Opening("SOUND/BOM.WAV", "BLAST.WAV", 16);
    ASSERT_GE(gun, 0);
    ASSERT_GE(blast, 0);
    pfAudio::Play(SoundTable.buffers[gun][0], 1);
    pfAudio::Play(SoundTable.buffers[blast][0], 1);
    elSound::PlayMidi(GetParam(), 0);
    ASSERT_TRUE(PumpUntil([&] { return ends == 1; })) << GetParam() << " never ended";
    Close();
    const std::vector<int16_t> out = ReadSamples(output);  // both channels
    size_t clipped = 0, loudest = 0;
    for (int16_t v : out) {
        size_t a = v < 0 ? size_t(-int(v)) : size_t(v);
        loudest = std::max(loudest, a);
        if (a >= 32767) ++clipped;
    }
    RecordProperty("peak", static_cast<int>(loudest));
    EXPECT_EQ(clipped, 0u) << GetParam() << ": samples at full scale; loudest " << loudest;
    EXPECT_GT(loudest, 8000u) << "so quiet that nothing was tested";
}

INSTANTIATE_TEST_SUITE_P(Generated, LoudestMoments,
                         ::testing::Values("MIDI/BGM1.MID", "MIDI/BEND.MID"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string n = i.param;
                             return n.substr(5, n.size() - 9);
                         });

}  // namespace
