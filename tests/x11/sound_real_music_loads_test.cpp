// The real music player's loads against what a player's machine may hold:
// the soundfont named by the setting or found where Debian puts it, and what
// is no soundfont; tunes far past any real one; a tune swapped for a pipe
// while it loads; no thread or no memory for the loads; and the end of the
// program while a load waits on a disk that never answers.
//
// Each case runs in a child process of its own that starts the device as the
// game does and leaves through the program's own end (its exit handlers), so
// a hang, a crash or an abort shows in how the child ended. The parent waits
// for that end with a deadline that only guards against a hang.
#include <SDL.h>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/elSound.h"
#include "platform/pfAudio.h"
#include "platform/pfMidiEvents.h"
#include "platform/pfMusic.h"
#include "platform/sdl/SdlMusicInternal.h"
#include "tests/sound_files.h"
#include "tests/x11/disk_audio.h"

using namespace soundfiles;
using namespace diskaudio;

// --- What the children can be made to meet ---------------------------------

namespace {

// A thread the music may not start (by the name it gives SDL); empty: none.
char refusedThread[32];

// A file whose reads do not return, as on a network disk that stopped
// answering: the reader is left in a read of a pipe that is held open and
// not written until the test lets the stall go (LetTheStallGo), which most
// never do. Set by inode, so no name or link leads around it.
std::atomic<ino_t> stalledInode{0};
std::atomic<dev_t> stalledDevice{0};
std::atomic<int> stallEntered{0};
int stallPipe[2] = {-1, -1};

bool Stalls(int fd) {
    struct stat info;
    return stalledInode.load() != 0 && fstat(fd, &info) == 0 &&
           info.st_ino == stalledInode.load() && info.st_dev == stalledDevice.load();
}

void Stall() {
    stallEntered = 1;
    char c;
    for (;;) {
        const ssize_t n = read(stallPipe[0], &c, 1);
        if (n == 1) return;
        if (n < 0 && errno != EINTR) pause();
    }
}

// A soundfont changed under the game by some other program: cut short to
// `cutTo` bytes, or else 6 MiB of noise written over it in place from
// `overwriteAt`, its size kept. The bytes it no longer holds as they were,
// once it is changed: [lostFrom, lostTo).
struct Change {
    int64_t cutTo;
    int64_t overwriteAt;
};
constexpr int64_t kNoiseBytes = int64_t{6} << 20;
std::atomic<int64_t> lostFrom{0}, lostTo{0};

bool Overwrite(const char* path, int64_t at) {
    static uint8_t noise[64 * 1024];
    uint32_t state = 12345;
    for (uint8_t& b : noise) b = static_cast<uint8_t>((state = state * 1103515245 + 12345) >> 24);
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    bool written = fd >= 0;
    for (int64_t done = 0; written && done < kNoiseBytes; done += sizeof noise)
        written = pwrite(fd, noise, sizeof noise, at + done) == ssize_t(sizeof noise);
    return fd >= 0 && close(fd) == 0 && written;
}

bool MakeChange(const char* path, const Change& change) {
    struct stat info;
    if (stat(path, &info) != 0) return false;
    lostFrom = change.cutTo > 0 ? change.cutTo : change.overwriteAt;
    lostTo = change.cutTo > 0 ? int64_t{info.st_size} : change.overwriteAt + kNoiseBytes;
    return change.cutTo > 0 ? truncate(path, change.cutTo) == 0
                            : Overwrite(path, change.overwriteAt);
}

// The change made as the file is read: the first read of it that reaches
// [changeFrom, changeTo) makes it, before it is made itself. Set by inode,
// with the name to change it by.
std::atomic<ino_t> changeInode{0};
std::atomic<dev_t> changeDevice{0};
char changePath[4096];
int64_t changeFrom, changeTo;
Change armedChange;

void ChangeAsItIsRead(int fd, off_t offset, size_t count) {
    struct stat info;
    if (changeInode.load() == 0 || int64_t{offset} >= changeTo ||
        int64_t{offset} + int64_t(count) <= changeFrom || fstat(fd, &info) != 0 ||
        info.st_ino != changeInode.load() || info.st_dev != changeDevice.load())
        return;
    changeInode = 0;
    if (!MakeChange(changePath, armedChange)) std::abort();
}

// The disk answers again: the stalled read and those after it go through.
void LetTheStallGo() {
    stalledInode = 0;
    const char c = 0;
    if (write(stallPipe[1], &c, 1) != 1) std::abort();
}

// Whether this process has a thread of that name.
bool HasThread(const char* name) {
    bool found = false;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* t = readdir(tasks)) {
            std::string comm;
            std::getline(std::ifstream(std::string("/proc/self/task/") + t->d_name + "/comm"),
                         comm);
            found = found || comm == name;
        }
        closedir(tasks);
    }
    return found;
}

