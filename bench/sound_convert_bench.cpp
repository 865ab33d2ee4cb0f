// What a wave costs to convert to the device's format, at the largest size the
// buffers take (kMaxDeviceBytes once converted) and at the generated effects'
// size: the dearest loads a replaced wave can ask for, beside the real ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/pfAudio.h"

namespace {

pfAudio::WaveFormat Format(uint32_t rate, uint16_t bits, uint16_t channels) {
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    return pfAudio::WaveFormat{1, channels, rate, rate * align, align, bits};
}

// The largest whole-frame size the buffers take in this format.
uint32_t LargestFitting(const pfAudio::WaveFormat& f) {
    uint64_t low = 0, high = UINT32_MAX / f.blockAlign;  // in frames
    while (low < high) {
        const uint64_t mid = (low + high + 1) / 2;
        if (pfAudio::FitsDevice(f, static_cast<uint32_t>(mid * f.blockAlign), f.samplesPerSecond))
            low = mid;
        else
            high = mid - 1;
    }
    return static_cast<uint32_t>(low * f.blockAlign);
}

void BM_Convert(benchmark::State& state, uint32_t rate, uint16_t bits, uint16_t channels,
                bool largest) {
    const pfAudio::WaveFormat f = Format(rate, bits, channels);
    const uint32_t size = largest ? LargestFitting(f) : 28664;  // the explosion's samples
    std::vector<uint8_t> wave(size);
    for (uint32_t i = 0; i < size; ++i) wave[i] = static_cast<uint8_t>(i * 37);
    uint32_t length = 0;
    for (auto _ : state) {
        uint8_t* samples = nullptr;
        if (!pfAudio::ConvertForDevice(f, rate, wave.data(), size, pfAudio::kDeviceFormat, &samples,
                                       &length)) {
            state.SkipWithError("refused");
            return;
        }
        pfAudio::FreeSamples(samples);
    }
    state.counters["wave_KiB"] = size / 1024.0;
    state.counters["device_MiB"] = length / (1024.0 * 1024.0);
}
BENCHMARK_CAPTURE(BM_Convert, largest_100Hz_8bit_mono, 100, 8, 1, true);
BENCHMARK_CAPTURE(BM_Convert, largest_101Hz_16bit_stereo, 101, 16, 2, true);
BENCHMARK_CAPTURE(BM_Convert, largest_8000Hz_8bit_mono, 8000, 8, 1, true);
BENCHMARK_CAPTURE(BM_Convert, largest_22050Hz_16bit_mono, 22050, 16, 1, true);
BENCHMARK_CAPTURE(BM_Convert, largest_44100Hz_16bit_stereo, 44100, 16, 2, true);
BENCHMARK_CAPTURE(BM_Convert, largest_48000Hz_16bit_stereo, 48000, 16, 2, true);
BENCHMARK_CAPTURE(BM_Convert, largest_100000Hz_16bit_stereo, 100000, 16, 2, true);
BENCHMARK_CAPTURE(BM_Convert, generated_22050Hz_16bit_mono, 22050, 16, 1, false);

}  // namespace

BENCHMARK_MAIN();
