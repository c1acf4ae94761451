#pragma once

#include "core/base/file_path.h"
#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/models/zip_cleanup_rule.h"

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
    // A downloaded archive is kept a day, and never taken while it may still be being written.
    static constexpr double waitAfterFirstSeen = 86'400;
    static constexpr double quietAfterWrite = 60;
    static constexpr std::size_t maximumEvents = 100;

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

    // Records what the folder holds now. New archives start waiting now; an archive whose size or
    // modification time changed waits again from now; vanished ones are forgotten. When the folder
    // itself is another one (another rootID), everything present is excluded and the events cleared.
    void observe(const std::vector<FileRecord>& files, const FilePath& root, const QString& rootID, Instant now);

    // Whether the archive may go to the Trash now: recorded for this rule, not excluded, unchanged
    // since recorded, a day after it was first seen and a minute after it was last written.
    bool due(const FileRecord& file, const ZipCleanupRule& rule, const FilePath& root, Instant now) const;

    bool operator==(const ZipCleanupLedger&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("ruleID", &ZipCleanupLedger::ruleID), field("rootID", &ZipCleanupLedger::rootID),
                          field("entries", &ZipCleanupLedger::entries), field("events", &ZipCleanupLedger::events)};
    }
};

} // namespace kivo
