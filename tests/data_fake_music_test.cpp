// The test MIDI player told to read its files behaves as the real one: what
// is no regular file does not open, and a track ends by itself after its own
// length, however long that is, and loops from there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeEvents.h"
#include "platform/fake/FakeFile.h"
#include "platform/fake/FakeMusic.h"
#include "platform/pfEvent.h"
#include "platform/pfMusic.h"
#include "tests/DrawFixture.h"
#include "tests/sound_files.h"

using namespace soundfiles;

namespace {

constexpr int64_t kSlowTrackMs = int64_t{0x0FFFFFFF} * 0xFFFFFF / 1000;

class FileMusic : public testing::Test {
protected:
    void SetUp() override {
        files.Make("MIDI");
        ASSERT_TRUE(
            WriteFile(dir + "/MIDI/SECOND.MID",
                      Midi(0, 480, {Track({{0, Bytes{0x90, 60, 100}}, {960, EndOfTrack()}})})));
        // One longest delta at the slowest tempo: 52 days, past 32 bits of milliseconds.
        ASSERT_TRUE(
            WriteFile(dir + "/MIDI/SLOW.MID",
                      Midi(0, 1, {Track({{0, Tempo(0xFFFFFF)}, {0x0FFFFFFF, EndOfTrack()}})})));
        ASSERT_TRUE(WriteFile(dir + "/MIDI/EMPTY.MID", {}));
        ASSERT_EQ(mkdir((dir + "/MIDI/DIR.MID").c_str(), 0700), 0);
        ASSERT_EQ(mkfifo((dir + "/MIDI/PIPE.MID").c_str(), 0600), 0);
        files.UseAsExeDir();
        fakeClock::Reset();
        fakeEvents::Reset();
        fakeMusic::Reset();
        fakeMusic::ReadFiles(1);
        elSound::InitMidi();
    }
    void TearDown() override {
        elSound::StopMidi();
        fakeMusic::Reset();
        fakeFile::SetExecutablePath(nullptr);
        elSystem::ForgetExeDir();
    }
    // Lets `ms` pass in steps no longer than `step`, the player's timer
    // looking after each, and the posted ends reaching the window procedure.
    static void Pass(int64_t ms, int64_t step) {
        while (ms > 0) {
            const int64_t now = ms < step ? ms : step;
            fakeClock::AdvanceMilliseconds(static_cast<uint32_t>(now));
            ms -= now;
            fakeMusic::PostDueEnd();
            pfMessage m;
            while (pfEvent::Peek(&m)) elSystem::WndProc(m.window, m.message, m.wParam, m.lParam);
        }
    }
    drawtest::FixtureDir files;
    const std::string dir = files.Path();
};

TEST_F(FileMusic, ATrackEndsAfterItsOwnLengthAndLoops) {
    elSound::PlayMidi("MIDI/SECOND.MID", 1);
    ASSERT_EQ(pfMusic::GetMode(), pfMusic::kModePlaying);
    Pass(999, 16);
    EXPECT_EQ(fakeMusic::NotifyCount(), 0) << "one millisecond early";
    Pass(1, 16);
    EXPECT_EQ(fakeMusic::NotifyCount(), 1);
    EXPECT_EQ(pfMusic::GetMode(), pfMusic::kModePlaying) << "looped from the top";
    Pass(3000, 1);
    EXPECT_EQ(fakeMusic::NotifyCount(), 4) << "each loop as long as the track";
}

// A length cut to 32 bits would end this track after 28.6 days (its length
// modulo 2^32 ms); the millisecond clock wraps meanwhile.
TEST_F(FileMusic, ATrackLongerThan32BitsOfMillisecondsPlaysItsWholeLength) {
    fakeClock::SetMilliseconds(0xFFFFF000u);
    elSound::PlayMidi("MIDI/SLOW.MID", 1);
    const int64_t cut = kSlowTrackMs % (int64_t{1} << 32);
    Pass(cut + 60000, int64_t{1} << 30);
    EXPECT_EQ(fakeMusic::NotifyCount(), 0);
    EXPECT_EQ(pfMusic::GetMode(), pfMusic::kModePlaying);
    Pass(kSlowTrackMs - cut - 60000 - 1, int64_t{1} << 30);
    EXPECT_EQ(fakeMusic::NotifyCount(), 0) << "one millisecond early";
    Pass(1, 1);
    EXPECT_EQ(fakeMusic::NotifyCount(), 1);
}

TEST_F(FileMusic, OnlyRegularFilesOpenAndOnlyKnownLengthsEnd) {
    const struct {
        const char* name;
        pfMusic::Mode mode;  // after the engine's open, seek and play
    } cases[] = {
        {"MIDI/DIR.MID", pfMusic::kModeNotOpen},
        {"MIDI/PIPE.MID", pfMusic::kModeNotOpen},
        {"MIDI/NONE.MID", pfMusic::kModeNotOpen},
        {"MIDI/EMPTY.MID", pfMusic::kModePlaying},
    };
    for (const auto& c : cases) {
        const int before = fakeMusic::CommandCount();
        elSound::PlayMidi(c.name, 1);
        EXPECT_EQ(pfMusic::GetMode(), c.mode) << c.name;
        EXPECT_EQ(fakeMusic::CommandCount() - before, c.mode == pfMusic::kModeNotOpen ? 1 : 3)
            << c.name << ": seek and play follow only a successful open";
        Pass(600000, 1000);
        EXPECT_EQ(fakeMusic::NotifyCount(), 0) << c.name;
        EXPECT_EQ(midiOpen, 1) << c.name << ": the engine goes on as without music";
        elSound::StopMidi();
    }
}

}  // namespace
