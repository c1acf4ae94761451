#pragma once

#include "core/base/file_path.h"
#include "core/models/file_record.h"

#include <vector>

namespace kivo::ProjectInventory {

// Every regular file of a project's tree, sorted by path, each record's sourceFolder being the folder
// that directly holds it. Strict where the peek is forgiving: whatever it cannot hand over (a link, a
// socket, a tree deeper than 24 levels or larger than 10,000 entries) fails the whole listing with
// a message that says what to fix, and nothing partial is returned. Hidden files are included;
// system litter is left out.
std::vector<FileRecord> read(const FilePath& folder);

} // namespace kivo::ProjectInventory
