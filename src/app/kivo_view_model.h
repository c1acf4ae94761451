#pragma once

#include "app/data_folder.h"
#include "app/engine_api.h"
#include "core/operations/history_index.h"
#include "app/kivo_action_feedback.h"
#include "app/page.h"
#include "app/published_property.h"
#include "core/base/instant.h"
#include "core/engine/snapshot.h"
#include "core/persistence/local_store.h"
#include "core/studio/studio_section.h"
#include "core/studio/workspace_session.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace kivo {

// How often the two background loops run.
struct LoopPeriods {
    std::chrono::milliseconds aiRefresh{std::chrono::seconds(60)};
    std::chrono::milliseconds zipCleanup{std::chrono::seconds(300)};
};

// What the view model is built from. The application passes the real engine and the defaults; tests
// pass a fake engine, a temporary data folder and a fixed clock.
struct KivoViewModelEnvironment {
    std::unique_ptr<EngineApi> engine;
    // The data folder; throws when it cannot be found. Called once, at start.
    std::function<FilePath()> dataFolder = defaultDataFolder;
    std::function<Instant()> now = &Instant::now;
    LoopPeriods loopPeriods;
};

// The one object every view reads. It lives on the main thread: it mirrors each engine snapshot in
// its published properties, runs the user's actions against the engine one at a time and keeps the UI
// session in "workspace.json".
class KivoViewModel : public QObject {
    Q_OBJECT

    // What the engine said last.
    KIVO_PUBLISHED(AppState, state, setState);
    KIVO_PUBLISHED(QList<Classification>, files, setFiles);
    KIVO_PUBLISHED(std::vector<JournalEntry>, history, setHistory);
    KIVO_PUBLISHED(std::vector<HistoryBatch>, historyGroups, setHistoryGroups);
    KIVO_PUBLISHED(QStringList, messages, setMessages);
    KIVO_PUBLISHED(QStringList, issues, setIssues);
    KIVO_PUBLISHED(StudioState, studio, setStudio);
    KIVO_PUBLISHED(std::vector<FileRecord>, inventory, setInventory);
    KIVO_PUBLISHED(std::optional<Uuid>, inventoryProject, setInventoryProject);
    KIVO_PUBLISHED(std::vector<JournalEntry>, handoffs, setHandoffs);
    KIVO_PUBLISHED(std::vector<ProjectNameSuggestion>, nameSuggestions, setNameSuggestions);
    KIVO_PUBLISHED(AIState, ai, setAi);
    KIVO_PUBLISHED(bool, aiHasKey, setAiHasKey);
    KIVO_PUBLISHED(bool, aiSessionKey, setAiSessionKey);
    KIVO_PUBLISHED(std::optional<QString>, aiStorageIssue, setAiStorageIssue);
    KIVO_PUBLISHED(std::optional<QString>, zipCleanupStatus, setZipCleanupStatus);
    KIVO_PUBLISHED(std::vector<ZipCleanupEvent>, zipCleanupEvents, setZipCleanupEvents);
    KIVO_PUBLISHED(bool, canUndoTrash, setCanUndoTrash);

    // Status. Views put texts of their own into `error` and clear it when the alert is dismissed; the
    // main window clears `actionFeedback` when the card built for that record ends.
    KIVO_PUBLISHED(bool, busy, setBusy);
    KIVO_WRITABLE(std::optional<QString>, error, setError);
    KIVO_PUBLISHED(std::optional<QString>, startupFailure, setStartupFailure);
    KIVO_WRITABLE(std::optional<KivoActionFeedback>, actionFeedback, setActionFeedback);
    KIVO_PUBLISHED(std::optional<QString>, sessionNotice, setSessionNotice);
    KIVO_PUBLISHED(std::optional<QString>, storageNotice, setStorageNotice);

    // Navigation and the studio's choice.
    KIVO_SAVED(Page, page, setPage, Page::overview);
    KIVO_SAVED(StudioSection, studioSection, setStudioSection, StudioSection::timeline);
    // Written by hand below: a change of project first clears the studio's selection in the session.
    Q_PROPERTY(std::optional<Uuid> studioProjectID READ studioProjectID WRITE setStudioProjectID NOTIFY
                   studioProjectIDChanged)
    KIVO_PUBLISHED(WorkspaceSession, workspace, setWorkspace);
    KIVO_PUBLISHED(Uuid, renameAdvanced, setRenameAdvanced, newUuid());
    KIVO_PUBLISHED(Uuid, previewEpoch, setPreviewEpoch, newUuid());

