#include "core/operations/operation_journal.h"

#include "core/base/errors.h"

#include <unordered_set>

namespace kivo {

namespace {

// An entry as it stands in the file: an element of the "entries" array, two levels deep, so every
// line is indented by four more spaces than when the entry is dumped alone. Strings never hold a raw
// line break (JSON escapes it), so indenting after each line break is safe.
QByteArray entryText(const JournalEntry& entry) {
    QByteArray alone = json::dump(json::toJson(entry));
    alone.chop(1); // the document's final line break
    return "    " + alone.replace('\n', "\n    ");
}

} // namespace

OperationJournal::OperationJournal(FilePath url, std::function<Instant()> clock)
    : store_(std::move(url)), clock_(std::move(clock)), document_(store_.load([] { return JournalDocument{}; })) {
    if (document_.schemaVersion != JournalDocument::currentVersion) {
        throw KivoError(QStringLiteral("Unsupported journal version. Operations disabled."));
    }
    entryTexts_.reserve(document_.entries.size());
    for (std::size_t i = 0; i < document_.entries.size(); ++i) {
        entryTexts_.push_back(entryText(document_.entries[i]));
        positions_.try_emplace(document_.entries[i].operation.id, i);
    }
}

const JournalEntry* OperationJournal::entry(const Uuid& operationID) const {
    const auto found = positions_.find(operationID);
    return found == positions_.end() ? nullptr : &document_.entries[found->second];
}

// The layout json::dump gives the whole document: keys sorted, two spaces per level, a final line break.
template <class TextAt>
void OperationJournal::save(std::size_t count, TextAt textAt) const {
    qsizetype size = 64;
    for (std::size_t i = 0; i < count; ++i) {
        size += textAt(i).size() + 2;
    }
    QByteArray bytes;
    bytes.reserve(size);
    if (count == 0) {
        bytes += "{\n  \"entries\": [],\n";
    } else {
        bytes += "{\n  \"entries\": [\n";
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) bytes += ",\n";
            bytes += textAt(i);
        }
        bytes += "\n  ],\n";
    }
    bytes += "  \"schemaVersion\": " + QByteArray::number(document_.schemaVersion) + "\n}\n";
    store_io::write(store_.url(), bytes);
}

void OperationJournal::prepare(const std::vector<PlannedOperation>& operations) {
    std::unordered_set<Uuid> added;
    std::vector<JournalEntry> entries;
    std::vector<QByteArray> texts;
    for (const PlannedOperation& operation : operations) {
        if (positions_.contains(operation.id) || !added.insert(operation.id).second) {
            throw KivoError(QStringLiteral("Operation already recorded. Generate a fresh plan."));
        }
        entries.push_back(JournalEntry{operation, clock_(), OperationStatus::planned, std::nullopt, std::nullopt});
        texts.push_back(entryText(entries.back()));
    }
    const std::size_t existing = entryTexts_.size();
    save(existing + texts.size(), [&](std::size_t i) -> const QByteArray& {
        return i < existing ? entryTexts_[i] : texts[i - existing];
    });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        positions_.emplace(entries[i].operation.id, existing + i);
        document_.entries.push_back(std::move(entries[i]));
        entryTexts_.push_back(std::move(texts[i]));
    }
}

void OperationJournal::mark(const Uuid& operationID, OperationStatus status, const std::optional<QString>& error,
                            std::optional<OperationOutcome> outcome) {
    const auto found = positions_.find(operationID);
    if (found == positions_.end()) {
        throw KivoError(QStringLiteral("Operation missing from journal."));
    }
    const std::size_t position = found->second;
    JournalEntry changed = document_.entries[position];
    changed.status = status;
    changed.error = error;
    changed.outcome = status == OperationStatus::failed ? std::optional(outcome.value_or(OperationOutcome::failed)) : std::nullopt;
    QByteArray text = entryText(changed);
    save(entryTexts_.size(), [&](std::size_t i) -> const QByteArray& { return i == position ? text : entryTexts_[i]; });
    document_.entries[position] = std::move(changed);
    entryTexts_[position] = std::move(text);
}

void OperationJournal::checkpoint() const {
    save(entryTexts_.size(), [&](std::size_t i) -> const QByteArray& { return entryTexts_[i]; });
}

} // namespace kivo
