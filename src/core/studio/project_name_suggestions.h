#pragma once

#include "core/models/file_record.h"
#include "core/models/project.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo::ProjectNameSuggestions {

// The project whose folder holds the file: the innermost of the containing folders, provided exactly
// one project has it and that project is not archived.
std::optional<Project> project(const FileRecord& file, const std::vector<Project>& projects);

// "Project-Category-number.ext" for a file whose name says nothing: the project written as every
// name Kivo makes writes it (NameCaseFormatter::projectToken); the category folder of the project
// the file lies in, at any depth below it, else the category of its extension
// (CategoryRules::inFolder). None for a clear name, a number below 1,
// a project that gives no token, or a name no folder could hold.
std::optional<QString> proposedName(const FileRecord& file, const Project& project, std::int64_t number);

} // namespace kivo::ProjectNameSuggestions
