// The pictures' memory under a limit on the process's address space
// (ulimit -v): reserving the pictures' space must leave the rest of the game
// room to run, with no limit it is as large as ever, and a picture whose
// file finds no memory to pass through fails its load as any file that
// cannot be read.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/pfImage.h"
#include "platform/pfPages.h"
#include "tests/DrawFixture.h"

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;

TEST(LastingSpace, AShareOfWhatTheLimitLeaves) {
    struct Case {
        uint64_t limit, mapped, space;
    } cases[] = {
        {~uint64_t{0}, 300 * kMiB, 1024 * kMiB},      // no limit: the whole space
        {64 * 1024 * kMiB, 300 * kMiB, 1024 * kMiB},  // a generous one: the same
        {1400 * kMiB, 300 * kMiB, 274 * kMiB},        // 1100 left: a quarter, in 2 MB pages
        {1100 * kMiB, 300 * kMiB, 200 * kMiB},
        {800 * kMiB, 300 * kMiB, 124 * kMiB},
        {400 * kMiB, 300 * kMiB, 24 * kMiB},
        {360 * kMiB, 300 * kMiB, 0},  // too little left to be worth a space
        {300 * kMiB, 300 * kMiB, 0},
        {200 * kMiB, 300 * kMiB, 0},  // already past the limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.limit / kMiB) + " MB limit, " +
                     std::to_string(c.mapped / kMiB) + " MB mapped");
        EXPECT_EQ(pfPages::LastingSpaceFor(c.limit, c.mapped), c.space);
    }
}

