#pragma once

#include <vector>

// Where the items of a list laid one under another go, worked out from their heights alone. A view
// that makes only the items near the part it shows places them by these numbers: nothing it measures
// on the items it makes can move them, or the list's height, while it makes them.
namespace kivo::StackRules {

// The top of each item, the first at 0 and `spacing` between neighbours.
std::vector<double> tops(const std::vector<double>& heights, double spacing);

// The height of the whole stack: 0 for no items.
double extent(const std::vector<double>& heights, double spacing);

// The items [first, end) that reach into the band from `from` to `to` (an item that only touches it
// at an edge does not), found by halving: the tops and the bottoms both grow down the list.
struct Span {
    int first = 0;
    int end = 0;

    bool operator==(const Span&) const = default;
};
Span reaching(const std::vector<double>& tops, const std::vector<double>& heights, double from, double to);

} // namespace kivo::StackRules
