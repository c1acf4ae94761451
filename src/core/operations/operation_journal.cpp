/*
 * Keeps a journal of file operations in two places: a document file that is rewritten whole, and a
 * log beside it that takes each change as one record. Opening reads the document and replays the
 * log over it. A change is encoded, appended by write() and only then applied to memory; once the
 * log outgrows its bound, checkpoint() folds it into the document and empties it. Prepares and
 * marks that may wait stay in `waiting_` and go out ahead of the next record. `document_.entries`
 * and `entryTexts_` run in parallel and `positions_` indexes both, so the three must change
 * together.
 */
#include "core/operations/operation_journal.h"

#include "core/base/errors.h"
#include "core/operations/journal_reader.h"
#include "core/operations/journal_writer.h"

#include <sys/stat.h>

#include <algorithm>
#include <unordered_set>

namespace kivo {

namespace {

const QString unsupportedVersion = QStringLiteral("Unsupported journal version. Operations disabled.");

// One record of the log: either the entries one prepare added, or the fields one mark set.
struct JournalChange {
    std::int64_t schemaVersion = JournalDocument::currentVersion;
    // A prepare sets this one and leaves `marked` and `status` empty; a mark does the reverse and
    // may add `error` and `outcome`. replay() refuses any other mix.
    std::optional<std::vector<JournalEntry>> prepared;
    std::optional<Uuid> marked;
    std::optional<OperationStatus> status;
    std::optional<QString> error;
    std::optional<OperationOutcome> outcome;

    static auto jsonFields() {
        return std::tuple{json::field("schemaVersion", &JournalChange::schemaVersion),
                          json::field("prepared", &JournalChange::prepared),
                          json::field("marked", &JournalChange::marked),
                          json::field("status", &JournalChange::status),
                          json::field("error", &JournalChange::error),
                          json::field("outcome", &JournalChange::outcome)};
    }
};

// The log's name is the journal's whole name plus a suffix, so "a.json" gets "a.json.log" in the
// same folder.
FilePath logPath(const FilePath& url) {
    return url.parent().appending(url.name() + QStringLiteral(".log"));
}

// The layout json::dump gives an object holding the entries under `key` and the current version: keys
// sorted (both keys used sort before "schemaVersion"), two spaces per level, a final line break.
QByteArray withEntries(const char* key, const std::vector<QByteArray>& texts) {
    // The 64 bytes are for the frame around the entries, and the 2 per entry for its comma and
    // line break, so that the buffer seldom has to grow.
    qsizetype size = 64;
    for (const QByteArray& text : texts) {
        size += text.size() + 2;
    }
    QByteArray bytes;
    bytes.reserve(size);
    bytes += "{\n  \"" + QByteArray(key) + "\": [";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // save() finds each text again by counting these separators: one byte before the first
        // entry, two before each later one. Change them only together with it.
        bytes += i > 0 ? ",\n" : "\n";
        bytes += texts[i];
    }
    bytes += texts.empty() ? "],\n" : "\n  ],\n";
    bytes += "  \"schemaVersion\": " + QByteArray::number(JournalDocument::currentVersion) + "\n}\n";
    return bytes;
}

} // namespace

// The order matters: the document must be loaded and indexed before the log is replayed, since a
// mark in the log finds its entry through `positions_`. An unsupported version, in the file or in
// a log record, ends the construction with an error.
OperationJournal::OperationJournal(FilePath url, std::function<Instant()> clock)
    : store_(url, DocumentBounds::journal), log_(logPath(url), DocumentBounds::journal), clock_(std::move(clock)) {
    load();
    if (document_.schemaVersion != JournalDocument::currentVersion) {
        throw KivoError(unsupportedVersion);
    }
    positions_.reserve(document_.entries.size());
    for (std::size_t i = 0; i < document_.entries.size(); ++i) {
        // Should the file hold an id twice, the first entry keeps the position, and later marks of
        // that id go to it.
        positions_.try_emplace(document_.entries[i].operation.id, i);
    }
    // The log is part of the journal: what fails in it is the journal's failure, named as the journal.
    try {
        for (const QByteArray& record : namingFailures(store_.url().name(), [&] { return log_.read(); })) {
            replay(record);
        }
    } catch (const json::DecodeError& error) {
        throw error.naming(store_.url().name());
    }
    if (log_.foundUnreadBytes()) {
        // Records may be lost for the entries held at this point, so their number is kept; an
        // entry added later gets a position at or above it.
        entriesWithLostRecords_ = document_.entries.size();
    }
}

