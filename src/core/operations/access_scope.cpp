#include "core/operations/access_scope.h"

#include "core/operations/path_safety.h"

#include <algorithm>

namespace kivo {

bool AccessScope::allows(const FilePath& path) const {
    const auto inside = [&](const FilePath& root) { return PathSafety::contains(path, root); };
    return std::ranges::any_of(watched, inside) || std::ranges::any_of(homes, inside);
}

} // namespace kivo
