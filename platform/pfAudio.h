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

// What the device plays: every buffer is converted to this before it sounds.
struct DeviceFormat {
    uint32_t samplesPerSecond;
    uint16_t channels;
    uint16_t bitsPerSample;  // 16: signed, in the machine's byte order
};
// The device is opened in exactly this format, music and effects alike.
constexpr DeviceFormat kDeviceFormat = {44100, 2, 16};

// The most a buffer may become in the device's format: 16 MiB, a minute and a
// half of the device's stereo, where the longest effect lasts a few seconds.
// The conversion costs time and memory in proportion to it, so a wave that
// would pass it (a short one at 100 Hz grows 1764-fold) is refused whole.
constexpr uint64_t kMaxDeviceBytes = uint64_t{16} << 20;

// The bytes that `size` bytes of a wave in `format`, played at `frequency`,
// become in `device`'s format: its whole frames, as many frames as the rate
// change gives (rounded down). Worked out in 64 bits, saturating, so that no
// shape or size wraps around.
uint64_t DeviceBytes(const WaveFormat& format, uint32_t size, uint32_t frequency,
                     const DeviceFormat& device = kDeviceFormat);

// True when a buffer of `size` bytes in `format` can sound at `frequency`:
// a shape a buffer takes, a rate within the range above, and no more than
// kMaxDeviceBytes once converted. Every backend asks this before creating a
// buffer and before converting it again at a new rate, so that the test
// backend refuses exactly what the device would.
bool FitsDevice(const WaveFormat& format, uint32_t size, uint32_t frequency,
                const DeviceFormat& device = kDeviceFormat);

// The device's conversion of `size` bytes in `format`, played at `frequency`,
// into `device`'s format; it needs no open device, and serves both backends,
// so that tests and the wave fuzzer convert exactly as the game does. Refuses
// (false) whatever FitsDevice refuses, before it allocates anything. On
// success *samples holds exactly DeviceBytes(...) bytes, *length says how
// many, and FreeSamples gives them back (the mixer may take them over).
bool ConvertForDevice(const WaveFormat& format, uint32_t frequency, const uint8_t* bytes,
                      uint32_t size, const DeviceFormat& device, uint8_t** samples,
                      uint32_t* length);
void FreeSamples(uint8_t* samples);

// Opens the audio device apart from video. kFailed when there is no device.
Result Open();
// Closes the device; every buffer must have been released before.
void Close();
int IsOpen();

// A silent buffer of `size` bytes in the given format; null when FitsDevice
// refuses it at its own rate, or on failure.
Buffer* CreateBuffer(const WaveFormat& format, uint32_t size);
void ReleaseBuffer(Buffer* buffer);
// Copies bytes into the buffer from `offset`; bytes past its end are dropped.
Result Write(Buffer* buffer, uint32_t offset, const void* bytes, uint32_t size);

// Restarts the buffer from its first byte. A buffer whose frequency it cannot
// sound at (FitsDevice) stays silent.
void Play(Buffer* buffer, int looping);
void Stop(Buffer* buffer);
uint32_t GetFrequency(const Buffer* buffer);
void SetFrequency(Buffer* buffer, uint32_t hertz);
// Hundredths of a decibel: pan -10000 (left) .. 10000 (right), 0 = centre;
// volume -10000 (silent) .. 0 (full).
void SetPan(Buffer* buffer, int32_t pan);
void SetVolume(Buffer* buffer, int32_t volume);

}  // namespace pfAudio
