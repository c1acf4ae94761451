#include "app/view_model/kivo_view_model.h"

#include "core/base/errors.h"

#include <algorithm>

namespace kivo {

namespace {

const QString startupFailurePrefix = QStringLiteral("Không đọc được dữ liệu. Đã khóa thao tác tệp. ");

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
            // A scan asked for at the start answers that no engine runs; nobody is told twice.
            startScan_.reset();
            fail(reply.error);
            return;
        }
        runner_.engineStarted(*engine_);
        // The scan asked for at the start holds the engine from now on, as any scan does; its answer
        // is taken once the session is back, which the pages read with the files.
        const bool scanning = startScan_ && runner_.beginAction();
        reportingFailure([&] { restoreWorkspace(folder); }, [this](const QString& text) { setError(text); });
        if (scanning) {
            followScan(*std::exchange(startScan_, std::nullopt));
        }
        Q_EMIT engineRunningChanged();
    });
}

KivoViewModel::KivoViewModel(KivoViewModelEnvironment& environment, Unstarted, QObject* parent)
    : QObject(parent), engine_(std::move(environment.engine)), now_(std::move(environment.now)),
      imageChooser_(std::move(environment.imageChooser)), folderMetadata_(std::move(environment.folderMetadata)),
      fileViewer_(std::move(environment.fileViewer)), textRecognizer_(std::move(environment.textRecognizer)),
      runner_({
                  .apply = [this](const Snapshot& snapshot) { apply(snapshot); },
                  .applyKeepingIssues = [this](const Snapshot& snapshot) { applyKeepingIssues(snapshot); },
                  .showError = [this](std::optional<QString> text) { setError(std::move(text)); },
                  .showFeedback = [this](KivoActionFeedback feedback) { setActionFeedback(std::move(feedback)); },
                  .settle = [this] { settleStudioProject(); },
              },
              std::move(environment.folderChooser), this),
      view_(
          {
              .state = state_,
              .files = files_,
              .issues = issues_,
              .inventory = inventory_,
              .inventoryProject = inventoryProject_,
              .studioProjectID = studioProjectID_,
              .workspace = workspace_,
              .now = [this] { return now_(); },
          },
          this),
      features_(runner_, view_,
                {
                    .folderMetadata = folderMetadata_,
                    .fileViewer = fileViewer_,
                    .imageChooser = imageChooser_.get(),
                    .loopPeriods = environment.loopPeriods,
                    .checkpoint = [this] { checkpoint(); },
                    .showOverview = [this] { navigation_.setPage(Page::overview); },
                    .storeWorkspace = [this](WorkspaceSession session) { storeWorkspace(std::move(session)); },
                    .forgetPreviews = [this] { forgetPreviews(); },
                },
                this) {
    setUp();
}

void KivoViewModel::setUp() {
    followWithViewLists();
    connect(&runner_, &ActionRunner::busyChanged, this, &KivoViewModel::busyChanged);
    // Queued: an action that ends may start the next one in the same turn, and that one goes first.
    connect(&runner_, &ActionRunner::busyChanged, this, &KivoViewModel::loadWaitingInventory, Qt::QueuedConnection);
    // One action runs at a time: once any of them ends, no load is under way.
    connect(&runner_, &ActionRunner::performed, this, [this] { loadingInventory_.reset(); });
    for (const auto& [mine, shown] : {std::pair{&KivoViewModel::stateChanged, &SnapshotView::stateChanged},
                                      std::pair{&KivoViewModel::filesChanged, &SnapshotView::filesChanged},
                                      std::pair{&KivoViewModel::issuesChanged, &SnapshotView::issuesChanged},
                                      std::pair{&KivoViewModel::errorChanged, &SnapshotView::errorChanged}}) {
        connect(this, mine, &view_, shown);
    }
}

KivoViewModel::~KivoViewModel() {
    runner_.close();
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
    features_.follow(snapshot, [&] { publish(snapshot); });
    if (!hasSnapshot_) {
        hasSnapshot_ = true;
        Q_EMIT hasSnapshotChanged();
    }
    // A session that could not be saved is tried again with every answer of the engine, not only with
    // the next change of page or filter: the data folder that refused it (read-only, full) may take it
    // now, and the notice that says it is unsaved goes as soon as it is saved.
    if (sessionUnsaved_) {
        checkpoint();
    }
}

void KivoViewModel::publish(const Snapshot& snapshot) {
    setState(snapshot.state);
    setFiles(snapshot.files);
    setMessages(snapshot.messages);
    setIssues(snapshot.issues);
    if (snapshot.readOnly != readOnly_) {
        setReadOnly(snapshot.readOnly);
    }
    setStudio(snapshot.studio);
    // A view that reads the files as its project's hears them only once both say so: a listing let go
    // names no project before its files go, and one loaded brings its files before it names its project.
    // Heard the other way round, the studio took an empty listing for its project's and dropped the
    // folder it showed.
    if (snapshot.inventoryProject) {
        setInventory(snapshot.inventory);
        setInventoryProject(snapshot.inventoryProject);
    } else {
        setInventoryProject(snapshot.inventoryProject);
        setInventory(snapshot.inventory);
    }
}

void KivoViewModel::applyKeepingIssues(const Snapshot& snapshot) {
    QStringList issues = issues_ + snapshot.issues;
    apply(snapshot);
    issues.sort();
    issues.removeDuplicates();
    setIssues(std::move(issues));
}

void KivoViewModel::settleStudioProject() {
    if (studioProjectID_ && !project(studioProjectID_)) {
        setStudioProjectID(std::nullopt);
    }
}

std::vector<Classification> KivoViewModel::filesIn(ConfidenceState state) const {
    std::vector<Classification> result;
    std::copy_if(files_.cbegin(), files_.cend(), std::back_inserter(result),
                 [state](const Classification& file) { return file.state == state; });
    return result;
}

int KivoViewModel::countIn(ConfidenceState state) const {
    return int(std::count_if(files_.cbegin(), files_.cend(),
                             [state](const Classification& file) { return file.state == state; }));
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
    return view_.project(id);
}

} // namespace kivo

#include "moc_kivo_view_model.cpp"
