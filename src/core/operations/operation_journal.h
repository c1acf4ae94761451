#pragma once

#include "core/base/file_path.h"
#include "core/operations/journal_entry.h"
#include "core/persistence/local_store.h"

#include <QByteArray>

#include <functional>
#include <unordered_map>
#include <vector>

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

    // The entry of this operation id (the first, should a file hold it twice), or none.
    const JournalEntry* entry(const Uuid& operationID) const;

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
    // Every change rewrites the whole file, and a long-used journal holds many thousands of entries:
    // the file is put together from each entry's text as last written, so a save encodes only the
    // entries it adds or changes. The result is exactly what encoding the whole document gives.
    template <class TextAt>
    void save(std::size_t count, TextAt textAt) const;

    LocalStore<JournalDocument> store_;
    std::function<Instant()> clock_;
    JournalDocument document_;
    std::vector<QByteArray> entryTexts_;               // parallel to document_.entries
    std::unordered_map<Uuid, std::size_t> positions_; // operation id -> first entry with it
};

} // namespace kivo
