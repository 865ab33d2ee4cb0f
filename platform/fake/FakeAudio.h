// Test control of the fake sound device: buffers are plain memory, plays are
// logged, and the device can be missing or refuse a buffer.
#pragma once

#include <cstdint>

#include "platform/pfAudio.h"

namespace fakeAudio {

struct PlayEntry {
    const pfAudio::Buffer* buffer;
    int32_t restart;  // 1 when the buffer was still sounding and started over
    int32_t looping;
};

constexpr int kMaxPlays = 256;  // older plays are forgotten beyond this

// Back to a present device with nothing logged and no fault armed.
void Reset();
void SetNoDevice(int missing);
// The n-th buffer creation from now fails (1 = the next); 0 disarms.
void FailBufferCreation(int n);

int PlayCount();  // plays since the last Reset (may exceed kMaxPlays)
// The i-th remembered play, 0 = oldest kept.
PlayEntry Play(int i);
int LiveBuffers();  // created and not yet released
int OpenCount();    // times the device was opened

// What a buffer holds and how it is set.
uint32_t Size(const pfAudio::Buffer* buffer);
const uint8_t* Bytes(const pfAudio::Buffer* buffer);
int32_t Pan(const pfAudio::Buffer* buffer);
int32_t Volume(const pfAudio::Buffer* buffer);
int IsPlaying(const pfAudio::Buffer* buffer);
// What the buffer holds in the device's format, converted as the real
// backend converts it: 0 until it is written or played.
uint32_t DeviceBytes(const pfAudio::Buffer* buffer);

}  // namespace fakeAudio
