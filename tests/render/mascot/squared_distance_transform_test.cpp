/*
 * Compares the squared distance transform with a brute-force search over all the seeds of a small
 * grid, for both the distance and the seed it names. The transform works in place: cost holds 0 at
 * seeds and distanceInfinity elsewhere going in, and squared distances coming out.
 */
#include "render/mascot/squared_distance_transform.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kivo;

namespace {

// A grid of seeds with runs, gaps, a lone texel, ties and an empty border.
std::vector<bool> seeds(int n) {
    std::vector<bool> list(size_t(n * n), false);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const bool blob = (x - 6) * (x - 6) + (y - 7) * (y - 7) < 12;
            const bool bar = y == 15 && x >= 3 && x < 17;
            const bool lone = x == 16 && y == 2;
            list[size_t(y * n + x)] = blob || bar || lone;
        }
    }
    return list;
}

} // namespace

TEST(SquaredDistanceTransform, MatchesTheNearestSeedFoundByBruteForce) {
    const int n = 19;
    const std::vector<bool> seed = seeds(n);
    std::vector<double> cost(size_t(n * n));
    for (size_t i = 0; i < cost.size(); ++i) cost[i] = seed[i] ? 0 : distanceInfinity;
    std::vector<int32_t> nearest;
    squaredDistanceTransform(cost, n, &nearest);

    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Index j stands for column j % n and row j / n. Texel (18, 2), for example, is
            // nearest to the lone seed (16, 2), index 54, at squared distance 4. Such small whole
            // numbers are exact in a double, so EXPECT_EQ is fair.
            double best = std::numeric_limits<double>::max();
            for (int j = 0; j < n * n; ++j) {
                if (seed[size_t(j)])
                    best = std::min(best, double((j % n - x) * (j % n - x) + (j / n - y) * (j / n - y)));
            }
            const size_t i = size_t(y * n + x);
            EXPECT_EQ(cost[i], best) << "texel (" << x << ", " << y << ")";
            // Ties may name any of the nearest seeds, but it must be a seed at that distance.
            const int j = nearest[i];
            // The range is tested first, so a bad index never reaches the seed list.
            ASSERT_TRUE(j >= 0 && j < n * n && seed[size_t(j)]) << "texel (" << x << ", " << y << ")";
            EXPECT_EQ(double((j % n - x) * (j % n - x) + (j / n - y) * (j / n - y)), best)
                << "texel (" << x << ", " << y << ") names seed " << j;
        }
    }
}

TEST(SquaredDistanceTransform, WithoutSeedsEveryDistanceStaysOutOfReach) {
    const int n = 8;
    std::vector<double> cost(size_t(n * n), distanceInfinity);
    squaredDistanceTransform(cost, n);
    for (const double d : cost) EXPECT_GE(d, distanceInfinity);
}
