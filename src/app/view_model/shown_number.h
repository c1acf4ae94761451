#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kivo {

// A threshold or limit from a hand-edited document may be any 64-bit number; a view shows it within int.
inline int shownNumber(std::int64_t value) {
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace kivo
