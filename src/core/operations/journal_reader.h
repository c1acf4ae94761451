#pragma once

#include "core/operations/journal_entry.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kivo {

// The entries of a journal file, or of one record of prepared entries, read from its bytes.
struct JournalText {
    std::int64_t schemaVersion = 0;
    std::vector<JournalEntry> entries;
    // Each entry's bytes as the journal writes an element of its array (from the four spaces that
    // indent its line up to its closing brace), viewing the bytes read; an empty view where the bytes
    // lay the entry out otherwise.
    std::vector<QByteArrayView> texts;
};

// A journal used for years holds a hundred thousand entries and more. Read through the general JSON
// codec (a tree of every value first, then records from the tree) it takes seconds to open; this reads
// the layout the journal writes straight into records, keeping each entry's bytes so that nothing needs
// encoding again until it changes.
namespace JournalReader {

// Reads an object whose members are "schemaVersion" and `key`, an array of entries, the members of
// every object in any order with any white space between the tokens. Anything else it leaves to the
// codec by answering none: a member it does not know, a null, a member given twice, an escape other
// than the short ones (\" \\ \/ \b \f \n \r \t), a value of the wrong kind, a number out of range,
// and anything that is not JSON. So what it reads is read exactly as the codec reads it, and nothing
// the codec refuses gets through.
std::optional<JournalText> read(QByteArrayView bytes, std::string_view key);

} // namespace JournalReader

} // namespace kivo
