// The fonts' thread when memory runs out under it: SDL's report of the
// failure must not need memory of its own. SDL keeps a thread's error text
// in memory it takes at the thread's first error, and where none is left
// then, its report that none is left is an error again, until the stack
// runs out. Here the face's opening takes every byte the process may still
// have and fails as the library does then; the child that runs it must end
// by itself, its lines left to be rendered when first drawn.
#include <SDL.h>
#include <SDL_ttf.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/pfPages.h"
#include "platform/pfTextRaster.h"
#include "platform/sdl/SdlThreadStart.h"

namespace {

// Set in the child: the next face opened starves the process first.
std::atomic<bool> starveAtOpen{false};
std::atomic<int> opensStarved{0};

// Lowers the limits on the address space and the data to what the process
// maps now, then takes the heap to its last small block: from here on no
// allocation succeeds. Nothing here allocates.
void Starve() {
    const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    char text[128] = {};
    const ssize_t n = fd >= 0 ? read(fd, text, sizeof text - 1) : -1;
    if (fd >= 0) close(fd);
    unsigned long long size = 0, resident, shared, code, library, data = 0;
    if (n <= 0 || std::sscanf(text, "%llu %llu %llu %llu %llu %llu", &size, &resident, &shared,
                              &code, &library, &data) != 6) {
        std::_Exit(90);
    }
    const rlim_t page = static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    rlimit space{size * page, RLIM_INFINITY}, own{data * page, RLIM_INFINITY};
    if (setrlimit(RLIMIT_AS, &space) != 0 || setrlimit(RLIMIT_DATA, &own) != 0) std::_Exit(91);
    // Each block taken holds the one before: kept, and nothing to count them in.
    static void* last = nullptr;
    for (size_t bytes = size_t{1} << 20; bytes >= sizeof(void*); bytes /= 2) {
        while (void* block = std::malloc(bytes)) {
            *static_cast<void**>(block) = last;
            last = block;
        }
    }
    if (std::malloc(1) != nullptr) std::_Exit(92);
}

}  // namespace

// Ours comes first for the fonts' own calls: it fails as the library does
// when memory has run out, its error set through SDL.
extern "C" TTF_Font* TTF_OpenFont(const char* file, int size) {
    using Fn = TTF_Font* (*)(const char*, int);
    static const Fn real = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, "TTF_OpenFont"));
    if (!starveAtOpen.exchange(false)) return real(file, size);
    Starve();
    opensStarved.fetch_add(1);
    SDL_OutOfMemory();
    return nullptr;
}

namespace {

#if defined(ZEPHYRON_ADDRESS_SANITIZER) || defined(ZEPHYRON_THREAD_SANITIZER)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// How a child that opened the fonts' thread and starved it ended: its exit
// status, or 128 + the signal that ended it.
int StarvedPreloadEnds() {
    const pid_t child = fork();
    if (child == 0) {
        // As the game starts: one heap, and this thread ready for SDL's errors.
        pfPages::UseOneHeap();
        if (!SdlReadyForErrors()) std::_Exit(94);
        starveAtOpen = true;
        const char* const lines[] = {"ZEPHYRON STAFF"};
        PfPreloadFont(pfText::Style{1, 12, 0, 0, 0}, lines, 1);
        // Waits for the thread: a line rendered now finds no memory either.
        PfTextMask mask{};
        const int rendered =
            PfRasterizeLine(pfText::Style{1, 12, 0, 0, 0}, "ZEPHYRON STAFF", &mask);
        std::_Exit(opensStarved.load() == 1 && rendered == 0 ? 0 : 93);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(StarvedThreads, TheFontsThreadOutlivesMemoryRunningOutUnderIt) {
    if (kSanitized) {
        GTEST_SKIP() << "the sanitizers' allocators end the program on a failed allocation";
    }
    // Most runs of a starved child behave alike; a few make sure of it.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        EXPECT_EQ(StarvedPreloadEnds(), 0)
            << "0: ended by itself; 93: the face was not opened starved, or a line was "
               "rendered without memory; 128 + N: killed by signal N";
    }
}

}  // namespace
