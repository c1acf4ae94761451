/*
 * Moves new ZIP archives from one watched folder to the Trash, guided by a ledger kept in
 * zip-cleanup.json. changeRule scans the folder and saves a baseline ledger, adopt takes that
 * ledger and its status into memory, and checkAutomaticZipCleanup runs a pass over a fresh scan
 * and the ledger. Both the pass and a new rule resolve the folder with root and identify it with
 * rootIdentity. The outcome ends up in status_, which describe puts into the snapshot with the
 * ledger's events.
 */
#include "core/engine/zip_cleanup.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/metadata/file_scanner.h"
#include "core/metadata/folder_identity.h"
#include "core/operations/trash_policy.h"
#include "core/studio/zip_cleanup_processor.h"

namespace kivo {

ZipCleanup::ZipCleanup(const FilePath& dataDirectory, const EngineServices& services, EngineContext& engine)
    : services_(services), engine_(engine),
      store_(std::make_unique<LocalStore<std::optional<ZipCleanupLedger>>>(
          dataDirectory.appending(QStringLiteral("zip-cleanup.json")), DocumentBounds::settings)) {
    try {
        ledger_ = store_->load(std::optional<ZipCleanupLedger>());
    } catch (const std::exception&) {
        ledger_.reset();
        status_ = QStringLiteral("Không đọc được sổ dọn ZIP. Chưa dọn tệp nào; tắt rồi bật lại quy tắc để "
                                 "khởi tạo lại.");
    }
}

Snapshot ZipCleanup::checkAutomaticZipCleanup() {
    if (!engine_.state().settings.zipCleanupRule) {
        return engine_.snapshot();
    }
    const ZipCleanupRule rule = *engine_.state().settings.zipCleanupRule;
    QString status;
    try {
        AccessSession session(engine_.state().grants);
        // root looks the folder up among the session's refreshed grants, so the refresh has to
        // come first.
        engine_.refreshGrants(session);
        const FilePath root = this->root(rule, session);
        if (!ledger_) {
            throw KivoError(QStringLiteral("Không có sổ dọn ZIP. Tắt rồi bật lại quy tắc; chưa dọn tệp nào."));
        }
        // Nothing is cleaned from a folder that was not read completely.
        const ScanResult scanned = FileScanner().scan({root});
        if (!scanned.errors.isEmpty()) {
            throw KivoError(QStringLiteral("Chưa đọc đủ thư mục; chưa dọn ZIP: ") + scanned.errors.join(u'\n'));
        }
        const QString rootID = rootIdentity(root);
        const Instant now = services_.clock();
        int trashed = 0;

        // The pass works on a copy; whatever it got to, saved or not, is what the engine keeps.
        ZipCleanupLedger ledger = *ledger_;
        QStringList issues;
        try {
            // The first callback writes the ledger to disk whenever the processor asks; the second
            // trashes one archive. Validation comes before the move and the count after it, so an
            // archive that throws is not counted.
            issues = ZipCleanupProcessor::run(
                scanned.files, root, rootID, rule, now, ledger,
                [&](const ZipCleanupLedger& current) { store_->save(current); },
                [&](const FileRecord& archive) {
                    TrashPolicy::validateFile(archive, session.scope);
                    engine_.trashAndForget(archive.url);
                    ++trashed;
                });
        } catch (...) {
            ledger_ = std::move(ledger);
            throw;
        }
        ledger_ = std::move(ledger);

        // Excluded entries are not waiting: a ledger of five entries with three excluded gives 2.
        const auto waiting =
            std::ranges::count_if(ledger_->entries, [](const auto& entry) { return !entry.second.excluded; });
        status = QString::number(trashed) + QStringLiteral(" ZIP vào Thùng rác · ") + QString::number(waiting) +
                 QStringLiteral(" ZIP mới đang chờ");
        // At most two issues are shown. Two archives trashed, one waiting and no issue reads "2
        // ZIP vào Thùng rác · 1 ZIP mới đang chờ."
        status += issues.isEmpty() ? QStringLiteral(".") : QStringLiteral(" · ") + issues.mid(0, 2).join(u'\n');
    } catch (const std::exception& error) {
        status = QStringLiteral("Dọn ZIP: ") + errorText(error);
    }
    // Success and failure both arrive here, so the text of the previous pass is replaced either
    // way.
    status_ = status;
    return engine_.snapshot();
}

ZipCleanup::RuleChange ZipCleanup::changeRule(const std::optional<ZipCleanupRule>& wanted) {
    const auto& current = engine_.state().settings.zipCleanupRule;
    if (!wanted) {
        // No ledger in the change means that adopt keeps the one in memory; switching off does not
        // touch the file either.
        return RuleChange{std::nullopt, std::nullopt, QStringLiteral("Đã tắt dọn ZIP tự động.")};
    }
    // Only the two ids are compared. The current rule is returned instead of the wanted one, so
    // the time recorded when it was switched on survives.
    if (current && current->id == wanted->id && current->folderGrantID == wanted->folderGrantID) {
        return RuleChange{current, std::nullopt, std::nullopt};
    }
    AccessSession session(engine_.state().grants);
    engine_.refreshGrants(session);
    const FilePath folder = root(*wanted, session);
    const ScanResult scanned = FileScanner().scan({folder});
    // Archives missed by an incomplete scan would be absent from the baseline, and later passes
    // could take them for new ones.
    if (!scanned.errors.isEmpty()) {
        throw KivoError(QStringLiteral("Chưa đọc đủ thư mục để bật dọn ZIP: ") + scanned.errors.join(u'\n'));
    }
    // The same instant goes into the baseline and the rule, so both agree on when the rule began.
    const Instant now = services_.clock();
    std::optional<ZipCleanupLedger> ledger =
        ZipCleanupLedger::baseline(wanted->id, rootIdentity(folder), scanned.files, folder, now);
    store_->save(ledger);
    QString status = QStringLiteral("Đã bật. Bỏ qua ") + QString::number(ledger->entries.size()) +
                     QStringLiteral(" ZIP có sẵn; chỉ ghi nhận ZIP mới từ bây giờ.");
    return RuleChange{ZipCleanupRule{wanted->id, wanted->folderGrantID, now}, std::move(ledger), std::move(status)};
}

// An absent field means no change, so this can replace the ledger or the status but never clear
// them.
void ZipCleanup::adopt(RuleChange change) {
    if (change.ledger) {
        ledger_ = std::move(change.ledger);
    }
    if (change.status) {
        status_ = std::move(change.status);
    }
}

void ZipCleanup::describe(Snapshot& snapshot) const {
    snapshot.zipCleanupStatus = status_;
    if (ledger_) {
        snapshot.zipCleanupEvents = ledger_->events;
    }
}

FilePath ZipCleanup::root(const ZipCleanupRule& rule, const AccessSession& session) const {
    // The id alone is not enough: the grant must have the watch role, and below, its path must
    // also be among the session's watched folders.
    const auto grant = std::find_if(session.refreshed.begin(), session.refreshed.end(), [&](const FolderGrant& g) {
        return g.id == rule.folderGrantID && g.role == FolderGrant::Role::watch;
    });
    if (grant == session.refreshed.end()) {
        throw KivoError(QStringLiteral("Chọn và cấp quyền lại cho thư mục Downloads trước khi dọn ZIP."));
    }
    const auto root = FilePath::fromPath(grant->displayPath);
    if (!root ||
        std::find(session.scope.watched.begin(), session.scope.watched.end(), *root) == session.scope.watched.end()) {
        throw KivoError(QStringLiteral("Thư mục dọn ZIP chưa được cấp quyền."));
    }
    PathSafety::noSymbolicComponents(*root);
    return *root;
}

QString ZipCleanup::rootIdentity(const FilePath& folder) const {
    const FolderIdentity identity = FolderIdentity::of(folder);
    if (!identity.isDirectory) {
        throw KivoError(QStringLiteral("Thư mục dọn ZIP không còn sẵn sàng."));
    }
    // Device 2049 and inode 131 give "2049:131". The path is not part of it, so another folder put
    // at the same path does not pass for this one.
    return QString::number(identity.device) + u':' + QString::number(identity.inode);
}

} // namespace kivo
