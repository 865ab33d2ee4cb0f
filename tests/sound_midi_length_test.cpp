// The track length that times a natural end must follow the file's own
// tempo map, or the loop restarts early (cut notes) or late (a gap).
#include <gtest/gtest.h>

#include "platform/pfMidiLength.h"
#include "tests/sound_files.h"

using namespace soundfiles;

namespace {

// Refusal shows up as -1, so every refused case below compares against -1.
int64_t Length(const Bytes& b) { return pfMidi::LengthMicroseconds(b.data(), b.size()); }

Bytes NoteOn() { return Bytes{0x90, 60, 100}; }
Bytes NoteOff() { return Bytes{0x80, 60, 0}; }

// Each case pairs a file with the length in microseconds it must give. The `what` text is reported
// when a case fails.
struct LengthCase {
    const char* what;
    Bytes file;
    int64_t micros;
};

}  // namespace

// Default tempo is 500000 us a quarter. At 480 ticks a quarter, 960 ticks are two quarters, so
// 1000000 us. At division 100, 100 ticks at 1000000 us plus 200 ticks at 250000 us give 1500000.
// 192 ticks at 96 a quarter under the other track's 600000 give 1200000.
TEST(MidiLength, FollowsTempoMapAcrossTracks) {
    const LengthCase cases[] = {
        {"default tempo: 960 ticks at 120 bpm",
         Midi(0, 480, {Track({{0, NoteOn()}, {960, NoteOff()}, {0, EndOfTrack()}})}), 1000000},
        {"end of track delta counts as playing time",
         Midi(0, 480, {Track({{0, NoteOn()}, {480, NoteOff()}, {480, EndOfTrack()}})}), 1000000},
        {"tempo change halfway",
         Midi(0, 100, {Track({{0, Tempo(1000000)}, {100, Tempo(250000)}, {200, EndOfTrack()}})}),
         1000000 + 500000},
        {"format 1: conductor track's tempo applies to the longer note track",
         Midi(1, 96,
              {Track({{0, Tempo(600000)}, {0, EndOfTrack()}}),
               Track({{0, NoteOn()}, {192, NoteOff()}, {0, EndOfTrack()}})}),
         1200000},
        {"running status and a sysex",
         Midi(0, 480,
              {Track({{0, Bytes{0xF0, 0x02, 0x7E, 0xF7}},
                      {0, Bytes{0x90, 60, 100}},
                      {240, Bytes{62, 100}},
                      {240, Bytes{60, 0}},
                      {0, Bytes{0xC0, 5}},
                      {480, EndOfTrack()}})}),
         1000000},
        {"SMPTE 25 fps, 40 ticks a frame", Midi(0, 0xE728, {Track({{2000, EndOfTrack()}})}),
         2000000},
        {"unknown chunk between tracks is skipped",
         [] {
             // A header that lists no track, so the track count is set by hand.
             Bytes m = Midi(0, 480, {});
             // Bytes 10 and 11 of the header hold the big-endian track count, so byte 11 is its
             // low byte.
             m[11] = 1;  // one track
             // An unrecognised four-letter chunk whose two-byte body must be stepped over by its
             // size.
             Bytes junk = {'X', 'x', 'x', 'x', 0, 0, 0, 2, 1, 2};
             m.insert(m.end(), junk.begin(), junk.end());
             // 1920 ticks at 480 a quarter are four quarters of 500000 us, so 2000000.
             Bytes t = Track({{1920, EndOfTrack()}});
             m.insert(m.end(), t.begin(), t.end());
             return m;
         }(),
         2000000},
    };
    for (const LengthCase& c : cases) EXPECT_EQ(Length(c.file), c.micros) << c.what;
}

TEST(MidiLength, RefusesWhatItCannotFollow) {
    // The same one-second file as the first length case, cut in different ways below.
    Bytes good = Midi(0, 480, {Track({{0, NoteOn()}, {960, NoteOff()}, {0, EndOfTrack()}})});
    Bytes truncatedTrack = good;
    // Dropping the last two bytes leaves the MTrk size claiming more than remains.
    truncatedTrack.resize(good.size() - 2);
    // Meta event 0x01 says 0x7F bytes follow, but only one does.
    Bytes longMeta = Midi(0, 480, {Track({{0, Bytes{0xFF, 0x01, 0x7F, 'a'}}})});
    Bytes fiveByteDelta = Midi(0, 480, {Track({{0, EndOfTrack()}})});
    // The track body starts four bytes from the end, at its 0x00 delta. Four 0x81 bytes go in
    // ahead of it, so the delta takes five bytes. The chunk's size field is left as it was.
    fiveByteDelta.insert(fiveByteDelta.end() - 4, {0x81, 0x81, 0x81, 0x81});
    // The first event has no status byte to fall back on.
    Bytes firstByteRunning = Midi(0, 480, {Track({{0, Bytes{60, 100}}})});
    // Fourteen bytes, as long as a MIDI header, but with a RIFF signature.
    Bytes notMidi = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 0, 0};
    Bytes zeroDivision = Midi(0, 0, {Track({{10, EndOfTrack()}})});
    Bytes noTracks = Midi(0, 480, {});
    const std::pair<const char*, Bytes*> cases[] = {
        {"track chunk longer than the file", &truncatedTrack},
        {"meta event running past its track", &longMeta},
        {"variable-length number of five bytes", &fiveByteDelta},
        {"running status with nothing to run on", &firstByteRunning},
        {"not a MIDI file", &notMidi},
        {"zero division", &zeroDivision},
        {"no track", &noTracks},
    };
    for (const auto& c : cases) EXPECT_EQ(Length(*c.second), -1) << c.first;
    // The MThd chunk with its six-byte body spans 14 bytes. Every prefix shorter than that leaves
    // the header incomplete.
    for (size_t cut = 0; cut < 14; ++cut)
        EXPECT_EQ(Length(Bytes(good.begin(), good.begin() + cut)), -1) << cut;
    // A null pointer with a nonzero size is refused rather than read.
    EXPECT_EQ(pfMidi::LengthMicroseconds(nullptr, 10), -1);
}
