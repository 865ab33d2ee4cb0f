// MIDI music: one track open at a time, restarted from the top at its end
// while looping, closed at its end otherwise.

#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "platform/pfMusic.h"

int32_t midiOpen = 0;
int32_t midiLoop = 1;

namespace elSound {

void InitMidi() {
    midiOpen = 0;
    midiLoop = 1;
}

void PlayMidi(const char* fileName, int32_t loop) {
    char path[elSystem::kDataPathSize];
    const int whole = elSystem::DataPath(path, fileName);
    if (midiOpen == 1) StopMidi();
    // A path too long to hold would name another file cut short: then
    // nothing opens, as with a missing file, and the game runs without music.
    if (whole && pfMusic::Open(path) == 1) {
        pfMusic::SeekToStart();
        pfMusic::Play(loop);
    }
    midiOpen = 1;
    midiLoop = loop;
}

void StopMidi() {
    if (midiOpen != 1) return;
    pfMusic::Stop();
    pfMusic::Close();
    midiOpen = 0;
}

void OnMidiEnd() {
    if (midiLoop == 1) {
        pfMusic::SeekToStart();
        pfMusic::Play(midiLoop);
    } else {
        StopMidi();
    }
}

int IsMidiOpen() { return midiOpen == 1 ? 1 : 0; }

int IsMidiStopped() { return pfMusic::GetMode() == pfMusic::kModeStopped ? 1 : 0; }

}  // namespace elSound
