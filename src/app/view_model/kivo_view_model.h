#pragma once

#include "app/engine_link/data_folder.h"
#include "app/engine_link/engine_api.h"
#include "app/view_model/action_runner.h"
#include "app/view_model/features.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/keyed_record_model.h"
#include "app/view_model/kivo_action_feedback.h"
#include "app/view_model/notice.h"
#include "app/view_model/page_navigation.h"
#include "app/view_model/published_property.h"
#include "app/view_model/snapshot_view.h"
#include "app/view_model/view_rows.h"
#include "core/appearance/folder_metadata.h"
#include "core/base/errors.h"
#include "core/base/instant.h"
#include "core/classification/text_recognizer.h"
#include "core/engine/file_viewer.h"
#include "core/engine/folder_chooser.h"
#include "core/engine/image_chooser.h"
#include "core/engine/snapshot.h"
#include "core/operations/operation_executor.h"
#include "core/persistence/local_store.h"
#include "core/studio/app_temp_cleanup_plan.h"
#include "core/studio/file_group.h"
#include "core/studio/folder_naming_rule.h"
#include "core/studio/studio_section.h"
#include "core/studio/workspace_session.h"

#include <QFuture>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kivo {

// What the view model is built from. The application passes the real engine, its folder panel and the
// defaults; tests pass a fake engine, a scripted panel, a temporary data folder and a fixed clock.
struct KivoViewModelEnvironment {
    std::unique_ptr<EngineApi> engine;
    // Shown on the main thread when the user adds or replaces a folder.
    std::unique_ptr<FolderChooser> folderChooser;
    // Shown on the main thread when the user attaches an exported picture to an online-AI request.
    std::unique_ptr<ImageChooser> imageChooser;
    // The data folder; throws when it cannot be found. Called once, at start.
    std::function<FilePath()> dataFolder = defaultDataFolder;
    std::function<Instant()> now = &Instant::now;
    LoopPeriods loopPeriods;
    // Folder labels and colour tags, for the actions that style project folders or read them back.
    std::shared_ptr<FolderMetadata> folderMetadata;
    // The desktop's file manager, the same one the engine is given.
    std::shared_ptr<FileViewer> fileViewer;
    // Reads the text printed in pictures for the rename editors; none reads nothing.
    std::shared_ptr<TextRecognizer> textRecognizer;
};

// The one object every view reads. It lives on the main thread: it mirrors each engine snapshot in
// its published properties, runs the user's actions against the engine one at a time and keeps the UI
// session in "workspace.json". A feature with work and state of its own is an object of the list in
// features.h, reached as `viewModel.<feature>` (the `CONSTANT` properties below): it reads the state
// through the view model's SnapshotView, hears each snapshot, and runs its actions through the
// view model's ActionRunner.
// Each feature of the list as a property of the view model, and its getter.
#define KIVO_FEATURE_PROPERTY(Type, name, ...) Q_PROPERTY(kivo::Type* name READ name CONSTANT)
#define KIVO_FEATURE_GETTER(Type, name, ...)                                                                           \
    Type* name() {                                                                                                     \
        return &features_.name;                                                                                        \
    }

class KivoViewModel : public QObject {
    Q_OBJECT

    // What the engine said last.
    KIVO_PUBLISHED(AppState, state, setState);
    KIVO_PUBLISHED(QList<Classification>, files, setFiles);
    KIVO_PUBLISHED(QStringList, messages, setMessages);
    KIVO_PUBLISHED(QStringList, issues, setIssues);
    KIVO_PUBLISHED(StudioState, studio, setStudio);
    KIVO_PUBLISHED(std::vector<FileRecord>, inventory, setInventory);
    KIVO_PUBLISHED(std::optional<Uuid>, inventoryProject, setInventoryProject);

    // Status. Views put texts of their own into `error` and clear it when the alert is dismissed; the
    // main window clears `actionFeedback` when the card built for that record ends.
    // An action runs (ActionRunner::busy).
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    KIVO_WRITABLE_NOTICE(error, setError);
    KIVO_NOTICE(startupFailure, setStartupFailure);
    // Why the engine shows its data and changes nothing (Snapshot::readOnly), from its last snapshot.
    KIVO_NOTICE(readOnly, setReadOnly);
    KIVO_WRITABLE(std::optional<KivoActionFeedback>, actionFeedback, setActionFeedback);
    KIVO_NOTICE(sessionNotice, setSessionNotice);

