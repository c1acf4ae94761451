#pragma once

#include "core/base/file_path.h"
#include "core/operations/journal_entry.h"
#include "core/persistence/local_store.h"

#include <functional>

namespace kivo {

// The write-ahead record of the file operations of one journal file ("journal.json", or the
// handoff's journal). The whole document lives in memory and the whole file is rewritten on every
// change; the document in memory changes only after its save succeeded, so memory never runs ahead of
// the file.
class OperationJournal {
public:
    // Loads the journal, or starts an empty one when the file does not exist (nothing is written
    // yet). A file of another version is refused: "Unsupported journal version. Operations disabled."
    // `clock` stamps new entries.
    explicit OperationJournal(FilePath url, std::function<Instant()> clock = &Instant::now);

    const JournalDocument& document() const { return document_; }

    // Appends one planned entry per operation, in order, and saves. An id already in the journal (or
    // twice in `operations`) refuses the whole call and writes nothing.
    void prepare(const std::vector<PlannedOperation>& operations);

    // Sets the status and error of the first entry with this operation id and saves. The outcome is
    // kept only for failed entries, where it defaults to failed. Any transition is accepted.
    void mark(const Uuid& operationID, OperationStatus status, const std::optional<QString>& error,
              std::optional<OperationOutcome> outcome);

    // Saves the document unchanged: creates the file when it is missing and proves it can be written.
    void checkpoint() const;

private:
    void commit(JournalDocument next);

    LocalStore<JournalDocument> store_;
    std::function<Instant()> clock_;
    JournalDocument document_;
};

} // namespace kivo
