#pragma once

#include "core/models/file_record.h"

#include <vector>

namespace kivo::FileInsights {

// The records with repeated paths removed: for each path only the first record stays, in the given
// order. Reads nothing from disk.
std::vector<FileRecord> unique(const std::vector<FileRecord>& records);

} // namespace kivo::FileInsights
