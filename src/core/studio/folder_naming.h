#pragma once

#include "core/base/file_path.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/studio/folder_naming_rule.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace kivo::FolderNaming {

// The largest running number a name may carry.
inline constexpr std::int64_t largestNumber = 99'999;

// The key under which the studio document keeps a folder's naming rule: the project's upper-case UUID
// text, "|" and the folder's standardised path.
QString key(const Uuid& project, const FilePath& folder);

// The next free running number of the folder under the rule, read from the names of the records lying
// directly in it ("job-purpose-detail" and digits, any letter case); the rule's own number is a floor.
// Past 99,999 it answers 100,000 (or the rule's larger number), which no name can carry, so the next
// naming fails instead of reusing a number. An unnumbered rule keeps its number. Never fails.
std::int64_t nextNumber(const FolderNamingRule& rule, const std::vector<FileRecord>& files, const FilePath& folder);

// The file name the rule gives: the number written straight after the detail when the rule is
// numbered. Throws for a numbered rule and a number outside 1...99,999, and whatever the structured
// name refuses.
QString name(const FolderNamingRule& rule, std::int64_t number, const QString& extension);

} // namespace kivo::FolderNaming
