#pragma once

#include "core/base/file_path.h"

namespace kivo {

// Whether anything is at `path`: a file, a folder, or a link, followed or not (a dangling link
// counts, since a move onto it would replace it).
bool itemExists(const FilePath& path);
// The same for the entry `name` of the folder open at `folder` (O_PATH is enough): for callers that
// look for several entries of one folder, so that its path is walked once.
bool itemExists(int folder, const char* name);

} // namespace kivo
