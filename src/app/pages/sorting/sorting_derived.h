#pragma once

#include "app/pages/sorting/sorting_rules.h"

#include <QString>

#include <array>
#include <optional>

namespace kivo {

// What the sorting page works out of its queue at each change, which its parts publish what they show
// of. The page holds the one value and replaces it in place, so a part may keep a reference to it.
struct SortingDerived {
    int remaining = 0;
    int skippedInGroup = 0;
    int staged = 0;
    int pending = 0;
    std::array<int, 4> pillCounts{};
    QString filter;
    std::optional<QString> activeSubfolder;
    SortingRules::DeckLayout layout;
    SortingRules::EmptyDeck empty;
    QString dialogue;
    bool happy = false;
    int issues = 0;
    bool showsSearch = false;
    bool operator==(const SortingDerived&) const = default;
};

} // namespace kivo
