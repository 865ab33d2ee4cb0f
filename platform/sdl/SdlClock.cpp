#include <SDL.h>
#include <sys/prctl.h>
#include <time.h>

#include "platform/pfClock.h"

namespace pfClock {

uint32_t Milliseconds() { return SDL_GetTicks(); }
uint32_t TickCount() { return SDL_GetTicks(); }

int QueryCounter(int64_t* value) {
    *value = static_cast<int64_t>(SDL_GetPerformanceCounter());
    return 1;
}

int QueryFrequency(int64_t* ticksPerSecond) {
    uint64_t f = SDL_GetPerformanceFrequency();
    if (f == 0) return 0;
    *ticksPerSecond = static_cast<int64_t>(f);
    return 1;
}

int MinimumPeriod(uint32_t* ms) {
    // Linux timers already sleep with millisecond precision.
    *ms = 1;
    return 1;
}

void BeginPeriod(uint32_t) {}
void EndPeriod(uint32_t) {}

void Sleep(uint32_t ms) {
    timespec t{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

void SleepMicroseconds(uint32_t us) {
    // The kernel may let a sleep run 50 us long by default to batch wake-ups;
    // the frame limiter wakes right at its frame instead.
    static const bool tight = prctl(PR_SET_TIMERSLACK, 1000UL, 0UL, 0UL, 0UL) == 0;
    (void)tight;
    timespec t{static_cast<time_t>(us / 1000000), static_cast<long>(us % 1000000) * 1000L};
    while (nanosleep(&t, &t) != 0) {
    }
}

}  // namespace pfClock
