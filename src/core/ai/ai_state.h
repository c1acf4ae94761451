#pragma once

#include "core/ai/ai_configuration.h"
#include "core/ai/ai_record.h"
#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"
#include "core/operations/plan.h"

#include <QSet>
#include <QString>
#include <QTimeZone>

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
    // The request whose refusal by the provider switched online AI off, so that what the interface
    // says of it names that request's cause; none once the user saves the settings or forgets the key.
    std::optional<Uuid> switchedOffBy;

    // Decoding checks no ranges; this does, before every write and after every load.
    bool valid() const;

    // The key of the calendar day `moment` falls on in `zone`: year, month and day without leading
    // zeros ("2025-3-7"). Only ever compared for equality. Every member below that needs the day takes
    // the zone the same way, so a test can pin one instead of depending on the machine's.
    static QString day(Instant moment, const QTimeZone& zone = QTimeZone::systemTimeZone());

    // The requests counted on the day of `now`. Nothing resets the count at midnight; a count kept for
    // another day reads as 0.
    std::int64_t used(Instant now, const QTimeZone& zone = QTimeZone::systemTimeZone()) const;

    // Whether one more request may be counted at `now`: the settings are ready, today's limit is not
    // used up and no pause lasts beyond `now`.
    bool canRequest(Instant now, const QTimeZone& zone = QTimeZone::systemTimeZone()) const;

    // Whether any record, whatever its status, is about this saved version of a file.
    bool holdsVersion(const FileRecord& file) const;

    // Counts one request for `file` just before it leaves the machine and appends its `started` record
    // (dated `now`, the engine's clock), dropping the oldest records beyond the limit. Returns the new
    // record's id. Throws KivoError, changing nothing, when no request may be counted now or when this
    // saved version was already sent once: a version is never sent twice, whatever became of it.
    Uuid reserve(const FileRecord& file, Instant now, const QTimeZone& zone = QTimeZone::systemTimeZone());

    // A request counted by reserve at `reservedAt` that never reached the provider no longer counts:
    // the day's count drops by one, unless the count now kept is another day's.
    void uncount(Instant reservedAt, const QTimeZone& zone = QTimeZone::systemTimeZone());

    // The provider reported its quota used up: no request until the next local day begins. That is a
    // calendar day, so across a daylight-saving change the pause is an hour shorter or longer.
    void markQuotaExhausted(Instant now, const QTimeZone& zone = QTimeZone::systemTimeZone());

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
        return std::tuple{field("schemaVersion", &S::schemaVersion),
                          field("configuration", &S::configuration),
                          field("records", &S::records),
                          field("usageDay", &S::usageDay),
                          field("requestsToday", &S::requestsToday),
                          field("pausedUntil", &S::pausedUntil),
                          field("lastRequestAt", &S::lastRequestAt),
                          field("switchedOffBy", &S::switchedOffBy)};
    }
};

} // namespace kivo
