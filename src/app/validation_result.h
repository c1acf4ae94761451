#pragma once

// STAND-IN, to be replaced: the preview record belongs to the operation executor in core/operations,
// which is not in the tree yet. When it lands, include its header wherever this one is included and
// delete this file; the fields are the executor's, in its order.

#include "core/operations/plan.h"

#include <QString>

#include <optional>

namespace kivo {

// The preview of one operation: none may run; a text is the reason it may not.
struct ValidationResult {
    PlannedOperation operation;
    std::optional<QString> issue;

    bool operator==(const ValidationResult&) const = default;
};

} // namespace kivo
