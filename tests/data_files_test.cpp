// Only regular files are data: whatever else sits at a data file's path is
// treated as a missing file by every reader.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/pfFile.h"
#include "platform/pfMidiLength.h"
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

}  // namespace