// Armed by a child whose renderer is caught inside the synthesiser when it
// ends. This runs after everything else of the program's end, every exit
// handler and every static's destructor: the stall is let go, the renderer
// goes on from where it was caught, and the process waits for it to leave
// before it ends. A renderer that touched what the end freed brings the
// process down instead.
std::atomic<bool> resumeAfterTheEnd{false};
__attribute__((destructor)) void ResumeTheRendererAfterTheEnd() {
    if (!resumeAfterTheEnd) return;
    if (!music.rendererLeft) {
        std::fprintf(stderr, "TEST: the renderer was not left behind\n");
        return;
    }
    LetTheStallGo();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    auto rendering = [] { return HasThread("music-render") || HasThread("music-level"); };
    while (rendering() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::fprintf(stderr, rendering() ? "TEST: the renderer never left\n"
                                     : "TEST: the renderer left after the end\n");
}

// Whether the calling thread is the music's renderer.
bool OnTheRenderer() {
    char name[16] = {};
    return pthread_getname_np(pthread_self(), name, sizeof name) == 0 &&
           std::strcmp(name, "music-render") == 0;
}

// The renderer held as it wakes, before it takes up the latest command, for
// as long as the test asks: commands given meanwhile are taken up as one, the
// last of them, once it is let go.
std::atomic<int> holdTheRenderer{0};
std::atomic<int> rendererHeld{0};
void HoldTheRendererWhileAsked() {
    if (holdTheRenderer.load() == 0 || !OnTheRenderer()) return;
    rendererHeld = 1;
    while (holdTheRenderer.load() != 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    rendererHeld = 0;
}

// The command the renderer last began to bring the synthesiser back to
// silence for, and how often it began to.
std::atomic<uint64_t> resetFor{0};
std::atomic<int> resets{0};

}  // namespace

// The game's code calls these by name; this program's own definitions come
// first, and pass everything they are not told to refuse, stall on or hold
// to the real ones.
extern "C" int SDL_SemWait(SDL_sem* sem) {
    using Wait = int (*)(SDL_sem*);
    static const Wait real = reinterpret_cast<Wait>(dlsym(RTLD_NEXT, "SDL_SemWait"));
    const int result = real(sem);
    HoldTheRendererWhileAsked();
    return result;
}
extern "C" int SDL_SemWaitTimeout(SDL_sem* sem, Uint32 ms) {
    using Wait = int (*)(SDL_sem*, Uint32);
    static const Wait real = reinterpret_cast<Wait>(dlsym(RTLD_NEXT, "SDL_SemWaitTimeout"));
    const int result = real(sem, ms);
    HoldTheRendererWhileAsked();
    return result;
}
extern "C" int fluid_synth_system_reset(fluid_synth_t* synth) {
    using Reset = int (*)(fluid_synth_t*);
    static const Reset real = reinterpret_cast<Reset>(dlsym(RTLD_NEXT, "fluid_synth_system_reset"));
    if (OnTheRenderer()) {
        resetFor = music.command.load();
        ++resets;
    }
    return real(synth);
}
extern "C" SDL_Thread* SDL_CreateThreadWithStackSize(SDL_ThreadFunction fn, const char* name,
                                                     size_t stack, void* data) {
    using Create = SDL_Thread* (*)(SDL_ThreadFunction, const char*, size_t, void*);
    static const Create real =
        reinterpret_cast<Create>(dlsym(RTLD_NEXT, "SDL_CreateThreadWithStackSize"));
    if (name != nullptr && refusedThread[0] != '\0' && std::strcmp(name, refusedThread) == 0) {
        SDL_SetError("no thread for %s", name);
        return nullptr;
    }
    return real(fn, name, stack, data);
}
extern "C" ssize_t pread(int fd, void* bytes, size_t count, off_t offset) {
    if (Stalls(fd)) Stall();
    ChangeAsItIsRead(fd, offset, count);
    return syscall(SYS_pread64, fd, bytes, count, offset);
}
extern "C" ssize_t pread64(int fd, void* bytes, size_t count, off_t offset) {
    return pread(fd, bytes, count, offset);
}
extern "C" size_t fread(void* bytes, size_t size, size_t count, FILE* file) {
    using Read = size_t (*)(void*, size_t, size_t, FILE*);
    static const Read real = reinterpret_cast<Read>(dlsym(RTLD_NEXT, "fread"));
    if (Stalls(fileno(file))) Stall();
    return real(bytes, size, count, file);
}

// What the synthesiser is handed of its soundfont: the game gives it a
// reader of its own, watched here. A read that reaches what the file no
// longer holds as it was must succeed and give silence there: the
// synthesiser never holds an instrument whose samples failed to load.
namespace {
using SoundfontOpen = void* (*)(const char*);
using SoundfontRead = int (*)(void*, long long, void*);
using SoundfontSeek = int (*)(void*, long long, int);
using SoundfontTell = long long (*)(void*);
using SoundfontClose = int (*)(void*);
std::atomic<SoundfontRead> gameRead{nullptr};
std::atomic<SoundfontTell> gameTell{nullptr};
std::atomic<int> lostReads{0};      // reads that reached what the file no longer holds
std::atomic<int> lostNotSilent{0};  // and of those, failed or gave something else
constexpr int kSynthOk = 0;

int WatchedRead(void* bytes, long long count, void* handle) {
    const long long at = gameTell.load()(handle);
    const int result = gameRead.load()(bytes, count, handle);
    const int64_t from = std::max<int64_t>(at, lostFrom.load());
    const int64_t to = std::min<int64_t>(at + count, lostTo.load());
    if (from < to) {
        ++lostReads;
        const uint8_t* lost = static_cast<const uint8_t*>(bytes) + (from - at);
        if (result != kSynthOk ||
            std::any_of(lost, lost + (to - from), [](uint8_t b) { return b; }))
            ++lostNotSilent;
    }
    return result;
}
}  // namespace
extern "C" int fluid_sfloader_set_callbacks(void* loader, SoundfontOpen open, SoundfontRead read,
                                            SoundfontSeek seek, SoundfontTell tell,
                                            SoundfontClose close) {
    using Set =
        int (*)(void*, SoundfontOpen, SoundfontRead, SoundfontSeek, SoundfontTell, SoundfontClose);
    static const Set real = reinterpret_cast<Set>(dlsym(RTLD_NEXT, "fluid_sfloader_set_callbacks"));
    gameRead = read;
    gameTell = tell;
    return real(loader, open, WatchedRead, seek, tell, close);
}

namespace {

constexpr auto kHangGuard = std::chrono::seconds(60);

// The soundfont the setup installs.
const std::string kInstalledSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// It with 100 MiB of silence added to its samples: 110 MB, too large to
// hold, so read from its file as instruments load. Where its samples lie
// goes to `samples` when given.
// Its times are those of one installed long before the game ran.
bool WriteBigSoundfont(const std::string& to, Span* samples = nullptr) {
    const timespec longAgo[2] = {{1577836800, 0}, {1577836800, 0}};
    return WritePaddedSoundfont(kInstalledSoundfont, to, uint32_t{100} << 20, samples) &&
           utimensat(AT_FDCWD, to.c_str(), longAgo, 0) == 0;
}
// One string note held for 480 ticks: an instrument that the organ tunes do
// not load.
Bytes StringsTune() {
    return Midi(0, 480,
                {Track({{0, Bytes{0xC0, 48}},
                        {0, Bytes{0x90, 60, 100}},
                        {480, Bytes{0x80, 60, 0}},
                        {0, EndOfTrack()}})});
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}
int OurLines(const std::string& err) {
    int n = 0;
    for (const std::string& line : Lines(err)) n += line.rfind("ZEPHYRON:", 0) == 0 ? 1 : 0;
    return n;
}
// Lines on stderr that are neither ours nor the disk driver announcing itself.
int ForeignLines(const std::string& err) {
    int n = 0;
    for (const std::string& line : Lines(err)) {
        const bool ours = line.rfind("ZEPHYRON:", 0) == 0 || line.rfind("TEST:", 0) == 0;
        const bool driver = line.find("SDL disk i/o audio driver") != std::string::npos ||
                            line.find("Writing to file [") != std::string::npos;
        n += ours || driver ? 0 : 1;
    }
    return n;
}

// Leaves this process `mb` above what it holds now of its address space
// (RLIMIT_AS, ulimit -v) or of its data (RLIMIT_DATA, ulimit -d).
void LimitRoom(long mb, int resource = RLIMIT_AS) {
    long pages[6] = {};
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        // Its size, then resident, shared, text, library and data pages.
        if (std::fscanf(f, "%ld %ld %ld %ld %ld %ld", &pages[0], &pages[1], &pages[2], &pages[3],
                        &pages[4], &pages[5]) != 6)
            pages[0] = pages[5] = 0;
        std::fclose(f);
    }
    const long held = resource == RLIMIT_DATA ? pages[5] : pages[0];
    const rlimit room{static_cast<rlim_t>(held * sysconf(_SC_PAGESIZE) + (mb << 20)),
                      RLIM_INFINITY};
    setrlimit(resource, &room);
}

// What this process holds in memory now, KiB.
long ResidentKb() {
    long pages[2] = {};
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages[0], &pages[1]) != 2) pages[1] = 0;
        std::fclose(f);
    }
    return pages[1] * (sysconf(_SC_PAGESIZE) / 1024);
}