// The sanitizers map terabytes of shadow: no limit on the address space fits
// them, so the case under a real limit exists only in the builds without them.
#if !defined(ZEPHYRON_ADDRESS_SANITIZER) && !defined(ZEPHYRON_THREAD_SANITIZER)
// What this process maps now, from the system's own count.
uint64_t MappedNow() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    unsigned long long pages = 0;
    if (f != nullptr) {
        if (std::fscanf(f, "%llu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// A limit just large enough for the whole space on top of what is mapped:
// after the first picture's pixels are taken, most of the room must still
// be there for everything else (a 1 GB reservation left 64 MB of it).
TEST(LastingSpace, TheFirstPictureLeavesMostOfTheRoomUnderALimit) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child judges and answers with its exit status: 0 passed, 1 no
        // picture, 2 no room left, 3 no limit set.
        const uint64_t room = 1088 * kMiB;
        const uint64_t now = MappedNow();
        const rlimit limit{now + room, now + room};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        uint8_t* picture = pfPages::TakeLasting(360 * 480 * 4);
        if (picture == nullptr) _exit(1);
        picture[0] = 1;
        const size_t rest = static_cast<size_t>(room / 2);
        void* other = mmap(nullptr, rest, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        _exit(other == MAP_FAILED ? 2 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: no picture, 2: no room left beside the pictures, 3: no limit";
}

// Threads this process runs, from the system's own count.
int ThreadsNow() {
    FILE* f = std::fopen("/proc/self/status", "r");
    int threads = 0;
    char line[256];
    while (f != nullptr && std::fgets(line, sizeof line, f) != nullptr) {
        if (std::sscanf(line, "Threads: %d", &threads) == 1) break;
    }
    if (f != nullptr) std::fclose(f);
    return threads;
}

// Blocks taken for files on their way to a decoder and held, newest first,
// chained through the blocks themselves.
struct Held {
    Held* next;
    size_t bytes;
};

// Every block the file ring and the heap still give under the limit,
// largest first: nothing of 64 bytes or more is left to be had.
Held* HoardPassing() {
    Held* held = nullptr;
    for (const size_t bytes :
         {size_t{1} << 20, size_t{64} << 10, size_t{4} << 10, size_t{256}, size_t{64}}) {
        while (uint8_t* p = pfPages::TakePassing(bytes)) held = new (p) Held{held, bytes};
    }
    return held;
}

// Gives back the newest blocks, up to `bytes` of them: no more than that can
// be had afterwards in one piece.
Held* GiveBack(Held* held, size_t bytes) {
    while (held != nullptr && held->bytes <= bytes) {
        Held* next = held->next;
        bytes -= held->bytes;
        pfPages::ReleasePassing(reinterpret_cast<uint8_t*>(held));
        held = next;
    }
    return held;
}

// The stack grows into address space of its own: grown before the limit,
// it needs none under it.
[[gnu::noinline]] void GrowStack() {
    volatile char room[512 << 10];
    std::memset(const_cast<char*>(room), 1, sizeof room);
}

constexpr int32_t kLargeWidth = 1500, kLargeHeight = 1000;  // 4.5 MB of file

// In a child. The pictures are loaded under a limit that leaves no block for
// their files, then again once memory is back. The answer is the exit
// status, 0 as it should be; else see the test.
int LoadStarved() {
    GrowStack();
    rlimit limit;
    if (getrlimit(RLIMIT_AS, &limit) != 0) return 9;
    const rlimit unlimited = limit;
    limit.rlim_cur = MappedNow();
    if (setrlimit(RLIMIT_AS, &limit) != 0) return 9;
    // What a file's handle and a report take is still there.
    Held* held = GiveBack(HoardPassing(), 64 << 10);
    const char* names[] = {"IMAGE/LARGE.BMP", "IMAGE/SMALL.BMP"};
    for (int i = 0; i < 2; ++i) {
        const int base = 10 * (i + 1);
        const PfSurface* surfaces = pfSurface::First();
        fakeDialog::Reset();
        if (elDraw::LoadObject(names[i], 1) != 0) return base + 1;
        const char* report = "elDraw::LoadObject : BMPファイルを読み込めません";
        if (fakeDialog::ReportCount() != 1 ||
            std::strncmp(fakeDialog::LastReportText(), report, std::strlen(report)) != 0) {
            std::fprintf(stderr, "%d reports, the last: %s\n", fakeDialog::ReportCount(),
                         fakeDialog::LastReportText());
            return base + 2;
        }
        if (pfSurface::First() != surfaces) return base + 3;
    }
    // A picture whose file fits in what is left loads: those two failed for
    // want of a block, not of a file's handle or a surface.
    if (elDraw::LoadObject("IMAGE/TINY.BMP", 1) == 0) return 6;
    GiveBack(held, ~size_t{0});
    if (setrlimit(RLIMIT_AS, &unlimited) != 0) return 9;
    const int32_t slot = elDraw::LoadObject(names[0], 1);
    if (slot == 0) return 4;
    const PfSurface* s = objectTable[slot].surface;
    const uint32_t last = pfSurface::FromRgb(s->format, 0, kLargeWidth >> 8, kLargeWidth & 0xFF);
    if (pfSurface::GetPixel(s, 0, 0) != pfSurface::FromRgb(s->format, 0, 0, 1) ||
        pfSurface::GetPixel(s, kLargeWidth - 1, kLargeHeight - 1) != last) {
        return 5;
    }
    return 0;
}
#endif

class StarvedPictures : public drawtest::DisplayTest {};

// A picture whose file finds no memory to pass through, a block of rows at a
// time or whole, fails its load with the report of a file that cannot be
// read, its surface gone; with the memory back, the same file loads.
TEST_F(StarvedPictures, APictureWhoseFileFindsNoMemoryFailsItsLoadWithTheReport) {
#if defined(ZEPHYRON_ADDRESS_SANITIZER) || defined(ZEPHYRON_THREAD_SANITIZER)
    GTEST_SKIP() << "the sanitizers map terabytes of shadow: no limit on the address space "
                    "leaves them room, so nothing here can be starved";
#else
    SetUpDisplay("game-window-480");
    ASSERT_EQ(screenResult, 1);
    const std::vector<uint8_t> large = drawtest::Bmp24(
        kLargeWidth, kLargeHeight, drawtest::ColumnPicture(kLargeWidth, kLargeHeight));
    ASSERT_GT(large.size(), pfImage::kQueuedFileBytes);
    files.Write("IMAGE/LARGE.BMP", large);
    files.Write("IMAGE/SMALL.BMP", drawtest::Bmp24(300, 200, drawtest::ColumnPicture(300, 200)));
    files.Write("IMAGE/TINY.BMP", drawtest::Bmp24(4, 4, drawtest::ColumnPicture(4, 4)));
    // The ring's pages, mapped while there is room: the child fills it.
    pfPages::ReleasePassing(pfPages::TakePassing(1));
    // A child forked while another thread held a lock would wait for ever.
    ASSERT_EQ(ThreadsNow(), 1);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(LoadStarved());
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "starved, the large picture (decoded as its rows are read: 1x) or the small one (a "
           "decoder's: 2x) x1 loaded, x2 refused without the report, x3 kept its surface; 6 a "
           "tiny one refused too; once memory is back the large one 4 refused, 5 wrong; 9 no "
           "limit set";
#endif
}

}  // namespace
