#pragma once

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace kivo::FileManagerOrder {

// The locale names are ordered in: the user's, except the C locale, where Qt compares plainly,
// without the numeric order that puts "9" before "10"; the root collation (as English uses it)
// stands in there.
QLocale locale();

// Orders names as the file manager lists them: digit runs by their value, and differences of case
// and width deciding only between names that are otherwise equal.
QCollator collator();

// Stable sort of `items` by `keyOf(item)` in that order, as a person reads the names ("Post2" before
// "Post10"); items it finds equal keep their order. One sort key per item, not a collation per
// comparison.
template <class T, class KeyOf>
void stableSort(std::vector<T>& items, KeyOf keyOf) {
    const QCollator order = collator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(items.size());
    for (const T& item : items) {
        keys.push_back(order.sortKey(keyOf(item)));
    }
    std::vector<std::size_t> positions(items.size());
    std::iota(positions.begin(), positions.end(), std::size_t{0});
    std::ranges::stable_sort(positions, [&](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const std::size_t at : positions) {
        sorted.push_back(std::move(items[at]));
    }
    items = std::move(sorted);
}

} // namespace kivo::FileManagerOrder
