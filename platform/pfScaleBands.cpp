// A large scaled picture drawn in bands of rows by several threads at once:
// on a desktop of 8K the play field alone is eleven million screen pixels a
// frame, more than one core writes in the time a frame has. The workers
// start with the first picture that large and are never stopped: between
// frames they sleep on the pool's condition. A worker the system will not
// start is done without, and with none the frame thread draws alone.

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

#include "platform/pfScale.h"
#include "platform/pfThreads.h"

namespace {

// Below this many screen pixels one thread draws alone: waking the others
// would cost more than they save. A frame of play on a 4K desktop (under
// three million) stays on the frame thread.
constexpr int64_t kBandedFrom = int64_t{4} << 20;

struct Job {
    const PfScaler* scaler;
    const PfSurface* source;
    int32_t left, top;
    PfRect area;
    uint32_t* picture;
    int32_t pitch;
    int32_t bands;
};

struct Pool {
    std::mutex lock;
    std::condition_variable work, done;
    Job job{};             // the frame's picture, while its bands are drawn
    uint64_t posted = 0;   // jobs posted so far
    int32_t nextBand = 0;  // of the job, the first no thread has taken
    int32_t bandsDone = 0;
    int32_t workers = 0;
};

void DrawBand(const Job& job, int32_t band) {
    const int32_t rows = job.area.bottom - job.area.top;
    PfRect part = job.area;
    part.top = job.area.top + rows * band / job.bands;
    part.bottom = job.area.top + rows * (band + 1) / job.bands;
    pfScale::Draw(*job.scaler, job.source, job.left, job.top, part, job.picture, job.pitch, band);
}

// Draws bands of the posted job until none is left to take, the lock let go
// while drawing. Each band has its own work rows and its own screen rows.
void TakeBands(Pool* p, std::unique_lock<std::mutex>* hold) {
    while (p->nextBand < p->job.bands) {
        const int32_t band = p->nextBand++;
        const Job job = p->job;
        hold->unlock();
        DrawBand(job, band);
        hold->lock();
        if (++p->bandsDone == job.bands) p->done.notify_one();
    }
}

void* Work(void* pool) {
    Pool* p = static_cast<Pool*>(pool);
    std::unique_lock<std::mutex> hold(p->lock);
    uint64_t seen = p->posted;
    for (;;) {
        p->work.wait(hold, [&] { return p->posted != seen; });
        seen = p->posted;
        TakeBands(p, &hold);
    }
    return nullptr;
}

Pool& ThePool() {
    static Pool* pool = [] {
        // Never destroyed, and not from the heap: nothing here can fail, and
        // the workers may still sleep on it as the program ends.
        alignas(Pool) static unsigned char storage[sizeof(Pool)];
        Pool* p = new (storage) Pool;
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned wanted = cores > 4 ? 3 : cores > 1 ? cores - 1 : 0;
        p->workers = static_cast<int32_t>(pfThreads::StartDetached(Work, p, wanted, "scale-rows"));
        return p;
    }();
    return *pool;
}

}  // namespace

namespace pfScale {

int32_t DrawBanded(const PfScaler& scaler, const PfSurface* source, int32_t left, int32_t top,
                   const PfRect& area, uint32_t* picture, int32_t pitch) {
    const int64_t pixels = int64_t{area.right - area.left} * (area.bottom - area.top);
    const int32_t rows = area.bottom - area.top;
    int32_t bands = 1;
    if (pixels >= kBandedFrom && scaler.bands > 1) {
        Pool& p = ThePool();
        bands = p.workers + 1 < scaler.bands ? p.workers + 1 : scaler.bands;
        if (bands > rows) bands = rows;
    }
    if (bands <= 1) {
        Draw(scaler, source, left, top, area, picture, pitch, 0);
        return 1;
    }
    Pool& p = ThePool();
    std::unique_lock<std::mutex> hold(p.lock);
    p.job = Job{&scaler, source, left, top, area, picture, pitch, bands};
    p.nextBand = 0;
    p.bandsDone = 0;
    ++p.posted;
    p.work.notify_all();
    TakeBands(&p, &hold);
    p.done.wait(hold, [&] { return p.bandsDone == bands; });
    return bands;
}

}  // namespace pfScale