    // The open plans.
    KIVO_SAVED(std::optional<OperationPlan>, plan, setPlan);
    KIVO_SAVED(std::optional<OperationPlan>, quickMovePlan, setQuickMovePlan);
    KIVO_PUBLISHED(std::optional<QString>, quickMoveNotice, setQuickMoveNotice);
    KIVO_PUBLISHED(std::optional<QString>, quickMoveError, setQuickMoveError);
    KIVO_PUBLISHED(std::optional<Uuid>, quickUndoBatch, setQuickUndoBatch);
    KIVO_SAVED(std::optional<OperationPlan>, inlineRenamePlan, setInlineRenamePlan);

    // The sorting page's run.
    KIVO_SAVED(std::set<QString>, sortSkipped, setSortSkipped);
    KIVO_SAVED(std::optional<Instant>, sortStarted, setSortStarted);
    KIVO_SAVED(QString, sortFilter, setSortFilter, QStringLiteral("All"));
    KIVO_SAVED(std::optional<QString>, sortPinnedFingerprint, setSortPinnedFingerprint);

    // Work that may run beside `busy`.
    KIVO_PUBLISHED(bool, aiBusy, setAiBusy);
    KIVO_PUBLISHED(std::optional<QString>, aiNotice, setAiNotice);
    KIVO_PUBLISHED(bool, zipCleanupBusy, setZipCleanupBusy);
    KIVO_PUBLISHED(bool, duplicateBusy, setDuplicateBusy);
    KIVO_PUBLISHED(std::optional<QString>, duplicateNotice, setDuplicateNotice);

public:
    // An engine call that answers with a snapshot.
    using SnapshotCall = std::function<QFuture<EngineReply<Snapshot>>(EngineApi&)>;

    // Starts the engine for the data folder; the session is restored once it runs. When the data folder
    // cannot be found or the engine cannot start, `startupFailure` says why and every action does
    // nothing for the rest of the run.
    explicit KivoViewModel(KivoViewModelEnvironment environment, QObject* parent = nullptr);
    // Stops and joins the engine thread before anything else goes.
    ~KivoViewModel() override;

    const std::optional<Uuid>& studioProjectID() const { return studioProjectID_; }
    void setStudioProjectID(std::optional<Uuid> value);
    Q_SIGNAL void studioProjectIDChanged();

    // Copies an engine answer into the published state.
    void apply(const Snapshot& snapshot);
    // Runs one action that answers with a snapshot, unless one is running already (then the request is
    // dropped, not queued) or there is no engine.
    void perform(SnapshotCall action);
    // As perform; on success also publishes `feedback`, which was built before the action ran.
    void performFeedback(KivoActionFeedback feedback, SnapshotCall action);
    // Publishes what a plan that just ran achieved, when at least one of its operations completed.
    void completedFeedback(const OperationPlan& plan, const Snapshot& snapshot);

    // Writes the view model's fields into the session and saves it.
    void checkpoint();
    // The studio page hands back the whole session with its own fields changed.
    void storeWorkspace(WorkspaceSession session);

    // Derived on every read.
    std::vector<Classification> ready() const;
    std::vector<Classification> probably() const;
    std::vector<Classification> unknown() const;
    std::vector<Project> recentProjects() const;
    std::vector<Uuid> batches() const;
    std::optional<Project> project(const std::optional<Uuid>& id) const;

private:
    void fail(const QString& reason);
    void engineStarted(const FilePath& dataFolder);
    void restoreWorkspace(const FilePath& dataFolder);
    void clearStudioSelection();
    std::vector<Classification> filesIn(ConfidenceState state) const;

    std::optional<Uuid> studioProjectID_;

    std::unique_ptr<EngineApi> engine_;
    EngineApi* worker_ = nullptr; // set once the engine runs; none means every action does nothing
    std::function<Instant()> now_;
    LoopPeriods loopPeriods_;
    std::optional<LocalStore<WorkspaceSession>> workspaceStore_; // none: the session is never written
    bool restoringWorkspace_ = false;
    std::optional<OperationPlan> restoredReview_; // the saved review, held back until a scan succeeds
};

} // namespace kivo
