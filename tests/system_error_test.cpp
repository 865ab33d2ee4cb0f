// The error box, bounded formatting and the executable's directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>

#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/fake/FakeDialog.h"
#include "platform/fake/FakeFile.h"

namespace {

// True when s is well-formed UTF-8 (no character cut in half).
bool IsValidUtf8(const std::string& s) {
    // Reads the sequence length from the top bits of the lead byte: 0xxxxxxx gives 1, 110xxxxx
    // gives 2, 1110xxxx gives 3 and 11110xxx gives 4. A stray continuation byte, or any other
    // lead, gives 0 and fails. A three-byte character such as 範 has a lead byte whose top four
    // bits are 1110.
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A sequence that runs past the end of the string means the text was cut in the middle of
        // a character.
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            // Every byte after the lead must have the form 10xxxxxx.
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}

class ErrorBox : public ::testing::Test {
protected:
    // Resets the fake dialog, so report and beep counts start at zero in each test.
    void SetUp() override { fakeDialog::Reset(); }
};

TEST_F(ErrorBox, ShowsFunctionAndMessageWithCaptionAndOneBeep) {
    EXPECT_EQ(elSystem::ReportError("elSystem::SetWait", "ウェイトNoが範囲外です", 7), 0);
    ASSERT_EQ(fakeDialog::ReportCount(), 1);
    EXPECT_STREQ(fakeDialog::ReportText(0), "elSystem::SetWait : ウェイトNoが範囲外です");
    EXPECT_STREQ(fakeDialog::ReportCaption(0), "エラー発生");
    EXPECT_EQ(fakeDialog::BeepCount(), 1);
    EXPECT_EQ(errorBoxOpen, 0) << "the box is closed again when ReportError returns";
}

// The name plus " : " takes 203 bytes, and 40 three-byte characters bring the text to 323. A cut
// on a whole character keeps 17 of them, giving 203 + 51 = 254 bytes. That lies in the accepted
// 253–255 range.
TEST_F(ErrorBox, OverlongTextIsCutToTheBufferOnACharacterBoundary) {
    std::string name(200, 'n');
    std::string message;
    for (int i = 0; i < 40; ++i) message += "範";  // 3 bytes each
    elSystem::ReportError(name.c_str(), message.c_str(), 0);
    std::string shown = fakeDialog::LastReportText();
    EXPECT_LE(shown.size(), 255u);
    EXPECT_GE(shown.size(), 253u) << "the buffer is used up to the last whole character";
    EXPECT_EQ(shown.compare(0, 203, name + " : "), 0);
    EXPECT_TRUE(IsValidUtf8(shown));
}

TEST_F(ErrorBox, NullTextsShowAsEmpty) {
    // With both texts null, only the separator remains.
    elSystem::ReportError(nullptr, nullptr, 0);
    EXPECT_STREQ(fakeDialog::LastReportText(), " : ");
}

TEST(FormatText, WritesAndCountsWithinTheBuffer) {
    struct Case {
        bool shortBuffer;
        int value;
        int width;  // a %*d width, to make long results
        const char* expected;
        int count;
    };
    // Width 9 pads 123 with six spaces to nine characters, and the returned count matches the
    // written length.
    const Case cases[] = {
        {true, 123, 9, "      123", 9},
        {true, -5, 0, "-5", 2},
        {false, 42, 0, "42", 2},
    };
    for (const Case& c : cases) {
        char buffer[kFormatTextSize];
        int n = c.shortBuffer ? FormatShortText(buffer, "%*d", c.width, c.value)
                              : FormatText(buffer, "%*d", c.width, c.value);
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(n, c.count);
    }
    char digits[kFormatShortTextSize];
    // The short buffer still holds nine zero-padded digits and the terminator.
    EXPECT_EQ(FormatShortText(digits, "%09d", 1234), 9);
    EXPECT_STREQ(digits, "000001234");
}

TEST(FormatText, LongResultsStopAtTheBufferEnd) {
    // Guard bytes after each buffer catch a write past it (ASan catches the rest).
    char big[kFormatTextSize + 8];
    std::memset(big, '#', sizeof big);
    // The value returned is the length actually written, kFormatTextSize - 1, not the 300
    // characters the format would produce.
    EXPECT_EQ(FormatText(big, "%300d", 7), kFormatTextSize - 1);
    EXPECT_EQ(std::strlen(big), static_cast<size_t>(kFormatTextSize - 1));
    // big[kFormatTextSize] is the first guard byte. It stays '#' only if the formatter wrote
    // nothing past the buffer.
    EXPECT_EQ(big[kFormatTextSize], '#');

    char small[kFormatShortTextSize + 8];
    std::memset(small, '#', sizeof small);
    EXPECT_EQ(FormatShortText(small, "%s", "0123456789012345678901234567890123456789"),
              kFormatShortTextSize - 1);
    // These 31 characters are kFormatShortTextSize - 1, as the return value expected above
    // requires.
    EXPECT_STREQ(small, "0123456789012345678901234567890");
    EXPECT_EQ(small[kFormatShortTextSize], '#');
}

class ExeDir : public ::testing::Test {
protected:
    // Clears the fake path and the cached folder, so later tests start without either.
    void TearDown() override {
        fakeFile::SetExecutablePath(nullptr);
        elSystem::ForgetExeDir();
    }
    // Forgetting the cache makes GetExeDir read the newly set path instead of returning the folder
    // from an earlier case.
    const char* DirOf(const char* path) {
        fakeFile::SetExecutablePath(path);
        elSystem::ForgetExeDir();
        return elSystem::GetExeDir(0);
    }
};

// A path of `length` characters: a folder, then the program "game".
std::string ProgramPath(size_t length) { return "/" + std::string(length - 6, 'd') + "/game"; }

TEST_F(ExeDir, CutsAfterTheLastSlash) {
    // ProgramPath(256) is "/", 250 'd's and "/game", 256 characters in all. Dropping the
    // 4-character "game" leaves a 252-character folder.
    const std::string at256 = ProgramPath(256), atMax = ProgramPath(PATH_MAX - 1);
    struct Case {
        std::string path;
        std::string expected;
    } cases[] = {
        {"/fixture/bin/game-window-480", "/fixture/bin/"},
        {"/game", "/"},
        {"/a/b/", "/a/b/"},
        {"game-without-directory", ""},
        {"", ""},
        {at256, at256.substr(0, 252)},  // past a 256-byte buffer: the whole folder still
        {atMax, atMax.substr(0, atMax.size() - 4)},  // the longest path the system opens
        {ProgramPath(PATH_MAX), ""},  // no such path: no folder, never a folder cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.size());
        EXPECT_EQ(std::string(DirOf(c.path.c_str())), c.expected);
    }
}

// Data paths are the whole folder and the whole name, or none at all: a path
// cut short or relative to the current directory names some other file.
TEST_F(ExeDir, ADataPathIsTheWholeFolderAndNameOrNothing) {
    // The 300-character program path leaves a 296-character folder.
    const std::string deep = ProgramPath(300);
    const std::string deepFolder = deep.substr(0, deep.size() - 4);
    // The folder and "IMAGE/X.BMP" make a path of exactly `total` characters.
    auto folderFor = [](size_t total) { return ProgramPath(total - 11 + 4); };
    const struct {
        std::string program;
        int whole;
        std::string path;
    } cases[] = {
        {"/opt/zephyron/game", 1, "/opt/zephyron/IMAGE/X.BMP"},
        {deep, 1, deepFolder + "IMAGE/X.BMP"},
        {folderFor(PATH_MAX - 1), 1,
         folderFor(PATH_MAX - 1).substr(0, PATH_MAX - 1 - 11) + "IMAGE/X.BMP"},
        {folderFor(PATH_MAX), 0, ""},
        {"game-without-directory", 0, ""},
        {ProgramPath(PATH_MAX), 0, ""},
    };
    // whole 1 means the full path was written. whole 0 means the buffer holds an empty string.
    // folderFor(PATH_MAX) makes a path one character too long, so it yields 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.size());
        fakeFile::SetExecutablePath(c.program.c_str());
        elSystem::ForgetExeDir();
        char path[elSystem::kDataPathSize];
        // Filling with '#' means a buffer that DataPath left unwritten would not compare equal to
        // an empty expected path.
        std::memset(path, '#', sizeof path);
        EXPECT_EQ(elSystem::DataPath(path, "IMAGE/X.BMP"), c.whole);
        EXPECT_EQ(std::string(path), c.path);
    }
}

TEST_F(ExeDir, IsTheProgramsFolderWhateverTheCurrentDirectory) {
    char cwd[PATH_MAX];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // Moving to "/" shows that the folder does not come from the current directory.
    ASSERT_EQ(chdir("/"), 0);
    elSystem::ForgetExeDir();
    std::string dir = elSystem::GetExeDir(0);
    // Restores the directory before any assertion can end the test, so later tests run where they
    // started.
    ASSERT_EQ(chdir(cwd), 0);

    char self[PATH_MAX];
    // readlink does not terminate the string, so only its n bytes are used.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    std::string exe(self, static_cast<size_t>(n));
    EXPECT_EQ(dir, exe.substr(0, exe.rfind('/') + 1));
}

// After the first read the folder stays cached, even when the path changes, until ForgetExeDir
// clears it.
TEST_F(ExeDir, IsReadOnceUntilTheEngineStartsAfresh) {
    EXPECT_STREQ(DirOf("/first/game"), "/first/");
    fakeFile::SetExecutablePath("/second/game");
    EXPECT_STREQ(elSystem::GetExeDir(0), "/first/");
    elSystem::ForgetExeDir();
    EXPECT_STREQ(elSystem::GetExeDir(0), "/second/");
}

}  // namespace
