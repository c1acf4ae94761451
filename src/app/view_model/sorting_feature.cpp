/*
 * Keeps the state of a sorting run and moves it to and from the saved session, and brings a
 * dropped file to the front. A drop is a chain of two engine calls inside one runner action: the
 * file is handed over first, then a fresh snapshot is applied and the run's state adjusted to show
 * the file.
 */
#include "app/view_model/sorting_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/snapshot_view.h"
#include "app/view_model/tile_drop.h"

#include <QDateTime>

namespace kivo {

namespace {

const QString allFiles = QStringLiteral("All");

// Compares calendar dates in the local time zone, not elapsed time: 23:59 and 00:01 are two
// minutes apart but on different days.
bool sameLocalDay(Instant a, Instant b) {
    const auto localDate = [](Instant instant) {
        return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(instant.unixSeconds() * 1000)).date();
    };
    return localDate(a) == localDate(b);
}

} // namespace

SortingFeature::SortingFeature(ActionRunner& runner, const SnapshotView& view, std::function<void()> showOverview)
    : runner_(runner), view_(view), showOverview_(std::move(showOverview)) {}

void SortingFeature::restoreFrom(const WorkspaceSession& saved) {
    setSkipped(saved.sortSkipped);
    setFilter(saved.sortFilter);
    setPinnedFingerprint(saved.pinned);
    // On another day only the start time is dropped; the skipped files, the filter and the pin are
    // kept.
    setStarted(saved.sortStarted && sameLocalDay(*saved.sortStarted, view_.now()) ? saved.sortStarted : std::nullopt);
}

void SortingFeature::saveInto(WorkspaceSession& session) const {
    session.sortSkipped = skipped_;
    session.sortFilter = filter_;
    session.pinned = pinnedFingerprint_;
    session.sortStarted = started_;
}

void SortingFeature::saved() {
    Q_EMIT sessionChanged();
}

void SortingFeature::drop(FilePath file) {
    // Once the action has begun, each way out must end it, through endAction or endWithError.
    if (!runner_.beginAction()) {
        return;
    }
    runner_.whenAnswered(
        runner_.engine()->call<&Folders::dropped>(file),
        [this](const Classification& classification) {
            // Asked for only after the drop is answered, so the snapshot can reflect it. The
            // fingerprint is captured by value because `classification` is just a reference passed
            // to the outer callback.
            runner_.whenAnswered(
                runner_.engine()->call<&EngineWorker::snapshot>(QStringList{}, QStringList{}),
                [this, fingerprint = classification.file.fingerprint()](const Snapshot& snapshot) {
                    runner_.apply(snapshot);
                    // The filter and the skipped set could each keep the file out of sight, so
                    // both are cleared for it before it is pinned and the overview shown.
                    setFilter(allFiles);
                    std::set<QString> rest = skipped_;
                    rest.erase(fingerprint);
                    setSkipped(std::move(rest));
                    setPinnedFingerprint(fingerprint);
                    showOverview_();
                    runner_.endAction();
                },
                runner_.endWithError());
        },
        runner_.endWithError());
}

void SortingFeature::dropUrls(const QList<QUrl>& urls) {
    TileDrop outcome = TileDrop::of(urls, runner_.busy());
    if (outcome.error) {
        runner_.setError(std::move(outcome.error));
    }
    if (outcome.file) {
        drop(std::move(*outcome.file));
    }
}

} // namespace kivo

#include "moc_sorting_feature.cpp"