void OperationJournal::load() {
    store_io::removeLeftovers(store_.url());
    std::optional<QByteArray> bytes = store_io::read(store_.url(), DocumentBounds::journal);
    if (!bytes) {
        // With no file, `document_` stays as it was constructed, and the log alone fills the
        // journal.
        return;
    }
    fileBytes_ = bytes->size();
    std::optional<JournalText> text = JournalReader::read(*bytes, "entries");
    if (!text) {
        // The reader could not split the bytes into entry texts, so the general decoder takes the
        // whole document. Its entries get empty texts, which the next save() encodes.
        try {
            document_ = json::decodeDocument<JournalDocument>(*bytes);
        } catch (const json::DecodeError& error) {
            throw error.naming(store_.url().name());
        }
        entryTexts_.resize(document_.entries.size());
        return;
    }
    document_.schemaVersion = text->schemaVersion;
    document_.entries = std::move(text->entries);
    fileText_ = std::move(*bytes); // the same bytes, which the texts view
    entryTexts_.reserve(text->texts.size());
    for (const QByteArrayView view : text->texts) {
        // fromRawData copies nothing: each text points into the buffer `fileText_` now owns. That
        // buffer must live unchanged until every text has been replaced or points elsewhere.
        entryTexts_.push_back(QByteArray::fromRawData(view.data(), view.size()));
    }
}

std::optional<QString> OperationJournal::setAsideNotice() const {
    if (!setAside()) {
        return std::nullopt;
    }
    return QStringLiteral("Unreadable journal bytes were kept in ") + setAside()->path() +
           QStringLiteral(". Records after them may be missing; check History.");
}

const JournalEntry* OperationJournal::entry(const Uuid& operationID) const {
    const auto found = positions_.find(operationID);
    return found == positions_.end() ? nullptr : &document_.entries[found->second];
}

// The position is the size before the push, so it must be taken first. An empty text is allowed
// and means that save() encodes the entry.
void OperationJournal::add(JournalEntry entry, QByteArray text) {
    positions_.try_emplace(entry.operation.id, document_.entries.size());
    document_.entries.push_back(std::move(entry));
    entryTexts_.push_back(std::move(text));
}

// Replaying is idempotent, because a crash may come after a checkpoint wrote the file and before it
// emptied the log: an entry already held is not added again, and a mark sets its fields outright.
void OperationJournal::replay(const QByteArray& record) {
    const auto malformed = [&](const char* problem) {
        return json::DecodeError(problem, log_.path().name().toStdString());
    };
    if (std::optional<JournalText> prepared = JournalReader::read(record, "prepared")) {
        if (prepared->schemaVersion != JournalDocument::currentVersion) {
            throw KivoError(unsupportedVersion);
        }
        for (std::size_t i = 0; i < prepared->entries.size(); ++i) {
            if (!positions_.contains(prepared->entries[i].operation.id)) {
                // The text is copied because it views `record`, which is gone once the replay is
                // over.
                add(std::move(prepared->entries[i]), prepared->texts[i].toByteArray());
            }
        }
        return;
    }
    const JournalChange change = json::decodeDocument<JournalChange>(record);
    if (change.schemaVersion != JournalDocument::currentVersion) {
        throw KivoError(unsupportedVersion);
    }
    if (change.prepared && !change.marked && !change.status) {
        for (const JournalEntry& entry : *change.prepared) {
            if (!positions_.contains(entry.operation.id)) {
                add(entry, {});
            }
        }
        return;
    }
    if (change.prepared || !change.marked || !change.status) {
        throw malformed("bản ghi không phải lượt chuẩn bị cũng không phải dấu kết quả");
    }
    const auto found = positions_.find(*change.marked);
    if (found == positions_.end()) {
        throw malformed("dấu kết quả của một thao tác không có trong nhật ký");
    }
    apply(Mark{found->second, *change.status, change.error, change.outcome});
}

