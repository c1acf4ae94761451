#pragma once

#include "core/base/file_path.h"
#include "core/operations/journal_entry.h"
#include "core/persistence/local_store.h"
#include "core/persistence/record_log.h"

#include <QByteArray>

#include <functional>
#include <unordered_map>
#include <vector>

namespace kivo {

// The write-ahead record of the file operations of one journal file ("journal.json", or the
// handoff's journal). The whole document lives in memory. The journal is never trimmed, so rewriting
// the whole file on every change would make each move cost more the longer the program is used:
// instead each change is one record appended and flushed to a companion log beside the file (the
// file's name + ".log"), and the log is folded into the file only now and then: when it has grown past
// a bound that grows with the file, and at a checkpoint, which the owner runs at a clean moment (the
// engine's start), never on a batch's path. The document in memory changes only after its record is on
// stable storage, so memory never runs ahead of the disk; the one exception is the records that end a
// run (writeWaiting), which are written but flushed only with the next record, since reconciliation
// makes them good from the disk. At rest, after a checkpoint, the file alone holds everything, in the
// same format as ever.
class OperationJournal {
public:
    // Loads the journal, or starts an empty one when the file does not exist, then replays the complete
    // records of the log in order; nothing is written. A file or record of another version is refused
    // with "Unsupported journal version. Operations disabled."; a malformed or damaged one, or a mark of
    // an operation the journal does not hold, with the read error, which names the journal's file.
    // `clock` stamps new entries.
    explicit OperationJournal(FilePath url, std::function<Instant()> clock = &Instant::now);

    const JournalDocument& document() const { return document_; }

    // How many entries, from the first, may lack records that the log held once: all those loaded when
    // the log ended in bytes that could not be read (a crash in the middle of an append, or the file
    // cut short from outside, which loses later records too); 0 otherwise. Such an entry's status
    // may be older than what happened on disk.
    std::size_t entriesWithLostRecords() const { return entriesWithLostRecords_; }

    // Where the log was copied before its unread bytes were cut away, by this object; none while they
    // have not been. The copy keeps the log's bytes as they were found.
    const std::optional<FilePath>& setAside() const { return log_.setAside(); }
    // Called with the copy's place once it is written, before the bytes are cut: what the owner must
    // tell of them is kept then, or the copy is made again at the next start.
    void onSetAside(std::function<void(const FilePath&)> kept) { log_.onSetAside(std::move(kept)); }
    // What to tell the user about that copy: where it is and that records may be missing.
    std::optional<QString> setAsideNotice() const;

    // The journal's file; its log lies beside it.
    const FilePath& path() const { return store_.url(); }

    // The entry of this operation id (the first, should a file hold it twice), or none.
    const JournalEntry* entry(const Uuid& operationID) const;

    // Appends one planned entry per operation, in order, as one durable record, stamped `at` (by
    // default now: a run records its operations as it begins). An id already in the journal (or twice
    // in `operations`) refuses the whole call and writes nothing. An empty list checkpoints instead.
    void prepare(const std::vector<PlannedOperation>& operations, std::optional<Instant> at = std::nullopt);

    // As prepare, except that the record waits to be appended and flushed together with the next record
    // or checkpoint: one flush for the two. Until then memory does not hold the entries (entry() does
    // not find them) though marks of them are taken, and should the process end first they are lost
    // with the marks. Only for a prepare followed by a record before anything on disk changes, such as
    // a batch's and its first move's `started`: then a file is never moved with its entry unwritten.
    void prepareWithNext(const std::vector<PlannedOperation>& operations, std::optional<Instant> at = std::nullopt);

    // Sets the status and error of the first entry with this operation id, as one durable record. The
    // outcome is kept only for failed entries, where it defaults to failed. Any transition is accepted.
    void mark(const Uuid& operationID, OperationStatus status, const std::optional<QString>& error,
              std::optional<OperationOutcome> outcome);

    // As mark, except that the record is flushed only together with a prepare that waits before it, whose
    // entries must be on stable storage before anything they plan changes; otherwise it reaches stable
    // storage with the next flush, or the system's own writeback. Memory shows it at once. Only for a
    // mark whose loss in a power cut reconciliation makes good from the disk, such as a move's `started`:
    // reconciliation looks at a `planned` entry as it looks at a `started` one. A batch's moves then
    // flush the journal once, with their entries.
    void markUnflushed(const Uuid& operationID, OperationStatus status, const std::optional<QString>& error,
                       std::optional<OperationOutcome> outcome);

