// Keys reach the game only through the engine's key polling, which reads
// the scripted key states of the fake backend.
#pragma once

#include <cstdint>

#include "platform/fake/FakeEvents.h"

inline void HoldKey(int32_t vk, bool down) { fakeEvents::SetKeyDown(vk, down ? 1 : 0); }
