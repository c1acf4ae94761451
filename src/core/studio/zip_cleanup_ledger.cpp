/*
 * Tracks the zip archives directly in one folder to decide when each may be cleaned up. baseline
 * marks what is already present as excluded, observe carries entries forward by file name at each
 * new listing, and due reads the result without changing it. After a file changes, observe has to
 * run before due can accept it, since due rejects an identity that differs from the recorded one.
 */
#include "core/studio/zip_cleanup_ledger.h"

namespace kivo {

bool ZipCleanupLedger::includes(const FileRecord& file, const FilePath& root) {
    return file.fileExtension() == u"zip" && !file.filename().startsWith(u'.') && file.url.parent() == root;
}

ZipCleanupLedger ZipCleanupLedger::baseline(const Uuid& ruleID, const QString& rootID,
                                            const std::vector<FileRecord>& files, const FilePath& root, Instant now) {
    ZipCleanupLedger ledger{ruleID, rootID, {}, {}};
    for (const FileRecord& file : files) {
        if (includes(file, root)) {
            ledger.entries.insert_or_assign(file.filename(), ZipCleanupEntry{file.identity, now, true});
        }
    }
    return ledger;
}

void ZipCleanupLedger::observe(const std::vector<FileRecord>& files, const FilePath& root, const QString& currentRootID,
                               Instant now) {
    if (rootID != currentRootID) {
        *this = baseline(ruleID, currentRootID, files, root, now);
        return;
    }
    std::map<QString, ZipCleanupEntry> next;
    for (const FileRecord& file : files) {
        if (!includes(file, root)) {
            continue;
        }
        const auto known = entries.find(file.filename());
        // The name alone is not enough: another file put under a known name differs in device or
        // inode, and starts as a new entry that is not excluded.
        if (known != entries.end() && known->second.identity.device == file.identity.device &&
            known->second.identity.inode == file.identity.inode) {
            ZipCleanupEntry entry = known->second;
            if (entry.identity != file.identity && !entry.excluded) {
                entry.firstSeen = now;
            }
            entry.identity = file.identity;
            next.insert_or_assign(file.filename(), entry);
        } else {
            next.insert_or_assign(file.filename(), ZipCleanupEntry{file.identity, now, false});
        }
    }
    entries = std::move(next);
}

bool ZipCleanupLedger::due(const FileRecord& file, const ZipCleanupRule& rule, const FilePath& root,
                           Instant now) const {
    if (ruleID != rule.id || !includes(file, root)) {
        return false;
    }
    const auto entry = entries.find(file.filename());
    // An archive first seen at second 1,000 is due from 87,400, provided its last write was at
    // 87,340 or earlier.
    return entry != entries.end() && !entry->second.excluded && entry->second.identity == file.identity &&
           now >= rule.enabledAt && now - entry->second.firstSeen >= waitAfterFirstSeen &&
           now - file.identity.modified >= quietAfterWrite;
}

} // namespace kivo
