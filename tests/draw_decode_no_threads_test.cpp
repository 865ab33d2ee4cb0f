// Pictures load when the system starts no thread at all (a process limit, no
// address space left for a stack): this program refuses every thread asked
// of it, so the decoders have no worker and every picture must be decoded by
// the thread that loads or needs it, with nothing thrown and nothing waited
// for forever.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "tests/DrawFixture.h"

namespace {
std::atomic<int> refused{0};
}  // namespace

// Ours comes before the system's for every caller in the program, the
// standard library's threads included.
extern "C" int pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) noexcept {
    refused.fetch_add(1);
    return EAGAIN;
}

namespace {

class NoThreads : public drawtest::DisplayTest {};

// More files than the decoders' queue holds, reached every way the game
// reaches pixels: drawn, read, released unread, and loaded again into a slot.
TEST_F(NoThreads, EveryPictureIsDecodedByTheLoadingThread) {
    SetUpDisplay("game-full-480");
    const PfRect sizes[] = {
        {0, 0, 300, 200}, {0, 0, 640, 480}, {0, 0, 17, 3}, {0, 0, 1, 1}, {0, 0, 1000, 700}};
    std::vector<int32_t> ids;
    std::vector<PfRect> made;
    for (int i = 0; i < 30; ++i) {
        const PfRect r = sizes[i % 5];
        ids.push_back(LoadPicture("P" + std::to_string(i) + ".BMP", r.right, r.bottom,
                                  drawtest::ColumnPicture(r.right, r.bottom)));
        made.push_back(r);
    }
    EXPECT_GT(refused.load(), 0) << "the decoders never asked for a thread";
    drawtest::ReachEveryWay(ids, made);
    // A freed slot takes a new picture, decoded like the rest.
    const int32_t again = LoadPicture("AGAIN.BMP", 40, 30, drawtest::ColumnPicture(40, 30));
    ASSERT_GE(again, 4);
    EXPECT_EQ(pfSurface::GetPixel(objectTable[again].surface, 39, 29),
              pfSurface::FromRgb(objectTable[again].surface->format, 0, 0, 40));
}

}  // namespace
