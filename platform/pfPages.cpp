#include "platform/pfPages.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {

constexpr size_t kLargePage = 2u << 20;
constexpr size_t kSmallPage = 4096;

// Address space only: pages come when first touched, in large pages where
// the system has them. Past the end, blocks are mapped one by one. At most
// this much, and less under a limit on the address space (see below).
constexpr size_t kLastingSpace = size_t{1} << 30;
// Under a limit the region takes this share of what the limit leaves; the
// rest is for the threads' stacks, the libraries' heaps and the blocks
// mapped one by one. Below the smallest region worth having there is none.
constexpr uint64_t kLastingShare = 4;
constexpr size_t kSmallestLasting = 16u << 20;

uint8_t* MapLargePages(size_t bytes) {
    void* p = mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    const uintptr_t at = (reinterpret_cast<uintptr_t>(p) + kLargePage - 1) & ~(kLargePage - 1);
    madvise(reinterpret_cast<void*>(at), bytes, MADV_HUGEPAGE);
    return reinterpret_cast<uint8_t*>(at);
}

struct LastingRegion {
    std::once_flag made;
    uint8_t* base = nullptr;
    size_t space = 0;
    std::atomic<size_t> used{0};
};
LastingRegion lasting;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

// What the process maps now, in bytes: all of it, and what counts as data
// (private writable memory, which is what a reservation of ours is).
bool MappedNow(uint64_t* all, uint64_t* data) {
    const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char text[256];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) return false;
    text[n] = '\0';
    unsigned long long size, resident, shared, code, library, dataPages;
    if (std::sscanf(text, "%llu %llu %llu %llu %llu %llu", &size, &resident, &shared, &code,
                    &library, &dataPages) != 6)
        return false;
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    *all = size * page;
    *data = dataPages * page;
    return true;
}

// The region's size under the limits this process runs with: on all it
// maps, and on its data.
size_t LastingSpaceNow() {
    uint64_t all = 0, data = 0;
    MappedNow(&all, &data);  // unknown: as if nothing were mapped yet
    const struct {
        decltype(RLIMIT_AS) resource;
        uint64_t mapped;
    } limits[] = {{RLIMIT_AS, all}, {RLIMIT_DATA, data}};
    size_t space = kLastingSpace;
    for (const auto& l : limits) {
        rlimit limit;
        if (getrlimit(l.resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) continue;
        const size_t under = pfPages::LastingSpaceFor(limit.rlim_cur, l.mapped);
        if (under < space) space = under;
    }
    return space;
}

struct Header {
    size_t length;  // of the whole block, header included; 0 marks a wrap
    size_t given;
};
constexpr size_t kHeader = 64;  // keeps every block cache-line aligned
static_assert(sizeof(Header) <= kHeader, "header fits");

Header* HeaderAt(pfPages::Ring* ring, size_t at) {
    return reinterpret_cast<Header*>(ring->base + at);
}

uint8_t* Place(pfPages::Ring* ring, size_t at, size_t length) {
    *HeaderAt(ring, at) = Header{length, 0};
    ring->head = at + length;
    ++ring->held;
    return ring->base + at + kHeader;
}

struct PassingRing {
    std::mutex lock;
    pfPages::Ring ring{};
    bool tried = false;
    bool returned = true;  // its pages went back since the last block was taken
};
PassingRing passing;

std::atomic<int32_t> noMemory{0};

struct PictureHold {
    std::mutex lock;
    std::condition_variable over;
    bool held = false;
};
// Never destroyed: a start that ended for want of memory leaves the music's
// loader waiting here as the program ends.
PictureHold& ThePictureHold() {
    alignas(PictureHold) static unsigned char storage[sizeof(PictureHold)];
    static PictureHold* hold = new (storage) PictureHold;
    return *hold;
}

// A limit as the line says it: "-d 64 MB", or "-d unlimited".
void SayLimit(char* out, size_t size, const char* flag, int resource) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        std::snprintf(out, size, "%s unlimited", flag);
    } else {
        std::snprintf(out, size, "%s %llu MB", flag,
                      static_cast<unsigned long long>(limit.rlim_cur >> 20));
    }
}

}  // namespace

