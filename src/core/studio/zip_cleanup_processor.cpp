/*
 * Carries one scan through to trashed archives, with the ledger as the state kept between passes.
 * The ledger is brought up to date first and then asked, file by file, what is due. Inside the try
 * block a failure costs one archive its turn; a throw from anywhere else ends the pass.
 */
#include "core/studio/zip_cleanup_processor.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/metadata/metadata.h"

namespace kivo::ZipCleanupProcessor {

QStringList run(const std::vector<FileRecord>& files, const FilePath& root, const QString& rootID,
                const ZipCleanupRule& rule, Instant now, ZipCleanupLedger& ledger,
                const std::function<void(const ZipCleanupLedger&)>& persist,
                const std::function<void(const FileRecord&)>& trash) {
    if (ledger.ruleID != rule.id) {
        throw KivoError(QStringLiteral("Không khớp sổ dọn ZIP. Tắt rồi bật lại quy tắc."));
    }
    ledger.observe(files, root, rootID, now);
    persist(ledger);

    QStringList issues;
    for (const FileRecord& file : files) {
        if (!ledger.due(file, rule, root, now)) {
            continue;
        }
        try {
            PathSafety::noSymbolicComponents(file.url);
            // The scan may be a moment old: an archive rewritten since then is not the one that waited.
            if (Metadata::identity(file.url) != file.identity) {
                throw KivoError(QStringLiteral("ZIP đã thay đổi; giữ nguyên tệp."));
            }
            trash(file);
        } catch (const std::exception& error) {
            issues << file.filename() + QStringLiteral(": ") + errorText(error);
            continue;
        }
        // Reached once trash has returned, so a failed archive keeps its entry and gets no event.
        ledger.entries.erase(file.filename());
        ledger.events.push_back(ZipCleanupEvent{newUuid(), file.filename(), file.url.path(), now});
        if (ledger.events.size() > ZipCleanupLedger::maximumEvents) {
            // Cuts the oldest events from the front: with a limit of 3 and 4 events, end - 3 is
            // begin + 1, so one goes.
            ledger.events.erase(ledger.events.begin(),
                                ledger.events.end() - static_cast<std::ptrdiff_t>(ZipCleanupLedger::maximumEvents));
        }
        persist(ledger);
    }
    return issues;
}

} // namespace kivo::ZipCleanupProcessor
