/*
 * Picks the one batch to undo or the one problem to show out of several sources. Each function
 * tries its sources in a fixed order and returns the first that fits, or nullopt when none does;
 * popoverNotice puts the start-up failure ahead of problemText.
 */
#include "app/view_model/shell_choices.h"

#include <algorithm>

namespace kivo::ShellChoices {

std::optional<Uuid> latestMoveBatch(const std::vector<Uuid>& batches, const std::vector<JournalEntry>& history) {
    for (const Uuid& batch : batches) {
        // The order of `batches` decides, not that of `history`. With batches {B, A}, where B
        // holds only renames and A a completed move, the answer is A.
        const bool moved = std::any_of(history.begin(), history.end(), [&](const JournalEntry& entry) {
            return entry.operation.batchID == batch && entry.status == OperationStatus::completed &&
                   entry.operation.type == OperationType::move;
        });
        if (moved) {
            return batch;
        }
    }
    return std::nullopt;
}

std::optional<Uuid> popoverUndoBatch(const std::optional<Uuid>& quickUndoBatch,
                                     const std::vector<HistoryBatch>& groups) {
    if (quickUndoBatch) {
        return quickUndoBatch;
    }
    const auto undoable =
        std::find_if(groups.begin(), groups.end(), [](const HistoryBatch& batch) { return batch.canUndo; });
    if (undoable != groups.end()) {
        return undoable->id;
    }
    return std::nullopt;
}

std::optional<QString> problemText(const std::optional<QString>& error, const QStringList& issues) {
    if (error) {
        // Presence alone counts: an error that is set wins over the issues even if its text is
        // empty.
        return error;
    }
    if (!issues.isEmpty()) {
        return issues.first();
    }
    return std::nullopt;
}

std::optional<QString> popoverNotice(const std::optional<QString>& startupFailure, const std::optional<QString>& error,
                                     const QStringList& issues) {
    if (startupFailure) {
        return startupFailure;
    }
    return problemText(error, issues);
}

} // namespace kivo::ShellChoices
