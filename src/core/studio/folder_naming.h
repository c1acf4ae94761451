#pragma once

#include "core/base/file_path.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/operations/plan.h"
#include "core/studio/folder_naming_rule.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kivo::FolderNaming {

// The largest running number a name may carry.
inline constexpr std::int64_t largestNumber = 99'999;
// The most files one rename plan takes.
inline constexpr std::size_t largestSelection = 10'000;

// The key under which the studio document keeps a folder's naming rule: the project's upper-case UUID
// text, "|" and the folder's standardised path.
QString key(const Uuid& project, const FilePath& folder);

// The next free running number of the folder under the rule, read from the names of the records lying
// directly in it ("job-purpose-detail" and digits, any letter case); the rule's own number is a floor.
// Past 99,999 it answers 100,000 (or the rule's larger number), which no name can carry, so the next
// naming fails instead of reusing a number. An unnumbered rule keeps its number. Never fails.
std::int64_t nextNumber(const FolderNamingRule& rule, const std::vector<FileRecord>& files, const FilePath& folder);

// The pieces nextNumber is made of, for callers that keep the largest number of a folder themselves
// (FolderNumberIndex): the lower-cased "job-purpose-detail" the names are matched against (with the
// "_" that closes a detail ending in a digit), the number
// one file name carries after it (none when it carries none or one too large to read), and the answer
// for the largest number found (none: no name carried one).
QString numberStem(const FolderNamingRule& rule);
std::optional<std::int64_t> numberIn(const QString& filename, const QString& numberStem);
std::int64_t nextAfter(const FolderNamingRule& rule, std::optional<std::int64_t> largest);

// The file name the rule gives: the number written straight after the detail when the rule is
// numbered. Throws for a numbered rule and a number outside 1...99,999, and whatever the structured
// name refuses.
QString name(const FolderNamingRule& rule, std::int64_t number, const QString& extension);

// Renames of the chosen files of one folder by the rule, one batch whose id is the plan's: repeated
// records once, in the order a person reads their paths (FileInsights::readingOrder: Post2 before
// Post10, v2 before final), numbered from the rule's number on when it is numbered, each keeping its
// own extension as written.
// Throws when nothing, more than 10,000 files or files of another folder are chosen, when the last
// number would pass 99,999, or when a name cannot be made; nothing is planned then. Two files never
// get one name (an unnumbered rule's later files are numbered, PlanDestinations::distinct);
// collisions with files already there are the validation's to find.
OperationPlan plan(const std::vector<FileRecord>& records, const FilePath& folder, const FolderNamingRule& rule);

} // namespace kivo::FolderNaming
