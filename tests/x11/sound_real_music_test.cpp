// The real music player's edges: the soundfont it loads and the one report
// when none loads, data that is no track, a length past 32 bits, and start,
// stop and quit in quick succession (the run the thread checker watches).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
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

Bytes ShortTune() {
    return Midi(0, 480,
                {Track({{0, Bytes{0xC0, 19}},
                        {0, Bytes{0x90, 60, 100}},
                        {480, Bytes{0x80, 60, 0}},
                        {0, EndOfTrack()}})});
}

double Loudest(const std::vector<double>& rms) {
    return rms.empty() ? 0.0 : *std::max_element(rms.begin(), rms.end());
}

// Lines of ours on stderr (the disk driver announces itself there too).
int OurLines(const std::string& err) {
    int n = 0;
    for (size_t at = err.find("ZEPHYRON:"); at != std::string::npos;
         at = err.find("ZEPHYRON:", at + 1))
        ++n;
    return n;
}

// The soundfont comes from ZEPHYRON_SOUNDFONT when it is set, else from where
// Debian puts the one the setup installs; it loads once for the whole run.
// When none loads, one line says so, the game goes on and the music is
// silent, as without a device. Each case runs in a fresh process.
class Soundfont : public DiskAudioTest {
protected:
    void SetUp() override {}  // each case starts the device in its own process
    // Exits 0 when the tune was heard, 1 when it was silent with nothing
    // open, 2 otherwise; tells on stderr how many reports of ours it saw.
    [[noreturn]] void Play(const std::string& value) {
        if (value.empty()) {
            unsetenv("ZEPHYRON_SOUNDFONT");
        } else {
            setenv("ZEPHYRON_SOUNDFONT", value.c_str(), 1);
        }
        ::testing::internal::CaptureStderr();
        DiskAudioTest::SetUp();
        const std::string tune = Put("SF.MID", ShortTune());
        elSound::PlayMidi(tune.c_str(), 0);
        bool waited = PumpUntil(LoadsDone);
        // A second play finds the same soundfont (or the same lack of one).
        // What is judged is a second and a half of output after it: loading
        // the soundfont on a busy machine may take longer than that.
        elSound::PlayMidi(tune.c_str(), 1);
        const long played = long(Heard().size());
        waited =
            waited && HearUntil([played](const std::vector<int16_t>&) { return played; }, 1500);
        const bool open = pfMusic::GetMode() != pfMusic::kModeNotOpen;
        const double loudest = Loudest(LoudnessByMs(Recording()));
        const std::string err = ::testing::internal::GetCapturedStderr();
        TearDown();
        std::fprintf(stderr, "reports=%d named=%d\n", OurLines(err),
                     err.find(value) != std::string::npos ? 1 : 0);
        std::exit(!waited ? 3 : open && loudest > 100 ? 0 : !open && loudest < 5 ? 1 : 2);
    }
};

TEST_F(Soundfont, TheSettingOrDebiansPlaceOrOneReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The cases' files are made once, by this process; the fresh processes
    // the cases run in (this program again) find them by name.
    const char kFolder[] = "ZEPHYRON_TEST_SOUNDFONTS";
    const bool maker = std::getenv(kFolder) == nullptr;
    if (maker) {
        const std::string made = std::string(ZEPHYRON_BIN_DIR) + "/sf-" + std::to_string(getpid());
        setenv(kFolder, made.c_str(), 1);
    }
    const std::string folder = std::getenv(kFolder);
    const std::string link = folder + "/chosen.sf2";
    const std::string notAFont = folder + "/text.sf2";
    if (maker) {
        mkdir(folder.c_str(), 0755);
        ASSERT_EQ(symlink("/usr/share/sounds/sf2/TimGM6mb.sf2", link.c_str()), 0);
        WriteFile(notAFont, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
    }
    const struct {
        const char* what;
        std::string value;
        bool heard;
    } cases[] = {
        {"unset: the installed one", "", true},
        {"set to a soundfont", link, true},
        {"set to a missing file", folder + "/no-such.sf2", false},
        {"set to a folder", folder, false},
        {"set to something else", notAFont, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(Play(c.value), ::testing::ExitedWithCode(c.heard ? 0 : 1),
                    c.heard ? "reports=0 " : "reports=1 named=1");
    }
    unlink(link.c_str());
    unlink(notAFont.c_str());
    rmdir(folder.c_str());
    unsetenv(kFolder);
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
