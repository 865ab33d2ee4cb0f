/*
 * Imitates the sound device with plain memory. Open must succeed before CreateBuffer hands out a
 * calloc'd Buffer, and live buffers are counted in one shared state until ReleaseBuffer. Write
 * copies into a buffer's bytes and rebuilds its device-format copy at once. Play rebuilds that
 * copy only when it is missing or was made at another frequency, then logs the play in a ring of
 * kMaxPlays entries that the fakeAudio readers expose.
 */
#include "platform/fake/FakeAudio.h"

#include <cstdlib>
#include <cstring>

struct pfAudio::Buffer {
    pfAudio::WaveFormat format;
    uint32_t size;
    uint8_t* bytes;
    uint32_t frequency;
    int32_t pan, volume;
    int32_t playing;
    // The bytes as the device would play them, converted as the real backend
    // converts them: null until written (or played).
    uint8_t* samples;
    uint32_t sampleBytes;
    // The frequency the device copy was made at; Play converts again once SetFrequency moves
    // frequency away from it.
    uint32_t samplesFrequency;
};

namespace {

struct FakeAudioState {
    int open;
    int noDevice;
    int failCountdown;
    int live;
    int opens;
    int plays;
    fakeAudio::PlayEntry log[fakeAudio::kMaxPlays];
};
FakeAudioState state;

void DropSamples(pfAudio::Buffer* b) {
    pfAudio::FreeSamples(b->samples);
    b->samples = nullptr;
    b->sampleBytes = 0;
}

// As the real backend builds its chunk: a refused conversion keeps what there was.
bool Convert(pfAudio::Buffer* b) {
    uint8_t* samples = nullptr;
    uint32_t length = 0;
    if (!pfAudio::ConvertForDevice(b->format, b->frequency, b->bytes, b->size,
                                   pfAudio::kDeviceFormat, &samples, &length))
        return false;
    DropSamples(b);
    b->samples = samples;
    b->sampleBytes = length;
    b->samplesFrequency = b->frequency;
    return true;
}

}  // namespace

namespace fakeAudio {

void Reset() { state = FakeAudioState{}; }
void SetNoDevice(int missing) { state.noDevice = missing; }
void FailBufferCreation(int n) { state.failCountdown = n; }
int PlayCount() { return state.plays; }
PlayEntry Play(int i) {
    // Only the newest kMaxPlays plays survive: with 300 plays, kept is 256 and i = 0 reads slot
    // (300 - 256) % 256 = 44, where play 44, the oldest not yet overwritten, was written.
    int kept = state.plays < kMaxPlays ? state.plays : kMaxPlays;
    if (i < 0 || i >= kept) return PlayEntry{nullptr, 0, 0};
    return state.log[(state.plays - kept + i) % kMaxPlays];
}
int LiveBuffers() { return state.live; }
int OpenCount() { return state.opens; }
uint32_t Size(const pfAudio::Buffer* b) { return b ? b->size : 0; }
const uint8_t* Bytes(const pfAudio::Buffer* b) { return b ? b->bytes : nullptr; }
int32_t Pan(const pfAudio::Buffer* b) { return b ? b->pan : 0; }
int32_t Volume(const pfAudio::Buffer* b) { return b ? b->volume : 0; }
int IsPlaying(const pfAudio::Buffer* b) { return b ? b->playing : 0; }
uint32_t DeviceBytes(const pfAudio::Buffer* b) { return b ? b->sampleBytes : 0; }

}  // namespace fakeAudio

namespace pfAudio {

Result Open() {
    if (state.noDevice) return kFailed;
    state.open = 1;
    ++state.opens;
    return kOk;
}
void Close() { state.open = 0; }
int IsOpen() { return state.open; }

Buffer* CreateBuffer(const WaveFormat& format, uint32_t size) {
    if (!state.open || !FitsDevice(format, size, format.samplesPerSecond)) return nullptr;
    // Counts down only while armed: with n = 2 the first call leaves 1 and succeeds, the second
    // reaches 0 and fails, and 0 then stays disarmed.
    if (state.failCountdown > 0 && --state.failCountdown == 0) return nullptr;
    Buffer* b = static_cast<Buffer*>(std::calloc(1, sizeof(Buffer)));
    if (b == nullptr) return nullptr;
    // A zero size still asks calloc for one byte rather than zero.
    b->bytes = static_cast<uint8_t*>(std::calloc(size > 0 ? size : 1, 1));
    b->format = format;
    b->size = size;
    b->frequency = format.samplesPerSecond;
    ++state.live;
    return b;
}

void ReleaseBuffer(Buffer* b) {
    if (b == nullptr) return;
    DropSamples(b);
    std::free(b->bytes);
    std::free(b);
    --state.live;
}

Result Write(Buffer* b, uint32_t offset, const void* bytes, uint32_t size) {
    if (b == nullptr || offset > b->size) return kFailed;
    // An offset equal to size is accepted with no room; longer data is cut to fit, so 5 bytes at
    // offset 8 of a 10-byte buffer copy only 2.
    uint32_t room = b->size - offset;
    if (size > 0) std::memcpy(b->bytes + offset, bytes, size < room ? size : room);
    // Dropped first, so a refused conversion leaves no device copy and DeviceBytes reads 0.
    DropSamples(b);
    return Convert(b) ? kOk : kFailed;
}

void Play(Buffer* b, int looping) {
    if (b == nullptr) return;
    // A failed conversion here leaves the buffer silent and unlogged.
    if ((b->samples == nullptr || b->frequency != b->samplesFrequency) && !Convert(b)) return;
    // restart takes playing before it is set, so a second Play of a sounding buffer logs 1.
    state.log[state.plays % fakeAudio::kMaxPlays] = fakeAudio::PlayEntry{b, b->playing, looping};
    ++state.plays;
    b->playing = 1;
}
void Stop(Buffer* b) {
    if (b) b->playing = 0;
}
uint32_t GetFrequency(const Buffer* b) { return b ? b->frequency : 0; }
void SetFrequency(Buffer* b, uint32_t hertz) {
    if (b) b->frequency = hertz;
}
void SetPan(Buffer* b, int32_t pan) {
    if (b) b->pan = pan;
}
void SetVolume(Buffer* b, int32_t volume) {
    if (b) b->volume = volume;
}

}  // namespace pfAudio
