#include "render/mascot/mulberry32.h"

#include <array>
#include <gtest/gtest.h>

using namespace kivo;

// The expected numbers come from a separate big-integer evaluation of the generator, so a product
// that widens instead of wrapping shows up at once.
TEST(Mulberry32, GoldenSequences) {
    struct Case {
        uint32_t seed;
        std::array<double, 3> first;
    };
    const Case cases[] = {
        {1, {0.5464560757391155, 0.45955629041418433, 0.2470416973810643}},
        {500001, {0.5003729893360287, 0.1576715875416994, 0.6963383038528264}}, // the generator seed of 0.5
        {0, {0.6270739405881613, 0.002735721180215478, 0.5274470399599522}},    // started from a = 1
    };
    for (const Case& c : cases) {
        Mulberry32 rand(c.seed);
        for (double expected : c.first) EXPECT_EQ(rand.next(), expected) << "seed " << c.seed;
    }
}

TEST(Mulberry32, SeedZeroStartsFromOne) {
    EXPECT_EQ(Mulberry32(0).a, 1u);
    EXPECT_EQ(Mulberry32(1).a, 0x9E3779B1u);
    EXPECT_EQ(Mulberry32(2).a, uint32_t(2 * 0x9E3779B1ull)) << "the seed's product wraps";
}
