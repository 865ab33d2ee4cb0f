// Pictures straight into a surface: the game's own pictures are uncompressed
// 24-bit BMP files, and each one (or an uncompressed 32-bit one a player put
// in its place) becomes surface pixels in one pass over its rows, with no
// decoded copy in between, on worker threads while the game goes on (the
// title shows long before the last stage's pictures are in). Every other
// kind still goes through SDL's decoder, at once. Nothing here
// looks at bytes that CheckBmpHeader refused, and decoding reads only the
// rows the checked header placed inside the file.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>

#include "platform/pfFile.h"
#include "platform/pfImage.h"
#include "platform/pfPages.h"
#include "platform/pfThreads.h"

namespace {

// One row of blue-green-red triplets (or quads, whose fourth byte nobody
// sees) as pixels of the surface's format.
template <int Step, typename Pixel>
void DecodeRow(const uint8_t* in, Pixel* out, int32_t n, const pfSurface::RgbPacker& pack) {
    for (int32_t x = 0; x < n; ++x, in += Step) {
        out[x] = static_cast<Pixel>(pack(in[2], in[1], in[0]));
    }
}
// The two formats the game runs in, with their shifts known to the compiler.
template <int Step>
void DecodeRow565(const uint8_t* in, uint16_t* out, int32_t n) {
    for (int32_t x = 0; x < n; ++x, in += Step) {
        out[x] = static_cast<uint16_t>(((in[2] >> 3) << 11) | ((in[1] >> 2) << 5) | (in[0] >> 3));
    }
}
template <int Step>
void DecodeRowXrgb(const uint8_t* in, uint32_t* out, int32_t n) {
    for (int32_t x = 0; x < n; ++x, in += Step) {
        out[x] = (static_cast<uint32_t>(in[2]) << 16) | (static_cast<uint32_t>(in[1]) << 8) | in[0];
    }
}

// File rows [first, first + count) of the picture, the first of them at
// `in`, into their rows of the surface.
template <int Step>
void DecodeRowsOf(const PfBmpFile& file, const uint8_t* in, int32_t first, int32_t count,
                  PfSurface* surface) {
    const pfSurface::RgbPacker pack = pfSurface::MakeRgbPacker(surface->format);
    const PfPixelFormat& f = surface->format;
    const bool is565 = f.bitsPerPixel == 16 && f.redMask == kPfFormat565.redMask &&
                       f.greenMask == kPfFormat565.greenMask && f.blueMask == kPfFormat565.blueMask;
    const bool isXrgb = f.bitsPerPixel == 32 && f.redMask == kPfFormatXrgb.redMask &&
                        f.greenMask == kPfFormatXrgb.greenMask &&
                        f.blueMask == kPfFormatXrgb.blueMask;
    const size_t stride = pfImage::RowBytes(file);
    for (int32_t fileRow = first; fileRow < first + count; ++fileRow, in += stride) {
        const int32_t y =
            file.topDown ? fileRow : file.height - 1 - fileRow;  // files store rows bottom-up
        uint8_t* out = surface->pixels + static_cast<size_t>(y) * surface->pitch;
        if (is565) {
            DecodeRow565<Step>(in, reinterpret_cast<uint16_t*>(out), file.width);
        } else if (isXrgb) {
            DecodeRowXrgb<Step>(in, reinterpret_cast<uint32_t*>(out), file.width);
        } else if (f.bitsPerPixel == 16) {
            DecodeRow<Step>(in, reinterpret_cast<uint16_t*>(out), file.width, pack);
        } else {
            DecodeRow<Step>(in, reinterpret_cast<uint32_t*>(out), file.width, pack);
        }
    }
}

void DecodeRows(const PfBmpFile& file, const uint8_t* in, int32_t first, int32_t count,
                PfSurface* surface) {
    if (file.directBits == 32) {
        DecodeRowsOf<4>(file, in, first, count, surface);
    } else {
        DecodeRowsOf<3>(file, in, first, count, surface);
    }
}

// The rows of a picture left in its file, decoded as they are read, a block
// of them at a time through the block ReadBmpPixels took. Of a file cut
// short, the whole rows it still holds are decoded; the rest stay black.
void StreamRows(const PfBmpFile& file, PfSurface* surface) {
    const size_t stride = pfImage::RowBytes(file);
    const int32_t perBlock = pfImage::RowsPerBlock(file);
    for (int32_t row = 0; row < file.height; row += perBlock) {
        const int32_t count = file.height - row < perBlock ? file.height - row : perBlock;
        const int64_t at =
            file.dataOffset + static_cast<int64_t>(row) * static_cast<int64_t>(stride);
        const int64_t got =
            pfFile::ReadUpTo(file.source, at, file.rows, static_cast<int64_t>(count) * stride);
        const int32_t whole = static_cast<int32_t>(got / static_cast<int64_t>(stride));
        DecodeRows(file, file.rows, row, whole, surface);
        if (whole < count) break;
    }
}

void DecodeWhole(const PfBmpFile& file, PfSurface* surface) {
    DecodeRows(file, file.bytes + file.dataOffset, 0, file.height, surface);
}

// A picture on its way into a surface. The queue and the surface each hold
// a reference; whoever takes it first (a worker, or the main thread that
// needs the pixels now) decodes it.
struct Job {
    PfBmpFile file;
    PfSurface* surface;
    std::atomic<int> state{0};  // 0 queued, 1 being decoded, 2 done
    std::atomic<int> references{2};
    size_t queuedBytes = 0;  // what it counts in the queue, though its file may go first
    Job* next = nullptr;     // in the queue; the queue allocates nothing
};

void Drop(Job* job) {
    if (job->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete job;
}

void Run(Job* job) {
    DecodeWhole(job->file, job->surface);
    pfImage::ReleaseBmpFile(&job->file);
}

// The workers, started with the first picture and never stopped: between
// loads they sleep on the queue. The pool is never destroyed, so a program
// may end while they sleep. A worker the system will not start (no threads
// left, no address space for its stack) is done without; with none at all
// every picture is decoded at once by the thread that loads it.
struct Pool {
    std::mutex lock;
    std::condition_variable work, done;
    Job* first = nullptr;  // the queue, oldest first
    Job* last = nullptr;
    size_t queuedBytes = 0;  // file bytes waiting in the queue
    unsigned workers = 0;
};

// Beyond this many bytes of files waiting for a worker, the loading thread
// decodes the next picture itself: loading never holds more than this of
// files in memory at once.
constexpr size_t kMaxQueuedBytes = pfImage::kQueuedFileBytes;
// After this long with no picture to decode, loading is over for now and the
// ring the files came through gives its pages back.
constexpr std::chrono::milliseconds kQuietLoading{250};

Pool* livePool = nullptr;  // once the pool is made

Job* NextJob(Pool* p) {
    std::unique_lock<std::mutex> hold(p->lock);
    while (p->first == nullptr) {
        if (!pfPages::PassingIdle()) {
            p->work.wait(hold);
        } else if (p->work.wait_for(hold, kQuietLoading) == std::cv_status::timeout &&
                   p->first == nullptr) {
            pfPages::ReturnIdlePassing();
        }
    }
    Job* job = p->first;
    p->first = job->next;
    if (p->first == nullptr) p->last = nullptr;
    p->queuedBytes -= job->queuedBytes;
    return job;
}

void* Work(void* pool) {
    Pool* p = static_cast<Pool*>(pool);
    for (;;) {
        Job* job = NextJob(p);
        int queued = 0;
        if (job->state.compare_exchange_strong(queued, 1, std::memory_order_acq_rel)) {
            Run(job);
            {
                std::lock_guard<std::mutex> hold(p->lock);
                job->state.store(2, std::memory_order_release);
            }
            p->done.notify_all();
        }
        Drop(job);
    }
    return nullptr;
}

Pool& ThePool() {
    static Pool* pool = [] {
        // Never destroyed, and not from the heap: nothing here can fail.
        alignas(Pool) static unsigned char storage[sizeof(Pool)];
        Pool* p = new (storage) Pool;
        livePool = p;
        const unsigned cores = std::thread::hardware_concurrency();
        p->workers = pfThreads::StartDetached(Work, p,
                                              cores > 5   ? 4
                                              : cores > 1 ? cores - 1
                                                          : 1,
                                              nullptr);
        return p;
    }();
    return *pool;
}

}  // namespace

namespace pfImage {

void FreeWholeFile(const uint8_t* bytes) {
    // The last file out of the ring wakes the workers, one of which gives
    // its pages back once loading stays quiet.
    if (pfPages::ReleasePassing(const_cast<uint8_t*>(bytes)) && livePool != nullptr) {
        std::lock_guard<std::mutex> hold(livePool->lock);
        livePool->work.notify_all();
    }
}

int32_t DecodeBmpInto(const PfBmpFile& file, PfSurface* surface) {
    if (surface == nullptr || surface->width != file.width || surface->height != file.height) {
        return kPfInvalid;
    }
    if (file.other.xrgb != nullptr) {
        return pfSurface::WriteXrgb(surface, file.other.xrgb, file.other.width, file.other.height);
    }
    if (file.bytes == nullptr && file.rows == nullptr) return kPfInvalid;
    FinishDecode(surface);  // an earlier decode into it must not land on top
    if (file.bytes != nullptr) {
        DecodeWhole(file, surface);
    } else {
        StreamRows(file, surface);
    }
    return kPfOk;
}

void ReleaseBmpFile(PfBmpFile* file) {
    if (file == nullptr) return;
    if (file->source != nullptr) std::fclose(file->source);
    FreeWholeFile(file->bytes);
    FreeWholeFile(file->rows);
    Release(&file->other);
    *file = PfBmpFile{};
}

void DecodeLater(PfBmpFile* file, PfSurface* surface) {
    if (file == nullptr ||
        (file->bytes == nullptr && file->other.xrgb == nullptr && file->source == nullptr)) {
        return;
    }
    if (surface == nullptr || surface->pending != nullptr || file->bytes == nullptr ||
        surface->width != file->width || surface->height != file->height) {
        DecodeBmpInto(*file, surface);
        ReleaseBmpFile(file);
        return;
    }
    Pool& pool = ThePool();
    if (pool.workers > 0) {
        std::lock_guard<std::mutex> hold(pool.lock);
        Job* job =
            pool.queuedBytes + file->size <= kMaxQueuedBytes ? new (std::nothrow) Job : nullptr;
        if (job != nullptr) {
            job->file = *file;
            *file = PfBmpFile{};
            job->surface = surface;
            surface->pending = job;
            (pool.last != nullptr ? pool.last->next : pool.first) = job;
            pool.last = job;
            job->queuedBytes = job->file.size;
            pool.queuedBytes += job->queuedBytes;
        }
    }
    if (file->bytes == nullptr) {
        pool.work.notify_one();
        return;
    }
    DecodeBmpInto(*file, surface);
    ReleaseBmpFile(file);
}

namespace {

// Settles a surface's pending picture: a picture no worker has begun is
// decoded here when `decode` asks for it, or only dropped; one a worker is
// decoding is waited for, so that no worker writes into a surface after it.
void Settle(PfSurface* surface, bool decode) {
    if (surface == nullptr || surface->pending == nullptr) return;
    Job* job = static_cast<Job*>(surface->pending);
    int queued = 0;
    if (job->state.compare_exchange_strong(queued, 1, std::memory_order_acq_rel)) {
        if (decode) {
            Run(job);  // no worker has begun it: quicker here than waiting for one
        } else {
            pfImage::ReleaseBmpFile(&job->file);
        }
        job->state.store(2, std::memory_order_release);
    } else if (job->state.load(std::memory_order_acquire) != 2) {
        Pool& pool = ThePool();
        std::unique_lock<std::mutex> hold(pool.lock);
        pool.done.wait(hold, [job] { return job->state.load(std::memory_order_acquire) == 2; });
    }
    surface->pending = nullptr;
    Drop(job);
}

}  // namespace

void FinishDecode(PfSurface* surface) { Settle(surface, true); }

void AbandonDecode(PfSurface* surface) { Settle(surface, false); }

}  // namespace pfImage
