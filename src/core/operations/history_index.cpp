#include "core/operations/history_index.h"

#include "core/operations/interruption_texts.h"

#include <algorithm>
#include <unordered_map>

namespace kivo::HistoryIndex {

std::vector<HistoryBatch> build(const std::vector<JournalEntry>& entries) {
    std::unordered_map<Uuid, HistoryBatch> batches;
    std::vector<Uuid> order; // as first met from the newest entry
    for (int position = static_cast<int>(entries.size()) - 1; position >= 0; --position) {
        const JournalEntry& entry = entries[static_cast<std::size_t>(position)];
        const OperationType type = entry.operation.type;
        if (type == OperationType::createDirectory) {
            continue;
        }
        const auto [found, isNew] = batches.try_emplace(entry.operation.batchID);
        HistoryBatch& batch = found->second;
        if (isNew) {
            batch.id = entry.operation.batchID;
            order.push_back(batch.id);
        }
        // An undo's folder removals are no rows of their own either; one left unsettled still shows
        // that the undo was cut short.
        if (type == OperationType::removeDirectory) {
            batch.interrupted = batch.interrupted || interrupted(entry);
            continue;
        }
        batch.indices.push_back(position);
        batch.date = entry.timestamp; // ends as the earliest entry's
        // The counters are independent: one entry may count in several of them.
        if (entry.status == OperationStatus::completed) {
            batch.moved += type == OperationType::move;
            batch.renamed += type == OperationType::rename;
            batch.canUndo = batch.canUndo || type != OperationType::undo;
        }
        const bool skipped = entry.outcome == OperationOutcome::skipped;
        batch.skipped += skipped;
        batch.failed += entry.status == OperationStatus::failed && !skipped;
        batch.undone += entry.status == OperationStatus::undone;
        batch.interrupted = batch.interrupted || interrupted(entry);
    }

    std::vector<HistoryBatch> result;
    result.reserve(order.size());
    for (const Uuid& id : order) {
        HistoryBatch& batch = batches[id];
        std::ranges::reverse(batch.indices);
        result.push_back(std::move(batch));
    }
    return result;
}

bool interrupted(const JournalEntry& entry) {
    return entry.status == OperationStatus::planned || entry.status == OperationStatus::started ||
           entry.error == InterruptionTexts::operation || entry.error == InterruptionTexts::folder;
}

} // namespace kivo::HistoryIndex
