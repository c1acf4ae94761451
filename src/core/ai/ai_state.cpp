/*
 * Keeps the count of requests to the online model and the record of each saved file version sent.
 * A request goes through reserve, which asks canRequest and holdsVersion before it counts and
 * records it; uncount takes one back, and markQuotaExhausted sets the pause that canRequest reads.
 * The count belongs to the day key in usageDay, so reserve and uncount need the same zone.
 */
#include "core/ai/ai_state.h"

#include "core/ai/ai_notes.h"
#include "core/base/errors.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cstddef>

namespace kivo {

namespace {

QDateTime localTime(Instant moment, const QTimeZone& zone) {
    return QDateTime::fromMSecsSinceEpoch(moment.unixMilliseconds(), zone);
}

} // namespace

bool AIState::valid() const {
    return schemaVersion == 1 && configuration.valid() && requestsToday >= 0 && records.size() <= maximumRecords;
}

QString AIState::day(Instant moment, const QTimeZone& zone) {
    // A zone that cannot place the moment gives an invalid date, whose components read as 0.
    const QDate date = localTime(moment, zone).date();
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

std::int64_t AIState::used(Instant now, const QTimeZone& zone) const {
    return usageDay == day(now, zone) ? requestsToday : 0;
}

bool AIState::canRequest(Instant now, const QTimeZone& zone) const {
    // With a daily limit of 20, the 20th request passes because used() is 19, and the 21st is
    // refused. A pause that ends exactly at `now` no longer blocks.
    return configuration.ready() && used(now, zone) < configuration.dailyLimit && (!pausedUntil || *pausedUntil <= now);
}

bool AIState::holdsVersion(const FileRecord& file) const {
    const QString fingerprint = file.fingerprint();
    return std::any_of(records.begin(), records.end(),
                       [&](const AIRecord& record) { return record.file.fingerprint() == fingerprint; });
}

Uuid AIState::reserve(const FileRecord& file, Instant now, const QTimeZone& zone) {
    // Both checks come before the first assignment, which is what leaves the state untouched on a
    // throw.
    if (!canRequest(now, zone)) {
        throw KivoError(QStringLiteral("AI trực tuyến đang tắt, đang tạm dừng hoặc đã hết lượt hôm nay."));
    }
    if (holdsVersion(file)) {
        throw KivoError(QStringLiteral("Bản lưu này của tệp đã được gửi một lần. AI không tự gửi lại."));
    }
    const QString today = day(now, zone);
    // The reset must precede the increment: with 7 counted yesterday, the first request today
    // gives 1, not 8.
    if (usageDay != today) {
        usageDay = today;
        requestsToday = 0;
    }
    ++requestsToday;
    lastRequestAt = now;
    records.push_back(AIRecord::make(file, AIRecordStatus::started, std::nullopt, now));
    // New records go to the back, so the oldest are at the front: at 501 one is erased there, and
    // the new one is still last for the return.
    if (records.size() > maximumRecords) {
        records.erase(records.begin(), records.end() - static_cast<std::ptrdiff_t>(maximumRecords));
    }
    return records.back().id;
}

void AIState::uncount(Instant reservedAt, const QTimeZone& zone) {
    // The check above zero keeps requestsToday from going negative, which valid() would reject.
    if (usageDay == day(reservedAt, zone) && requestsToday > 0) {
        --requestsToday;
    }
}

void AIState::markQuotaExhausted(Instant now, const QTimeZone& zone) {
    // QDate::startOfDay finds the first moment of a day whose midnight the zone skips.
    const QDateTime nextDay = localTime(now, zone).date().addDays(1).startOfDay(zone);
    pausedUntil = nextDay.isValid() ? Instant::fromUnixMilliseconds(nextDay.toMSecsSinceEpoch()) : now + 86400.0;
}

bool AIState::failInterruptedRequests() {
    bool changed = false;
    for (AIRecord& record : records) {
        if (record.status == AIRecordStatus::started) {
            record.status = AIRecordStatus::failed;
            record.note = AINotes::interrupted().recorded;
            changed = true;
        }
    }
    return changed;
}

bool AIState::follow(const std::vector<PlannedOperation>& operations, const QSet<Uuid>& completed) {
    bool changed = false;
    for (const PlannedOperation& operation : operations) {
        if (!completed.contains(operation.id) || !operation.expected) {
            continue;
        }
        // There is no early exit, as several records may match. Each match is updated in place, so
        // a file moved from one folder to a second and then a third is found again by the later
        // operation.
        for (AIRecord& record : records) {
            if (record.file.url != operation.source || record.file.identity != *operation.expected) {
                continue;
            }
            record.file.url = operation.destination;
            record.file.sourceFolder = operation.destination.parent();
            if (operation.type == OperationType::rename) {
                record.status = AIRecordStatus::dismissed;
                record.note = AINotes::renamed().recorded;
            }
            changed = true;
        }
    }
    return changed;
}

} // namespace kivo
