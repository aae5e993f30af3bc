/*
 * One shared Mersenne Twister serves every draw; unseeded, it gives the same sequence on each run.
 */
#include "platform/Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937 &engine()
{
    static std::mt19937 generator;
    return generator;
}
} // namespace

void Randomize()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // The cast keeps only the tick count's low 32 bits.
    RandomSeed(static_cast<std::uint32_t>(ticks));
}

void RandomSeed(std::uint32_t seed)
{
    engine().seed(seed);
}

int RandomRange(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(engine());
}
