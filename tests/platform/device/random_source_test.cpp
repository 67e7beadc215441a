// Seeded random numbers: the same seed gives the same numbers everywhere, within the asked-for bounds.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/device/random_source.h"

using engine::RandomSource;

namespace {

std::vector<int> draws(RandomSource& random, int count, int min, int max) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(random.range(min, max));
    return values;
}

TEST(RandomSource, ASeedGivesTheSameNumbersOnEveryRun) {
    // Pinned, so that a change to the generator or the mapping (which would change every replay) shows.
    const std::vector<int> seedOne{45, 39, 24, 68, 63, 13, 91, 41, 59, 32};
    RandomSource random;
    EXPECT_EQ(draws(random, 10, 0, 100), seedOne);
    random.setSeed(1);
    EXPECT_EQ(draws(random, 10, 0, 100), seedOne);

    RandomSource same(99), again(99), other(100);
    const std::vector<int> sequence = draws(same, 50, -1000, 1000);
    EXPECT_EQ(draws(again, 50, -1000, 1000), sequence);
    EXPECT_NE(draws(other, 50, -1000, 1000), sequence);
}

TEST(RandomSource, IntsStayWithinMinInclusiveMaxExclusive) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 10}, {-5, 5}, {7, 8}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 2, INT_MAX}, {INT_MIN, INT_MAX}};
    RandomSource random(42);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int value : draws(random, 3000, c.min, c.max)) {
            ASSERT_GE(value, c.min) << c.min << ".." << c.max;
            ASSERT_LT(value, c.max) << c.min << ".." << c.max;
            seen.insert(value);
        }
        // Small ranges come out whole: both ends included and excluded as they should be.
        if (static_cast<long long>(c.max) - c.min <= 10) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min));
        }
    }
}

TEST(RandomSource, AnEmptyRangeGivesItsMinimum) {
    RandomSource random;
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 3), 5);
    EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomSource, WideRangesAreNotBiasedTowardsTheirLowEnd) {
    // 3 * 2^30 values: a plain modulo of a 32-bit draw would put half the results in the lowest third.
    RandomSource random(7);
    const int min = INT_MIN, max = static_cast<int>(INT_MIN + 3LL * (1 << 30));
    int lowThird = 0;
    for (int value : draws(random, 30000, min, max)) lowThird += value < min + (1 << 30);
    EXPECT_NEAR(lowThird, 10000, 500);
}

TEST(RandomSource, FloatsIncludeBothEnds) {
    RandomSource random(3);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        float value = random.range(-1.0f, 1.0f);
        ASSERT_GE(value, -1.0f);
        ASSERT_LE(value, 1.0f);
        sum += value;
    }
    EXPECT_NEAR(sum / 10000, 0.0, 0.05);
    EXPECT_EQ(random.range(2.5f, 2.5f), 2.5f);
    float reversed = random.range(1.0f, 0.0f);
    EXPECT_TRUE(reversed >= 0.0f && reversed <= 1.0f);
}

}  // namespace
