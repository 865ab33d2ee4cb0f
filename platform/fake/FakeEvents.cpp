/*
 * Feeds pfEvent from two sources: the engine's own pfEventQueue is drained first, then a ring of
 * up to 1024 injected system messages guarded by a mutex so Inject can run on any thread. Waits
 * are only counted, and a timed wait with both sources empty lets the fake clocks pass idle time.
 * Default handling is tallied per message number up to kMsgMidiNotify.
 */
#include "platform/fake/FakeEvents.h"

#include <mutex>

#include "platform/fake/FakeClock.h"
#include "platform/pfEvent.h"
#include "platform/pfEventQueue.h"

namespace {

constexpr int kQueueSize = 1024;
std::mutex lock;
pfMessage injected[kQueueSize];
int head = 0;
int count = 0;
int waitCount = 0;
int timedWaitCount = 0;
uint32_t lastWaitTimeout = 0;
int defaultCounts[kMsgMidiNotify + 1];

}  // namespace

namespace fakeEvents {

void Reset() {
    {
        std::lock_guard<std::mutex> guard(lock);
        head = 0;
        count = 0;
    }
    pfEventQueue::Clear();
    pfEventQueue::ReleaseAllKeys();
    waitCount = 0;
    timedWaitCount = 0;
    lastWaitTimeout = 0;
    for (int& c : defaultCounts) c = 0;
}

void Inject(uint32_t message, uint64_t wParam, int64_t lParam) {
    std::lock_guard<std::mutex> guard(lock);
    // A full ring drops the new message silently.
    if (count == kQueueSize) return;
    injected[(head + count) % kQueueSize] = pfMessage{1, message, wParam, lParam};
    ++count;
}

int Injected() {
    std::lock_guard<std::mutex> guard(lock);
    return count;
}

void SetKeyDown(int32_t vk, int down) { pfEventQueue::SetKey(vk, down); }
int WaitCount() { return waitCount; }
int TimedWaitCount() { return timedWaitCount; }
uint32_t LastWaitTimeout() { return lastWaitTimeout; }

int DefaultCount(uint32_t message) {
    return message <= kMsgMidiNotify ? defaultCounts[message] : 0;
}

}  // namespace fakeEvents

namespace pfEvent {

int Peek(pfMessage* message) {
    if (!pfEventQueue::Take(message)) {
        std::lock_guard<std::mutex> guard(lock);
        if (count == 0) return 0;
        *message = injected[head];
        head = (head + 1) % kQueueSize;
        --count;
    }
    // Runs for a message from either source.
    pfEventQueue::NoteTaken(*message);
    return 1;
}

int EndWaiting(int32_t endKey) {
    if (pfEventQueue::HoldsEnd(endKey)) return 1;
    std::lock_guard<std::mutex> guard(lock);
    for (int i = 0; i < count; ++i) {
        if (pfEventQueue::Ends(injected[(head + i) % kQueueSize], endKey)) return 1;
    }
    return 0;
}

// Nothing would ever arrive in a test, so waiting only counts.
void Wait() { ++waitCount; }

void WaitTimeout(uint32_t ms) {
    ++timedWaitCount;
    lastWaitTimeout = ms;
    // Injected takes the mutex itself, so this call must stay outside any guard on it, as a
    // std::mutex cannot be locked twice by one thread.
    if (fakeEvents::Injected() == 0 && pfEventQueue::Waiting() == 0) fakeClock::PassIdleTime(ms);
}

void PostMidiNotify(int successful) {
    fakeEvents::Inject(kMsgMidiNotify, successful ? kMidiNotifySuccessful : kMidiNotifyAborted, 0);
}

int64_t DefaultProc(const pfMessage& message) {
    // Numbers above kMsgMidiNotify go uncounted, since defaultCounts ends there.
    if (message.message <= kMsgMidiNotify) ++defaultCounts[message.message];
    return 0;
}

}  // namespace pfEvent
