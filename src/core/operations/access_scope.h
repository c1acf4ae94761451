#pragma once

#include "core/base/file_path.h"

#include <optional>
#include <vector>

namespace kivo {

// The folders one engine operation may touch: the granted watched folders and project homes whose
// access the operation has opened. Never stored; every writer checks containment in it.
struct AccessScope {
    std::vector<FilePath> watched;
    std::vector<FilePath> homes;
    // Granted folders the operation could not open (renamed, moved or deleted outside the program), as
    // the user granted them. They allow nothing; they only let a refusal say which folder is missing,
    // so that the operations touching another folder still run.
    std::vector<FilePath> unreachable{};

    // Whether the path lies inside (or is) one of the folders; an empty scope allows nothing.
    bool allows(const FilePath& path) const;

    // The unreachable granted folder the path lies in, if any.
    std::optional<FilePath> unreachableHolding(const FilePath& path) const;
};

} // namespace kivo
