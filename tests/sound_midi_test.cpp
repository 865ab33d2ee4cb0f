// The MIDI state machine: loops from the top, closes at the end without a
// loop, ignores ends that arrive after a stop, and closes before reopening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/elSound.h"
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/fake/FakeEvents.h"
#include "platform/fake/FakeFile.h"
#include "platform/fake/FakeMusic.h"
#include "platform/pfEvent.h"
#include "platform/pfMusic.h"

namespace {

using fakeMusic::Command;
using Commands = std::vector<Command>;

class MidiTest : public ::testing::Test {
protected:
    // The executable is placed at /opt/zephyron/game. The tests then expect relative music names
    // to open under /opt/zephyron.
    void SetUp() override {
        fakeFile::SetExecutablePath("/opt/zephyron/game");
        // Runs after each change of the executable path, here and in TearDown, so each test starts
        // from the path set just above.
        elSystem::ForgetExeDir();
        // Both fakes are cleared before InitMidi, so command logs and posted messages from earlier
        // tests cannot leak in.
        fakeMusic::Reset();
        fakeEvents::Reset();
        elSound::InitMidi();
    }
    void TearDown() override {
        fakeFile::SetExecutablePath(nullptr);
        elSystem::ForgetExeDir();
    }
    // The commands logged since `from`.
    static Commands Since(int from) {
        Commands c;
        for (int i = from; i < fakeMusic::CommandCount(); ++i) c.push_back(fakeMusic::CommandAt(i));
        return c;
    }
    // The message loop's part: whatever the player posted reaches the
    // window procedure.
    static void Notify() {
        // Track ends reach elSound only as posted messages. Until this drains the queue into
        // WndProc, no end has any effect.
        pfMessage m;
        while (pfEvent::Peek(&m)) elSystem::WndProc(m.window, m.message, m.wParam, m.lParam);
    }
};

// After InitMidi nothing is open and looping is on. One play gives exactly open, seek to start,
// play.
TEST_F(MidiTest, PlayOpensTheFileBesideTheProgramAndStartsFromTheTop) {
    EXPECT_EQ(midiOpen, 0);
    EXPECT_EQ(midiLoop, 1);
    elSound::PlayMidi("MIDI/BGM1.MID", 1);
    EXPECT_STREQ(fakeMusic::OpenPath(), "/opt/zephyron/MIDI/BGM1.MID");
    EXPECT_EQ(Since(0), (Commands{fakeMusic::kOpen, fakeMusic::kSeekToStart, fakeMusic::kPlay}));
    EXPECT_EQ(midiOpen, 1);
    EXPECT_EQ(elSound::IsMidiStopped(), 0);
}

// A looping track answers each of three ends with a seek and play, and stays open. A non-looping
// one stops and closes on the first end. After that EndTrack finds nothing playing and returns 0,
// and no command follows.
TEST_F(MidiTest, TrackEndRestartsOrClosesByLoop) {
    const struct {
        int32_t loop;
        Commands atEnd;
        int32_t openAfter;
    } cases[] = {
        {1, {fakeMusic::kSeekToStart, fakeMusic::kPlay}, 1},
        {0, {fakeMusic::kStop, fakeMusic::kClose}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        // Each case starts from a fresh log and a fresh MIDI state, so the second case does not
        // see the first's open track.
        fakeMusic::Reset();
        elSound::InitMidi();
        elSound::PlayMidi("MIDI/BEND.MID", c.loop);
        for (int round = 0; round < 3; ++round) {
            int mark = fakeMusic::CommandCount();
            ASSERT_EQ(fakeMusic::EndTrack(), c.loop == 1 || round == 0 ? 1 : 0);
            Notify();
            EXPECT_EQ(Since(mark), round == 0 || c.loop == 1 ? c.atEnd : Commands{}) << round;
            EXPECT_EQ(midiOpen, c.openAfter);
        }
    }
}

// The end is already queued when StopMidi runs. Delivering it afterwards must neither restart nor
// close anything again.
TEST_F(MidiTest, EndAfterStopIsIgnored) {
    elSound::PlayMidi("MIDI/BGM1.MID", 1);
    fakeMusic::EndTrack();  // the end is on its way when the player presses T
    elSound::StopMidi();
    int mark = fakeMusic::CommandCount();
    Notify();
    EXPECT_EQ(Since(mark), Commands{});
    EXPECT_EQ(midiOpen, 0);
    elSound::StopMidi();  // stopping a closed track sends nothing
    EXPECT_EQ(Since(mark), Commands{});
}

// A notify of 1 while the track still plays is ignored, as is a notify of 0. After pfMusic::Stop
// the track is stopped, but a notify of 0 still closes nothing. Only a notify of 1 on a stopped
// track counts.
TEST_F(MidiTest, OnlyASuccessfulEndOfAStoppedTrackCounts) {
    elSound::PlayMidi("MIDI/BGM1.MID", 1);
    int mark = fakeMusic::CommandCount();
    pfEvent::PostMidiNotify(1);  // stale: the track is still playing
    pfEvent::PostMidiNotify(0);  // a play cut short
    Notify();
    EXPECT_EQ(Since(mark), Commands{});
    elSound::StopMidi();
    elSound::PlayMidi("MIDI/BGM1.MID", 0);
    pfMusic::Stop();  // stopped, but not by reaching its end
    mark = fakeMusic::CommandCount();
    pfEvent::PostMidiNotify(0);
    Notify();
    EXPECT_EQ(Since(mark), Commands{});
    EXPECT_EQ(midiOpen, 1);
}

// The second play first sends stop and close for the old track, then the usual open sequence. The
// new loop flag replaces the old one.
TEST_F(MidiTest, PlayOnAnOpenTrackClosesItFirst) {
    elSound::PlayMidi("MIDI/BEND.MID", 0);
    int mark = fakeMusic::CommandCount();
    elSound::PlayMidi("MIDI/BGM1.MID", 1);
    EXPECT_EQ(Since(mark), (Commands{fakeMusic::kStop, fakeMusic::kClose, fakeMusic::kOpen,
                                     fakeMusic::kSeekToStart, fakeMusic::kPlay}));
    EXPECT_STREQ(fakeMusic::OpenPath(), "/opt/zephyron/MIDI/BGM1.MID");
    EXPECT_EQ(midiLoop, 1);
}

// With the file absent nothing plays, so no end ever arrives. StopMidi still sends stop and close
// and clears midiOpen.
TEST_F(MidiTest, MissingFileRunsSilentButStillCountsAsOpen) {
    fakeMusic::SetMissingFile("/opt/zephyron/MIDI/BGM1.MID");
    elSound::PlayMidi("MIDI/BGM1.MID", 1);
    EXPECT_EQ(midiOpen, 1);
    EXPECT_EQ(fakeMusic::EndTrack(), 0) << "nothing plays, so no end can come";
    int mark = fakeMusic::CommandCount();
    elSound::StopMidi();
    EXPECT_EQ(Since(mark), (Commands{fakeMusic::kStop, fakeMusic::kClose}));
    EXPECT_EQ(midiOpen, 0);
}

// A name of kDataPathSize characters leaves no room once the program's directory is put in front.
// No command is sent, yet midiOpen is still set.
TEST_F(MidiTest, APathTooLongToOpenOpensNothing) {
    std::string longName(elSystem::kDataPathSize, 'm');
    elSound::PlayMidi(longName.c_str(), 1);
    EXPECT_EQ(Since(0), Commands{});
    EXPECT_EQ(midiOpen, 1);
}

}  // namespace
