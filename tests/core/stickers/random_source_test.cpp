/*
 * Checks that scaling a 53-bit draw to a closed range hits both ends exactly, and that the system
 * source keeps to the ranges asked of it.
 */
#include "core/stickers/random_source.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(RandomSource, TheClosedIntervalReachesBothEndsExactly) {
    const std::pair<double, double> ranges[] = {{-8, 8}, {-6, 6}, {0.95, 1.15}, {0.1, 0.7}, {-65 - 8.0, -65 + 8.0}};
    for (const auto& [a, b] : ranges) {
        // Compared without tolerance, since a range such as 0.1 to 0.7 has ends a double cannot
        // hold exactly and rounding could miss them.
        EXPECT_EQ(closedInterval(0, a, b), a) << a << " " << b;
        EXPECT_EQ(closedInterval(largestDraw53, a, b), b) << a << " " << b;
        const double middle = closedInterval(largestDraw53 / 2, a, b);
        EXPECT_NEAR(middle, (a + b) / 2, 1e-12);
        EXPECT_LE(closedInterval(largestDraw53 - 1, a, b), b);
    }
}

TEST(RandomSource, TheSystemSourceStaysInItsRanges) {
    SystemRandomSource random;
    for (int i = 0; i < 10'000; ++i) {
        const double value = random.uniform(0.95, 1.15);
        ASSERT_GE(value, 0.95);
        ASSERT_LE(value, 1.15);
        ASSERT_LT(random.index(3), 3u);
    }
    EXPECT_EQ(random.index(1), 0u);
}
