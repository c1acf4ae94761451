#pragma once

#include "core/models/project.h"
#include "core/operations/operation_executor.h"

#include <QString>

#include <vector>

// What a dry run of the sorting page's tray, of the plan sheet or of a rename asked for in place (the
// studio's inline rename, a rename editor) would have done, told as one result rather than as
// problems: how many files would be sorted, put back or renamed and where each one would go.
namespace kivo::DryRunReport {

// Where the result is told. The tray and the plan sheet stay with their rows, which give the reasons
// of what would not run, and the sheet's rows show each operation as well; a rename in place shows
// only the name it asked for, with its reasons below the result.
enum class Where { tray, sheet, inPlace };

// The result of a dry run from the checks made right after it, one per operation in plan order: a
// line with the count of operations that would run (renamed, put back or sorted), a row for each of
// them unless the sheet's rows show them, the count of those that would not (their reasons stay where
// `where` shows them) and how to run the same choices.
QString text(const std::vector<ValidationResult>& checks, const std::vector<Project>& projects,
             Where where = Where::tray);

// "a.png → Alpha / Working / Alpha-Brief-01.png": the file's name, then the first project whose folder
// holds the destination with the folders below it, then the name it would get. Outside every
// project, the destination's own folder stands in for them.
QString row(const PlannedOperation& operation, const std::vector<Project>& projects);

} // namespace kivo::DryRunReport
