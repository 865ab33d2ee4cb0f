// The real music player's edges: data that is no track, a length past 32
// bits, and start, stop and quit in quick succession (the run the thread
// checker watches). What it loads against a hostile machine (the soundfont,
// tunes past the bounds, no thread or memory, the end during a load) is in
// sound_real_music_loads_test.cpp.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/elSound.h"
#include "platform/pfAudio.h"
#include "platform/pfMusic.h"
#include "tests/sound_files.h"
#include "tests/x11/disk_audio.h"

using namespace soundfiles;
using namespace diskaudio;

namespace {

constexpr int kPerMs = kRate / 1000;

// Lines of ours on stderr (the disk driver announces itself there too).
int OurLines(const std::string& err) {
    int n = 0;
    for (size_t at = err.find("ZEPHYRON:"); at != std::string::npos;
         at = err.find("ZEPHYRON:", at + 1))
        ++n;
    return n;
}

using Music = DiskAudioTest;

// Anything but a regular file at a track's path is a missing track: the
// open fails without a word (the Parts report nothing for music), nothing
// is read or allocated for it and the game goes on without music.
TEST_F(Music, WhatIsNoRegularFileIsAMissingTrack) {
    const std::string folderTrack = dir + "/FOLDER.MID";
    mkdir(folderTrack.c_str(), 0755);
    const std::string pipeTrack = dir + "/PIPE.MID";
    ASSERT_EQ(mkfifo(pipeTrack.c_str(), 0644), 0);
    const char* names[] = {"MISSING.MID", "FOLDER.MID", "PIPE.MID"};
    ::testing::internal::CaptureStderr();
    for (const char* name : names) {
        SCOPED_TRACE(name);
        elSound::PlayMidi((folder + "/" + name).c_str(), 1);
        EXPECT_EQ(midiOpen, 1);
        EXPECT_EQ(pfMusic::GetMode(), pfMusic::kModeNotOpen);
        elSound::StopMidi();
    }
    ASSERT_TRUE(PumpUntil(LoadsDone));
    EXPECT_EQ(OurLines(::testing::internal::GetCapturedStderr()), 0);
    EXPECT_EQ(ends, 0);
    rmdir(folderTrack.c_str());
    unlink(pipeTrack.c_str());
}

class FastMusic : public DiskAudioTest {
protected:
    void SetUp() override {
        ioDelayMs = "2";  // a buffer every 2 ms: ten seconds of music in about one
        DiskAudioTest::SetUp();
    }
};

// A track whose length does not fit 32 bits of milliseconds plays on: no end
// comes round after the 2.72 s a cut length would give, nor after ten.
TEST_F(FastMusic, ALengthPastThirtyTwoBitsNeverEndsEarly) {
    // One tick a 16.7 s quarter at a division of 1, then 2^28 - 1 ticks.
    const Bytes tune = Midi(0, 1,
                            {Track({{0, Tempo(0xFFFFFF)},
                                    {0, Bytes{0xC0, 19}},
                                    {0, Bytes{0x90, 60, 100}},
                                    {0x0FFFFFFF, EndOfTrack()}})});
    elSound::PlayMidi(Put("LONG.MID", tune).c_str(), 1);
    ASSERT_TRUE(PumpUntil(LoadsDone));
    // Ten seconds of output from the first note.
    auto onset = [](const std::vector<int16_t>& o) {
        std::vector<double> rms = LoudnessByMs(o);
        size_t at = FirstAtLeast(rms, 5.0);
        return at < rms.size() ? long(at) * kPerMs : -1L;
    };
    ASSERT_TRUE(HearUntil(onset, 10000));
    Pump();
    EXPECT_EQ(ends, 0) << "the track ended early";
    EXPECT_EQ(pfMusic::GetMode(), pfMusic::kModePlaying);
}

// Start, stop and quit in quick succession, a hundred times over: the device
// closes while tracks load, while they start and while they play. Under the
// thread checker (cmake -DZEPHYRON_TSAN=ON) this run must give no report.
TEST_F(Music, StartStopAndQuitInQuickSuccession) {
    const std::string tunes[] = {Put("A.MID", ShortTune()), Put("B.MID", ShortTune())};
    Close();
    for (int round = 0; round < 100; ++round) {
        ASSERT_EQ(elSound::Init(), 1);
        elSound::InitMidi();
        elSound::PlayMidi(tunes[round % 2].c_str(), 1);
        if (round % 3 == 1) elSound::StopMidi();
        if (round % 4 == 2) elSound::PlayMidi(tunes[(round + 1) % 2].c_str(), round % 2);
        if (round % 10 == 9) {
            // Now and then quit while the track sounds.
            ASSERT_TRUE(PumpUntil(LoadsDone));
            elSound::PlayMidi(tunes[0].c_str(), 1);
            ASSERT_TRUE(HearUntil(
                [](const std::vector<int16_t>& o) {
                    std::vector<double> rms = LoudnessByMs(o);
                    size_t at = FirstAtLeast(rms, 5.0);
                    return at < rms.size() ? long(at) * kPerMs : -1L;
                },
                20));
        }
        pfMusic::Shutdown();  // the exit path
        ASSERT_EQ(pfAudio::IsOpen(), 0) << round;
        ASSERT_EQ(pfMusic::GetMode(), pfMusic::kModeNotOpen) << round;
    }
    ASSERT_EQ(elSound::Init(), 1);  // for the fixture to close
}

}  // namespace
