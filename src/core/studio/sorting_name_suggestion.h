#pragma once

#include "core/models/file_record.h"
#include "core/models/project.h"
#include "core/operations/plan.h"
#include "core/studio/folder_naming_rule.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace kivo::SortingNameSuggestion {

// The sub-job label in a free-form text (a file's own name, a line read from a picture), fit to be
// the purpose or detail of a structured name: copy words in front, a counter at the end, the
// project's name and aliases at the start (stacked ones too) and at the end, and work-file suffixes
// go; a word and its number are joined ("Post 15" -> "Post15"); dots and runs of dashes, underscores
// and spaces become one "-". Possibly empty; never fails.
QString cleanSubjob(const QString& text, const Project& project);

// The rule a folder without a stored one gets: the project's token (NameCaseFormatter) as job; a
// working file is "<label or General>-WF", any other "<Category>-<label or File>", the label written
// as the formatter writes a sub-job or a detail ("Bao bì" -> "BaoBi"). Never numbered, and says so
// explicitly.
FolderNamingRule defaultRule(const FileRecord& file, const Project& project, Category category);

// The rule a file is named by in `folder` of the project: the one stored under the folder's key
// (FolderNaming::key) in `rules`, else the folder's default rule for the category folder it is or
// lies in, failing that for the file's extension (CategoryRules::inFolder): a picture in "Working" is
// a work file there, not an export.
struct FolderRule {
    FolderNamingRule rule;
    bool stored = false;
};
FolderRule folderRule(const FileRecord& file, const Project& project, const FilePath& folder,
                      const std::map<QString, FolderNamingRule>& rules);

// The standardised name of the file in the project (NameCaseFormatter::standardizeFilename with the
// sub-job the name carries), which the rename editor offers where no rule is stored.
QString standardName(const FileRecord& file, const Project& project);

// Whether the file's name already fits its folder's rule, so that neither the smart rename nor the
// rename editor offers it another one: it has the rule's structured form (the job, then two or more
// pieces without white space; under a work-file rule the "WF" marker last), or, where no rule is
// stored, it is its own standardised name already. One test for both, so that what the one names
// the other leaves.
bool fits(const FileRecord& file, const Project& project, const FolderRule& rule);

// The name the folder's rule gives the file with this running number; none when the file's own name
// already has the rule's structured form (a work-file rule also wants its "WF" marker), or when the
// rule's name is the file's name. The rule's naming errors pass through.
std::optional<QString> name(const FileRecord& file, const FolderNamingRule& rule, std::int64_t number);

// Renames of the chosen files of a project by their folders' rules (folderRule), in the order a
// person reads the paths (FileInsights::readingOrder: Post2 before Post10, v2 before final), one
// batch whose id is the plan's. Running numbers continue from the project's inventory as it grows by
// the names already planned. Files whose names already fit (fits) are left out, so the plan may be
// empty; two files never get one name (PlanDestinations::distinct). Throws when nothing, more than
// 10,000 files or a file outside the project's folder is chosen, and when any name cannot be made;
// nothing is planned then.
OperationPlan plan(const std::vector<FileRecord>& records, const Project& project,
                   const std::map<QString, FolderNamingRule>& rules, const std::vector<FileRecord>& inventory);

} // namespace kivo::SortingNameSuggestion