// How a child ended.
struct Ended {
    bool hung = false;           // still running at the hang guard, and killed there
    int status = 0;              // as wait gives it
    long peakKb = 0;             // its largest resident size
    long heldKb = 0;             // what it held from the start: this program's, as it forked
    std::string err;             // everything it wrote to stderr
    long outputBytes = 0;        // the device's output file, as the child left it
    std::vector<int16_t> heard;  // and its samples, as mono

    bool Exited(int code) const {
        return !hung && WIFEXITED(status) && WEXITSTATUS(status) == code;
    }
    std::string Describe() const {
        std::ostringstream s;
        if (hung) {
            s << "hung";
        } else if (WIFSIGNALED(status)) {
            s << "killed by signal " << WTERMSIG(status);
        } else {
            s << "exit " << WEXITSTATUS(status);
        }
        s << ", peak " << peakKb / 1024 << " MB (" << heldKb / 1024 << " MB held at its start)"
          << ", stderr:\n"
          << err;
        return s.str();
    }
};

// How much room a child under a limit on its memory is left (see
// ExpectTheMusicFitsItsRoom), and what the music must do there.
enum class Music { kDeclined, kEither, kPlayed };
struct Room {
    long mb;
    Music music;
};

// Each case: a child that opens the device, does its part and leaves through
// the program's end with the part's result as its exit status.
class MusicLoads : public DiskAudioTest {
protected:
    std::string scratch;  // the parent's files for its children

    void SetUp() override {
        scratch = std::string(ZEPHYRON_BIN_DIR) + "/loads-" + std::to_string(getpid());
        mkdir(scratch.c_str(), 0755);
    }
    void TearDown() override { std::filesystem::remove_all(scratch); }

    // `roomMb` above what the child holds before the device opens is all the
    // address space (or, given RLIMIT_DATA, the data) left to it (0: no
    // limit).
    template <class Part>
    Ended InChild(Part part, long roomMb = 0, int resource = RLIMIT_AS) {
        const std::string errPath = scratch + "/stderr.txt";
        // A child starts with every page this program holds, which grows from
        // test to test (the address checker keeps what is freed a while).
        const long held = ResidentKb();
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            const int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 2);
            close(fd);
            if (roomMb > 0) LimitRoom(roomMb, resource);
            DiskAudioTest::SetUp();
            const int code = pfAudio::IsOpen() ? part() : 99;
            std::fflush(nullptr);
            elSound::Release();  // as the game's shutdown does before its loop ends
            std::exit(code);     // and then the program's end, as after Esc
        }
        Ended e;
        struct rusage usage {};
        const auto until = std::chrono::steady_clock::now() + kHangGuard;
        while (wait4(pid, &e.status, WNOHANG, &usage) != pid) {
            if (std::chrono::steady_clock::now() > until) {
                e.hung = true;
                kill(pid, SIGKILL);
                wait4(pid, &e.status, 0, &usage);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        e.peakKb = usage.ru_maxrss;
        e.heldKb = held;
        std::ifstream in(errPath);
        e.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const std::string childDir =
            std::string(ZEPHYRON_BIN_DIR) + "/audio-" + std::to_string(pid);
        struct stat out;
        if (stat((childDir + "/out.raw").c_str(), &out) == 0) e.outputBytes = long(out.st_size);
        e.heard = ReadMono(childDir + "/out.raw");
        std::filesystem::remove_all(childDir);
        return e;
    }

    // A child under a limit on `resource` for each room in turn.
    void ExpectTheMusicFitsItsRoom(int resource, std::initializer_list<Room> rooms);

    // In the child: the tune at `name` is asked for and its load awaited.
    // 0 when it plays, or has played to its end already (a tune of no
    // length ends as soon as it starts, and this thread may look after
    // that), 1 when it failed and nothing is open.
    int LoadTune(const std::string& name) {
        elSound::PlayMidi(name.c_str(), 1);
        if (!PumpUntil(LoadsDone)) return 3;
        const pfMusic::Mode mode = pfMusic::GetMode();
        return mode != pfMusic::kModeNotOpen ? 0 : 1;
    }
    // The name the engine opens a file of the scratch folder by.
    std::string Name(const char* file) const {
        return std::filesystem::path(scratch).filename().string() + "/" + file;
    }
    // In the child: the marker the parent wrote as MARK.WAV is played;
    // whether the output holds it (and 10 ms after it) by the deadline.
    bool PlayTheMarker() {
        const int marker = elSound::LoadObject(Name("MARK.WAV").c_str(), 1);
        elSound::Play(marker, -1);
        return HearUntil(FindMarker, 10);
    }
    // In the child: the loudest millisecond of the output from sample `from`
    // on, once it holds `ms` milliseconds of it; -1 when it never does.
    double LoudestFrom(long from, long ms) {
        if (!HearUntil([from](const std::vector<int16_t>&) { return from; }, ms)) return -1;
        std::vector<int16_t> out = Heard();
        out.erase(out.begin(), out.begin() + std::min(from, long(out.size())));
        double loudest = 0;
        for (double v : LoudnessByMs(out)) loudest = std::max(loudest, v);
        return loudest;
    }
};

