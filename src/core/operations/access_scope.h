#pragma once

#include "core/base/file_path.h"

#include <vector>

namespace kivo {

// The folders one engine operation may touch: the granted watched folders and project homes whose
// access the operation has opened. Never stored; every writer checks containment in it.
struct AccessScope {
    std::vector<FilePath> watched;
    std::vector<FilePath> homes;

    // Whether the path lies inside (or is) one of the folders; an empty scope allows nothing.
    bool allows(const FilePath& path) const;
};

} // namespace kivo
