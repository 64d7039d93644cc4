/*
 * Checks Random in two ways: against exact results for a given seed, and by sampling thousands of
 * range() draws for bounds, coverage and average. The sampled tests use fixed seeds, so an
 * unchanged generator gives them the same draws on each run and they do not fail now and then by
 * chance. Whole-number ranges leave out their upper bound; real-number ranges may reach it and
 * take their bounds in either order.
 */
#include "platform/random.h"

#include <cfloat>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>

namespace pp {
namespace {

TEST(Random, MatchesThePublishedPcg32Sequence) {
    Random r(42, 54); // the reference generator's demonstration seed and sequence
    for (std::uint32_t expected :
         {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(r.next(), expected);
}

TEST(Random, TheSameSeedGivesTheSameDraws) {
    Random a(7), b(7), c(8);
    int sameAsOtherSeed = 0;
    for (int i = 0; i < 100; ++i) {
        const int x = a.range(0, 1000);
        EXPECT_EQ(x, b.range(0, 1000));
        sameAsOtherSeed += x == c.range(0, 1000);
    }
    // With 1000 possible values, 100 draws from unrelated sequences agree about 0.1 times on
    // average, so five matches would mean the seeds hardly matter.
    EXPECT_LT(sameAsOtherSeed, 5);
    a.seed(7);
    b.seed(7);
    EXPECT_EQ(a.next(), b.next());
}

TEST(Random, WholeNumbersStayInsideTheirBoundsAndReachEveryValue) {
    struct Case {
        int lo, hi;
    } cases[] = {{0, 1},
                 {0, 2},
                 {3, 8},
                 {-5, 5},
                 {-10, -3},
                 {INT_MIN, INT_MIN + 3},
                 {INT_MAX - 3, INT_MAX},
                 {INT_MIN, INT_MAX},
                 {-1, 1 << 30}};
    Random r(1);
    for (const Case& c : cases) {
        std::map<int, int> seen;
        for (int i = 0; i < 10000; ++i) {
            const int v = r.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
            ++seen[v];
        }
        // Widened before subtracting, because INT_MAX - INT_MIN does not fit in an int.
        const long long span = static_cast<long long>(c.hi) - c.lo;
        // Only narrow ranges can be covered: -5..5 has 10 values, so 10000 draws give each about
        // 1000 hits.
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span) << c.lo << ".." << c.hi;
        }
    }
}

TEST(Random, EqualOrReversedBoundsGiveTheLowerBound) {
    Random r(2);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(r.range(4, 4), 4);
        EXPECT_EQ(r.range(9, 2), 9);
        EXPECT_EQ(r.range(INT_MIN, INT_MIN), INT_MIN);
        EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
    }
}

TEST(Random, WholeNumbersAreUnbiasedWhenTheRangeDoesNotDivideTheGenerator) {
    // Three quarters of 2^32 values: reducing a draw with % would give the first third of the range
    // half of all draws instead of a third.
    Random r(3);
    constexpr int draws = 100000;
    int firstThird = 0, middleOfThree = 0;
    for (int i = 0; i < draws; ++i) {
        // The range is 3 * 2^30 wide and starts at -2^31, so its first third ends at -2^31 + 2^30
        // = -2^30.
        firstThird += r.range(INT_MIN, 1 << 30) < INT_MIN + (1 << 30);
        middleOfThree += r.range(0, 3) == 1;
    }
    // The share's standard deviation is about 0.0015 here, so 0.01 leaves ample room, while a
    // share of one half would miss by 0.17.
    EXPECT_NEAR(firstThird / double(draws), 1 / 3.0, 0.01);
    EXPECT_NEAR(middleOfThree / double(draws), 1 / 3.0, 0.01);
}

TEST(Random, RealNumbersLieBetweenTheirBoundsInEitherOrder) {
    struct Case {
        float lo, hi;
    } cases[] = {{0, 1}, {-2.5f, 2.5f}, {3, -3}, {-FLT_MAX, FLT_MAX}, {1e-30f, 2e-30f}};
    Random r(4);
    for (const Case& c : cases) {
        const float smaller = std::min(c.lo, c.hi), larger = std::max(c.lo, c.hi);
        double sum = 0;
        for (int i = 0; i < 10000; ++i) {
            const float v = r.range(c.lo, c.hi);
            ASSERT_GE(v, smaller) << c.lo << ".." << c.hi;
            ASSERT_LE(v, larger) << c.lo << ".." << c.hi;
            sum += v;
        }
        // Worked out in double: from -FLT_MAX to FLT_MAX the width would overflow a float to
        // infinity.
        const double middle = (double(c.lo) + c.hi) / 2, width = double(larger) - smaller;
        EXPECT_NEAR(sum / 10000, middle, width * 0.02) << c.lo << ".." << c.hi;
    }
}

} // namespace
} // namespace pp
