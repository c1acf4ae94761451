/*
 * Decides by path containment whether an operation may touch a path, and finds the unopened folder
 * that explains a refusal. The unreachable list never grants access.
 */
#include "core/operations/access_scope.h"

#include "core/base/path_safety.h"

#include <algorithm>

namespace kivo {

bool AccessScope::allows(const FilePath& path) const {
    const auto inside = [&](const FilePath& root) { return PathSafety::contains(path, root); };
    return std::ranges::any_of(watched, inside) || std::ranges::any_of(homes, inside);
}

std::optional<FilePath> AccessScope::unreachableHolding(const FilePath& path) const {
    // Should roots be nested, the first in list order wins.
    const auto found =
        std::ranges::find_if(unreachable, [&](const FilePath& root) { return PathSafety::contains(path, root); });
    return found == unreachable.end() ? std::nullopt : std::optional(*found);
}

} // namespace kivo