// Sends the waiting records and then `bytes` to the log in one call. If that throws, neither
// memory nor `waiting_` has changed, so the same records go out with the next write. Empty `bytes`
// add no record; with nothing waiting either, the log is not touched.
void OperationJournal::write(const QByteArray& bytes, bool flush) {
    std::vector<QByteArray> records;
    records.reserve(waiting_.size() + 1);
    for (const Waiting& waiting : waiting_) records.push_back(waiting.record);
    if (!bytes.isEmpty()) records.push_back(bytes);
    if (records.empty()) {
        return;
    }
    namingFailures(store_.url().name(), [&] { flush ? log_.append(records) : log_.appendUnflushed(records); });
    // In the order written: a waiting mark may be of an entry that a waiting prepare adds.
    for (Waiting& waiting : waiting_) {
        for (std::size_t i = 0; i < waiting.entries.size(); ++i) {
            add(std::move(waiting.entries[i]), std::move(waiting.texts[i]));
        }
        if (waiting.mark) apply(*waiting.mark);
    }
    waiting_.clear();
}

template <class Change>
void OperationJournal::record(const QByteArray& bytes, Change&& change, bool flush) {
    write(bytes, flush);
    change();
    if (log_.size() > logBound(fileBytes_)) {
        try {
            checkpoint();
        } catch (const std::exception&) {
            // The change itself is durable in the log; folding it in is tried again by the next record
            // and the next checkpoint, which reports the failure.
        }
    }
}

// Only entries with an empty text are encoded again; the others are written from the bytes already
// held. If the write throws, the texts still view the old `fileText_`, which is replaced last.
void OperationJournal::save() {
    for (std::size_t i = 0; i < entryTexts_.size(); ++i) {
        if (entryTexts_[i].isEmpty()) {
            entryTexts_[i] = JournalWriter::entryText(document_.entries[i]);
        }
    }
    QByteArray bytes = withEntries("entries", entryTexts_);
    store_io::write(store_.url(), bytes);
    fileBytes_ = bytes.size();
    // Each text now views the bytes written, and the copies made since the last read or write go.
    qsizetype at = bytes.indexOf('[') + 1;
    for (std::size_t i = 0; i < entryTexts_.size(); ++i) {
        at += i > 0 ? 2 : 1; // the line break, after the comma between two entries
        const qsizetype size = entryTexts_[i].size();
        entryTexts_[i] = QByteArray::fromRawData(bytes.constData() + at, size);
        at += size;
    }
    fileText_ = std::move(bytes);
}

// The position an entry will have once write() has applied what waits. With 10 entries held and
// waiting prepares of 2 and then 1, the last one gets 12. This holds because write() adds them in
// this same order before the new change is applied.
std::optional<std::size_t> OperationJournal::waitingPosition(const Uuid& operationID) const {
    std::size_t position = document_.entries.size();
    for (const Waiting& waiting : waiting_) {
        for (const JournalEntry& entry : waiting.entries) {
            if (entry.operation.id == operationID) return position;
            ++position;
        }
    }
    return std::nullopt;
}

// Builds the record without touching the journal, so a refusal leaves nothing half added. An id
// may occur once among the entries held, those waiting and this list.
OperationJournal::Waiting OperationJournal::prepared(const std::vector<PlannedOperation>& operations,
                                                     std::optional<Instant> at) const {
    std::unordered_set<Uuid> added;
    Waiting prepare;
    prepare.entries.reserve(operations.size());
    prepare.texts.reserve(operations.size());
    for (const PlannedOperation& operation : operations) {
        if (positions_.contains(operation.id) || waitingPosition(operation.id) || !added.insert(operation.id).second) {
            throw KivoError(QStringLiteral("Operation already recorded. Generate a fresh plan."));
        }
        prepare.entries.push_back(
            JournalEntry{operation, at.value_or(clock_()), OperationStatus::planned, std::nullopt, std::nullopt});
        prepare.texts.push_back(JournalWriter::entryText(prepare.entries.back()));
    }
    // The record is put together from the texts the next checkpoint reuses, so each entry is encoded once.
    prepare.record = withEntries("prepared", prepare.texts);
    return prepare;
}

void OperationJournal::prepare(const std::vector<PlannedOperation>& operations, std::optional<Instant> at) {
    // Nothing to add still settles the journal: the checkpoint writes what waits and folds in the
    // log.
    if (operations.empty()) {
        checkpoint();
        return;
    }
    Waiting prepare = prepared(operations, at);
    record(prepare.record, [&] {
        for (std::size_t i = 0; i < prepare.entries.size(); ++i) {
            add(std::move(prepare.entries[i]), std::move(prepare.texts[i]));
        }
    });
}

void OperationJournal::prepareWithNext(const std::vector<PlannedOperation>& operations, std::optional<Instant> at) {
    if (operations.empty()) {
        checkpoint();
        return;
    }
    waiting_.push_back(prepared(operations, at));
}

