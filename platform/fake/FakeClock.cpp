// The scripted clocks: time stands still until a test moves it.
#include "platform/fake/FakeClock.h"

#include "platform/pfClock.h"

namespace {
// milliseconds and tickCount move together except through SetTickCount, which sets the tick count
// alone.
uint32_t milliseconds = 0;
uint32_t tickCount = 0;
int64_t counter = 0;
int64_t frequency = 3000000;
uint32_t minimumPeriod = 1;
int sleepAdvances = 0;
int timeFlows = 0;
uint32_t sleepCount = 0;
uint32_t sleptMilliseconds = 0;
uint64_t sleptMicroseconds = 0;
int periodDepth = 0;

// Moves the clocks by a sleep's length only when sleeps advance them; 1500 us adds 1 ms to each
// millisecond clock but 4500 ticks at the default 3 000 000 Hz, so the fraction of a millisecond
// reaches the counter only.
void Pass(uint64_t us) {
    if (!sleepAdvances) return;
    fakeClock::AdvanceMilliseconds(static_cast<uint32_t>(us / 1000));
    if (frequency > 0) counter += static_cast<int64_t>(us) * frequency / 1000000;
}
}  // namespace

namespace fakeClock {

// Must match the initial values above, which hold before the first Reset.
void Reset() {
    milliseconds = 0;
    tickCount = 0;
    counter = 0;
    frequency = 3000000;
    minimumPeriod = 1;
    sleepAdvances = 0;
    timeFlows = 0;
    sleepCount = 0;
    sleptMilliseconds = 0;
    sleptMicroseconds = 0;
    periodDepth = 0;
}

void SetMilliseconds(uint32_t ms) {
    milliseconds = ms;
    tickCount = ms;
}

void AdvanceMilliseconds(uint32_t ms) {
    milliseconds += ms;
    tickCount += ms;
}

void SetTickCount(uint32_t ms) { tickCount = ms; }
void SetCounter(int64_t ticks) { counter = ticks; }
void AdvanceCounter(int64_t ticks) { counter += ticks; }
void SetFrequency(int64_t ticksPerSecond) { frequency = ticksPerSecond; }
void SetMinimumPeriod(uint32_t ms) { minimumPeriod = ms; }
void SetSleepAdvances(int on) { sleepAdvances = on; }
void SetTimeFlows(int on) { timeFlows = on; }
uint32_t SleepCount() { return sleepCount; }
uint32_t SleptMilliseconds() { return sleptMilliseconds; }
uint64_t SleptMicroseconds() { return sleptMicroseconds; }
void PassIdleTime(uint32_t ms) { Pass(uint64_t{ms} * 1000); }
int PeriodDepth() { return periodDepth; }

}  // namespace fakeClock

namespace pfClock {

uint32_t Milliseconds() { return milliseconds; }
uint32_t TickCount() { return tickCount; }

int QueryCounter(int64_t* value) {
    // A frequency of 0 or less reports no counter and leaves *value untouched.
    if (frequency <= 0) return 0;
    *value = counter;
    // The value read is the one before the step, so with time flowing two reads at the default
    // frequency give 0 and then 3000.
    if (timeFlows) {
        fakeClock::AdvanceMilliseconds(1);
        counter += frequency / 1000;
    }
    return 1;
}

int QueryFrequency(int64_t* ticksPerSecond) {
    if (frequency <= 0) return 0;
    *ticksPerSecond = frequency;
    return 1;
}

int MinimumPeriod(uint32_t* ms) {
    if (minimumPeriod == 0) return 0;
    *ms = minimumPeriod;
    return 1;
}

void BeginPeriod(uint32_t) { ++periodDepth; }
void EndPeriod(uint32_t) { --periodDepth; }

void Sleep(uint32_t ms) {
    ++sleepCount;
    sleptMilliseconds += ms;
    // A millisecond sleep counts in both totals; SleepMicroseconds adds only to the microsecond
    // total.
    sleptMicroseconds += uint64_t{ms} * 1000;
    Pass(uint64_t{ms} * 1000);
}

void SleepMicroseconds(uint32_t us) {
    ++sleepCount;
    sleptMicroseconds += us;
    Pass(us);
}

}  // namespace pfClock
