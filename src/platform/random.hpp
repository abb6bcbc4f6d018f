#pragma once

#include <cstdint>
#include <random>

namespace tt {

// The process-wide generator. Results depend only on the seed: std::mt19937's raw output is fixed
// by the standard and the range reduction is our own, so a seed replays the same run on every
// platform (the standard distributions are implementation-defined and would not).
class Random {
public:
    static void InitState(uint32_t seed);
    // Derived from std::random_device on first use unless InitState fixed it.
    static uint32_t Seed();
    // Returns minInclusive when maxExclusive <= minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // Both ends can come out; the order of the two bounds does not matter.
    static float Range(float minInclusive, float maxInclusive);
    // In [0, 1], both ends included.
    static float Value();
};

// An independent generator, e.g. for shuffles and level generation, so that drawing from it
// leaves the process-wide sequence untouched.
class SeededRandom {
public:
    explicit SeededRandom(uint32_t seed);
    // Returns minInclusive when maxExclusive <= minInclusive.
    int Next(int minInclusive, int maxExclusive);
    int Next(int maxExclusive);
    // In [0, 1), with 53 random bits.
    double NextDouble();

private:
    std::mt19937 m_engine;
};

}  // namespace tt