    // Navigation and the studio's choice.
    Q_PROPERTY(kivo::PageNavigation* navigation READ navigation CONSTANT)
    KIVO_SAVED(StudioSection, studioSection, setStudioSection, StudioSection::timeline);
    // Written by hand below: a change of project first clears the studio's selection in the session.
    Q_PROPERTY(
        std::optional<Uuid> studioProjectID READ studioProjectID WRITE setStudioProjectID NOTIFY studioProjectIDChanged)
    KIVO_PUBLISHED(WorkspaceSession, workspace, setWorkspace);
    KIVO_PUBLISHED(Uuid, previewEpoch, setPreviewEpoch, newUuid());

    // What views read of the above, in types QML understands (kivo_view_model_qml.cpp): an optional
    // text is a Notice, a record a value, a list a keyed model that follows every snapshot.
    // Each announces with the property it is made from.
    // The finished action for the feedback card (a KivoActionFeedback), undefined when there is
    // none; its id alone tells a new one.
    Q_PROPERTY(QString feedbackId READ feedbackId NOTIFY actionFeedbackChanged)
    Q_PROPERTY(QVariant feedback READ feedback NOTIFY actionFeedbackChanged)
    // The engine started and the session is restored: actions reach the engine from now on.
    Q_PROPERTY(bool engineRunning READ engineRunning NOTIFY engineRunningChanged)
    // The features, each an object of its own, handed from `viewModel.<feature>` to the views that show it.
    KIVO_FEATURES(KIVO_FEATURE_PROPERTY);
    // The engine has answered with a snapshot: until then `state` is a new document's, not the
    // user's, and tells nothing about the onboarding. It turns true once the whole first snapshot is
    // published (its state, files and issues), so that what it lets in is made once, over all of it.
    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY hasSnapshotChanged)
    // Of the state document's settings; only true counts as completed.
    Q_PROPERTY(bool onboardingCompleted READ onboardingCompleted NOTIFY stateChanged)
    Q_PROPERTY(bool dryRun READ dryRun NOTIFY stateChanged)
    Q_PROPERTY(bool debug READ debug NOTIFY stateChanged)
    // The sub-job switch as shown: on while the settings leave it out.
    Q_PROPERTY(bool groupBySubjob READ groupBySubjob NOTIFY stateChanged)
    // Rows of ViewRows::project and ViewRows::file.
    Q_PROPERTY(kivo::KeyedListModel* projectList READ projectList CONSTANT)
    Q_PROPERTY(kivo::KeyedListModel* fileList READ fileList CONSTANT)
    // The first of the snapshot's issues, empty for none.
    Q_PROPERTY(QString firstIssue READ firstIssue NOTIFY issuesChanged)
    // The one problem a page shows (ShellChoices::problemText), empty for none.
    Q_PROPERTY(QString problemText READ problemText NOTIFY problemTextChanged)
    // The studio section's raw value; writing a text that names no section changes nothing.
    Q_PROPERTY(QString studioSectionName READ studioSectionName WRITE setStudioSectionName NOTIFY studioSectionChanged)
    // The studio's project as id text, empty for none; writing a text that is no id changes nothing.
    Q_PROPERTY(
        QString studioProjectIDText READ studioProjectIDText WRITE setStudioProjectIDText NOTIFY studioProjectIDChanged)
    // Waiting files in all and by confidence state.
    Q_PROPERTY(int waitingCount READ waitingCount NOTIFY filesChanged)
    Q_PROPERTY(int readyCount READ readyCount NOTIFY filesChanged)
    Q_PROPERTY(int probablyCount READ probablyCount NOTIFY filesChanged)
    Q_PROPERTY(int unknownCount READ unknownCount NOTIFY filesChanged)
    // The one problem the popover shows, empty for none.
    Q_PROPERTY(QString popoverNotice READ popoverNoticeText NOTIFY popoverNoticeChanged)

