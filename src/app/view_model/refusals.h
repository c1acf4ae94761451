#pragma once

#include "core/base/uuid.h"
#include "core/operations/operation_executor.h"

#include <QSet>
#include <QString>

#include <vector>

// Operations a check refused for one reason, which the plan sheet and the sorting page's tray drop
// together: a whole batch refused alike (a project on another disk refuses every move into it) is
// dropped with one press instead of row by row. One reason is one issue text word for word, so a
// reason that names its file (a name conflict) is that file's alone.
namespace kivo::Refusals {

// For each of `checks`, in order: how many of them are refused for its reason (0 for one that
// passed).
std::vector<int> alikeCounts(const std::vector<ValidationResult>& checks);

// The operations refused for the reason the check of `operationID` gives, that one included; none
// when it passed or is not among `checks`.
QSet<Uuid> alike(const std::vector<ValidationResult>& checks, const Uuid& operationID);

// The button of a refused row that drops every operation refused alike, "Bỏ cả N tệp cùng lý do";
// empty when its reason is its own (fewer than two), where the row's own button does it.
QString dropAlikeLabel(int count);

} // namespace kivo::Refusals
