// Only regular files are data: whatever else sits at a data file's path is
// treated as a missing file by every reader, even when it is swapped in
// while the reader looks; and the data is found beside the program however
// deep the program lies.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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

// Swaps the names a and b over and over until told to stop.
class Swapper {
public:
    Swapper(const std::string& a, const std::string& b)
        : thread_([this, a, b] {
              while (!stop_.load(std::memory_order_relaxed)) {
                  if (renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0) {
                      failed_.store(true);
                      return;
                  }
                  swaps_.fetch_add(1, std::memory_order_relaxed);
              }
          }) {}
    ~Swapper() { Stop(); }
    // Returns once the thread is swapping (or has failed), so that the loads
    // that follow meet the swaps even where a thread starts late.
    void AwaitSwapping() const {
        while (swaps_.load() < 2 && !failed_.load()) std::this_thread::yield();
    }
    void Stop() {
        stop_.store(true);
        if (thread_.joinable()) thread_.join();
    }
    bool Failed() const { return failed_.load(); }

private:
    std::atomic<bool> stop_{false}, failed_{false};
    std::atomic<int64_t> swaps_{0};
    std::thread thread_;
};

// Watches a loop of loads: a load that has not finished after a deadline far
// beyond any load's is blocked, and the guard frees it by opening the pipe
// (at either name) for writing, so that the test fails instead of hanging.
class HangGuard {
public:
    HangGuard(const std::string& a, const std::string& b)
        : thread_([this, a, b] {
              std::unique_lock<std::mutex> hold(lock_);
              for (;;) {
                  const int seen = progress_;
                  if (changed_.wait_for(hold, std::chrono::seconds(60),
                                        [&] { return done_ || progress_ != seen; })) {
                      if (done_) return;
                      continue;
                  }
                  ++blocked_;
                  for (const std::string* name : {&a, &b}) {
                      const int fd = open(name->c_str(), O_WRONLY | O_NONBLOCK);
                      if (fd >= 0) close(fd);
                  }
              }
          }) {}
    ~HangGuard() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            done_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    void Loaded() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            ++progress_;
        }
        changed_.notify_all();
    }
    int Blocked() {
        std::lock_guard<std::mutex> hold(lock_);
        return blocked_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int progress_ = 0, blocked_ = 0;
    bool done_ = false;
    std::thread thread_;
};

