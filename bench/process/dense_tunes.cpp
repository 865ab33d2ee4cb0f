// dense_tunes FOLDER: writes the tunes the one-core figures play in place of
// the stage's, each as dense as a tune may be (kMaxSongEvents, kMaxTuneBytes)
// and each looping every half second (480 ticks at the default tempo):
//   NOTES.MID   1 048 512 note-ons on the first tick, 65 532 on each of the
//               16 channels;
//   RESETS.MID  500 000 system exclusive messages on the first tick, each
//               one that resets every channel (general MIDI on).
// Built from the tests' own builders, so the figures and the tests mean the
// same files.
#include <cstdio>
#include <string>

#include "tests/sound_files.h"

using namespace soundfiles;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dense_tunes FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<Bytes> tracks;
    for (uint8_t channel = 0; channel < 16; ++channel)
        tracks.push_back(DenseTrack(65532, channel, 480));
    std::vector<MidiEvent> resets(500000,
                                  MidiEvent{0, Bytes{0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}});
    resets.push_back({480, EndOfTrack()});
    const bool written = WriteFile(folder + "/NOTES.MID", Midi(1, 480, tracks)) &&
                         WriteFile(folder + "/RESETS.MID", Midi(0, 480, {Track(resets)}));
    return written ? 0 : 1;
}
