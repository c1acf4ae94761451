/*
 * Computes positions in a vertical stack from the item heights, and finds which items a visible
 * band meets. Heights {10, 20, 30} with spacing 5 give tops {0, 15, 40} and an extent of 70, as no
 * spacing follows the last item.
 */
#include "app/view_model/stack_rules.h"

#include <algorithm>
#include <ranges>

namespace kivo::StackRules {

std::vector<double> tops(const std::vector<double>& heights, double spacing) {
    std::vector<double> placed;
    placed.reserve(heights.size());
    double next = 0;
    for (const double height : heights) {
        placed.push_back(next);
        next += height + spacing;
    }
    return placed;
}

double extent(const std::vector<double>& heights, double spacing) {
    // Needed before the subtraction: size() is unsigned, so 0 - 1 would wrap to a huge number.
    if (heights.empty()) return 0;
    double total = spacing * double(heights.size() - 1);
    for (const double height : heights) total += height;
    return total;
}

Span reaching(const std::vector<double>& tops, const std::vector<double>& heights, double from, double to) {
    const int count = int(std::min(tops.size(), heights.size()));
    if (count == 0 || !(from < to)) return {};
    const auto indices = std::views::iota(0, count);
    const auto place = [&](auto before) {
        return int(std::ranges::partition_point(indices, before) - indices.begin());
    };
    // With the tops and heights above, the band 10 to 40 gives first = 1 and end = 2: item 0 ends
    // at 10 and item 2 starts at 40, so both only touch it. A band inside a gap, 10 to 15, gives
    // first = end = 1 and so an empty Span.
    const int first = place([&](int at) { return tops[at] + heights[at] <= from; });
    const int end = place([&](int at) { return tops[at] < to; });
    return first < end ? Span{first, end} : Span{};
}

} // namespace kivo::StackRules
