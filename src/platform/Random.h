#pragma once

#include <cstdint>

// The program's pseudo-random generator, seeded once at start-up.
void Randomize();
void RandomSeed(std::uint32_t seed);
// A whole number drawn uniformly from low to high, both included.
int RandomRange(int low, int high);
