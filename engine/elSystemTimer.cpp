// The frame limiter of the paced builds and the ten timed waits.
#include "engine/elSystem.h"
#include "engine/elSystemShell.h"
#include "platform/pfClock.h"
#include "platform/pfEvent.h"

int64_t framesPerSecond = 0;
int32_t usePerfCounter = 0;
int32_t useMultimediaClock = 0;
int64_t ticksPerFrame = 0;
int64_t lastDue = 0;
uint32_t msClock = 0;
int32_t limiterEnabled = 0;
uint32_t maxFrameStepMs = kMaxFrameStepMs;

namespace {

constexpr int kWaitSlots = 10;  // numbered 1 to 10
struct WaitSlot {
    int32_t set;
    uint32_t deadline;
};
WaitSlot waits[kWaitSlots + 1];
int64_t counterFrequency = 0;

int64_t ReadCounter() {
    if (usePerfCounter) {
        int64_t v = 0;
        pfClock::QueryCounter(&v);
        return v;
    }
    if (useMultimediaClock) return static_cast<int64_t>(pfClock::Milliseconds());
    return static_cast<int64_t>(pfClock::TickCount());
}

}  // namespace

namespace elSystem {

int SetFrameRate(int rate) {
    framesPerSecond = rate;
    uint32_t period = 0;
    useMultimediaClock = pfClock::MinimumPeriod(&period) && period < 10 ? 1 : 0;
    int64_t frequency = 0;
    if (pfClock::QueryFrequency(&frequency)) {
        usePerfCounter = 1;
        counterFrequency = frequency;
        ticksPerFrame = rate > 0 ? frequency / rate : 0;
        pfClock::QueryCounter(&lastDue);
    } else {
        usePerfCounter = 0;
        counterFrequency = 1000;
        ticksPerFrame = rate > 0 ? 1000 / rate : 0;
        lastDue = useMultimediaClock ? static_cast<int64_t>(pfClock::Milliseconds())
                                     : static_cast<int64_t>(pfClock::TickCount());
    }
    msClock = pfClock::Milliseconds();
    return 1;
}

int IsFrameDue() {
    int64_t now = ReadCounter();
    int64_t diff = now - lastDue;
    if (diff < 0) lastDue = now;  // went backwards or wrapped: measure from here
    if (limiterEnabled == 1 && diff < ticksPerFrame) return 0;
    lastDue = now;
    GameFlow.dt = FrameStep(pfClock::Milliseconds() - msClock);
    msClock = pfClock::Milliseconds();
    return 1;
}

float FrameStep(uint32_t elapsedMs) {
    return static_cast<float>(elapsedMs < maxFrameStepMs ? elapsedMs : maxFrameStepMs) / 1000.0f;
}

uint32_t FrameWaitMs() { return FrameWaitMicroseconds() / 1000; }

uint32_t FrameWaitMicroseconds() {
    if (limiterEnabled != 1 || ticksPerFrame <= 0 || counterFrequency <= 0) return 0;
    int64_t diff = ReadCounter() - lastDue;
    if (diff < 0 || diff >= ticksPerFrame) return 0;
    return static_cast<uint32_t>((ticksPerFrame - diff) * 1000000 / counterFrequency);
}

void WaitForFrame() {
    // Messages wake the wait, so input is taken as it comes; the last
    // stretch is a plain sleep, short enough to end right when the frame is
    // due (waits for messages count whole milliseconds).
    const uint32_t us = FrameWaitMicroseconds();
    if (us >= 2000) {
        pfEvent::WaitTimeout((us - 1000) / 1000);
    } else if (us > 0) {
        pfClock::SleepMicroseconds(us);
    }
}

void ResetFrameClock() {
    GameFlow.dt = 0.0f;
    frameClock = pfClock::Milliseconds();
    // Restart the limiter's reference too: otherwise the first frame after an
    // inactive spell gets the whole spell as dt and can jump the stage past
    // its boss.
    msClock = frameClock;
}

void ClearWaits() {
    for (WaitSlot& w : waits) w = WaitSlot{0, 0};
}

int SetWait(int slot, uint32_t milliseconds) {
    if (slot < 1 || slot > kWaitSlots) {
        ReportError("elSystem::SetWait", "ウェイトNoが範囲外です", 0);
        return 0;
    }
    waits[slot].deadline = pfClock::Milliseconds() + milliseconds;
    waits[slot].set = 1;
    return 1;
}

int IsWaitOver(int slot) {
    if (slot < 1 || slot > kWaitSlots || !waits[slot].set) return 0;
    // The signed difference keeps a deadline beyond the clock's wrap from
    // expiring at once.
    return static_cast<int32_t>(pfClock::Milliseconds() - waits[slot].deadline) >= 0;
}

void Sleep(uint32_t milliseconds) { pfClock::Sleep(milliseconds); }

void EndTimer() { pfClock::EndPeriod(1); }

}  // namespace elSystem