public:
    // Starts the engine for the data folder; the session is restored once it runs. When the data folder
    // cannot be found or the engine cannot start, `startupFailure` says why and every action does
    // nothing for the rest of the run.
    explicit KivoViewModel(KivoViewModelEnvironment environment, QObject* parent = nullptr);
    // Stops and joins the engine thread before anything else goes.
    ~KivoViewModel() override;

    // The clock the view model was given: the studio's time filter counts days from it.
    Instant now() const { return now_(); }

    // None in design-time previews.
    const std::shared_ptr<FolderMetadata>& folderMetadata() const { return folderMetadata_; }
    // The program's one image panel, for the views' own pictures; none when the environment gave none.
    ImageChooser* imageChooser() const { return imageChooser_.get(); }
    // The desktop's file manager; none in design-time previews.
    const std::shared_ptr<FileViewer>& fileViewer() const { return fileViewer_; }
    // None in design-time previews and wherever no recogniser was given.
    const std::shared_ptr<TextRecognizer>& textRecognizer() const { return textRecognizer_; }

    const std::optional<Uuid>& studioProjectID() const { return studioProjectID_; }
    void setStudioProjectID(std::optional<Uuid> value);
    Q_SIGNAL void studioProjectIDChanged();

    // Copies an engine answer into the published state.
    void apply(const Snapshot& snapshot);
    // The runner of the actions, which the view model shares with its features.
    ActionRunner& runner() { return runner_; }
    bool busy() const { return runner_.busy(); }
    Q_SIGNAL void busyChanged();

    // Writes the view model's fields into the session and saves it.
    void checkpoint();
    // The studio page hands back the whole session with its own fields changed.
    void storeWorkspace(WorkspaceSession session);

    // Scan and files. Every action does nothing while another runs (`busy`) or without an engine; an
    // engine error goes to `error`.
    Q_INVOKABLE void scan();
    // A scan for a window shown as the program starts, asked for before the engine runs: it runs on
    // the engine's thread right after the start, while the windows are still being made, and holds
    // `busy` from the start's answer until its own. Once the engine has started, or failed to, it does
    // nothing.
    void scanAtStart();
    // Renames one file at once, without review, when its checks pass. In a dry run nothing is renamed
    // and `simulated` is told what a real run would do (DryRunReport), for the place that asked to say.
    void renameReviewedFile(FileRecord file, QString name, std::function<void(const QString&)> simulated);
    void saveStudio(StudioState studio);
    // Unlike the actions, waits for an action under way to end instead of being dropped: a page asks
    // for its project's files as it appears, and a page restored at the start appears while the
    // start's scan still holds the engine. Of several requests made meanwhile the last one is loaded,
    // and none when it names the project being loaded.
    void loadInventory(Uuid projectID);
    void openReference(FileRecord file);

    // The page the main window shows, saved in the session.
    PageNavigation* navigation() { return &navigation_; }

    // For views (kivo_view_model_qml.cpp).
    QString feedbackId() const { return actionFeedback_ ? uuidText(actionFeedback_->id) : QString(); }
    QVariant feedback() const;
    bool engineRunning() const { return runner_.engineRunning(); }
    KIVO_FEATURES(KIVO_FEATURE_GETTER);

    Q_SIGNAL void engineRunningChanged();
    Q_SIGNAL void hasSnapshotChanged();
    bool hasSnapshot() const { return hasSnapshot_; }
    bool onboardingCompleted() const { return state_.settings.onboardingCompleted.value_or(false); }
    bool dryRun() const { return state_.settings.dryRun; }
    KeyedListModel* projectList() { return &projectList_; }
    KeyedListModel* fileList() { return &fileList_; }
    QString firstIssue() const { return issues_.isEmpty() ? QString() : issues_.front(); }
    QString problemText() const;
    Q_SIGNAL void problemTextChanged();
    bool debug() const { return state_.settings.debug; }
    bool groupBySubjob() const { return state_.settings.autoGroupBySubjob(); }
    QString studioSectionName() const;
    void setStudioSectionName(const QString& name);
    QString studioProjectIDText() const { return studioProjectID_ ? uuidText(*studioProjectID_) : QString(); }
    void setStudioProjectIDText(const QString& id);
    int waitingCount() const { return int(files_.size()); }
    int readyCount() const { return countIn(ConfidenceState::ready); }
    int probablyCount() const { return countIn(ConfidenceState::probably); }
    int unknownCount() const { return countIn(ConfidenceState::noIdea); }
    QString popoverNoticeText() const;
    Q_SIGNAL void popoverNoticeChanged();

    // The error alert was closed, however.
    Q_INVOKABLE void dismissError() { setError(std::nullopt); }
    // The card built for the feedback `id` has ended; a newer feedback stays.
    Q_INVOKABLE void finishFeedback(const QString& id);

    // Lets go of the pictures the views hold: the waiting request's, and every thumbnail, which loads
    // again.
    void forgetPreviews();

    // Derived on every read.
    std::vector<Classification> ready() const;
    std::vector<Classification> probably() const;
    std::vector<Classification> unknown() const;
    std::vector<Project> recentProjects() const;
    std::optional<Project> project(const std::optional<Uuid>& id) const;

