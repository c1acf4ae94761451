/*
 * Runs one pass of the ZIP cleanup rule and returns a snapshot carrying its outcome. Control goes
 * from the stored rule through refreshed grants, the root folder and a scan to
 * ZipCleanupProcessor::run, which calls back to save the ledger and to trash an archive. A
 * std::exception on the way becomes the status text instead of reaching the caller.
 */
#include "core/engine/engine_worker.h"

#include "core/base/errors.h"
#include "core/metadata/file_scanner.h"
#include "core/operations/trash_policy.h"
#include "core/studio/zip_cleanup_processor.h"

namespace kivo {

Snapshot EngineWorker::checkAutomaticZipCleanup() {
    if (!state_.settings.zipCleanupRule) {
        return snapshot();
    }
    // Held by value, since refreshGrants may commit a new state while the pass still needs the
    // rule.
    const ZipCleanupRule rule = *state_.settings.zipCleanupRule;
    QString status;
    try {
        AccessSession session(state_.grants);
        refreshGrants(session);
        const FilePath root = zipRoot(rule, session);
        if (!zipCleanupLedger_) {
            throw KivoError(QStringLiteral("Không có sổ dọn ZIP. Tắt rồi bật lại quy tắc; chưa dọn tệp nào."));
        }
        // Nothing is cleaned from a folder that was not read completely.
        const ScanResult scanned = FileScanner().scan({root});
        if (!scanned.errors.isEmpty()) {
            throw KivoError(QStringLiteral("Chưa đọc đủ thư mục; chưa dọn ZIP: ") + scanned.errors.join(u'\n'));
        }
        const QString rootID = zipRootIdentity(root);
        const Instant now = services_.clock();
        int trashed = 0;

        // The pass works on a copy; whatever it got to, saved or not, is what the engine keeps.
        ZipCleanupLedger ledger = *zipCleanupLedger_;
        QStringList issues;
        try {
            issues = ZipCleanupProcessor::run(
                scanned.files, root, rootID, rule, now, ledger,
                [&](const ZipCleanupLedger& current) { zipCleanupStore_->save(current); },
                [&](const FileRecord& archive) {
                    // The order matters: if the check or the move throws, the file stays listed
                    // and uncounted.
                    TrashPolicy::validateFile(archive, session.scope);
                    trash().moveToTrash(archive.url);
                    forgetFile(archive.url);
                    ++trashed;
                });
        } catch (...) {
            zipCleanupLedger_ = std::move(ledger);
            throw;
        }
        zipCleanupLedger_ = std::move(ledger);

        // Excluded entries are not waiting. With 2 archives trashed, 3 other entries and no
        // issues, the text reads "2 ZIP vào Thùng rác · 3 ZIP mới đang chờ."
        const auto waiting =
            std::ranges::count_if(zipCleanupLedger_->entries, [](const auto& entry) { return !entry.second.excluded; });
        status = QString::number(trashed) + QStringLiteral(" ZIP vào Thùng rác · ") + QString::number(waiting) +
                 QStringLiteral(" ZIP mới đang chờ");
        // At most the first two issues are shown.
        status += issues.isEmpty() ? QStringLiteral(".") : QStringLiteral(" · ") + issues.mid(0, 2).join(u'\n');
    } catch (const std::exception& error) {
        status = QStringLiteral("Dọn ZIP: ") + errorText(error);
    }
    zipCleanupStatus_ = status;
    return snapshot();
}

} // namespace kivo