// --- Tunes -------------------------------------------------------------------

// A tune file far past any real one is refused before it is read: nothing
// is allocated for it, also under a limit on the process's memory that its
// size would pass. A tune with more events than a song may hold fails the
// same way; one with many but fewer plays. A failed tune stays silent
// without a word, as a broken one always has.
TEST_F(MusicLoads, TunesPastTheBoundsFailBeforeTheyCostMemory) {
    const std::string zeros = scratch + "/ZEROS.MID";
    ASSERT_TRUE(WriteSparse(zeros, Bytes{}, off_t{1} << 30));
    ASSERT_TRUE(WriteFile(scratch + "/CROWDED.MID", DenseTune(pfMidi::kMaxSongEvents + 1)));
    ASSERT_TRUE(WriteFile(scratch + "/DENSE.MID", DenseTune(300000)));
    const Bytes tune = ShortTune();
    ASSERT_TRUE(WriteFile(scratch + "/CUT.MID", Bytes(tune.begin(), tune.end() - 6)));
    const struct {
        const char* what;
        const char* file;
        long limitMb;  // address space left to the child above what it holds; 0: no limit
        int played;
    } cases[] = {
        {"1 GiB of zeros", "ZEROS.MID", 0, 1},
        {"1 GiB of zeros, 512 MB of room", "ZEROS.MID", 512, 1},
        {"more events than a song holds", "CROWDED.MID", 0, 1},
        {"300 000 notes", "DENSE.MID", 0, 0},
        {"cut short", "CUT.MID", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Ended e = InChild([&] {
            if (!PumpUntil(LoadsDone)) return 3;  // the soundfont first
            if (c.limitMb > 0) LimitRoom(c.limitMb);
            return LoadTune(Name(c.file));
        });
        EXPECT_TRUE(e.Exited(c.played)) << e.Describe();
        EXPECT_EQ(OurLines(e.err) + ForeignLines(e.err), 0) << e.Describe();
        EXPECT_LT(e.peakKb - e.heldKb, 256L * 1024) << e.Describe();
    }
}

// The path is checked before the load, but the load judges the file it
// opened: a pipe named as a tune fails at once, and a tune swapped for a
// pipe in between (over and over, as fast as it can be) fails or plays,
// never leaving the loader waiting on the pipe; with the tune in place half
// the time, some of the two hundred loads play.
TEST_F(MusicLoads, ATuneSwappedForAPipeNeverBlocksTheLoader) {
    ASSERT_TRUE(WriteFile(scratch + "/SWAP.MID", ShortTune()));
    const std::string pipe = scratch + "/PIPE.MID";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const Ended e = InChild([&] {
        if (LoadTune(Name("PIPE.MID")) != 1) return 5;
        std::atomic<bool> swapping{true};
        std::thread swapper([&] {
            const std::string a = scratch + "/SWAP.MID";
            while (swapping)
                renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, pipe.c_str(), RENAME_EXCHANGE);
        });
        int played = 0, result = 0;
        for (int round = 0; round < 200 && result <= 1; ++round) {
            result = LoadTune(Name("SWAP.MID"));
            played += result == 0 ? 1 : 0;
            // The next round loads it afresh: a track is kept while the device is open.
            elSound::StopMidi();
            pfMusic::Shutdown();
            if (elSound::Init() != 1) result = 4;
            elSound::InitMidi();
        }
        swapping = false;
        swapper.join();
        std::fprintf(stderr, "TEST: %d of 200 loads played\n", played);
        return result > 1 ? result : played > 0 ? 0 : 6;
    });
    EXPECT_TRUE(e.Exited(0)) << e.Describe();
}

// --- The soundfont -----------------------------------------------------------

