// The random generator's sequence, its ranges and their spread, and the noise's shape: 0.5 on the
// lattice, within 0 to 1, smooth, and the same for the same point.
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

namespace nb {
namespace {

// Compares the generator's raw output with fixed reference values, then draws many numbers through
// the range functions and checks their bounds and spread. Each generator test makes its own Random
// from a fixed seed, so the tests do not affect one another and a failure repeats. The noise tests
// need no generator, since PerlinNoise is called with nothing but a point.
TEST(RandomTest, SequenceIsXoshiro256StarStarSeededBySplitMix64) {
    struct Case {
        uint64_t seed;
        std::array<uint64_t, 3> first;
    };
    // Computed by an independent implementation of the two published algorithms.
    const Case cases[] = {
        {0, {0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull, 0x1a5f849d4933e6e0ull}},
        {1, {0xb3f2af6d0fc710c5ull, 0x853b559647364ceaull, 0x92f89756082a4514ull}},
        {12345, {0xbe6a36374160d49bull, 0x214aaa0637a688c6ull, 0xf69d16de9954d388ull}},
    };
    for (const Case& c : cases) {
        Random random(c.seed);
        // Several outputs in a row check the step from one state to the next as well as the
        // seeding.
        for (const uint64_t expected : c.first) {
            EXPECT_EQ(random.NextU64(), expected) << "seed " << c.seed;
        }
    }
}

TEST(RandomTest, SeedStartsTheSequenceAgain) {
    Random random(42);
    const uint64_t first = random.NextU64();
    random.NextU64();
    random.Seed(42);
    EXPECT_EQ(random.NextU64(), first);
    Random other(43);
    EXPECT_NE(other.NextU64(), first);
}

TEST(RandomTest, IntRangeStaysWithinItsBoundsAndExcludesTheUpperOne) {
    struct Case {
        int min;
        int maxExclusive;
    };
    // The last case spans 4294967295 values, more than an int can count, so the width cannot be
    // computed in int. The cases beside INT_MIN and INT_MAX check that adding the offset does not
    // wrap.
    const Case cases[] = {{0, 1}, {0, 2}, {-5, 5}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX}, {INT_MIN, INT_MAX}};
    Random random(7);
    for (const Case& c : cases) {
        // Both start at the opposite extreme, so the first draw replaces them.
        int lowest = INT_MAX;
        int highest = INT_MIN;
        for (int i = 0; i < 2000; ++i) {
            const int value = random.Range(c.min, c.maxExclusive);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        EXPECT_GE(lowest, c.min) << c.min << ".." << c.maxExclusive;
        EXPECT_LT(highest, c.maxExclusive) << c.min << ".." << c.maxExclusive;
        // Narrow ranges are covered from end to end.
        if (static_cast<long long>(c.maxExclusive) - c.min <= 10) {
            // With at most ten values and 2000 draws, an end that never turns up points to an
            // off-by-one in the range.
            EXPECT_EQ(lowest, c.min);
            EXPECT_EQ(highest, c.maxExclusive - 1);
        }
    }
}

TEST(RandomTest, EmptyIntRangeGivesItsMinimum) {
    Random random(3);
    EXPECT_EQ(random.Range(5, 5), 5);
    // Reversed integer bounds count as empty and give the first argument, unlike the float
    // version, which draws between them.
    EXPECT_EQ(random.Range(5, 2), 5);
}

TEST(RandomTest, IntRangeIsUniform) {
    // Six buckets, 60 000 draws: a chi-square above 20.5 (5 degrees of freedom, p = 0.001) would
    // mean a skewed generator. The seed is fixed, so the test never flickers.
    Random random(2024);
    std::array<int, 6> counts{};
    constexpr int Draws = 60000;
    for (int i = 0; i < Draws; ++i) {
        ++counts[static_cast<size_t>(random.Range(0, 6))];
    }
    double chiSquare = 0;
    for (const int count : counts) {
        const double expected = Draws / 6.0;
        // Each bucket expects 10 000 draws, so a count of 10 100 adds 100 * 100 / 10 000 = 1 to
        // the sum.
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 20.5);
}

TEST(RandomTest, FloatRangeStaysWithinBothEnds) {
    Random random(11);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    double sum = 0;
    constexpr int Draws = 100000;
    for (int i = 0; i < Draws; ++i) {
        const float value = random.Range(0.0f, 999.0f);
        // An assertion that stops the test, so that a broken range does not report up to 100 000
        // failures.
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 999.0f);
        sum += static_cast<double>(value);
    }
    // The mean of this many draws has a standard error of about 0.9, so a margin of 5 leaves room
    // for chance but not for a shifted range.
    EXPECT_NEAR(sum / Draws, 499.5, 5.0);
    // Reversed bounds still give a number between them.
    for (int i = 0; i < 100; ++i) {
        const float value = random.Range(1.0f, -1.0f);
        EXPECT_GE(value, -1.0f);
        EXPECT_LE(value, 1.0f);
    }
}

TEST(RandomTest, Value01StaysBelowOne) {
    Random random(5);
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const float value = random.Value01();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, 0.0f);
    // About 100 of the 100 000 draws should fall below 0.001 and as many above 0.999, so both ends
    // of the range must be reached.
    EXPECT_LT(lowest, 0.001f);
    EXPECT_LT(highest, 1.0f);
    EXPECT_GT(highest, 0.999f);
}

