/*
 * Finds the first refresh boundary after a counter reading and sleeps until it, doing the
 * ticks-times-rate arithmetic in 128 bits so that neither step overflows.
 */
#include "platform/pfRefresh.h"

#include "platform/pfClock.h"

namespace {
using Wide = unsigned __int128;  // a counter value times a rate needs more than 64 bits
}  // namespace

namespace pfRefresh {

uint64_t NextBoundary(const PfRefreshGrid& grid, uint64_t now) {
    if (grid.ticksPerSecond == 0 || grid.perSecond == 0) return now;
    const Wide since = static_cast<uint64_t>(now - grid.origin);
    // Whole periods already begun, plus one. For example, with the origin at 0, 1000 ticks a
    // second and 60 refreshes a second, a reading of 50 gives 3 + 1 = 4 periods, and the next line
    // rounds 4000/60 up to tick 67.
    const Wide refreshes = since * grid.perSecond / grid.ticksPerSecond + 1;
    const Wide offset = (refreshes * grid.ticksPerSecond + grid.perSecond - 1) / grid.perSecond;
    return grid.origin + static_cast<uint64_t>(offset);
}

uint64_t WaitForNext(const PfRefreshGrid& grid) {
    int64_t reading = 0;
    if (!pfClock::QueryCounter(&reading)) return 0;
    const uint64_t now = static_cast<uint64_t>(reading);
    const uint64_t next = NextBoundary(grid, now);
    if (next == now) return now;
    const Wide us = (Wide{next - now} * 1000000 + grid.ticksPerSecond - 1) / grid.ticksPerSecond;
    pfClock::SleepMicroseconds(us > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(us));
    return next;
}

}  // namespace pfRefresh
