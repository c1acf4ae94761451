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

} // namespace kivo
