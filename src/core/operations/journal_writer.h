#pragma once

#include "core/operations/journal_entry.h"

#include <QByteArray>

#include <optional>

namespace kivo {

// The journal's own texts written straight from its records, byte for byte as the JSON codec lays
// them out (json::dump: keys sorted, two spaces a level): a batch writes one entry for each of its
// operations and a mark or two for each move, and building the codec's tree of every value first, to
// dump it, was most of what a batch cost besides its flushes.
namespace JournalWriter {

// The entry as the journal's file holds it, an element of its "entries" array two levels deep: the
// text json::dump gives the entry alone, without its final line break, every line indented by four
// spaces more. Throws json::EncodeError for a date the codec would not store.
QByteArray entryText(const JournalEntry& entry);

// The log's record of one mark: exactly json::encodeDocument of the object holding "marked" (the
// operation's id), "status", "error" and "outcome" when given, and "schemaVersion" (the current one).
QByteArray markRecord(const Uuid& operationID, OperationStatus status, const std::optional<QString>& error,
                      std::optional<OperationOutcome> outcome);

} // namespace JournalWriter

} // namespace kivo