TEST(PerlinNoiseTest, IsExactlyOneHalfOnTheLattice) {
    // Every coordinate is a whole number below 2^24 in size, which a float holds exactly, so each
    // point really lies on the lattice. There the offset to the corner is zero and its gradient
    // adds nothing, which allows an exact comparison.
    const float points[][2] = {{0, 0},     {1, 0},    {0, 7},         {-3, 5},
                               {255, 256}, {998, 17}, {-1000, -1000}, {123456, 654321}};
    for (const auto& p : points) {
        EXPECT_EQ(PerlinNoise(p[0], p[1]), 0.5f) << p[0] << ", " << p[1];
    }
}

TEST(PerlinNoiseTest, StaysWithinZeroToOneAndUsesTheRange) {
    float lowest = 1;
    float highest = 0;
    double sum = 0;
    int count = 0;
    // The uneven steps land at many different offsets inside the cells; a step of 1 from a whole
    // number would see nothing but 0.5.
    for (float x = -50.0f; x < 50.0f; x += 0.37f) {
        for (float y = -50.0f; y < 50.0f; y += 0.41f) {
            const float n = PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f) << x << ", " << y;
            ASSERT_LE(n, 1.0f) << x << ", " << y;
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
            sum += static_cast<double>(n);
            ++count;
        }
    }
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
    EXPECT_NEAR(sum / count, 0.5, 0.03);
}

TEST(PerlinNoiseTest, IsSmoothAndRepeatable) {
    for (float x = 0.05f; x < 20.0f; x += 0.9f) {
        for (float y = 0.05f; y < 20.0f; y += 0.7f) {
            const float n = PerlinNoise(x, y);
            EXPECT_EQ(PerlinNoise(x, y), n);
            // The gradients are at most sqrt(2) long, so a step of 0.001 moves the noise very little.
            EXPECT_NEAR(PerlinNoise(x + 0.001f, y), n, 0.005f);
            EXPECT_NEAR(PerlinNoise(x, y + 0.001f), n, 0.005f);
        }
    }
}

TEST(PerlinNoiseTest, VariesFromCellToCell) {
    // Half-way points of neighbouring cells must not all agree, or the permutation is broken.
    std::vector<float> values;
    for (int i = 0; i < 64; ++i) {
        // Cell centres are used because whole coordinates give 0.5 whatever the permutation holds.
        values.push_back(PerlinNoise(static_cast<float>(i) + 0.5f, 0.5f));
    }
    std::sort(values.begin(), values.end());
    EXPECT_GT(values.back() - values.front(), 0.3f);
}

TEST(PerlinNoiseTest, NonFiniteInputGivesOneHalf) {
    // NaN and infinity lie in no cell, and converting them to an integer is undefined in C++, so
    // they need an answer of their own.
    EXPECT_EQ(PerlinNoise(std::nanf(""), 1.5f), 0.5f);
    EXPECT_EQ(PerlinNoise(1.5f, INFINITY), 0.5f);
}

}  // namespace
}  // namespace nb
