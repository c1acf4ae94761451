#pragma once

#include "core/base/file_path.h"
#include "core/models/file_record.h"

#include <vector>

namespace kivo::ProjectPeek {

// The quick look behind a project's folder tile: at most 160 entries examined, files at most three
// levels down, at most three records returned, previewable types (images, PDF, design files) first,
// then in file-manager name order. Anything unusual inside the tree is skipped without a word; throws
// only for the project folder itself (a link on its path, or its attributes cannot be read). A
// project folder that is not a folder gives an empty list.
std::vector<FileRecord> read(const FilePath& folder);

} // namespace kivo::ProjectPeek
