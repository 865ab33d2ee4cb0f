// The queue of messages the program posts to itself, and the key-down state
// as of the messages taken so far; both backends share them.
#pragma once

#include "platform/pfEvent.h"

namespace pfEventQueue {

int Take(pfMessage* message);  // 1 when a posted message was taken
int Waiting();
// A close, a quit or a key-down of `endKey`: what pfEvent::EndWaiting looks for.
bool Ends(const pfMessage& message, int32_t endKey);
// Whether such a message is among those posted.
bool HoldsEnd(int32_t endKey);
void Clear();
// Follows key-downs and key-ups as they are taken, for pfEvent::IsKeyDown.
void NoteTaken(const pfMessage& message);
void SetKey(int32_t vk, int down);
void ReleaseAllKeys();

}  // namespace pfEventQueue