    // As mark, except that the record waits to be appended and flushed together with the next record or
    // checkpoint: one flush for two marks. Until then memory shows the entry as it was. Only for a mark
    // whose loss in a crash reconciliation makes good from the disk, such as a move found completed.
    void markWithNext(const Uuid& operationID, OperationStatus status, const std::optional<QString>& error,
                      std::optional<OperationOutcome> outcome);

    // Makes the file alone hold the journal. Appends the records waiting to be written; then, when the log
    // holds records or the file does not exist, writes the whole document into the file (atomically and
    // durably, through the store) and empties the log. A crash between the two leaves records that the
    // file already holds, which replaying skips. Bytes of the log that could not be read are copied
    // aside (setAside) and cut, whether or not it held a record before them. Nothing else is written:
    // a journal whose file already holds everything is left exactly as it is, log included, so that
    // opening the data folder changes nothing in it. At a long history the rewrite is long: for clean
    // moments such as the engine's start, not a batch's path.
    void checkpoint();

    // Proves the journal can still be written, writing nothing that grows with the history: creates the
    // file when it does not exist (it then holds no more than the log did) and opens the log for
    // appending. The preview of every batch, and so every dry run, calls it.
    void checkWritable();

    // Appends the records waiting to be written, with one flush; nothing when none waits. Memory then
    // shows every prepare and mark made.
    void flush();

    // As flush, without waiting for the records to reach stable storage: the next record's flush takes
    // them there, or the system's own writeback. Ends a run, whose last records are marks that
    // reconciliation makes good from the disk should a power cut lose them (a move's `completed` once
    // its folder is flushed), so that a run does not end with a flush of the journal of its own.
    void writeWaiting();

    // How far the log may grow before it is folded into a file of `fileBytes` bytes: a quarter of the
    // file, and at least 1 MiB. Each fold rewrites the whole file, so a bound that grows with it keeps
    // the rewrites a fixed multiple of what was appended, however long the history; opening replays at
    // most that quarter.
    static qint64 logBound(qint64 fileBytes);

private:
    // What one mark sets on the entry at `position`.
    struct Mark {
        std::size_t position;
        OperationStatus status;
        std::optional<QString> error;
        std::optional<OperationOutcome> outcome;
    };
    // A record that waits to be written with the next one, and what it changes in memory once it is:
    // the entries a prepare adds, with their texts, or one mark.
    struct Waiting {
        QByteArray record;
        std::vector<JournalEntry> entries;
        std::vector<QByteArray> texts;
        std::optional<Mark> mark;
    };
    // Where the entry of this operation id will be once the waiting prepares are written, or none.
    std::optional<std::size_t> waitingPosition(const Uuid& operationID) const;
    // The record and entries of a prepare; throws for an id already held, waiting, or given twice.
    // Each entry stamped `at`, or the clock's reading as it is prepared.
    Waiting prepared(const std::vector<PlannedOperation>& operations, std::optional<Instant> at) const;
    Mark markOf(const Uuid& operationID, OperationStatus status, const std::optional<QString>& error,
                std::optional<OperationOutcome> outcome) const;
    static QByteArray recordOf(const Uuid& operationID, const Mark& mark);
    void apply(const Mark& mark);

    // Appends the waiting records and then `bytes` (when not empty) in one write and, when `flush`
    // says so, one flush; once they are written, applies the waiting records to memory.
    void write(const QByteArray& bytes, bool flush = true);
    // Writes `bytes` (flushed when `flush` says so) and then lets `change` update memory; folds the log
    // into the file when it has grown past its bound.
    template <class Change>
    void record(const QByteArray& bytes, Change&& change, bool flush = true);
    void replay(const QByteArray& record);
    void add(JournalEntry entry, QByteArray text);

    // A long-used journal holds many thousands of entries: the file is put together from each entry's
    // text as last read or written, so a checkpoint encodes only the entries changed since. For a file
    // the journal wrote, the result is exactly what encoding the whole document gives.
    void save();
    bool fileExists() const;
    // Reads the file into the document, when there is one: straight from its bytes when it is laid out
    // as the journal writes it (each entry's text then views them), through the codec otherwise.
    void load();

    LocalStore<JournalDocument> store_;
    qint64 fileBytes_ = 0; // the size of the file as last read or written
    RecordLog log_;
    std::function<Instant()> clock_;
    JournalDocument document_;
    // Parallel to document_.entries: each entry's text, empty when changed since it was last read or
    // written; most view fileText_, the file's bytes as last read or written.
    std::vector<QByteArray> entryTexts_;
    QByteArray fileText_;
    std::unordered_map<Uuid, std::size_t> positions_; // operation id -> first entry with it
    std::vector<Waiting> waiting_;                    // records to be written with the next one, oldest first
    std::size_t entriesWithLostRecords_ = 0;
};

} // namespace kivo
