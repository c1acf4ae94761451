/*
 * Checks the arithmetic of a vertical stack: where each item starts, how tall the whole is, and
 * which items a band of it overlaps. The tops computed from heights and spacing are handed on to
 * the overlap search together with the same heights, so both lists must match item for item.
 */
#include "app/view_model/stack_rules.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(StackRules, ItemsLieOneUnderAnotherWithTheSpacingBetweenThem) {
    struct Case {
        const char* name;
        std::vector<double> heights;
        double spacing;
        std::vector<double> tops;
        double extent;
    };
    // Spacing lies between items and never after the last. With heights 100, 250 and 40, the tops
    // are 0, 100 + 16 = 116 and 116 + 250 + 16 = 382, and the extent is 382 + 40 = 422.
    const Case cases[] = {
        {"no items", {}, 16, {}, 0},
        {"one item: no spacing", {120}, 16, {0}, 120},
        {"items of mixed heights", {100, 250, 40}, 16, {0, 116, 382}, 422},
        {"no spacing", {10, 20}, 0, {0, 10}, 30},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(StackRules::tops(test.heights, test.spacing), test.tops);
        EXPECT_EQ(StackRules::extent(test.heights, test.spacing), test.extent);
    }
}

TEST(StackRules, TheItemsReachingIntoTheBandAreThoseOverlappingIt) {
    // Items at 0–100, 116–366, 382–422 and 438–538.
    const std::vector<double> heights{100, 250, 40, 100};
    const std::vector<double> tops = StackRules::tops(heights, 16);
    struct Case {
        const char* name;
        double from;
        double to;
        StackRules::Span span;
    };
    // A span runs from the first index up to, but not including, the second: {1, 2} is item 1
    // alone. Sharing an edge is not overlap, so 100 to 110 misses the item ending at 100, while 99
    // to 117 catches items 0 and 1. A band of no height finds nothing even at 200, inside item 1,
    // and each miss must equal the default span.
    const Case cases[] = {
        {"the whole list", 0, 538, {0, 4}},
        {"a band wider than the list", -500, 5000, {0, 4}},
        {"inside one item", 150, 300, {1, 2}},
        {"inside the gap between two items", 101, 115, {}},
        {"touching an item's bottom edge only", 100, 110, {}},
        {"touching an item's top edge only", 101, 116, {}},
        {"one point into each neighbour", 99, 117, {0, 2}},
        {"above the list", -300, -10, {}},
        {"below the list", 600, 900, {}},
        {"the last item", 500, 700, {3, 4}},
        {"an empty band", 200, 200, {}},
        {"a band upside down", 300, 100, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(StackRules::reaching(tops, heights, test.from, test.to), test.span);
    }
    EXPECT_EQ(StackRules::reaching({}, {}, 0, 100), StackRules::Span{});
}
