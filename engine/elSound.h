// Sound effects and MIDI music.
#pragma once

#include <cstdint>
#include <cstdio>

namespace pfAudio {
struct Buffer;
}

constexpr int kSoundCount = 70;
constexpr int kSoundBufferMax = 10;
constexpr int kSoundNameSize = 31;
// A pack file's path, as long as any path the system opens.
constexpr int kSoundPackNameSize = 4096;

// Streaming state of one sound; nothing in the game makes a stream active.
struct StreamRecord {
    int32_t active;
    char packName[kSoundPackNameSize];
    int32_t position;  // byte position of the block in the pack file
    int32_t size;      // block size in bytes
};

// The sound table: one slot per sound id, each field an array of 70.
struct SoundTableRecord {
    pfAudio::Buffer* buffers[kSoundCount][kSoundBufferMax];
    int32_t bufferCount[kSoundCount];
    int32_t nextBuffer[kSoundCount];
    int32_t defaultFrequency[kSoundCount];
    int32_t resetEnabled[kSoundCount];
    int32_t inUse[kSoundCount];
    char name[kSoundCount][kSoundNameSize];
    StreamRecord stream[kSoundCount];
};
extern SoundTableRecord SoundTable;
extern int32_t soundOn;

// MIDI state: open from PlayMidi until StopMidi; loop restarts at the end.
extern int32_t midiOpen;
extern int32_t midiLoop;

namespace elSound {

int Init();
// Puts every slot back to its set-up values (no buffers, one buffer counted).
void ResetTable();
void Release();
int32_t LoadObject(const char* name, int32_t mix);
void Play(int32_t sound, int32_t index);
void ResetFrequency(int32_t sound, int32_t index);
void ResetPan(int32_t sound, int32_t index);
void ResetVolume(int32_t sound, int32_t index);
int ResetStream(int32_t sound);

// A RIFF/WAVE file opened and walked: its format read (an 18-byte-plus-extra
// WAVEFORMATEX, from malloc) and where its "data" chunk lies, the data
// itself not read yet, so that a wave refused on its format and size costs
// no more than its chunk headers.
struct WaveSource {
    FILE* file;
    uint8_t* format;
    uint32_t formatSize;
    int64_t dataAt;
    uint32_t dataSize;
};
// 0 on success, 1 on failure; CloseWaveFile it afterwards either way.
int OpenWaveFile(const char* path, WaveSource* wave);
// The "data" chunk's bytes, from malloc (the caller frees them). 0 on success.
int ReadWaveData(WaveSource* wave, uint8_t** data);
void CloseWaveFile(WaveSource* wave);
// Both at once: the format as an 18-byte-plus-extra WAVEFORMATEX
// and the bytes of its "data" chunk, both from malloc (the caller frees
// them). 0 on success, 1 on failure with every output cleared.
int ReadWaveFile(const char* path, uint8_t** format, uint32_t* formatSize, uint8_t** data,
                 uint32_t* dataSize);
// Reads a whole wave file held in memory with the canonical 44-byte header:
// format at byte 20, data size at byte 40, data from byte 44. The outputs
// point into `bytes`. 0 on success, 1 when it is too short or the data
// would run past its end.
int ParseWaveResource(const uint8_t* bytes, uint32_t size, const uint8_t** format,
                      uint32_t* formatSize, const uint8_t** data, uint32_t* dataSize);

void InitMidi();
void PlayMidi(const char* fileName, int32_t loop);
void StopMidi();
void OnMidiEnd();

// What the window procedure needs for a track's end notification: whether a
// track is open, and the player's answer to "is the track stopped".
int IsMidiOpen();
int IsMidiStopped();

}  // namespace elSound
