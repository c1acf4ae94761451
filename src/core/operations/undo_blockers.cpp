/*
 * Finds out whether a later journal entry took a file away from where an undo expects it, and
 * words the refusal. movedOnBy yields that entry, batchDate looks up the date of a batch, and
 * refusal puts such a date into its message.
 */
#include "core/operations/undo_blockers.h"

#include "core/operations/history_index.h"
#include "core/text/date_text.h"

#include <algorithm>

namespace kivo::UndoBlockers {

const JournalEntry* movedOnBy(const PlannedOperation& undo, const std::vector<JournalEntry>& entries) {
    if (!undo.reverses || !undo.expected) {
        return nullptr;
    }
    const auto reversed =
        std::ranges::find(entries, *undo.reverses, [](const JournalEntry& entry) { return entry.operation.id; });
    if (reversed == entries.end()) {
        return nullptr;
    }
    // The size and the date may change with an edit between the two batches; the file stays the same one.
    const auto sameFile = [&](const PlannedOperation& later) {
        return later.expected && later.expected->device == undo.expected->device &&
               later.expected->inode == undo.expected->inode;
    };
    // The search starts just after the reversed entry, so the order of the vector stands for time.
    // If that entry moved A to B, the undo's source is B, and a later completed B to C matches.
    // The first match wins.
    const auto later = std::find_if(std::next(reversed), entries.end(), [&](const JournalEntry& entry) {
        return entry.status == OperationStatus::completed && entry.operation.type != OperationType::createDirectory &&
               entry.operation.source == undo.source && sameFile(entry.operation);
    });
    // Points into the caller's vector, so it holds only while that vector lives unchanged.
    return later == entries.end() ? nullptr : &*later;
}

Instant batchDate(const Uuid& batch, const std::vector<JournalEntry>& entries) {
    const std::vector<HistoryBatch> batches = HistoryIndex::build(entries);
    const auto found = std::ranges::find(batches, batch, &HistoryBatch::id);
    // A batch the history does not list gives a default Instant, not an error.
    return found == batches.end() ? Instant{} : found->date;
}

QString refusal(const QString& fileName, Instant laterBatchDate) {
    return QStringLiteral("Chưa hoàn tác được ") + fileName + QStringLiteral(": lượt ") +
           DateText::brief(laterBatchDate) +
           QStringLiteral(" đã chuyển hoặc đổi tên tệp này sau đó. Hãy hoàn tác lượt đó trước.");
}

} // namespace kivo::UndoBlockers