// Works for a waiting entry too, so a mark can follow its prepare before either is written. Only
// `failed` carries an outcome, by default OperationOutcome::failed; for another status a given
// outcome is dropped.
OperationJournal::Mark OperationJournal::markOf(const Uuid& operationID, OperationStatus status,
                                                const std::optional<QString>& error,
                                                std::optional<OperationOutcome> outcome) const {
    const auto found = positions_.find(operationID);
    const std::optional<std::size_t> position =
        found != positions_.end() ? std::optional(found->second) : waitingPosition(operationID);
    if (!position) {
        throw KivoError(QStringLiteral("Operation missing from journal."));
    }
    return Mark{*position, status, error,
                status == OperationStatus::failed ? std::optional(outcome.value_or(OperationOutcome::failed))
                                                  : std::nullopt};
}

QByteArray OperationJournal::recordOf(const Uuid& operationID, const Mark& mark) {
    return JournalWriter::markRecord(operationID, mark.status, mark.error, mark.outcome);
}

void OperationJournal::apply(const Mark& mark) {
    JournalEntry& entry = document_.entries[mark.position];
    entry.status = mark.status;
    entry.error = mark.error;
    entry.outcome = mark.outcome;
    // The old text still shows the former status, so it is emptied and save() encodes the entry
    // anew.
    entryTexts_[mark.position].clear();
}

void OperationJournal::mark(const Uuid& operationID, OperationStatus status, const std::optional<QString>& error,
                            std::optional<OperationOutcome> outcome) {
    const Mark change = markOf(operationID, status, error, outcome);
    record(recordOf(operationID, change), [&] { apply(change); });
}

void OperationJournal::markUnflushed(const Uuid& operationID, OperationStatus status,
                                     const std::optional<QString>& error, std::optional<OperationOutcome> outcome) {
    const Mark change = markOf(operationID, status, error, outcome);
    // A waiting prepare goes out in the same append, which is then flushed: the planned entries
    // must be on disk before the caller changes a file on the strength of this mark.
    const bool prepareWaits =
        std::ranges::any_of(waiting_, [](const Waiting& waiting) { return !waiting.entries.empty(); });
    record(
        recordOf(operationID, change), [&] { apply(change); }, prepareWaits);
}

// Memory keeps the old status until the record is written; until then the mark exists only in
// `waiting_`.
void OperationJournal::markWithNext(const Uuid& operationID, OperationStatus status,
                                    const std::optional<QString>& error, std::optional<OperationOutcome> outcome) {
    Waiting mark;
    mark.mark = markOf(operationID, status, error, outcome);
    mark.record = recordOf(operationID, *mark.mark);
    waiting_.push_back(std::move(mark));
}

// The log may grow to a quarter of the document, but at least 1 MiB, before record() folds it in.
// An 8 MiB document allows 2 MiB; anything up to 4 MiB allows 1 MiB. Rewriting the whole file thus
// stays rare as the history grows.
qint64 OperationJournal::logBound(qint64 fileBytes) {
    return std::max<qint64>(1 << 20, fileBytes / 4);
}

// lstat does not follow a link, so a link whose target is gone still counts as a file here. Any
// error counts as no file.
bool OperationJournal::fileExists() const {
    struct stat info {};
    return ::lstat(store_.url().nativeBytes().c_str(), &info) == 0;
}

// The document is saved before the log is cleared: a crash in between leaves both, and replaying
// the log over the new document changes nothing. A missing document is written even when the log
// is empty.
void OperationJournal::checkpoint() {
    write({});
    if (log_.size() > 0 || !fileExists()) {
        save();
    }
    // Also when the log holds no record: bytes it could not read, even inside its first record, are
    // copied aside and cut now, where the owner reports the copy, not by some later append.
    namingFailures(store_.url().name(), [&] { log_.clear(); });
}

// With a document in place only the log is opened, so the cost does not grow with the history;
// without one, the checkpoint creates it.
void OperationJournal::checkWritable() {
    if (!fileExists()) {
        checkpoint();
        return;
    }
    namingFailures(store_.url().name(), [&] { log_.open(); });
}

void OperationJournal::flush() {
    write({});
}

// Once this returns, memory shows the waiting changes, but their records were appended without a
// flush.
void OperationJournal::writeWaiting() {
    write({}, false);
}

} // namespace kivo
