#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"

#include <QString>

#include <map>
#include <vector>

namespace kivo {

// What the ledger knows of one archive. Excluded archives were already there when the rule was
// switched on (or when the folder turned out to be another one) and are never cleaned.
struct ZipCleanupEntry {
    FileIdentity identity;
    Instant firstSeen;
    bool excluded = false;

    bool operator==(const ZipCleanupEntry&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("identity", &ZipCleanupEntry::identity),
                          field("firstSeen", &ZipCleanupEntry::firstSeen),
                          field("excluded", &ZipCleanupEntry::excluded)};
    }
};

// One archive the clean-up moved to the Trash.
struct ZipCleanupEvent {
    Uuid id = newUuid();
    QString filename;
    QString sourcePath;
    Instant date;

    bool operator==(const ZipCleanupEvent&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("id", &ZipCleanupEvent::id), field("filename", &ZipCleanupEvent::filename),
                          field("sourcePath", &ZipCleanupEvent::sourcePath), field("date", &ZipCleanupEvent::date)};
    }
};

// "zip-cleanup.json": every archive seen directly in the rule's folder, and the last archives moved.
struct ZipCleanupLedger {
    Uuid ruleID;
    // The folder as the engine read it: file-system number, ":", file number. Another value means the
    // folder was moved, replaced or is another folder.
    QString rootID;
    std::map<QString, ZipCleanupEntry> entries; // by file name
    std::vector<ZipCleanupEvent> events;        // oldest first

    // A visible file with the extension zip (any letter case) directly in root; never one in a subfolder.
    static bool includes(const FileRecord& file, const FilePath& root);

    // The ledger of a rule being switched on: every archive already in the folder is recorded as
    // excluded, so that only archives arriving later are ever cleaned.
    static ZipCleanupLedger baseline(const Uuid& ruleID, const QString& rootID, const std::vector<FileRecord>& files,
                                     const FilePath& root, Instant now);

    bool operator==(const ZipCleanupLedger&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("ruleID", &ZipCleanupLedger::ruleID), field("rootID", &ZipCleanupLedger::rootID),
                          field("entries", &ZipCleanupLedger::entries), field("events", &ZipCleanupLedger::events)};
    }
};

} // namespace kivo
