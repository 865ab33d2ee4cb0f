// Only regular files are data: whatever else sits at a data file's path is
// treated as a missing file by every reader; and the data is found beside
// the program however deep the program lies.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/elSound.h"
#include "platform/fake/FakeAudio.h"
#include "platform/fake/FakeMusic.h"
#include "platform/pfAudio.h"
#include "platform/pfFile.h"
#include "platform/pfMidiLength.h"
#include "platform/pfMusic.h"
#include "tests/DrawFixture.h"
#include "tests/sound_files.h"

namespace {

class RegularFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(soundfiles::WriteFile(dir + "/full", {1, 2, 3}));
        ASSERT_TRUE(soundfiles::WriteFile(dir + "/empty", {}));
        ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0700), 0);
        ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
        ASSERT_EQ(symlink("full", (dir + "/to-full").c_str()), 0);
        ASSERT_EQ(symlink("folder", (dir + "/to-folder").c_str()), 0);
        ASSERT_EQ(symlink("nowhere", (dir + "/dangling").c_str()), 0);
    }
    drawtest::FixtureDir files;
    const std::string dir = files.Path();
};

TEST_F(RegularFile, OnlyRegularFilesAndLinksToThemAreData) {
    const struct {
        const char* name;
        bool regular;
    } cases[] = {
        {"full", true},  {"empty", true},      {"to-full", true},   {"folder", false},
        {"pipe", false}, {"to-folder", false}, {"dangling", false}, {"missing", false},
    };
    for (const auto& c : cases) {
        const std::string path = dir + "/" + c.name;
        EXPECT_EQ(pfFile::IsRegularFile(path.c_str()), c.regular) << c.name;
    }
    EXPECT_FALSE(pfFile::IsRegularFile("/dev/null")) << "a device";
    EXPECT_FALSE(pfFile::IsRegularFile(""));
    EXPECT_FALSE(pfFile::IsRegularFile(nullptr));
}

// Data files are judged on what was opened: nothing at a data file's path
// can block the reader (a pipe nobody writes opens at once and is refused),
// and a file over its reader's bound is refused before any byte is read.
TEST_F(RegularFile, OpenDataGivesRegularFilesWithinTheirBoundOnly) {
    const struct {
        const char* name;
        int64_t maxBytes;
        int64_t size;  // -1: refused
    } cases[] = {
        {"full", 3, 3},         {"full", 2, -1},       {"empty", 0, 0},
        {"to-full", 100, 3},    {"folder", 100, -1},   {"pipe", 100, -1},
        {"to-folder", 100, -1}, {"dangling", 100, -1}, {"missing", 100, -1},
    };
    for (const auto& c : cases) {
        const std::string path = dir + "/" + c.name;
        int64_t size = 99;
        FILE* f = pfFile::OpenData(path.c_str(), c.maxBytes, &size);
        EXPECT_EQ(f != nullptr, c.size >= 0) << c.name << " within " << c.maxBytes;
        EXPECT_EQ(size, c.size >= 0 ? c.size : 0) << c.name;
        if (f == nullptr) continue;
        // The descriptor reads as a blocking stream from the first byte.
        unsigned char bytes[4] = {};
        EXPECT_EQ(std::fread(bytes, 1, sizeof bytes, f), static_cast<size_t>(c.size)) << c.name;
        if (c.size == 3) {
            EXPECT_EQ(bytes[2], 3) << c.name;
        }
        std::fclose(f);
    }
    EXPECT_EQ(pfFile::OpenData("/dev/zero", INT64_MAX, nullptr), nullptr) << "a device";
    EXPECT_EQ(pfFile::OpenData(nullptr, 100, nullptr), nullptr);
}

// Every music player reads its track's length through one function: what is
// no regular file is missing, before anything is opened or allocated for it.
TEST_F(RegularFile, MusicLengthIsReadFromRegularFilesOnly) {
    using namespace soundfiles;
    ASSERT_TRUE(WriteFile(dir + "/one-second.mid",
                          Midi(0, 480, {Track({{0, Bytes{0x90, 60, 100}}, {960, EndOfTrack()}})})));
    ASSERT_TRUE(WriteFile(dir + "/slow.mid",
                          Midi(0, 1, {Track({{0, Tempo(0xFFFFFF)}, {0x0FFFFFFF, EndOfTrack()}})})));
    ASSERT_TRUE(WriteFile(dir + "/not-midi.mid", {'R', 'I', 'F', 'F', 0, 0, 0, 0}));
    const struct {
        const char* name;
        int64_t ms;
    } cases[] = {
        {"one-second.mid", 1000},
        {"slow.mid", int64_t{0x0FFFFFFF} * 0xFFFFFF / 1000},
        {"not-midi.mid", pfMidi::kLengthUnknown},
        {"empty", pfMidi::kLengthUnknown},
        {"folder", pfMidi::kFileMissing},
        {"to-folder", pfMidi::kFileMissing},
        {"pipe", pfMidi::kFileMissing},
        {"missing", pfMidi::kFileMissing},
    };
    for (const auto& c : cases) {
        const std::string path = dir + "/" + c.name;
        EXPECT_EQ(pfMidi::FileLengthMs(path.c_str()), c.ms) << c.name;
    }
    EXPECT_EQ(pfMidi::FileLengthMs(nullptr), pfMidi::kFileMissing);
}

