// The rules for which waves become sound buffers and what they may cost,
// shared by the real and the test backend so that a headless run refuses
// what a player's would.
#include <cstdint>

#include "platform/pfAudio.h"

namespace pfAudio {

bool IsBufferFormat(const WaveFormat& f) {
    return f.formatTag == 1 && (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
           (f.channels == 1 || f.channels == 2) && f.samplesPerSecond >= kMinFrequency &&
           f.samplesPerSecond <= kMaxFrequency && f.blockAlign == f.channels * f.bitsPerSample / 8;
}

uint64_t DeviceBytes(const WaveFormat& f, uint32_t size, uint32_t frequency,
                     const DeviceFormat& device) {
    if (f.blockAlign == 0 || frequency == 0) return UINT64_MAX;
    const uint64_t frames = size / f.blockAlign;
    // Both factors are below 2^32, so the product fits.
    const uint64_t out = frequency == device.samplesPerSecond
                             ? frames
                             : frames * device.samplesPerSecond / frequency;
    const uint64_t frameBytes = uint64_t{device.channels} * (device.bitsPerSample / 8);
    if (frameBytes != 0 && out > UINT64_MAX / frameBytes) return UINT64_MAX;
    return out * frameBytes;
}

bool FitsDevice(const WaveFormat& f, uint32_t size, uint32_t frequency,
                const DeviceFormat& device) {
    return IsBufferFormat(f) && frequency >= kMinFrequency && frequency <= kMaxFrequency &&
           DeviceBytes(f, size, frequency, device) <= kMaxDeviceBytes;
}

}  // namespace pfAudio
