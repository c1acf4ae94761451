#pragma once

#include "core/models/file_record.h"
#include "core/studio/folder_naming_rule.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace kivo::SortingNameSuggestion {

// The name the folder's rule gives the file with this running number; none when the file's own name
// already has the rule's structured form (a work-file rule also wants its "WF" marker), or when the
// rule's name is the file's name. The rule's naming errors pass through.
std::optional<QString> name(const FileRecord& file, const FolderNamingRule& rule, std::int64_t number);

} // namespace kivo::SortingNameSuggestion