private:
    // The previews' own library (never linked into the program) sets the state of a view model that
    // has no engine directly.
    friend class PreviewStage;
    struct Unstarted {};
    // Takes over the environment's services without starting its engine or reading its data folder:
    // the first half of the public constructor.
    KivoViewModel(KivoViewModelEnvironment& environment, Unstarted, QObject* parent);
    // Connects the timers and the view lists; the first thing the object does.
    void setUp();
    // Keeps the view lists following the state and the files.
    void followWithViewLists();
    // Applies the snapshot of work that answers with no issues of its own: the issues the pages
    // showed before stay shown, beside any it brings.
    void applyKeepingIssues(const Snapshot& snapshot);
    // Publishes the view model's own part of a snapshot.
    void publish(const Snapshot& snapshot);
    // After an action: the studio must not keep showing a project the action removed.
    void settleStudioProject();

    void fail(const QString& reason);
    void engineStarted(const FilePath& dataFolder);
    void restoreWorkspace(const FilePath& dataFolder);
    void clearStudioSelection();
    // Loads the inventory asked for last, once no action runs.
    void loadWaitingInventory();
    // Takes the answer of the scan under way.
    void followScan(QFuture<EngineReply<Snapshot>> scanning);
    std::vector<Classification> filesIn(ConfidenceState state) const;
    int countIn(ConfidenceState state) const;

    std::optional<Uuid> studioProjectID_;
    PageNavigation navigation_{[this] { checkpoint(); }, this};
    bool hasSnapshot_ = false;
    // The scan asked for before the engine started, until the start's answer takes it.
    std::optional<QFuture<EngineReply<Snapshot>>> startScan_;
    // The project whose inventory waits for the engine to be free, and the one being loaded.
    std::optional<Uuid> waitingInventory_;
    std::optional<Uuid> loadingInventory_;
    KeyedListModel projectList_{ViewRows::projectRoles, this};
    KeyedRecordModel<Classification> fileList_{ViewRows::fileRoles, &ViewRows::file, this};

    std::unique_ptr<EngineApi> engine_;
    std::function<Instant()> now_;
    std::optional<LocalStore<WorkspaceSession>> workspaceStore_; // none: the session is never written
    bool restoringWorkspace_ = false;
    bool sessionUnsaved_ = false; // the last save of the session failed: apply() tries again
    std::unique_ptr<ImageChooser> imageChooser_;
    std::shared_ptr<FolderMetadata> folderMetadata_;
    std::shared_ptr<FileViewer> fileViewer_;
    std::shared_ptr<TextRecognizer> textRecognizer_;

    // Made after the values they read.
    ActionRunner runner_;
    SnapshotView view_;
    // Made last: they follow the state from its first snapshot on.
    Features features_;
};

#undef KIVO_FEATURE_PROPERTY
#undef KIVO_FEATURE_GETTER

} // namespace kivo
