// Sound effects and MIDI music.
#pragma once

#include <cstdint>

constexpr int kSoundCount = 70;

namespace elSound {

int Init();
void Release();
int32_t LoadObject(const char* name, int32_t mix);
void Play(int32_t sound, int32_t index);
void ResetFrequency(int32_t sound, int32_t index);
void ResetPan(int32_t sound, int32_t index);
void ResetVolume(int32_t sound, int32_t index);
int ResetStream(int32_t sound);

void InitMidi();
void PlayMidi(const char* fileName, int32_t loop);
void StopMidi();
void OnMidiEnd();

// What the window procedure needs for a track's end notification: whether a
// track is open, and the player's answer to "is the track stopped".
int IsMidiOpen();
int IsMidiStopped();

}  // namespace elSound
