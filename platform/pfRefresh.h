// The display's refresh as the free-running builds pace themselves to it
// where nothing waits for the vertical blank for us: a grid of boundaries
// one refresh period apart on the high-resolution counter. A wait for the
// vertical blank always waits for the next boundary after now, however late
// the frame is, so no two frames are shown within one refresh.
#pragma once

#include <cstdint>

struct PfRefreshGrid {
    uint64_t origin;          // a boundary, in counter ticks
    uint64_t ticksPerSecond;  // the counter's frequency
    uint32_t perSecond;       // refreshes a second; the period need not be whole ticks
};

namespace pfRefresh {

// The first boundary strictly after now: a frame exactly on a boundary waits
// a whole period. Counter readings wrap at 2^64 and count from the origin
// modulo that. Boundaries lie on the ticks at or right after the exact
// multiples of the period, so they never drift. Without a frequency or a
// rate there is no grid: now itself.
uint64_t NextBoundary(const PfRefreshGrid& grid, uint64_t now);

// Sleeps from now to the next boundary, rounded up to whole microseconds so
// that the wake is never early; the boundary waited for, or 0 without a
// counter to read.
uint64_t WaitForNext(const PfRefreshGrid& grid);

}  // namespace pfRefresh
