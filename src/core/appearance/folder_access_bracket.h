#pragma once

#include "core/base/file_path.h"
#include "core/models/project.h"

#include <optional>
#include <vector>

// The gate before every write of a folder's styling (its label, its icon). Linux has no access to
// start or stop around such a write; what keeps the styling inside the folders the user granted is
// this check, run for the length of one call.
namespace kivo::FolderAccessBracket {

// The folder when it is, or lies below, a folder that one of the grants still resolves to, and no
// component of its path is a symbolic link; otherwise none, and the caller writes nothing. Grants
// that no longer resolve are skipped; a stale record still counts as resolved.
std::optional<FilePath> writableFolder(const FilePath& folder, const std::vector<FolderGrant>& grants);

} // namespace kivo::FolderAccessBracket
