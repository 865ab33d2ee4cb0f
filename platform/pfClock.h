// Clocks: a wrapping millisecond clock, the coarse tick count, the
// high-resolution counter, the timer period, and sleeping.
#pragma once

#include <cstdint>

namespace pfClock {

// Milliseconds since an arbitrary start; wraps at 2^32.
uint32_t Milliseconds();
// The coarse millisecond tick count; also wraps.
uint32_t TickCount();
// The high-resolution counter and its frequency in ticks per second.
// Both return 0 when no such counter exists.
int QueryCounter(int64_t* value);
int QueryFrequency(int64_t* ticksPerSecond);
// The smallest timer period the system offers, in milliseconds; 0 when
// it cannot tell.
int MinimumPeriod(uint32_t* milliseconds);
void BeginPeriod(uint32_t milliseconds);
void EndPeriod(uint32_t milliseconds);
void Sleep(uint32_t milliseconds);
// Sleeps this long and no longer than the system's timers must: for waits
// too short for the millisecond sleep above.
void SleepMicroseconds(uint32_t microseconds);

}  // namespace pfClock
