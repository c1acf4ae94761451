#include "app/view_model/kivo_view_model.h"
#include "app/view_model/quick_move_tray.h"
#include "app/view_model/tile_drop.h"

namespace kivo {

namespace {

const QString allFiles = QStringLiteral("All");

} // namespace

// Opens a new review plan in place of the one open, without asking and without merging.
void KivoViewModel::prepare(PlanCall call) {
    if (!beginAction()) {
        return;
    }
    whenAnswered(
        call(*worker_),
        [this](const OperationPlan& plan) {
            whenAnswered(
                worker_->call<&EngineWorker::preview>(plan),
                [this, plan](const std::vector<ValidationResult>& results) {
                    setChecks(results);
                    setPlan(plan);
                    setBusy(false);
                },
                endWithError());
        },
        endWithError());
}

void KivoViewModel::keepBoth(Uuid operationID) {
    if (busy_ || !plan_ || !worker_) {
        return;
    }
    setBusy(true);
    // The engine rewrites the plan as it is now; should the sheet be dismissed meanwhile, the
    // rewritten plan must not open again.
    const std::uint64_t asked = reviewGeneration_;
    whenAnswered(
        worker_->call<&EngineWorker::keepBoth>(*plan_, operationID),
        [this, asked](const OperationPlan& resolved) {
            if (asked != reviewGeneration_) {
                setBusy(false);
                return;
            }
            previewFor(
                resolved, reviewGeneration_,
                [this, resolved](const std::vector<ValidationResult>& results) {
                    setChecks(results);
                    setPlan(resolved);
                    setBusy(false);
                },
                endWithError());
        },
        endWithError());
}

void KivoViewModel::skipOperation(Uuid operationID) {
    if (busy_ || !plan_ || !worker_) {
        return;
    }
    // An empty plan stays open: the sheet shows that nothing is left.
    const OperationPlan rest = QuickMoveTray::without(*plan_, operationID, now_());
    setBusy(true);
    previewFor(
        rest, reviewGeneration_,
        [this, rest](const std::vector<ValidationResult>& results) {
            setChecks(results);
            setPlan(rest);
            setBusy(false);
        },
        endWithError());
}

void KivoViewModel::executePlan() {
    if (busy_ || !worker_ || !plan_) {
        return;
    }
    // The sheet closes at once; the executor checks every operation again before it acts, so the
    // results of the last preview are not consulted here.
    const OperationPlan running = *plan_;
    setPlan(std::nullopt);
    setBusy(true);
    whenAnswered(
        worker_->call<&EngineWorker::run>(running),
        [this, running](const Snapshot& snapshot) {
            apply(snapshot);
            completedFeedback(running, snapshot);
            setBusy(false);
        },
        endWithError());
}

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