// The soundfont comes from ZEPHYRON_SOUNDFONT when it is set, else from where
// Debian puts the one the setup installs; it loads once for the whole run.
// What is no soundfont (a pipe, a device, a folder, a tune, one cut short or
// far too large) is refused before the synthesiser sees it: one line of ours
// names the setting, nothing else is written, and the game goes on with the
// music silent, as without a device.
TEST_F(MusicLoads, TheSettingOrDebiansPlaceOrOneReport) {
    const std::string installed = kInstalledSoundfont;
    const std::string link = scratch + "/chosen.sf2";
    ASSERT_EQ(symlink(installed.c_str(), link.c_str()), 0);
    ASSERT_TRUE(
        WriteFile(scratch + "/text.sf2", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}));
    ASSERT_TRUE(WriteFile(scratch + "/tune.sf2", ShortTune()));
    ASSERT_EQ(mkfifo((scratch + "/pipe.sf2").c_str(), 0644), 0);
    mkdir((scratch + "/folder.sf2").c_str(), 0755);
    Bytes head(64 * 1024);
    {
        std::ifstream in(installed, std::ios::binary);
        in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
        ASSERT_TRUE(in) << "the installed soundfont";
    }
    ASSERT_TRUE(WriteFile(scratch + "/cut.sf2", head));
    // A header that claims as much as the file holds, 1 GiB and more.
    Bytes huge{'R', 'I', 'F', 'F'};
    PutLe(huge, 0x40000000u, 4);
    PutId(huge, "sfbk");
    ASSERT_TRUE(WriteSparse(scratch + "/huge.sf2", huge, (off_t{1} << 30) + 8));
    ASSERT_TRUE(WriteFile(scratch + "/SF.MID", ShortTune()));
    // Two links to each other: the system will not open it, and says why.
    ASSERT_EQ(symlink("loop-b.sf2", (scratch + "/loop-a.sf2").c_str()), 0);
    ASSERT_EQ(symlink("loop-a.sf2", (scratch + "/loop-b.sf2").c_str()), 0);
    const struct {
        const char* what;
        std::string value;
        bool heard;
        std::string why = "";  // the system's reason the line must name, if any
    } cases[] = {
        {"unset: the installed one", "", true},
        {"set to a soundfont", link, true},
        {"set to a missing file", scratch + "/no-such.sf2", false},
        {"set to a folder", scratch + "/folder.sf2", false},
        {"set to something else", scratch + "/text.sf2", false},
        {"set to a tune", scratch + "/tune.sf2", false},
        {"set to a pipe", scratch + "/pipe.sf2", false},
        {"set to a device", "/dev/zero", false},
        {"set to a soundfont cut short", scratch + "/cut.sf2", false},
        {"set to one past the size bound", scratch + "/huge.sf2", false},
        {"set to a loop of links", scratch + "/loop-a.sf2", false, std::strerror(ELOOP)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.value.empty()) {
            unsetenv("ZEPHYRON_SOUNDFONT");
        } else {
            setenv("ZEPHYRON_SOUNDFONT", c.value.c_str(), 1);
        }
        const Ended e = InChild([&] {
            const std::string tune = Name("SF.MID");
            elSound::PlayMidi(tune.c_str(), 0);
            bool waited = PumpUntil(LoadsDone);
            // A second play finds the same soundfont (or the same lack of one).
            // What is judged is a second and a half of output after it: loading
            // the soundfont on a busy machine may take longer than that.
            elSound::PlayMidi(tune.c_str(), 1);
            const double loudest = waited ? LoudestFrom(long(Heard().size()), 1500) : -1;
            const bool open = pfMusic::GetMode() != pfMusic::kModeNotOpen;
            return loudest < 0 ? 3 : open && loudest > 100 ? 0 : !open && loudest < 5 ? 1 : 2;
        });
        unsetenv("ZEPHYRON_SOUNDFONT");
        EXPECT_TRUE(e.Exited(c.heard ? 0 : 1)) << e.Describe();
        EXPECT_EQ(OurLines(e.err), c.heard ? 0 : 1) << e.Describe();
        EXPECT_EQ(ForeignLines(e.err), 0) << e.Describe();
        if (!c.heard) {
            EXPECT_NE(e.err.find("ZEPHYRON_SOUNDFONT=" + c.value), std::string::npos);
        }
        if (!c.why.empty()) {
            EXPECT_NE(e.err.find(": " + c.why + ": no music"), std::string::npos) << e.err;
        }
    }
}

// A child whose soundfont changed under it ended well, with the one line
// that says so and nothing else.
void ExpectOnlyTheMusicLost(const Ended& e, const std::string& font) {
    EXPECT_TRUE(e.Exited(0)) << e.Describe();
    EXPECT_EQ(OurLines(e.err), 1) << e.Describe();
    EXPECT_NE(e.err.find("ZEPHYRON: the soundfont " + font + " changed while the game ran"),
              std::string::npos)
        << e.Describe();
    EXPECT_EQ(ForeignLines(e.err), 0) << e.Describe();
}

// `change` made to the soundfont at `path` by some other
// program as the first read of it that reaches `when` comes.
bool ChangeAsRead(const std::string& path, Span when, Change change) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || path.size() >= sizeof changePath) return false;
    std::memcpy(changePath, path.c_str(), path.size() + 1);
    changeFrom = when.from;
    changeTo = when.to;
    armedChange = change;
    changeDevice = info.st_dev;
    changeInode = info.st_ino;
    return true;
}

