/*
 * Turns raw 32-bit mt19937 draws into ints, floats and doubles. Random draws from one engine
 * shared by the process and seeded on first use, SeededRandom from an engine of its own; both get
 * their ints through UniformRange.
 */
#include "platform/random.hpp"

#include <cstdint>
#include <optional>

namespace tt {
namespace {

// Uniform in [0, bound) without modulo bias: raw values below 2^32 mod bound are redrawn, which
// leaves a whole number of copies of every residue.
uint32_t UniformBelow(std::mt19937& engine, uint32_t bound) {
    // Unsigned -bound is 2^32 - bound, which has the same remainder as 2^32. For bound 6 the
    // threshold is 4, so raw values 0 to 3 are redrawn. A bound of 0 would divide by zero;
    // UniformRange rules it out.
    const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
    for (;;) {
        const uint32_t raw = engine();
        if (raw >= threshold) return raw % bound;
    }
}

int UniformRange(std::mt19937& engine, int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without a draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The 64-bit subtraction cannot overflow: INT_MIN to INT_MAX gives 4294967295, which still
    // fits uint32_t.
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(UniformBelow(engine, span)));
}

struct ProcessGenerator {
    std::optional<uint32_t> seed;
    std::mt19937 engine;
};

ProcessGenerator& Process() {
    static ProcessGenerator generator;
    return generator;
}

std::mt19937& ProcessEngine() {
    ProcessGenerator& generator = Process();
    if (!generator.seed) {
        generator.seed = std::random_device{}();
        generator.engine.seed(*generator.seed);
    }
    return generator.engine;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Process().seed = seed;
    Process().engine.seed(seed);
}

uint32_t Random::Seed() {
    ProcessEngine();
    return *Process().seed;
}

int Random::Range(int minInclusive, int maxExclusive) {
    return UniformRange(ProcessEngine(), minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = static_cast<double>(ProcessEngine()()) / 4294967295.0;
    return static_cast<float>(minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t);
}

float Random::Value() { return static_cast<float>(static_cast<double>(ProcessEngine()()) / 4294967295.0); }

SeededRandom::SeededRandom(uint32_t seed) : m_engine(seed) {}

int SeededRandom::Next(int minInclusive, int maxExclusive) {
    return UniformRange(m_engine, minInclusive, maxExclusive);
}

int SeededRandom::Next(int maxExclusive) { return Next(0, maxExclusive); }

double SeededRandom::NextDouble() {
    // 27 high bits and 26 low bits form one 53-bit integer: high is scaled by 2^26 and the sum
    // divided by 2^53. Separate statements fix which draw comes first.
    const uint32_t high = m_engine() >> 5;
    const uint32_t low = m_engine() >> 6;
    return (high * 67108864.0 + low) / 9007199254740992.0;
}

}  // namespace tt
