// The pictures' address space under a limit on the process's address space
// (ulimit -v): reserving it must leave the rest of the game room to run, and
// with no limit it is as large as ever.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "platform/pfPages.h"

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
#endif

}  // namespace
