#pragma once

#include "core/models/project.h"
#include "core/operations/operation_executor.h"

#include <QString>

#include <vector>

// What a dry run of the sorting page's tray would have done, told as one result rather than as
// problems: how many files would be sorted (or put back) and where each one would go.
namespace kivo::DryRunReport {

// The result of a dry run from the tray's checks made right after it, one per operation in plan
// order: a line with the count of operations that would run, a row for each of them, the count of
// those that would not (their reasons stay on the tray's rows) and how to run the same choices.
QString text(const std::vector<ValidationResult>& checks, const std::vector<Project>& projects);

// "a.png → Alpha / Working / Alpha-Brief-01.png": the file's name, then the first project whose folder
// holds the destination with the folders below it, then the name it would get. Outside every
// project, the destination's own folder stands in for them.
QString row(const PlannedOperation& operation, const std::vector<Project>& projects);

} // namespace kivo::DryRunReport