namespace pfPages {

size_t LastingSpaceFor(uint64_t limit, uint64_t mapped) {
    const uint64_t room = limit > mapped ? limit - mapped : 0;
    const uint64_t share = room / kLastingShare / kLargePage * kLargePage;
    if (share < kSmallestLasting) return 0;
    return share < kLastingSpace ? static_cast<size_t>(share) : kLastingSpace;
}

void UseOneHeap() { mallopt(M_ARENA_MAX, 1); }

void SayLimits(char* out, size_t size) {
    char data[32], space[32];
    SayLimit(data, sizeof data, "-d", RLIMIT_DATA);
    SayLimit(space, sizeof space, "-v", RLIMIT_AS);
    std::snprintf(out, size, "ulimit %s, %s", data, space);
}

void SayNoRoom(const char* title, const char* doing) {
    char limits[80];
    SayLimits(limits, sizeof limits);
    std::fprintf(stderr, "%s: %s: the memory limits (%s) leave no room for its pictures\n",
                 title != nullptr ? title : "", doing, limits);
    std::fflush(stderr);
}

bool RoomToPlay(const char* title, const char* doing, uint64_t space, uint64_t data) {
    if (RoomFor(space, data)) return true;
    NoteNoMemory();
    SayNoRoom(title, doing);
    return false;
}

void NoteNoMemory() { noMemory.store(1, std::memory_order_relaxed); }
int32_t NoMemory() { return noMemory.load(std::memory_order_relaxed); }

void HoldForPictures(int32_t hold) {
    PictureHold& pictures = ThePictureHold();
    {
        std::lock_guard<std::mutex> guard(pictures.lock);
        pictures.held = hold != 0;
    }
    if (hold == 0) pictures.over.notify_all();
}

void WaitForPictures() {
    PictureHold& pictures = ThePictureHold();
    std::unique_lock<std::mutex> guard(pictures.lock);
    pictures.over.wait(guard, [&pictures] { return !pictures.held; });
}

bool RoomFor(uint64_t space, uint64_t data) {
    const struct {
        uint64_t bytes;
        int protection;
    } probes[] = {{space, PROT_NONE}, {data, PROT_READ | PROT_WRITE}};
    for (const auto& probe : probes) {
        if (probe.bytes == 0) continue;
        const size_t size = static_cast<size_t>(probe.bytes);
        void* p = mmap(nullptr, size, probe.protection, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                       -1, 0);
        if (p == MAP_FAILED) return false;
        munmap(p, size);
    }
    return true;
}

uint8_t* TakeLasting(size_t bytes) {
    std::call_once(lasting.made, [] {
        const size_t space = LastingSpaceNow();
        if (space > 0) lasting.base = MapLargePages(space);
        if (lasting.base != nullptr) lasting.space = space;
    });
    const size_t length = RoundUp(bytes, kSmallPage);
    if (lasting.base != nullptr) {
        size_t at = lasting.used.load(std::memory_order_relaxed);
        while (at + length <= lasting.space) {
            if (lasting.used.compare_exchange_weak(at, at + length, std::memory_order_relaxed))
                return lasting.base + at;
        }
    }
    void* p = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) return static_cast<uint8_t*>(p);
    NoteNoMemory();
    return nullptr;
}

void ReleaseLasting(uint8_t* block, size_t bytes) {
    if (block == nullptr) return;
    const size_t length = RoundUp(bytes, kSmallPage);
    if (lasting.base != nullptr && block >= lasting.base && block < lasting.base + lasting.space) {
        // The space is not handed out again; its pages go back, and read as
        // zero should anyone touch them.
        madvise(block, length, MADV_DONTNEED);
    } else {
        munmap(block, length);
    }
}

void InitRing(Ring* ring, uint8_t* base, size_t size) { *ring = Ring{base, size, 0, 0, 0}; }

uint8_t* TakeFromRing(Ring* ring, size_t bytes) {
    if (ring->base == nullptr || bytes > ring->size) return nullptr;
    const size_t length = kHeader + RoundUp(bytes, kHeader);
    if (ring->head >= ring->tail) {
        // Free: from head to the end, and from the start to tail.
        if (length <= ring->size - ring->head) return Place(ring, ring->head, length);
        // Room at the start must leave tail unreached, or a full ring would
        // look empty.
        if (ring->held == 0 || length >= ring->tail) return nullptr;
        if (ring->size - ring->head >= kHeader) *HeaderAt(ring, ring->head) = Header{0, 0};
        return Place(ring, 0, length);
    }
    if (length >= ring->tail - ring->head) return nullptr;
    return Place(ring, ring->head, length);
}

void GiveToRing(Ring* ring, uint8_t* block) {
    HeaderAt(ring, static_cast<size_t>(block - ring->base) - kHeader)->given = 1;
    // Reclaim from the oldest block on, up to the first still held.
    while (ring->held > 0) {
        if (ring->size - ring->tail < kHeader || HeaderAt(ring, ring->tail)->length == 0) {
            ring->tail = 0;  // the blocks went on at the start
            continue;
        }
        Header* oldest = HeaderAt(ring, ring->tail);
        if (!oldest->given) break;
        ring->tail += oldest->length;
        --ring->held;
    }
    // Empty, the ring starts over at its start: TakeFromRing counts on it.
    if (ring->held == 0) ring->head = ring->tail = 0;
}

int32_t InRing(const Ring& ring, const uint8_t* block) {
    return ring.base != nullptr && block >= ring.base && block < ring.base + ring.size;
}

uint8_t* TakePassing(size_t bytes) {
#if !defined(ZEPHYRON_ADDRESS_SANITIZER)
    // Files in flight while pictures load: the decoders' queue holds up to
    // 4 MB; what the workers have in hand beyond that comes from the heap.
    // All of it is resident while pictures load, on top of the pictures.
    constexpr size_t kPassingSpace = 4u << 20;
    {
        std::lock_guard<std::mutex> hold(passing.lock);
        if (!passing.tried) {
            passing.tried = true;
            InitRing(&passing.ring, MapLargePages(kPassingSpace), kPassingSpace);
        }
        if (uint8_t* block = TakeFromRing(&passing.ring, bytes)) {
            passing.returned = false;
            return block;
        }
    }
#endif
    // The sanitizer build reads every file into a block of its own, so that
    // a decoder reading past a file's end is caught there.
    uint8_t* block = static_cast<uint8_t*>(std::malloc(bytes));
    if (block == nullptr) NoteNoMemory();
    return block;
}

int32_t ReleasePassing(uint8_t* block) {
    if (block == nullptr) return 0;
    {
        std::lock_guard<std::mutex> hold(passing.lock);
        if (InRing(passing.ring, block)) {
            GiveToRing(&passing.ring, block);
            return passing.ring.held == 0;
        }
    }
    std::free(block);
    return 0;
}

int32_t PassingIdle() {
    std::lock_guard<std::mutex> hold(passing.lock);
    return !passing.returned && passing.ring.held == 0;
}

void ReturnIdlePassing() {
    std::lock_guard<std::mutex> hold(passing.lock);
    if (passing.returned || passing.ring.base == nullptr || passing.ring.held != 0) return;
    madvise(passing.ring.base, passing.ring.size, MADV_DONTNEED);
    passing.returned = true;
}

}  // namespace pfPages
