// Test control of the fake clocks. Nothing moves unless a test moves it.
#pragma once

#include <cstdint>

namespace fakeClock {

// Back to the defaults: every clock at 0, a 3 000 000 Hz counter present,
// minimum period 1 ms, no sleeps recorded.
void Reset();
// Sets the millisecond clock (timeGetTime-like) and the tick count together.
void SetMilliseconds(uint32_t ms);
void AdvanceMilliseconds(uint32_t ms);
// The tick count alone, for the limiter's last fallback.
void SetTickCount(uint32_t ms);
void SetCounter(int64_t ticks);
void AdvanceCounter(int64_t ticks);
// A frequency of 0 means that no high-resolution counter exists.
void SetFrequency(int64_t ticksPerSecond);
// A period of 0 means that the system cannot tell its minimum period.
void SetMinimumPeriod(uint32_t ms);
// Each pfClock::Sleep advances both clocks by its length when this is on
// (the headless runner wants time to pass; unit tests usually do not).
void SetSleepAdvances(int on);
// When on, every reading of the high-resolution counter lets a millisecond
// pass on every clock, so a polling loop reaches its next frame.
void SetTimeFlows(int on);
uint32_t SleepCount();  // pfClock::Sleep and SleepMicroseconds calls
uint32_t SleptMilliseconds();
uint64_t SleptMicroseconds();  // both kinds of sleep
// Time that passes while nothing happens (a wait for messages that times
// out): moves the clocks as a sleep would, when sleeps advance them.
void PassIdleTime(uint32_t ms);
int PeriodDepth();  // BeginPeriod calls minus EndPeriod calls

}  // namespace fakeClock
