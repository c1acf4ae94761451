#include "core/appearance/folder_access_bracket.h"

#include "core/base/errors.h"
#include "core/base/path_rules.h"
#include "core/base/path_safety.h"
#include "core/engine/folder_bookmark.h"

#include <algorithm>

namespace kivo::FolderAccessBracket {

std::optional<FilePath> writableFolder(const FilePath& folder, const std::vector<FolderGrant>& grants) {
    const bool granted = std::ranges::any_of(grants, [&](const FolderGrant& grant) {
        const auto resolved = FolderBookmark::resolve(grant.bookmark);
        return resolved && PathSafety::contains(folder, resolved->folder);
    });
    if (!granted) return std::nullopt;
    // Granted folders are canonical, so a link anywhere on the path leads out of the grant, or at
    // least to a place it was not given for.
    try {
        PathSafety::noSymbolicComponents(folder);
    } catch (const KivoError&) {
        return std::nullopt;
    }
    return folder;
}

} // namespace kivo::FolderAccessBracket
