// Track lengths a crafted file can claim: longer than 32 bits of
// milliseconds, and longer than any int64_t of microseconds. The first must
// reach the end timer whole; the second saturates instead of overflowing.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/pfMidiLength.h"
#include "tests/sound_files.h"

using namespace soundfiles;

namespace {

constexpr uint32_t kLongestDelta = 0x0FFFFFFF;  // four bytes of variable-length number
constexpr uint32_t kSlowestTempo = 0xFFFFFF;    // microseconds a quarter

// `count` program changes, each the longest delta after the last; running
// status keeps each one five bytes.
Bytes LongTrack(int count) {
    std::vector<MidiEvent> events{{0, Tempo(kSlowestTempo)}, {kLongestDelta, Bytes{0xC0, 0}}};
    for (int i = 1; i < count; ++i) events.push_back({kLongestDelta, Bytes{0}});
    events.push_back({0, EndOfTrack()});
    return Track(events);
}

}  // namespace

TEST(MidiLengthLimits, KeepsLongLengthsWholeAndSaturatesTheUnholdable) {
    const struct {
        const char* what;
        Bytes file;
        int64_t micros;
    } cases[] = {
        {"one longest delta at the slowest tempo: beyond 32 bits of milliseconds",
         Midi(0, 1, {Track({{0, Tempo(kSlowestTempo)}, {kLongestDelta, EndOfTrack()}})}),
         int64_t{kLongestDelta} * kSlowestTempo},
        {"2100 longest deltas at the slowest tempo", Midi(0, 1, {LongTrack(2100)}), INT64_MAX},
        {"SMPTE at one frame a second, one tick a frame, 34400 longest deltas",
         Midi(0, 0xFF01, {LongTrack(34400)}), INT64_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pfMidi::LengthMicroseconds(c.file.data(), c.file.size()), c.micros) << c.what;
    EXPECT_GT(cases[0].micros / 1000, int64_t{UINT32_MAX}) << "the first case must not fit 32 bits";
}
