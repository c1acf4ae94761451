/*
 * Brings a dropped file into sorting: the engine classifies it, a fresh snapshot is applied, and
 * the file ends up pinned on the overview page. Both engine calls share one busy period, and the
 * second is asked only from the first one's answer.
 */
#include "app/view_model/kivo_view_model.h"
#include "app/view_model/tile_drop.h"

namespace kivo {

namespace {

const QString allFiles = QStringLiteral("All");

} // namespace

void KivoViewModel::drop(FilePath file) {
    if (!beginAction()) {
        return;
    }
    whenAnswered(
        worker_->call<&EngineWorker::dropped>(file),
        [this](const Classification& classification) {
            whenAnswered(
                worker_->call<&EngineWorker::snapshot>(QStringList{}, QStringList{}),
                [this, fingerprint = classification.file.fingerprint()](const Snapshot& snapshot) {
                    apply(snapshot);
                    setSortFilter(allFiles);
                    // A file skipped earlier loses its skip when it is dropped; erasing a
                    // fingerprint that is not in the set changes nothing.
                    std::set<QString> skipped = sortSkipped_;
                    skipped.erase(fingerprint);
                    setSortSkipped(std::move(skipped));
                    setSortPinnedFingerprint(fingerprint);
                    setPage(Page::overview);
                    setBusy(false);
                },
                endWithError());
        },
        endWithError());
}

void KivoViewModel::dropUrls(const QList<QUrl>& urls) {
    TileDrop outcome = TileDrop::of(urls, busy_);
    if (outcome.error) {
        setError(std::move(outcome.error));
    }
    if (outcome.file) {
        drop(std::move(*outcome.file));
    }
}

} // namespace kivo
