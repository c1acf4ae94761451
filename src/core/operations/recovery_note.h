#pragma once

#include "core/base/json_codec.h"
#include "core/base/uuid.h"

#include <QString>

#include <optional>
#include <tuple>
#include <vector>

namespace kivo {

// One line the user is told, once, of what a start settled or brought back on its own: the folders it
// removed for an undo that was cut short, a batch it recovered from the disk, journal records it could
// not read. `batch` is the history's batch the line is about, when it is about one.
struct RecoveryNote {
    std::optional<Uuid> batch;
    QString text;

    bool operator==(const RecoveryNote&) const = default;

    static auto jsonFields() {
        return std::tuple{json::field("batch", &RecoveryNote::batch), json::field("text", &RecoveryNote::text)};
    }
};

// The lines a start owes the user ("notices.json"), kept from before it acts until the session of the
// view model keeps them.
struct OwedNoticesDocument {
    std::vector<RecoveryNote> notes;

    bool operator==(const OwedNoticesDocument&) const = default;

    static auto jsonFields() { return std::tuple{json::field("notes", &OwedNoticesDocument::notes)}; }
};

} // namespace kivo
