#include "app/view_model/sorting_feature.h"

#include "app/view_model/kivo_view_model.h"
#include "app/view_model/tile_drop.h"

namespace kivo {

namespace {

const QString allFiles = QStringLiteral("All");

} // namespace

SortingFeature::SortingFeature(KivoViewModel& owner) : QObject(&owner), owner_(owner) {}

void SortingFeature::saved() {
    owner_.checkpoint();
}

void SortingFeature::drop(FilePath file) {
    if (!owner_.beginAction()) {
        return;
    }
    owner_.whenAnswered(
        owner_.runningEngine()->call<&Folders::dropped>(file),
        [this](const Classification& classification) {
            owner_.whenAnswered(
                owner_.runningEngine()->call<&EngineWorker::snapshot>(QStringList{}, QStringList{}),
                [this, fingerprint = classification.file.fingerprint()](const Snapshot& snapshot) {
                    owner_.apply(snapshot);
                    setFilter(allFiles);
                    std::set<QString> rest = skipped_;
                    rest.erase(fingerprint);
                    setSkipped(std::move(rest));
                    setPinnedFingerprint(fingerprint);
                    owner_.setPage(Page::overview);
                    owner_.endAction();
                },
                owner_.endWithError());
        },
        owner_.endWithError());
}

void SortingFeature::dropUrls(const QList<QUrl>& urls) {
    TileDrop outcome = TileDrop::of(urls, owner_.busy());
    if (outcome.error) {
        owner_.setError(std::move(outcome.error));
    }
    if (outcome.file) {
        drop(std::move(*outcome.file));
    }
}

} // namespace kivo

#include "moc_sorting_feature.cpp"
