#pragma once

#include "core/base/file_path.h"

namespace kivo {

// Whether anything is at `path`: a file, a folder, or a link, followed or not (a dangling link
// counts, since a move onto it would replace it).
bool itemExists(const FilePath& path);

} // namespace kivo
