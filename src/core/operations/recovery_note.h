#pragma once

#include "core/base/uuid.h"

#include <QString>

#include <optional>

namespace kivo {

// One line the user is told, once, of what a start settled or brought back on its own: the folders it
// removed for an undo that was cut short, a batch it recovered from the disk, journal records it could
// not read. `batch` is the history's batch the line is about, when it is about one.
struct RecoveryNote {
    std::optional<Uuid> batch;
    QString text;

    bool operator==(const RecoveryNote&) const = default;
};

} // namespace kivo
