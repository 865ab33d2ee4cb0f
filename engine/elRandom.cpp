/*
 * A linear congruential generator: each Random call advances one shared 32-bit state, wrapping
 * modulo 2^32, and returns 0..32767; seeds come from a replaceable source.
 */
#include "engine/elRandom.h"

#include <ctime>

namespace {
uint32_t randomNext = 1;

uint32_t CalendarSeconds() { return static_cast<uint32_t>(std::time(nullptr)); }
uint32_t (*seedSource)() = CalendarSeconds;
}  // namespace

int32_t Random() {
    randomNext = randomNext * 1103515245u + 12345u;
    return static_cast<int32_t>((randomNext / 65536u) % 32768u);
}

void SeedRandom(uint32_t seed) { randomNext = seed; }
uint32_t RandomState() { return randomNext; }

uint32_t SeedSource() { return seedSource(); }
// Null puts calendar seconds back.
void SetSeedSource(uint32_t (*source)()) { seedSource = source ? source : CalendarSeconds; }
