// The game's one random generator. Every random value of the game comes from
// Random(); the sequence depends only on the seed, on every platform.
#pragma once

#include <cstdint>

constexpr int32_t kRandomMax = 32767;

// next = next * 1103515245 + 12345; result (next / 65536) % 32768.
int32_t Random();
void SeedRandom(uint32_t seed);
uint32_t RandomState();

// Where seeds come from: calendar seconds in play; tests and the headless
// runner install a constant.
uint32_t SeedSource();
void SetSeedSource(uint32_t (*source)());