// A soundfont too large to hold in memory is read from its file as tracks
// need its instruments. Changed under the running game (by some other
// program), cut short or written over in place, it costs the music and
// nothing else: one line says so, what played stops, the tune that needed
// the lost part stays silent, and the game goes on. Cut before that tune
// loads, the synthesiser finds its table of instruments gone (it lies past
// the samples, at the end of the file); cut as the tune's samples are first
// read, it has the table and finds the samples gone; written over, the file
// is all there but no longer what was judged. What the file no longer gives
// as it was reads as silence.
TEST_F(MusicLoads, ASoundfontChangedUnderTheGameCostsOnlyTheMusic) {
    const std::string font = scratch + "/big.sf2";
    ASSERT_TRUE(WriteFile(scratch + "/ORGAN.MID", ShortTune()));
    ASSERT_TRUE(WriteFile(scratch + "/STRINGS.MID", StringsTune()));
    ASSERT_TRUE(WriteFile(scratch + "/MARK.WAV", MarkerWave()));
    setenv("ZEPHYRON_SOUNDFONT", font.c_str(), 1);
    enum How { kCutShort, kCutAsTheSamplesAreRead, kOverwritten };
    const struct {
        const char* what;
        bool playing;
        How how;
    } cases[] = {
        {"cut short, with nothing playing", false, kCutShort},
        {"cut short, while a tune plays", true, kCutShort},
        {"cut short as the samples are read, while a tune plays", true, kCutAsTheSamplesAreRead},
        {"overwritten, while a tune plays", true, kOverwritten},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Span samples;
        ASSERT_TRUE(WriteBigSoundfont(font, &samples));
        ASSERT_LT(samples.from, samples.to);
        const Ended e = InChild([&] {
            if (!PumpUntil(LoadsDone)) return 3;
            if (c.playing && LoadTune(Name("ORGAN.MID")) != 0) return 4;
            // Past its first megabyte, every sample, or its first 6 MiB of
            // samples.
            const bool changed = c.how == kCutShort ? MakeChange(font.c_str(), Change{1000000, 0})
                                 : c.how == kOverwritten
                                     ? MakeChange(font.c_str(), Change{0, samples.from})
                                     : ChangeAsRead(font, samples, Change{samples.from, 0});
            if (!changed) return 5;
            // Another instrument, whose samples the file no longer holds.
            const int strings = LoadTune(Name("STRINGS.MID"));
            // Half a second more of the output, which must be silent (from
            // 100 ms on: the output file trails the mixer by a buffer or so).
            const double loudest = LoudestFrom(long(Heard().size()) + 100 * (kRate / 1000), 500);
            if (loudest < 0) return 6;
            if (!PlayTheMarker()) return 7;
            if (c.how == kCutAsTheSamplesAreRead && lostReads.load() == 0) return 10;
            if (lostNotSilent.load() != 0) return 11;
            return strings != 1 ? 8 : loudest < 5 ? 0 : 9;
        });
        ExpectOnlyTheMusicLost(e, font);
    }
    unsetenv("ZEPHYRON_SOUNDFONT");
}

// Changed while the synthesiser first reads it, it costs the music and
// nothing else either: one line says so, no tune opens, the game plays on,
// and the file is closed at once, not held open for the rest of the run.
// Cut as it is read past its header, the synthesiser finds its table gone;
// cut as its first samples are read, for the piano and the drums every
// reset selects, it has the table, and the samples read as silence; written
// over as it is read past its header, it is all there, but not as judged.
TEST_F(MusicLoads, ASoundfontChangedAsItLoadsCostsOnlyTheMusic) {
    const std::string font = scratch + "/big.sf2";
    ASSERT_TRUE(WriteFile(scratch + "/ORGAN.MID", ShortTune()));
    ASSERT_TRUE(WriteFile(scratch + "/MARK.WAV", MarkerWave()));
    setenv("ZEPHYRON_SOUNDFONT", font.c_str(), 1);
    enum How { kCutPastTheHeader, kCutAsTheSamplesAreRead, kOverwrittenPastTheHeader };
    const struct {
        const char* what;
        How how;
    } cases[] = {
        {"cut short as it is read past its header", kCutPastTheHeader},
        {"cut short as its first samples are read", kCutAsTheSamplesAreRead},
        {"overwritten as it is read past its header", kOverwrittenPastTheHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Span samples;
        ASSERT_TRUE(WriteBigSoundfont(font, &samples));
        ASSERT_LT(samples.from, samples.to);
        const Span pastTheHeader{12, std::numeric_limits<int64_t>::max()};
        ASSERT_TRUE(c.how == kCutPastTheHeader ? ChangeAsRead(font, pastTheHeader, {1000000, 0})
                    : c.how == kCutAsTheSamplesAreRead
                        ? ChangeAsRead(font, samples, {samples.from, 0})
                        : ChangeAsRead(font, pastTheHeader, {0, samples.from}));
        const Ended e = InChild([&] {
            if (!PumpUntil(LoadsDone)) return 3;
            if (changeInode.load() != 0) return 4;  // never read there
            if (LoadTune(Name("ORGAN.MID")) != 1) return 5;
            for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
                std::error_code failed;
                if (std::filesystem::read_symlink(fd.path(), failed) == font) return 6;
            }
            if (c.how == kCutAsTheSamplesAreRead && lostReads.load() == 0) return 10;
            if (lostNotSilent.load() != 0) return 11;
            return PlayTheMarker() ? 0 : 7;
        });
        changeInode = 0;
        ExpectOnlyTheMusicLost(e, font);
    }
    unsetenv("ZEPHYRON_SOUNDFONT");
}

// A soundfont too large to hold whose name is given to other files while
// the game reads it (linked for a backup, given other permissions, another
// file renamed into its place, as a package upgrade or an editor's save
// does) is still read through the descriptor the game judged, byte for byte
// as it was: the music plays on, a tune that needs instruments not yet read
// among it, and nothing is said.
TEST_F(MusicLoads, ASoundfontRenamedOverUnderTheGamePlaysOn) {
    const std::string font = scratch + "/big.sf2";
    ASSERT_TRUE(WriteFile(scratch + "/ORGAN.MID", ShortTune()));
    ASSERT_TRUE(WriteFile(scratch + "/STRINGS.MID", StringsTune()));
    ASSERT_TRUE(WriteBigSoundfont(font));
    const std::string other = "not a soundfont";
    ASSERT_TRUE(WriteFile(scratch + "/other.sf2", soundfiles::Bytes(other.begin(), other.end())));
    setenv("ZEPHYRON_SOUNDFONT", font.c_str(), 1);
    const Ended e = InChild([&] {
        if (!PumpUntil(LoadsDone)) return 3;
        if (LoadTune(Name("ORGAN.MID")) != 0) return 4;
        if (link(font.c_str(), (scratch + "/backup.sf2").c_str()) != 0 ||
            chmod(font.c_str(), 0444) != 0 ||
            rename((scratch + "/other.sf2").c_str(), font.c_str()) != 0)
            return 5;
        if (LoadTune(Name("STRINGS.MID")) != 0) return 6;
        // Half a second of the strings, from 100 ms on (the output file
        // trails the mixer by a buffer or so), must be heard.
        const double loudest = LoudestFrom(long(Heard().size()) + 100 * (kRate / 1000), 500);
        return loudest < 0 ? 7 : loudest > 100 ? 0 : 8;
    });
    unsetenv("ZEPHYRON_SOUNDFONT");
    EXPECT_TRUE(e.Exited(0)) << e.Describe();
    EXPECT_EQ(OurLines(e.err), 0) << e.Describe();
    EXPECT_EQ(ForeignLines(e.err), 0) << e.Describe();
}

