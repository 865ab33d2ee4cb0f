// Test control of the fake message source: messages "from the system" are
// injected, keys are set up or down, and default handling is counted.
#pragma once

#include <cstdint>

namespace fakeEvents {

// Empties both queues, every key up, counters 0.
void Reset();
// Queues a message as if it came from the system, behind earlier ones.
// Safe from any thread.
void Inject(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0);
int Injected();  // system messages still waiting
// Sets a key's state directly, as if its messages had been taken.
void SetKeyDown(int32_t vk, int down);
int WaitCount();                     // pfEvent::Wait calls
int TimedWaitCount();                // pfEvent::WaitTimeout calls
uint32_t LastWaitTimeout();          // the milliseconds the last one was given
int DefaultCount(uint32_t message);  // messages given default handling

}  // namespace fakeEvents
