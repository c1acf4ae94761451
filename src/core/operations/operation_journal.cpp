#include "core/operations/operation_journal.h"

#include "core/base/errors.h"

#include <unordered_set>

namespace kivo {

OperationJournal::OperationJournal(FilePath url, std::function<Instant()> clock)
    : store_(std::move(url)), clock_(std::move(clock)), document_(store_.load([] { return JournalDocument{}; })) {
    if (document_.schemaVersion != JournalDocument::currentVersion) {
        throw KivoError(QStringLiteral("Unsupported journal version. Operations disabled."));
    }
}

void OperationJournal::prepare(const std::vector<PlannedOperation>& operations) {
    JournalDocument next = document_;
    std::unordered_set<Uuid> recorded;
    for (const JournalEntry& entry : next.entries) {
        recorded.insert(entry.operation.id);
    }
    for (const PlannedOperation& operation : operations) {
        if (!recorded.insert(operation.id).second) {
            throw KivoError(QStringLiteral("Operation already recorded. Generate a fresh plan."));
        }
        next.entries.push_back(JournalEntry{operation, clock_(), OperationStatus::planned, std::nullopt, std::nullopt});
    }
    commit(std::move(next));
}

void OperationJournal::mark(const Uuid& operationID, OperationStatus status, const std::optional<QString>& error,
                            std::optional<OperationOutcome> outcome) {
    JournalDocument next = document_;
    const auto entry = std::ranges::find_if(next.entries, [&](const JournalEntry& e) { return e.operation.id == operationID; });
    if (entry == next.entries.end()) {
        throw KivoError(QStringLiteral("Operation missing from journal."));
    }
    entry->status = status;
    entry->error = error;
    entry->outcome = status == OperationStatus::failed ? std::optional(outcome.value_or(OperationOutcome::failed)) : std::nullopt;
    commit(std::move(next));
}

void OperationJournal::checkpoint() const {
    store_.save(document_);
}

void OperationJournal::commit(JournalDocument next) {
    store_.save(next);
    document_ = std::move(next);
}

} // namespace kivo
