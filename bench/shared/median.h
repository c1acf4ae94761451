#pragma once

#include <algorithm>
#include <vector>

// The middle of a series of timings or ratios, the mean of the middle two for an even count.
inline double median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}
