// What a wave becomes on the device: SDL's own conversion, run as the game
// runs it but with no device open, turns each wave into exactly the frames
// its rate change gives, or refuses it before any work when that would pass
// the buffers' bound; never a crash. The test backend, and so the runner,
// converts and refuses alike, at a new rate too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fake/FakeAudio.h"
#include "platform/pfAudio.h"
#include "tests/sound_files.h"

using namespace soundfiles;

namespace {

constexpr uint64_t kBound = 16u << 20;  // bytes on the device, 44100 Hz 16-bit stereo

struct Shape {
    uint32_t rate;
    uint16_t bits, channels;
    uint32_t size;
};

pfAudio::WaveFormat FormatOf(const Shape& s) {
    const uint16_t align = static_cast<uint16_t>(s.channels * s.bits / 8);
    return pfAudio::WaveFormat{1, s.channels, s.rate, s.rate * align, align, s.bits};
}

// Whole frames, as many frames as the rate change gives (rounded down), four
// bytes each.
uint64_t DeviceBytesOf(const Shape& s) {
    const uint64_t frames = s.size / (s.channels * s.bits / 8);
    return frames * 44100 / s.rate * 4;
}

// 8-bit waves hold silence, which must stay exactly silent; 16-bit ones a
// pattern.
Bytes WaveBytes(const Shape& s) {
    Bytes b(s.size, 0x80);
    if (s.bits == 16)
        for (uint32_t i = 0; i < s.size; ++i) b[i] = static_cast<uint8_t>(i * 37 + (i >> 7));
    return b;
}

std::string Describe(const Shape& s) {
    return std::to_string(s.rate) + " Hz " + std::to_string(s.bits) + "-bit " +
           (s.channels == 1 ? "mono " : "stereo ") + std::to_string(s.size) + " bytes";
}

TEST(DeviceConversion, ConvertsToExactlyTheRuleOrRefuses) {
    const struct {
        const char* what;
        Shape shape;
        bool fits;
    } cases[] = {
        {"a replaced shot that crashed the start-up", {100, 8, 1, 307200}, false},
        {"the last size whose room SDL's int held", {100, 8, 1, 304348}, false},
        {"the first whose room passed it", {100, 8, 1, 304349}, false},
        {"a room that wrapped round to a positive int", {100, 8, 1, 786432}, false},
        {"64 KiB at 100 Hz", {100, 8, 1, 65536}, false},
        {"the largest at 100 Hz", {100, 8, 1, 9510}, true},
        {"a frame more at 100 Hz", {100, 8, 1, 9511}, false},
        {"a frame more at 100 Hz, 16-bit stereo", {100, 16, 2, 38044}, false},
        {"100 Hz 16-bit stereo", {100, 16, 2, 4000}, true},
        {"101 Hz, no whole ratio", {101, 16, 1, 1001}, true},
        {"8-bit stereo with half a frame over", {8000, 8, 2, 4801}, true},
        {"less than a frame over one", {11025, 16, 1, 3}, true},
        {"nothing", {22050, 16, 1, 0}, true},
        {"the explosion's size", {22050, 16, 1, 28664}, true},
        {"the largest the device takes as it is", {44100, 16, 2, 16u << 20}, true},
        {"a frame more than that", {44100, 16, 2, (16u << 20) + 4}, false},
        {"48 kHz 8-bit mono", {48000, 8, 1, 48000}, true},
        {"100 kHz 8-bit mono", {100000, 8, 1, 100000}, true},
        {"the largest at 100 kHz", {100000, 16, 2, 38043580}, true},
        {"a frame more at 100 kHz", {100000, 16, 2, 38043584}, false},
        {"the largest size a buffer can name", {100000, 16, 2, 0xFFFFFFFC}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + Describe(c.shape));
        ASSERT_EQ(DeviceBytesOf(c.shape) <= kBound, c.fits) << "the table itself is wrong";
        const pfAudio::WaveFormat format = FormatOf(c.shape);
        // A refused wave is never read: it needs no bytes.
        const Bytes wave = c.fits ? WaveBytes(c.shape) : Bytes(1, 0x80);
        uint8_t* samples = nullptr;
        uint32_t length = 0;
        const bool converted =
            pfAudio::ConvertForDevice(format, c.shape.rate, wave.data(), c.shape.size,
                                      pfAudio::kDeviceFormat, &samples, &length);
        ASSERT_EQ(converted, c.fits);
        EXPECT_EQ(pfAudio::FitsDevice(format, c.shape.size, c.shape.rate), c.fits);
        if (!converted) {
            EXPECT_EQ(samples, nullptr);
            continue;
        }
        ASSERT_NE(samples, nullptr);
        EXPECT_EQ(length, DeviceBytesOf(c.shape));
        if (c.shape.bits == 8) {
            uint32_t loud = 0;
            for (uint32_t i = 0; i < length; ++i) loud += samples[i] != 0;
            EXPECT_EQ(loud, 0u) << "8-bit silence did not stay silent";
        } else if (c.shape.rate == 44100 && c.shape.channels == 2) {
            EXPECT_TRUE(std::equal(samples, samples + length, wave.begin()))
                << "the device's own format is played as it is";
        }
        pfAudio::FreeSamples(samples);
    }
}

// A new rate is converted at the next play under the same bound: a buffer
// that would pass it at 100 Hz stays silent there, keeps what it holds, and
// plays again once its rate is back; a write at that rate fails alike.
TEST(DeviceBound, ANewRateTakesTheSameBound) {
    fakeAudio::Reset();
    ASSERT_EQ(pfAudio::Open(), pfAudio::kOk);
    const Shape shape{44100, 16, 2, 2u << 20};  // 12 s: 441 times as much at 100 Hz
    pfAudio::Buffer* b = pfAudio::CreateBuffer(FormatOf(shape), shape.size);
    ASSERT_NE(b, nullptr);
    const Bytes wave = WaveBytes(shape);
    ASSERT_EQ(pfAudio::Write(b, 0, wave.data(), shape.size), pfAudio::kOk);
    EXPECT_EQ(fakeAudio::DeviceBytes(b), shape.size);

    pfAudio::SetFrequency(b, 22050);
    pfAudio::Play(b, 0);
    EXPECT_EQ(fakeAudio::PlayCount(), 1);
    EXPECT_EQ(fakeAudio::DeviceBytes(b), 2u * shape.size) << "converted again at the new rate";

    pfAudio::Stop(b);
    pfAudio::SetFrequency(b, 100);
    pfAudio::Play(b, 0);
    EXPECT_EQ(fakeAudio::PlayCount(), 1) << "a play at 100 Hz would hold 882 MiB";
    EXPECT_EQ(fakeAudio::IsPlaying(b), 0);
    EXPECT_EQ(fakeAudio::DeviceBytes(b), 2u * shape.size) << "what it held is kept";
    EXPECT_EQ(pfAudio::Write(b, 0, wave.data(), 4), pfAudio::kFailed);

    pfAudio::SetFrequency(b, 44100);
    pfAudio::Play(b, 0);
    EXPECT_EQ(fakeAudio::PlayCount(), 2);
    EXPECT_EQ(fakeAudio::DeviceBytes(b), shape.size);
    pfAudio::ReleaseBuffer(b);
    pfAudio::Close();
}

}  // namespace
