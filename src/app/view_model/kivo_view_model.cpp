#include "app/view_model/kivo_view_model.h"

#include "app/view_model/plan_outcome.h"
#include "core/base/errors.h"

#include <algorithm>

namespace kivo {

namespace {

const QString startupFailurePrefix =
    QStringLiteral("Persistent data could not be loaded. File operations are disabled. ");
// A run of several items is named by its count.
const QString itemsSuffix = QStringLiteral(" tệp");

} // namespace

KivoViewModel::KivoViewModel(KivoViewModelEnvironment environment, QObject* parent)
    : KivoViewModel(environment, Unstarted{}, parent) {
    std::optional<FilePath> dataFolder;
    try {
        dataFolder = environment.dataFolder();
    } catch (const std::exception& error) {
        fail(errorText(error));
        return;
    }
    // Bound to this object: should it go first, the answer is dropped instead of landing on it.
    engine_->start(*dataFolder).then(this, [this, folder = *dataFolder](const EngineReply<std::monostate>& reply) {
        if (!reply.ok()) {
            fail(reply.error);
            return;
        }
        worker_ = engine_.get();
        reportingFailure([&] { restoreWorkspace(folder); }, [this](const QString& text) { setError(text); });
        Q_EMIT engineRunningChanged();
    });
}

KivoViewModel::KivoViewModel(KivoViewModelEnvironment& environment, Unstarted, QObject* parent)
    : QObject(parent), engine_(std::move(environment.engine)), now_(std::move(environment.now)),
      loopPeriods_(environment.loopPeriods), folderChooser_(std::move(environment.folderChooser)),
      imageChooser_(std::move(environment.imageChooser)), folderMetadata_(std::move(environment.folderMetadata)),
      fileViewer_(std::move(environment.fileViewer)), textRecognizer_(std::move(environment.textRecognizer)) {
    setUp();
}

void KivoViewModel::setUp() {
    followWithViewLists();
}

KivoViewModel::~KivoViewModel() {
    returnPath_->close();
    // The engine thread is joined while every member is still alive; the answers it posted to this
    // object are discarded with it.
    engine_.reset();
}

void KivoViewModel::fail(const QString& reason) {
    const QString text = startupFailurePrefix + reason;
    setStartupFailure(text);
    setError(text);
}

void KivoViewModel::apply(const Snapshot& snapshot) {
    hasSnapshot_ = true;
    history_.follow(snapshot);
    const bool foldersChanged = snapshot.state.grants != state_.grants;
    trash_.follow(snapshot);
    setState(snapshot.state);
    setFiles(snapshot.files);
    setMessages(snapshot.messages);
    setIssues(snapshot.issues);
    if (snapshot.readOnly != readOnly_) {
        setReadOnly(snapshot.readOnly);
    }
    quickMove_.follow(snapshot, foldersChanged);
    setStudio(snapshot.studio);
    setInventory(snapshot.inventory);
    setInventoryProject(snapshot.inventoryProject);
    handoff_.follow(snapshot);
    nameSuggestions_.follow(snapshot);
    onlineAI_.follow(snapshot);
    zipCleanup_.follow(snapshot);
}

void KivoViewModel::applyKeepingIssues(const Snapshot& snapshot) {
    QStringList issues = issues_ + snapshot.issues;
    apply(snapshot);
    issues.sort();
    issues.removeDuplicates();
    setIssues(std::move(issues));
}

void KivoViewModel::perform(SnapshotCall action, std::function<void()> succeeded) {
    if (!beginAction()) {
        return;
    }
    action(*worker_).then(this, [this, succeeded = std::move(succeeded)](const EngineReply<Snapshot>& reply) {
        if (reply.ok()) {
            reportingFailure(
                [&] {
                    apply(*reply.value);
                    if (succeeded) succeeded();
                },
                [this](const QString& text) { setError(text); });
        } else {
            setError(reply.error);
        }
        setBusy(false);
        onlineAI_.runAutomatic();
    });
}

void KivoViewModel::performFeedback(KivoActionFeedback feedback, SnapshotCall action) {
    if (!beginAction()) {
        return;
    }
    action(*worker_).then(this, [this, feedback = std::move(feedback)](const EngineReply<Snapshot>& reply) {
        if (!reply.ok()) {
            setError(reply.error);
            setBusy(false);
            return;
        }
        reportingFailure(
            [&] {
                apply(*reply.value);
                // The studio must not keep showing a project the action removed.
                if (studioProjectID_ && !project(studioProjectID_)) {
                    setStudioProjectID(std::nullopt);
                }
                setActionFeedback(feedback);
            },
            [this](const QString& text) { setError(text); });
        setBusy(false);
    });
}

void KivoViewModel::completedFeedback(const OperationPlan& plan, const Snapshot& snapshot) {
    if (state_.settings.dryRun) {
        return;
    }
    const std::vector<PlannedOperation> completed = PlanOutcome::completed(plan, snapshot.history);
    if (completed.empty()) {
        return;
    }
    KivoActionFeedback feedback;
    switch (completed.front().type) {
    case OperationType::rename:
        feedback.kind = KivoActionFeedback::Kind::rename;
        break;
    case OperationType::undo:
        feedback.kind = KivoActionFeedback::Kind::undo;
        break;
    default:
        feedback.kind = KivoActionFeedback::Kind::move;
        break;
    }
    const int count = static_cast<int>(completed.size());
    feedback.name = count == 1 ? completed.front().destination.name() : QString::number(count) + itemsSuffix;
    feedback.count = count;
    setActionFeedback(std::move(feedback));
}

std::vector<Classification> KivoViewModel::filesIn(ConfidenceState state) const {
    std::vector<Classification> result;
    std::copy_if(files_.begin(), files_.end(), std::back_inserter(result),
                 [state](const Classification& file) { return file.state == state; });
    return result;
}

std::vector<Classification> KivoViewModel::ready() const {
    return filesIn(ConfidenceState::ready);
}

std::vector<Classification> KivoViewModel::probably() const {
    return filesIn(ConfidenceState::probably);
}

std::vector<Classification> KivoViewModel::unknown() const {
    return filesIn(ConfidenceState::noIdea);
}

std::vector<Project> KivoViewModel::recentProjects() const {
    std::vector<Project> projects = state_.projects;
    const auto lastUsed = [](const Project& project) { return project.lastActivity.value_or(project.createdAt); };
    std::stable_sort(projects.begin(), projects.end(),
                     [&](const Project& a, const Project& b) { return lastUsed(a) > lastUsed(b); });
    return projects;
}

std::optional<Project> KivoViewModel::project(const std::optional<Uuid>& id) const {
    if (!id) {
        return std::nullopt;
    }
    const auto found = std::find_if(state_.projects.begin(), state_.projects.end(),
                                    [&](const Project& project) { return project.id == *id; });
    if (found == state_.projects.end()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace kivo

#include "moc_kivo_view_model.cpp"
