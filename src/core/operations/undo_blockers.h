#pragma once

#include "core/base/instant.h"
#include "core/operations/journal_entry.h"

#include <QString>

#include <vector>

// Why an undo cannot reach its file when Kivo itself took the file on afterwards: a later batch moved
// or renamed it. Undoing that batch first brings the file back to where this undo expects it, so the
// refusal names the later batch the way the history lists it.
namespace kivo::UndoBlockers {

// The completed entry, after the one `undo` reverses, that moved the same file (file system and
// inode) away from the undo's source; none when no later batch took it.
const JournalEntry* movedOnBy(const PlannedOperation& undo, const std::vector<JournalEntry>& entries);

// The moment the history dates a batch by (HistoryIndex).
Instant batchDate(const Uuid& batch, const std::vector<JournalEntry>& entries);

// "Chưa hoàn tác được <file>: lượt <date time> đã chuyển hoặc đổi tên tệp này sau đó. …"
QString refusal(const QString& fileName, Instant laterBatchDate);

} // namespace kivo::UndoBlockers
