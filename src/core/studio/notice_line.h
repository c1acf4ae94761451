#pragma once

#include "core/base/json_codec.h"
#include "core/base/uuid.h"

#include <QString>

#include <optional>
#include <tuple>

namespace kivo {

// A line of what a start told. Most stay true for good. A line that offers what can lapse (the rest
// of a run cut short, waiting where the run was asked for; the undo of a batch) reads `text` while
// the plan `rest` still waits there and the batch `batch` can still be undone, and `lasting` once
// either is no longer so, or goes when `lasting` is empty. Without `lasting` the line never changes.
struct NoticeLine {
    QString text;
    std::optional<QString> lasting;
    std::optional<Uuid> rest;
    std::optional<Uuid> batch;

    bool operator==(const NoticeLine&) const = default;

    static auto jsonFields() {
        return std::tuple{json::field("text", &NoticeLine::text), json::field("lasting", &NoticeLine::lasting),
                          json::field("rest", &NoticeLine::rest), json::field("batch", &NoticeLine::batch)};
    }
};

} // namespace kivo
