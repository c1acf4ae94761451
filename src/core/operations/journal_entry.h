#pragma once

#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/operations/plan.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// Why an entry ended as failed.
enum class OperationOutcome {
    skipped, // refused by its checks before the batch ran it; nothing was attempted
    failed,  // attempted or interrupted, and it did not happen
};

// One journaled operation. The operation and the timestamp never change after the entry is written;
// `outcome` is present exactly when `status` is failed.
struct JournalEntry {
    PlannedOperation operation;
    Instant timestamp;
    OperationStatus status = OperationStatus::planned;
    std::optional<QString> error;
    std::optional<OperationOutcome> outcome;

    static auto jsonFields() {
        return std::tuple{json::field("operation", &JournalEntry::operation),
                          json::field("timestamp", &JournalEntry::timestamp),
                          json::field("status", &JournalEntry::status), json::field("error", &JournalEntry::error),
                          json::field("outcome", &JournalEntry::outcome)};
    }
    bool operator==(const JournalEntry&) const = default;
};

// The content of a journal file: entries oldest first, never removed or reordered.
struct JournalDocument {
    static constexpr std::int64_t currentVersion = 1;

    std::int64_t schemaVersion = currentVersion;
    std::vector<JournalEntry> entries;

    static auto jsonFields() {
        return std::tuple{json::field("schemaVersion", &JournalDocument::schemaVersion),
                          json::field("entries", &JournalDocument::entries)};
    }
    bool operator==(const JournalDocument&) const = default;
};

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::OperationOutcome> {
    static constexpr std::array values{std::pair{OperationOutcome::skipped, "skipped"},
                                       std::pair{OperationOutcome::failed, "failed"}};
};