// ---- the game's own loaders ---------------------------------------------------

// The display, the sound table and the music player, as the game has them
// while it loads.
class GameData : public drawtest::DisplayTest {
protected:
    void SetUp() override {
        SetUpDisplay("game-window-480");
        ASSERT_EQ(screenResult, 1);
        fakeAudio::Reset();
        ASSERT_EQ(elSound::Init(), 1);
        fakeMusic::Reset();
        fakeMusic::ReadFiles(1);
        elSound::InitMidi();
    }
    void TearDown() override {
        elSound::StopMidi();
        elSound::Release();
        pfAudio::Close();
        fakeMusic::Reset();
        packFileName[0] = '\0';
        DisplayTest::TearDown();
    }
    // Every picture slot free again, failed loads' included.
    static void EmptyPictureSlots() {
        for (int32_t slot = kFirstPictureObject; slot < kObjectCount; ++slot) {
            elDraw::ReleaseObject(slot);
            objectTable[slot].name[0] = '\0';
        }
    }
    // The program file in `folder`, for GetExeDir.
    static void ProgramIn(const std::string& folder) {
        fakeFile::SetExecutablePath((folder + "/zephyron").c_str());
        elSystem::ForgetExeDir();
    }
    static soundfiles::Bytes Wave() {
        return soundfiles::SimpleWave(soundfiles::SineSamples(22050, 440.0, 0.01, 0.5));
    }
    static soundfiles::Bytes Tune() {
        using namespace soundfiles;
        return Midi(0, 480, {Track({{0, Bytes{0x90, 60, 100}}, {960, EndOfTrack()}})});
    }
};

// Under a new folder `base`, a folder whose path is `length` characters long, made
// folder by folder (no name may pass 255 characters).
std::string MakeDeepFolder(const std::string& base, size_t length) {
    std::string path = base;
    if (mkdir(path.c_str(), 0755) != 0) return "";
    while (length - path.size() > 202) {
        path += "/" + std::string(200, 'd');
        if (mkdir(path.c_str(), 0755) != 0) return "";
    }
    path += "/" + std::string(length - path.size() - 1, 'e');
    return mkdir(path.c_str(), 0755) == 0 ? path : "";
}

// A program deep down reads the picture, the wave and the tune of its own
// folder. Each name below is 14 characters, so a folder of 4080 makes data
// paths of 4095, the longest the system opens; one more, and every load
// fails with its report: no file is read from the path cut short, where a
// decoy waits.
TEST_F(GameData, AProgramDeepDownReadsItsOwnFolder) {
    const char* const picture = "IMAGE/DEEP.BMP";
    const char* const wave = "SOUND/DEEP.WAV";
    const char* const tune = "MIDI/DEEP1.MID";
    const struct {
        const char* what;
        size_t folder;  // characters in the program's folder
        bool loads;
    } cases[] = {
        {"a folder past 255 characters", 300, true},
        {"data paths of 4095 characters", PATH_MAX - 1 - 15, true},
        {"data paths of 4096 characters", PATH_MAX - 15, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder =
            MakeDeepFolder(files.Path() + "/" + std::to_string(n++), c.folder);
        ASSERT_EQ(folder.size(), c.folder);
        for (const char* sub : {"/IMAGE", "/SOUND", "/MIDI"}) {
            ASSERT_EQ(mkdir((folder + sub).c_str(), 0755), 0);
        }
        for (const char* name : {picture, wave, tune}) {
            const std::string path = folder + "/" + name;
            // Where the cut path would lead (and no file can be made at a
            // path the system does not open).
            if (!c.loads) {
                ASSERT_TRUE(soundfiles::WriteFile(path.substr(0, PATH_MAX - 1), Wave()));
                continue;
            }
            const soundfiles::Bytes bytes =
                name == picture ? drawtest::Bmp24(3, 2, std::vector<uint32_t>(6, 0x336699))
                : name == wave  ? Wave()
                                : Tune();
            ASSERT_TRUE(soundfiles::WriteFile(path, bytes)) << name;
        }
        ProgramIn(folder);
        fakeDialog::Reset();
        const int32_t slot = elDraw::LoadObject(picture, 1);
        const int32_t sound = elSound::LoadObject(wave, 1);
        elSound::PlayMidi(tune, 1);
        if (c.loads) {
            ASSERT_GT(slot, 0);
            EXPECT_EQ(objectTable[slot].width, 3);
            EXPECT_EQ(objectTable[slot].height, 2);
            EXPECT_GE(sound, 0);
            EXPECT_EQ(fakeMusic::OpenPath(), folder + "/" + tune);
            EXPECT_EQ(pfMusic::GetMode(), pfMusic::kModePlaying);
            EXPECT_EQ(fakeDialog::ReportCount(), 0) << fakeDialog::LastReportText();
        } else {
            EXPECT_EQ(slot, 0);
            EXPECT_EQ(sound, -1);
            EXPECT_NE(pfMusic::GetMode(), pfMusic::kModePlaying);
            EXPECT_EQ(fakeDialog::ReportCount(), 2) << "the picture's and the wave's";
        }
        elSound::StopMidi();
        elSound::Release();
        elSound::ResetTable();
        EmptyPictureSlots();
    }
}

}  // namespace
