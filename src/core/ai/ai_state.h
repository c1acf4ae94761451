#pragma once

#include "core/ai/ai_configuration.h"
#include "core/ai/ai_record.h"
#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"
#include "core/operations/plan.h"

#include <QSet>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The online-AI document, "online-ai.json": the settings, every request made (oldest first), and the
// local daily count with its pause.
struct AIState {
    static constexpr std::size_t maximumRecords = 500;

    std::int64_t schemaVersion = 1;
    AIConfiguration configuration;
    std::vector<AIRecord> records;
    // The day key of the day requestsToday counts; empty before the first request.
    QString usageDay;
    std::int64_t requestsToday = 0;
    std::optional<Instant> pausedUntil;
    std::optional<Instant> lastRequestAt;

    // Decoding checks no ranges; this does, before every write and after every load.
    bool valid() const;

    // A record still `started` when the document is loaded belongs to a run that ended while its
    // request was out. It becomes `failed` and keeps its place and its count: it is never retried.
    // Returns whether any record changed, so the caller writes the document only then.
    bool failInterruptedRequests();

    // After a plan ran: every record of a file that a completed operation moved, still the version
    // that operation expected, follows it to its new path with identity and dates kept, so it is not
    // offered as a new file; a renamed one is also dismissed. Returns whether any record changed.
    bool follow(const std::vector<PlannedOperation>& operations, const QSet<Uuid>& completed);

    bool operator==(const AIState&) const = default;

    static auto jsonFields() {
        using S = AIState;
        using json::field;
        return std::tuple{field("schemaVersion", &S::schemaVersion), field("configuration", &S::configuration),
                          field("records", &S::records),             field("usageDay", &S::usageDay),
                          field("requestsToday", &S::requestsToday), field("pausedUntil", &S::pausedUntil),
                          field("lastRequestAt", &S::lastRequestAt)};
    }
};

} // namespace kivo