// --- Threads and memory ------------------------------------------------------

// When the music's loader or the soundfont's own thread cannot start, one
// line says so, the music stays silent and the game plays on: its sounds are
// still heard. The soundfont is never loaded on another thread instead.
TEST_F(MusicLoads, NoThreadForTheLoadsMeansOneReportAndNoMusic) {
    ASSERT_TRUE(WriteFile(scratch + "/T.MID", ShortTune()));
    ASSERT_TRUE(WriteFile(scratch + "/MARK.WAV", MarkerWave()));
    for (const char* thread : {"music-load", "soundfont"}) {
        SCOPED_TRACE(thread);
        std::snprintf(refusedThread, sizeof refusedThread, "%s", thread);
        const Ended e = InChild([&] {
            elSound::PlayMidi(Name("T.MID").c_str(), 1);
            if (!PumpUntil([] { return pfMusic::GetMode() == pfMusic::kModeNotOpen; })) return 3;
            return PlayTheMarker() ? 0 : 2;
        });
        refusedThread[0] = '\0';
        EXPECT_TRUE(e.Exited(0)) << e.Describe();
        EXPECT_EQ(OurLines(e.err), 1) << e.Describe();
        EXPECT_EQ(ForeignLines(e.err), 0) << e.Describe();
    }
}

// Under a limit on the process's memory, on its address space (ulimit -v)
// or on its data (ulimit -d), the music loads when there is room for it and
// is declined when there is not, with the one line that says there is no
// room: a load that ran into the limit unchecked says something else, or
// takes the game down. The limit is set before the device opens, with this
// much room left: too little for the synthesiser and its soundfont
// (declined), plenty (played), and in between either, as the machine has it.
void MusicLoads::ExpectTheMusicFitsItsRoom(int resource, std::initializer_list<Room> rooms) {
    ASSERT_TRUE(WriteFile(scratch + "/T.MID", ShortTune()));
    for (const Room& room : rooms) {
        SCOPED_TRACE(std::to_string(room.mb) + " MB of room");
        const Ended e = InChild([&] { return LoadTune(Name("T.MID")); }, room.mb, resource);
        EXPECT_TRUE(e.Exited(0) || e.Exited(1)) << e.Describe();
        if (room.music == Music::kDeclined) {
            EXPECT_TRUE(e.Exited(1)) << "the music loaded: " << e.Describe();
        }
        if (room.music == Music::kPlayed) {
            EXPECT_TRUE(e.Exited(0)) << "no music: " << e.Describe();
        }
        EXPECT_EQ(OurLines(e.err), e.Exited(1) ? 1 : 0) << e.Describe();
        if (e.Exited(1)) {
            EXPECT_NE(e.err.find("ZEPHYRON: no thread or memory left to load the music: no music"),
                      std::string::npos)
                << e.Describe();
        }
        EXPECT_EQ(ForeignLines(e.err), 0) << e.Describe();
    }
}

TEST_F(MusicLoads, ATightAddressSpaceNeverCrashesTheMusic) {
    ExpectTheMusicFitsItsRoom(RLIMIT_AS, {{32, Music::kDeclined},
                                          {64, Music::kDeclined},
                                          {96, Music::kEither},
                                          {128, Music::kEither},
                                          {192, Music::kEither},
                                          {256, Music::kEither},
                                          {320, Music::kEither},
                                          {384, Music::kEither},
                                          {512, Music::kPlayed},
                                          {768, Music::kPlayed}});
}

// Up to 32 MB the data left is less than the synthesiser's headroom with the
// soundfont's two copies, so the load is declined before it starts: without
// that probe it runs into the limit there, and crashes or says the soundfont
// is missing.
TEST_F(MusicLoads, ATightDataLimitNeverCrashesTheMusic) {
#if defined(ZEPHYRON_THREAD_SANITIZER)
    GTEST_SKIP() << "not judged under the thread checker: its runtime's own memory counts against "
                    "ulimit -d, and under these limits a child cannot open the audio device, or "
                    "the checker's runtime itself fails";
#endif
    ExpectTheMusicFitsItsRoom(RLIMIT_DATA, {{16, Music::kDeclined},
                                            {20, Music::kDeclined},
                                            {24, Music::kDeclined},
                                            {28, Music::kDeclined},
                                            {32, Music::kDeclined},
                                            {64, Music::kEither},
                                            {128, Music::kPlayed},
                                            {256, Music::kPlayed}});
}

// --- The end of the program --------------------------------------------------

// A child that wrote "TEST: leaving" as it left through the program's end
// ended in order: status 0 (every exit handler, the device's closing among
// them, ran to its end), `last` the last line it wrote, no report of ours,
// and the device's output all there: whole frames, and the sound played
// before the end.
void ExpectAnOrderlyEnd(const Ended& e, const char* last) {
    EXPECT_TRUE(e.Exited(0)) << e.Describe();
    const std::vector<std::string> lines = Lines(e.err);
    ASSERT_GE(lines.size(), 2u) << e.Describe();
    EXPECT_EQ(lines[lines.size() - 2], "TEST: leaving") << e.Describe();
    EXPECT_EQ(lines.back(), last) << e.Describe();
    EXPECT_EQ(OurLines(e.err), 0) << e.Describe();
    EXPECT_EQ(e.outputBytes % 4, 0);
    EXPECT_GE(FindMarker(e.heard), 0);
}

