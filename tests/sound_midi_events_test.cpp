// A MIDI file read into the events the synthesiser plays: merged across
// tracks in the order they sound, timed by the one tempo map, its length the
// same as the length reader's.
#include <gtest/gtest.h>

#include <vector>

#include "platform/pfMidiEvents.h"
#include "platform/pfMidiLength.h"
#include "tests/sound_files.h"

using namespace soundfiles;

namespace {

struct Heard {
    int64_t micros;
    uint8_t status, data1, data2;
    bool operator==(const Heard& o) const {
        return micros == o.micros && status == o.status && data1 == o.data1 && data2 == o.data2;
    }
};
std::ostream& operator<<(std::ostream& os, const Heard& h) {
    return os << "{" << h.micros << " " << int(h.status) << " " << int(h.data1) << " "
              << int(h.data2) << "}";
}

std::vector<Heard> Read(const Bytes& file, pfMidi::Song* song) {
    std::vector<Heard> h;
    EXPECT_TRUE(pfMidi::ReadSong(file.data(), file.size(), song));
    for (const pfMidi::Event& e : song->events)
        h.push_back({e.microseconds, e.status, e.data1, e.data2});
    return h;
}

// Two tracks at 480 ticks a quarter: the tempo doubles (to 250 000 us a
// quarter) at tick 480, set in the first track, heard by the second.
TEST(MidiEvents, TracksMergeInTheOrderTheySoundUnderOneTempoMap) {
    const Bytes file = Midi(1, 480,
                            {Track({{0, Tempo(500000)},
                                    {0, Bytes{0x90, 60, 100}},
                                    {480, Tempo(250000)},
                                    {0, Bytes{0x80, 60, 0}},
                                    {480, EndOfTrack()}}),
                             Track({{0, Bytes{0xC1, 19}},
                                    {240, Bytes{0x91, 64, 90}},
                                    {0, Bytes{67, 80}},  // running status
                                    {480, Bytes{0xE1, 0x00, 0x40}},
                                    {0, EndOfTrack()}})});
    pfMidi::Song song;
    EXPECT_EQ(Read(file, &song), (std::vector<Heard>{{0, 0x90, 60, 100},
                                                     {0, 0xC1, 19, 0},
                                                     {250000, 0x91, 64, 90},
                                                     {250000, 0x91, 67, 80},
                                                     {500000, 0x80, 60, 0},
                                                     {625000, 0xE1, 0x00, 0x40}}));
    EXPECT_EQ(song.lengthMicroseconds, 750000);
    EXPECT_EQ(song.lengthMicroseconds, pfMidi::LengthMicroseconds(file.data(), file.size()));
}

// A complete system exclusive message reaches the synthesiser without its
// framing; a continuation packet, a message with nothing inside its framing
// and meta events do not reach it at all.
TEST(MidiEvents, SystemExclusiveKeepsItsBodyAndMetaEventsStayOut) {
    const Bytes file =
        Midi(0, 96,
             {Track({{0, Bytes{0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},  // general MIDI on
                     {0, Bytes{0xF7, 0x02, 0x01, 0x02}},
                     {0, Bytes{0xF0, 0x01, 0xF7}},
                     {0, Bytes{0xFF, 0x03, 0x02, 'h', 'i'}},
                     {96, Bytes{0xB0, 7, 100}},
                     {0, EndOfTrack()}})});
    pfMidi::Song song;
    std::vector<Heard> h = Read(file, &song);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].status, 0xF0);
    const pfMidi::Event& sysex = song.events[0];
    EXPECT_EQ(std::vector<uint8_t>(song.sysex.begin() + sysex.sysexOffset,
                                   song.sysex.begin() + sysex.sysexOffset + sysex.sysexLength),
              (std::vector<uint8_t>{0x7E, 0x7F, 0x09, 0x01}));
    EXPECT_EQ(h[1], (Heard{500000, 0xB0, 7, 100}));
}

// SMPTE time: 25 frames of 40 ticks a second, one tick a millisecond.
TEST(MidiEvents, SmpteDivisionCountsTicksInSeconds) {
    const Bytes file = Midi(0, 0xE728, {Track({{250, Bytes{0x90, 60, 1}}, {750, EndOfTrack()}})});
    pfMidi::Song song;
    EXPECT_EQ(Read(file, &song), (std::vector<Heard>{{250000, 0x90, 60, 1}}));
    EXPECT_EQ(song.lengthMicroseconds, 1000000);
}

// Whatever the length reader refuses, the player refuses too, and keeps
// nothing of it.
TEST(MidiEvents, MalformedFilesGiveNothing) {
    const Bytes good = Midi(0, 96, {Track({{0, Bytes{0x90, 60, 100}}, {96, EndOfTrack()}})});
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"no header", Bytes{'M', 'T', 'h'}},
        {"division 0", Midi(0, 0, {Track({{0, EndOfTrack()}})})},
        {"cut inside an event", Bytes(good.begin(), good.end() - 5)},
        {"running status first", Midi(0, 96, {Track({{0, Bytes{60, 100}}})})},
        {"system common message", Midi(0, 96, {Track({{0, Bytes{0xF2, 0, 0}}})})},
    };
    for (const auto& c : cases) {
        pfMidi::Song song;
        EXPECT_FALSE(pfMidi::ReadSong(c.file.data(), c.file.size(), &song)) << c.what;
        EXPECT_TRUE(song.events.empty() && song.sysex.empty()) << c.what;
        EXPECT_EQ(pfMidi::LengthMicroseconds(c.file.data(), c.file.size()), -1) << c.what;
    }
}

// A song holds at most kMaxSongEvents events, tempo changes included: a file
// with one more is refused as a broken tune and nothing of it is kept.
TEST(MidiEvents, ASongHoldsABoundedNumberOfEvents) {
    const Bytes tempo = Track({{0, Tempo(400000)}, {0, EndOfTrack()}});
    const struct {
        const char* what;
        Bytes file;
        size_t events;  // 0: refused
    } cases[] = {
        {"as many notes as a song holds", DenseTune(pfMidi::kMaxSongEvents),
         pfMidi::kMaxSongEvents},
        {"one note more", DenseTune(pfMidi::kMaxSongEvents + 1), 0},
        {"a tempo change more", Midi(1, 480, {tempo, DenseTrack(pfMidi::kMaxSongEvents)}), 0},
    };
    for (const auto& c : cases) {
        pfMidi::Song song;
        EXPECT_EQ(pfMidi::ReadSong(c.file.data(), c.file.size(), &song), c.events > 0) << c.what;
        EXPECT_EQ(song.events.size(), c.events) << c.what;
    }
}

}  // namespace
