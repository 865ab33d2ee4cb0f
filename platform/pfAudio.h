// Static sound buffers: each holds one PCM wave and plays on a channel of its
// own, restarting from the start on every play. No device means sound off.
#pragma once

#include <cstdint>

namespace pfAudio {

struct Buffer;  // opaque

enum Result : int32_t {
    kOk = 0,
    kFailed = 1,
};

// The wave format a buffer is created with, as a wave file's "fmt " chunk
// lays it out (little-endian, 16 bytes and more).
struct WaveFormat {
    uint16_t formatTag;  // 1 = PCM
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t averageBytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
};

// The playback rates a buffer accepts, as the sound cards the game was made
// for accepted them: a wave outside them cannot become a buffer (one at 1 Hz
// would be resampled into gigabytes).
constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 100000;

// True for the waves a buffer can be created with: PCM, 8 or 16 bits, one or
// two channels, a rate within the range above, and the block alignment those
// give. Every backend refuses any other shape through this one check.
bool IsBufferFormat(const WaveFormat& format);

// Opens the audio device apart from video. kFailed when there is no device.
Result Open();
// Closes the device; every buffer must have been released before.
void Close();
int IsOpen();

// A silent buffer of `size` bytes in the given format; null on failure.
Buffer* CreateBuffer(const WaveFormat& format, uint32_t size);
void ReleaseBuffer(Buffer* buffer);
// Copies bytes into the buffer from `offset`; bytes past its end are dropped.
Result Write(Buffer* buffer, uint32_t offset, const void* bytes, uint32_t size);

// Restarts the buffer from its first byte.
void Play(Buffer* buffer, int looping);
void Stop(Buffer* buffer);
uint32_t GetFrequency(const Buffer* buffer);
void SetFrequency(Buffer* buffer, uint32_t hertz);
// Hundredths of a decibel: pan -10000 (left) .. 10000 (right), 0 = centre;
// volume -10000 (silent) .. 0 (full).
void SetPan(Buffer* buffer, int32_t pan);
void SetVolume(Buffer* buffer, int32_t volume);

}  // namespace pfAudio
