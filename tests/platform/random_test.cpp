/*
 * Checks the seeded generator against pinned values, range limits and an even spread over wide
 * spans. SeededRandom holds its own state, so two objects with one seed run in step, while Random
 * draws from one state for the process that InitState resets. Whole-number ranges leave out their
 * maximum, while float ranges may return it. Every seed drawn from a SeededRandom here is fixed,
 * so a failure there repeats on the next run.
 */
#include "platform/random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace tt {
namespace {

std::vector<int> Draw(SeededRandom& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(random.Next(0, 1000000));
    return values;
}

TEST(RandomTest, ASeedGivesTheSameSequenceOnEveryPlatform) {
    SeededRandom a(42);
    SeededRandom b(42);
    SeededRandom other(43);
    const std::vector<int> first = Draw(a, 50);
    EXPECT_EQ(first, Draw(b, 50));
    EXPECT_NE(first, Draw(other, 50));

    // Pinned: std::mt19937(42) first outputs 1608637542 and 3421126067 (fixed by the standard).
    EXPECT_EQ(SeededRandom(42).Next(0, 100), 42);
    // The first output over 2^32 is about 0.374540114, so the pinned 0.374540118 also needs bits
    // of the second output.
    EXPECT_DOUBLE_EQ(SeededRandom(42).NextDouble(), 0.3745401188473625);

    Random::InitState(42);
    EXPECT_EQ(Random::Seed(), 42u);
    EXPECT_EQ(Random::Range(0, 100), 42);
    std::vector<float> run;
    for (int i = 0; i < 20; ++i) run.push_back(Random::Value());
    Random::InitState(42);
    // Repeats the draw made before the values were recorded; without it the replay would start one
    // draw early and nothing would line up.
    Random::Range(0, 100);
    for (float value : run) EXPECT_EQ(Random::Value(), value);
}

TEST(RandomTest, RangesAreRespected) {
    SeededRandom random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Next(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        seen.insert(value);
        // This span is 2^32 - 1, too wide for an int, so the width can't be computed with plain
        // int subtraction.
        const int full = random.Next(INT_MIN, INT_MAX);
        ASSERT_LT(full, INT_MAX);
        const double unit = random.NextDouble();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
        const float wide = Random::Range(1.5f, 2.5f);
        ASSERT_GE(wide, 1.5f);
        ASSERT_LE(wide, 2.5f);
        const float value01 = Random::Value();
        ASSERT_GE(value01, 0.0f);
        ASSERT_LE(value01, 1.0f);
        const int processValue = Random::Range(10, 12);
        ASSERT_TRUE(processValue == 10 || processValue == 11);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, AnEmptyRangeGivesItsMinimum) {
    SeededRandom random(1);
    EXPECT_EQ(random.Next(5, 5), 5);
    // A maximum below the minimum counts as empty too.
    EXPECT_EQ(random.Next(5, 2), 5);
    EXPECT_EQ(random.Next(0), 0);
    EXPECT_EQ(random.Next(-3), 0);
    EXPECT_EQ(random.Next(1), 0);
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(7, 1), 7);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(RandomTest, WideRangesAreNotBiasedTowardTheirStart) {
    // With a plain modulo, a span of 3 * 2^30 would put half of all draws in its first third.
    SeededRandom random(2024);
    const int minimum = INT_MIN;
    const int firstThirdEnd = INT_MIN + (1 << 30);
    const int maximum = 1 << 30;  // INT_MIN + 3 * 2^30
    int inFirstThird = 0;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        if (random.Next(minimum, maximum) < firstThirdEnd) ++inFirstThird;
    }
    // With 6000 draws the share strays by about 0.006, so 0.03 leaves room for chance yet is far
    // from the 0.5 of a plain modulo.
    EXPECT_NEAR(static_cast<double>(inFirstThird) / draws, 1.0 / 3.0, 0.03);
}

}  // namespace
}  // namespace tt
