#include "app/view_model/kivo_view_model.h"
#include "app/view_model/plan_outcome.h"
#include "core/base/errors.h"
#include "platform/thumbnails/kivo_feedback_images.h"

namespace kivo {

namespace {

const QString renameRefused = QStringLiteral("Không thể đổi tên tệp.");
// The panel is a wait of its own: another action may have started while it was open.
const QString busyAfterPanel = QStringLiteral("Kivo đang bận, hãy thử lại.");
} // namespace

void KivoViewModel::scan() {
    if (!beginAction()) {
        return;
    }
    whenAnswered(
        worker_->call<&Folders::scan>(),
        [this](const Snapshot& snapshot) {
            apply(snapshot);
            revalidateAfterScan();
        },
        endWithError());
}

// A scan never changes an open plan; it only checks the tray, the inline rename plan and then the
// review of the last session again, one after another, inside the scan's own busy time.
void KivoViewModel::revalidateAfterScan() {
    quickMove_.checkAfterScan([this] { studioRename_.checkAfterScan([this] { review_.checkAfterScan(); }); });
}

void KivoViewModel::revalidate(const std::optional<OperationPlan>& open, const std::uint64_t& generation,
                               std::function<void(std::vector<ValidationResult>)> setResults,
                               std::function<void()> next) {
    if (!open) {
        next();
        return;
    }
    whenAnswered(
        worker_->call<&Plans::preview>(*open),
        [&generation, asked = generation, setResults, next](const std::vector<ValidationResult>& results) {
            // A plan discarded while it was checked gets no results back.
            if (asked == generation) {
                setResults(results);
            }
            next();
        },
        endWithError());
}

bool KivoViewModel::beginAction() {
    // Tested and set in one turn of the main thread, so a second tap is dropped rather than queued.
    if (busy_ || !worker_) {
        return false;
    }
    setBusy(true);
    return true;
}

void KivoViewModel::forgetPreviews() {
    // A waiting request holds a preview of its own, which goes with the others.
    onlineAI_.withdrawDraft();
    KivoFeedbackImages::clear();
    // Every thumbnail watches the epoch and loads again.
    setPreviewEpoch(newUuid());
}

std::optional<FolderGrant>
KivoViewModel::grantFromPanel(const std::function<std::optional<FolderGrant>(FolderChooser&)>& show) {
    if (!folderChooser_) {
        return std::nullopt;
    }
    std::optional<FolderGrant> grant;
    try {
        grant = show(*folderChooser_);
    } catch (const std::exception& error) {
        setError(errorText(error));
        return std::nullopt;
    }
    if (grant && busy_) {
        setError(busyAfterPanel);
        return std::nullopt;
    }
    return grant;
}

void KivoViewModel::saveStudio(StudioState studio) {
    perform([studio = std::move(studio)](EngineApi& engine) { return engine.call<&Studio::saveStudio>(studio); });
}

void KivoViewModel::loadInventory(Uuid projectID) {
    perform([projectID](EngineApi& engine) { return engine.call<&Studio::loadInventory>(projectID); });
}

void KivoViewModel::openReference(FileRecord file) {
    perform([file = std::move(file)](EngineApi& engine) { return engine.call<&Studio::openReference>(file); });
}

void KivoViewModel::renameReviewedFile(FileRecord file, QString name) {
    if (!beginAction()) {
        return;
    }
    const auto ran = [this](const OperationPlan& plan, const Snapshot& snapshot) {
        apply(snapshot);
        completedFeedback(plan, snapshot);
        // A rename that was skipped or only simulated says so instead of ending in silence.
        if (PlanOutcome::completed(plan, snapshot.history).size() < plan.operations.size()) {
            setError(!snapshot.issues.isEmpty() ? snapshot.issues.front()
                     : state_.settings.dryRun   ? PlanOutcome::renameSimulated
                                                : renameRefused);
        }
        setBusy(false);
    };
    const auto checked = [this, ran](const OperationPlan& plan, const std::vector<ValidationResult>& results) {
        if (const std::optional<QString> issue = PlanOutcome::firstIssue(results)) {
            setError(issue->isEmpty() ? renameRefused : *issue);
            setBusy(false);
            return;
        }
        whenAnswered(
            worker_->call<&Plans::run>(plan), [plan, ran](const Snapshot& snapshot) { ran(plan, snapshot); },
            endWithError());
    };
    whenAnswered(
        worker_->call<&Plans::directRenamePlan>(file, name),
        [this, checked](const OperationPlan& plan) {
            whenAnswered(
                worker_->call<&Plans::preview>(plan),
                [plan, checked](const std::vector<ValidationResult>& results) { checked(plan, results); },
                endWithError());
        },
        endWithError());
}

} // namespace kivo