// The program ends whatever its loads are doing: with the soundfont or a tune
// waiting on a read that never returns, the end still runs in order and
// completes (every exit handler, the device's closing with its output
// written out), and the status is 0. A soundfont whose disk stops answering
// once it has loaded holds up nothing: a tune's instruments still load.
TEST_F(MusicLoads, TheEndNeverWaitsOnALoad) {
    ASSERT_TRUE(WriteFile(scratch + "/T.MID", ShortTune()));
    ASSERT_TRUE(WriteFile(scratch + "/MARK.WAV", MarkerWave()));
    const std::string soundfont = kInstalledSoundfont;
    const struct {
        const char* what;
        std::string stalled;
        bool soundfontFirst;  // the stall begins once the soundfont has loaded
        bool tunePlays;       // else the load waits on the stalled read
    } cases[] = {
        {"the soundfont stalls", soundfont, false, false},
        {"a tune stalls", scratch + "/T.MID", true, false},
        {"the soundfont stalls once loaded", soundfont, true, true},
    };
    setenv("ZEPHYRON_SOUNDFONT", soundfont.c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        struct stat info;
        ASSERT_EQ(stat(c.stalled.c_str(), &info), 0);
        ASSERT_EQ(pipe(stallPipe), 0);
        const Ended e = InChild([&] {
            // Registered after the device's own end, so it runs before it;
            // the child's status 0 shows that every handler ran to its end.
            std::atexit([] { std::fprintf(stderr, "TEST: the end ran\n"); });
            if (c.soundfontFirst && !PumpUntil(LoadsDone)) return 3;
            stalledDevice = info.st_dev;
            stalledInode = info.st_ino;
            if (c.tunePlays) {
                if (LoadTune(Name("T.MID")) != 0) return 4;
            } else {
                elSound::PlayMidi(Name("T.MID").c_str(), 1);
                if (!PumpUntil([] { return stallEntered.load() == 1; })) return 4;
            }
            // Meanwhile the game plays on.
            if (!PlayTheMarker()) return 5;
            std::fprintf(stderr, "TEST: leaving\n");
            return 0;
        });
        close(stallPipe[0]);
        close(stallPipe[1]);
        stallEntered = 0;
        ExpectAnOrderlyEnd(e, "TEST: the end ran");
    }
    unsetenv("ZEPHYRON_SOUNDFONT");
}

// Nor does a renderer caught inside the synthesiser hold up the end: it is
// given a moment, then left to itself with what it may still touch. It is
// caught as it starts a tune again while another tune's load pins its
// instruments, holding the synthesiser, from a soundfont too large to hold
// in memory whose disk stopped answering. Let go after the program's end has
// run (statics gone), it goes on into the tune it was to play, whose events
// (hundreds of kilobytes of them) must still be there. The renderer is held
// while the load stalls and the tune is asked for again, so that the first
// command it takes up after is that tune's, never a stop before it (caught
// in the reset for that, it would leave without reading the tune).
TEST_F(MusicLoads, TheEndNeverWaitsOnARendererCaughtInTheSynthesiser) {
    const std::string font = scratch + "/big.sf2";
    ASSERT_TRUE(WriteBigSoundfont(font));
    struct stat info;
    ASSERT_EQ(stat(font.c_str(), &info), 0);
    ASSERT_TRUE(WriteFile(scratch + "/DENSE.MID", DenseTune(20000)));
    ASSERT_TRUE(WriteFile(scratch + "/STRINGS.MID", StringsTune()));
    ASSERT_TRUE(WriteFile(scratch + "/MARK.WAV", MarkerWave()));
    ASSERT_EQ(pipe(stallPipe), 0);
    setenv("ZEPHYRON_SOUNDFONT", font.c_str(), 1);
    const Ended e = InChild([&] {
        // Blocks as large as the tune's events come from the system and go
        // back to it when freed, as in a fresh process: a read of them once
        // freed faults (the parent's large blocks freed before the child was
        // forked would have moved the allocator's mark past them).
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        if (!PumpUntil(LoadsDone)) return 3;
        if (LoadTune(Name("DENSE.MID")) != 0) return 4;
        elSound::StopMidi();
        // The mixer wakes the renderer every buffer.
        holdTheRenderer = 1;
        if (!PumpUntil([] { return rendererHeld.load() == 1; })) return 5;
        stalledDevice = info.st_dev;
        stalledInode = info.st_ino;
        elSound::PlayMidi(Name("STRINGS.MID").c_str(), 1);
        if (!PumpUntil([] { return stallEntered.load() == 1; })) return 6;
        elSound::PlayMidi(Name("DENSE.MID").c_str(), 1);
        const int before = resets.load();
        holdTheRenderer = 0;
        // Caught in the reset that starts the dense tune again, the last
        // command given.
        if (!PumpUntil([before] { return resets.load() > before; })) return 7;
        if (resetFor.load() != music.command.load() || pfMusic::GetMode() != pfMusic::kModePlaying)
            return 8;
        // A second of the mixer's output, with the renderer caught.
        const long now = long(Heard().size());
        if (!HearUntil([now](const std::vector<int16_t>&) { return now; }, 1000)) return 9;
        if (!PlayTheMarker()) return 10;
        resumeAfterTheEnd = true;
        std::fprintf(stderr, "TEST: leaving\n");
        return 0;
    });
    unsetenv("ZEPHYRON_SOUNDFONT");
    close(stallPipe[0]);
    close(stallPipe[1]);
    stallEntered = 0;
    // The renderer too ran to its end once let go.
    ExpectAnOrderlyEnd(e, "TEST: the renderer left after the end");
}

}  // namespace
