#include "core/operations/history_index.h"

#include "core/operations/interruption_texts.h"

#include <QSet>
#include <QString>

#include <algorithm>
#include <unordered_map>

namespace kivo::HistoryIndex {

namespace {

// One file taken from one place: the source and the file's device and inode. Its size and date may
// change between an interrupted run and the one that finishes it; the file stays the same one.
QString fileKey(const PlannedOperation& operation) {
    if (!operation.expected) {
        return {};
    }
    return operation.source.path() + u'|' + QString::number(operation.expected->device) + u'|' +
           QString::number(operation.expected->inode);
}

bool happened(const JournalEntry& entry) {
    return entry.status == OperationStatus::completed || entry.status == OperationStatus::undone;
}

} // namespace

std::vector<HistoryBatch> build(const std::vector<JournalEntry>& entries) {
    std::unordered_map<Uuid, HistoryBatch> batches;
    std::vector<Uuid> order; // as first met from the newest entry
    QSet<QString> doneLater; // files whose move an entry after the current one made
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
        const bool cutShort = interrupted(entry);
        const QString key = fileKey(entry.operation);
        const bool ranLater = !key.isEmpty() && doneLater.contains(key);
        // A skipped file a later batch then took from the same place was not left where it was: it is
        // told as done later, as a cut-short run's is, not as skipped.
        batch.skipped += skipped && !ranLater;
        batch.failed += entry.status == OperationStatus::failed && !skipped && !cutShort;
        batch.undone += entry.status == OperationStatus::undone;
        batch.returned += entry.status == OperationStatus::completed && type == OperationType::undo;
        batch.interrupted = batch.interrupted || cutShort;
        if (cutShort || (skipped && ranLater)) {
            int& counted = type == OperationType::rename ? (ranLater ? batch.renamedLater : batch.unrenamed)
                           : type == OperationType::undo ? (ranLater ? batch.undoneLater : batch.notUndone)
                                                         : (ranLater ? batch.movedLater : batch.unmoved);
            counted += 1;
        }
        if (happened(entry) && !key.isEmpty()) {
            doneLater.insert(key);
        }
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
           entry.error == InterruptionTexts::operation().recorded ||
           entry.error == InterruptionTexts::notRun().recorded || entry.error == InterruptionTexts::folder().recorded;
}

} // namespace kivo::HistoryIndex
