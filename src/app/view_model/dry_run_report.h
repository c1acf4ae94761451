#pragma once

#include "core/models/project.h"
#include "core/operations/operation_executor.h"

#include <QString>

#include <vector>

// What a dry run of the sorting page's tray, or of the plan sheet, would have done, told as one result rather than as
// problems: how many files would be sorted (or put back) and where each one would go.
namespace kivo::DryRunReport {

// Where the plan stays after its dry run, whose rows give the reasons of what would not run.
enum class Where { tray, sheet };

// The result of a dry run from the checks made right after it, one per operation in plan order: a
// line with the count of operations that would run (renamed, put back or sorted), in the tray a row
// for each of them (the sheet's rows show them), the count of those that would not (their reasons stay
// on the rows of `where`) and how to run the same choices.
QString text(const std::vector<ValidationResult>& checks, const std::vector<Project>& projects,
             Where where = Where::tray);

// "a.png → Alpha / Working / Alpha-Brief-01.png": the file's name, then the first project whose folder
// holds the destination with the folders below it, then the name it would get. Outside every
// project, the destination's own folder stands in for them.
QString row(const PlannedOperation& operation, const std::vector<Project>& projects);

} // namespace kivo::DryRunReport