// A pipe swapped in for a data file between any check and any open: every
// loader opens without waiting and judges what it opened, so each load
// either loads the file or fails with the report of a missing one, and none
// blocks. Bounded by loads, not time.
TEST_F(GameData, APipeSwappedInWhileLoadingNeverHoldsALoader) {
    constexpr int kLoads = 300;
    const std::string pack = files.Path() + "/PACK.DAT";
    files.Make("SOUND");
    // One pack entry "A" of 2 x 1 pixels.
    const soundfiles::Bytes packBytes = {2, 0, 1, 0, 'A', 0, 0xFF, 0x7F, 0x1F, 0};
    ASSERT_TRUE(soundfiles::WriteFile(files.Path() + "/IMAGE/RACE.BMP",
                                      drawtest::Bmp24(4, 4, std::vector<uint32_t>(16, 0x123456))));
    ASSERT_TRUE(soundfiles::WriteFile(files.Path() + "/SOUND/RACE.WAV", Wave()));
    ASSERT_TRUE(soundfiles::WriteFile(files.Path() + "/SOUND/KEEP.WAV", Wave()));
    ASSERT_TRUE(soundfiles::WriteFile(pack, packBytes));
    std::snprintf(packFileName, sizeof packFileName, "%s", pack.c_str());
    const int32_t streamed = elSound::LoadObject("SOUND/KEEP.WAV", 1);
    ASSERT_EQ(streamed, 0);
    StreamRecord& stream = SoundTable.stream[streamed];
    std::snprintf(stream.packName, sizeof stream.packName, "%s", pack.c_str());
    stream.position = 0;
    stream.size = static_cast<int32_t>(packBytes.size());

    // Each load: 1 when it loaded, 0 when it failed with `report` alone.
    const struct {
        const char* what;
        std::string path;
        const char* report;
        int (*load)();
    } loaders[] = {
        {"a picture", files.Path() + "/IMAGE/RACE.BMP",
         "elDraw::LoadObject : BMPファイルを読み込めません",
         [] {
             const int loaded = elDraw::LoadObject("IMAGE/RACE.BMP", 1) != 0;
             EmptyPictureSlots();
             return loaded;
         }},
        {"a pack picture", pack, "elDraw::SwapPack : パックファイル名が指定されていません",
         [] {
             const int loaded = elDraw::SwapPack("A", kFirstPictureObject, 2) != 0;
             EmptyPictureSlots();
             return loaded;
         }},
        {"a streamed sound", pack, "elSound::ResetStream : パックファイル名が指定されていません",
         [] { return elSound::ResetStream(0); }},
        // Last: it empties the sound table, the streamed sound's included.
        {"a wave", files.Path() + "/SOUND/RACE.WAV",
         "elSound::LoadObject : WAVEリソースが見つかりません",
         [] {
             const int loaded = elSound::LoadObject("SOUND/RACE.WAV", 1) >= 0;
             elSound::Release();
             elSound::ResetTable();
             return loaded;
         }},
    };
    for (const auto& c : loaders) {
        SCOPED_TRACE(c.what);
        const std::string pipe = c.path + ".pipe";
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        int loaded = 0, refused = 0;
        {
            HangGuard guard(c.path, pipe);
            Swapper swapper(c.path, pipe);
            swapper.AwaitSwapping();
            for (int i = 0; i < kLoads && guard.Blocked() == 0; ++i) {
                fakeDialog::Reset();
                if (c.load() == 1) {
                    ++loaded;
                    EXPECT_EQ(fakeDialog::ReportCount(), 0) << fakeDialog::LastReportText();
                } else {
                    ++refused;
                    EXPECT_EQ(fakeDialog::ReportCount(), 1);
                    EXPECT_TRUE(std::string(fakeDialog::LastReportText()).rfind(c.report, 0) == 0)
                        << fakeDialog::LastReportText();
                }
                guard.Loaded();
            }
            swapper.Stop();
            EXPECT_FALSE(swapper.Failed());
            EXPECT_EQ(guard.Blocked(), 0) << "a loader waited on the pipe";
        }
        std::printf("%s: %d loaded, %d refused\n", c.what, loaded, refused);
        // The pipe goes, whichever name it has now.
        struct stat info;
        if (lstat(c.path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
            ASSERT_EQ(renameat2(AT_FDCWD, c.path.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE),
                      0);
        }
        ASSERT_EQ(unlink(pipe.c_str()), 0);
    }
}

// The reports of loads run in a process of its own with the open files it
// may have counted: `room` more than it holds now, or none when -1 (the
// limit back where it was). One report line a load, "" for a load that
// gave none.
std::vector<std::string> ReportsWithRoomFor(const std::vector<std::pair<int, int (*)()>>& loads) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        rlimit was{};
        getrlimit(RLIMIT_NOFILE, &was);
        std::string said;
        for (const auto& [room, load] : loads) {
            if (setrlimit(RLIMIT_NOFILE, &was) != 0) _exit(2);
            const int lowest = open("/dev/null", O_RDONLY | O_CLOEXEC);  // the lowest number free
            if (lowest >= 0) close(lowest);
            rlimit now = was;
            if (room >= 0 && lowest >= 0) now.rlim_cur = static_cast<rlim_t>(lowest + room);
            if (setrlimit(RLIMIT_NOFILE, &now) != 0) _exit(2);
            fakeDialog::Reset();
            load();
            said += (fakeDialog::ReportCount() > 0 ? fakeDialog::LastReportText() : "") +
                    std::string("\n");
        }
        const ssize_t written = write(out[1], said.data(), said.size());
        _exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
    }
    close(out[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::vector<std::string> lines;
    std::istringstream in(said);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? lines : std::vector<std::string>{};
}

// Where the system will not open a data file that is there, its report
// names the system's reason after the file (the limit on open files here);
// a file that is not there is reported as ever, and so is the next load
// after a refused one, which the reason does not follow.
TEST_F(GameData, AFileTheSystemWillNotOpenIsReportedWithTheSystemsReason) {
    files.Make("SOUND");
    ASSERT_TRUE(soundfiles::WriteFile(files.Path() + "/IMAGE/HERE.BMP",
                                      drawtest::Bmp24(2, 2, std::vector<uint32_t>(4, 0x123456))));
    ASSERT_TRUE(soundfiles::WriteFile(files.Path() + "/SOUND/HERE.WAV", Wave()));
    ProgramIn(files.Path());
    const std::string full = std::strerror(EMFILE);
    const auto picture = [] { return elDraw::LoadObject("IMAGE/HERE.BMP", 1); };
    const auto wave = [] { return elSound::LoadObject("SOUND/HERE.WAV", 1); };
    const auto nowhere = [] { return elDraw::LoadObject("IMAGE/GONE.BMP", 1); };
    const std::vector<std::string> reports =
        ReportsWithRoomFor({{0, picture}, {0, wave}, {-1, nowhere}, {-1, picture}});
    const std::vector<std::string> expected = {
        "elDraw::LoadObject : BMPファイルを読み込めません (IMAGE/HERE.BMP: " + full + ")",
        "elSound::LoadObject : WAVEリソースが見つかりません (SOUND/HERE.WAV: " + full + ")",
        "elDraw::LoadObject : BMPファイルを読み込めません (IMAGE/GONE.BMP)",
        "",  // room again: it loads
    };
    EXPECT_EQ(reports, expected);
}

}  // namespace
