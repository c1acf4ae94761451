#pragma once

#include "core/base/instant.h"
#include "core/base/uuid.h"
#include "core/operations/journal_entry.h"

#include <vector>

namespace kivo {

// One row of the history page: a batch that was run, what it did and whether it can still be undone.
// Never stored; rebuilt from the journal whenever the history changes.
struct HistoryBatch {
    Uuid id;
    std::vector<int> indices; // positions of the batch's entries in the journal, ascending
    Instant date;             // timestamp of the batch's earliest entry
    int moved = 0;
    int renamed = 0;
    int skipped = 0;
    int failed = 0; // failed entries not marked skipped
    int undone = 0;
    bool canUndo = false; // at least one completed operation that is not itself an undo
    // The run was cut short (the program ended or a volume went mid-batch): an entry is still
    // unsettled, or the reconciliation settled one as interrupted.
    bool interrupted = false;
    // Entries the cut-short run never got to, counted apart from the failures, by what they were to do:
    // moves not made, renames not made and undos not made yet; or, in the same words, made by a later
    // batch that took the same file from the same place (what an interrupted run left runs again as a
    // batch of its own). A skipped entry whose file a later batch took from the same place counts as
    // done by that batch, not as skipped.
    int unmoved = 0;
    int unrenamed = 0;
    int notUndone = 0;
    int movedLater = 0;
    int renamedLater = 0;
    int undoneLater = 0;
    // Completed undo operations: the files an undo batch put back where they were.
    int returned = 0;

    bool operator==(const HistoryBatch&) const = default;
};

namespace HistoryIndex {

// The batches of the journal's entries (oldest first), newest batch first: a batch is placed by its
// latest entry. Folder creations appear nowhere, nor do an undo's folder removals, except that one left
// unsettled marks its undo as cut short. An interrupted entry counts as unmoved, or as moved later once a
// later entry completed the same file's move, never as failed.
std::vector<HistoryBatch> build(const std::vector<JournalEntry>& entries);

// Whether the entry shows its run was cut short: still `planned` or `started`, or failed by the
// reconciliation as interrupted, or as never begun.
bool interrupted(const JournalEntry& entry);

} // namespace HistoryIndex

} // namespace kivo
