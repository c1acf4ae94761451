#pragma once

#include "app/desktop/desktop_objects.h"
#include "app/engine_link/engine_api.h"
#include "app/view_model/kivo_view_model.h"

#include <QJSValue>
#include <QObject>
#include <QPromise>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace kivo::testing {

// View models in the states the window tests need, each over a temporary data folder and an engine
// of its own that starts at once and answers a scan or a change of settings from the state the test
// gave it; any other call finds no engine running. onDisk() gives one over the real engine instead,
// for the views whose work is the engine's (folders granted, settings stored). Each has a scripted
// folder panel, which cancels until the test says otherwise. The lab owns them until the test
// program ends, so no window of a test outlives its view model.
class ViewModelLab : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(kivo::DesktopObjects* desktop READ desktop CONSTANT)

public:
    explicit ViewModelLab(QObject* parent = nullptr);
    ~ViewModelLab() override;

    // A view model whose engine started and whose session was restored, then given `options` as in
    // apply(). With `unreadableSession` true the saved session cannot be read.
    Q_INVOKABLE kivo::KivoViewModel* started(const QVariantMap& options = {});
    // A view model whose engine is still starting until finishStart().
    Q_INVOKABLE kivo::KivoViewModel* starting();
    Q_INVOKABLE void finishStart(kivo::KivoViewModel* model);
    // How many scans the view model's engine was asked for.
    Q_INVOKABLE int scans(kivo::KivoViewModel* model);
    // The other engine calls it made: "refreshNameSuggestions", "cleanPlan", "undoPlan:BATCH",
    // "suggestedRename:NAME" (the plans are refused), "folderPeek:PROJECT".
    Q_INVOKABLE QStringList calls(kivo::KivoViewModel* model);
    // Puts `text` into the view model's error, as a view does.
    Q_INVOKABLE void showError(kivo::KivoViewModel* model, const QString& text);
    // PNG bytes of a picture `width` × `height`, and bytes that are no picture at all.
    Q_INVOKABLE QByteArray pictureBytes(int width, int height) const;
    Q_INVOKABLE QByteArray brokenPictureBytes() const;
    // A project row as KivoViewModel.projectList carries it: the view model's first project, made
    // and applied on first use.
    Q_INVOKABLE QVariant projectRow(kivo::KivoViewModel* model);
    // The id of the project at `index` of what the view model's engine holds.
    Q_INVOKABLE QString projectId(kivo::KivoViewModel* model, int index);
    // A fresh batch id.
    Q_INVOKABLE QString newId() const;
    // Milliseconds on the monotonic clock, for intervals a test measures: Date.now() reads the wall
    // clock, which a machine's time service may set back or forward during a run.
    Q_INVOKABLE double steadyMs() const;
    // A view model whose engine could not start, with the engine's `message`.
    Q_INVOKABLE kivo::KivoViewModel* failed(const QString& message);
    // A view model over the real engine on a temporary data folder, running and given the engine's
    // snapshot. Options: state (members of the state document that replace those of a new one,
    // written as "state.json" before the engine starts), documents (further documents of the data
    // folder by file name, such as "zip-cleanup.json", written as given before the engine starts),
    // issues (texts that snapshot carries).
    // With files or projects, a user who finished the onboarding instead: a watched folder "Inbox"
    // holding the named files (each written with its own name, old enough to be moved) and a project
    // home "Projects" with a folder for each named project, granted and scanned before the view
    // model's engine starts; dryRun off unless `dryRun` is true. The view model's engine then scans
    // (issues are not given to it). With modelServer true, the engine's online AI talks to a fake model
    // server of the run's own (enableAI, scriptModel). With interrupted (names among files), a sorting run
    // of those files into the first project's "Export" was cut short as the program ended, right after the
    // run wrote them ahead into the journal; its tray is in the saved session (with lostMoved, a count,
    // the journal lost that run instead, and that many of its first files were moved). With trash true, the engine
    // moves to a freedesktop Trash of the run's own (trashFolder). The desktop's file manager is a fake that
    // records (shownFolders). With folderPanel (a window), the application's own folder panel is shown over
    // that window, with folder(model) as the user's home folder, in place of the scripted one; the view that
    // asks for a folder then waits until the test answers the panel. With imagePanel (a window), the same
    // for pictures: the application's own image panel, its home folder(model), in place of the scripted one,
    // shown over the modal window open then (a sheet), else over the given one.
    // With readOnlyData true, the data folder (empty, unless state or documents are given) is a
    // read-only mount, as on a read-only volume; where this machine allows no mount, none is made and
    // the answer is null, with the reason in mountRefusal().
    Q_INVOKABLE kivo::KivoViewModel* onDisk(const QVariantMap& options = {});
    Q_INVOKABLE QString mountRefusal() const { return mountRefusal_; }
    // The read-only data folder of an on-disk run made writable again.
    Q_INVOKABLE void makeDataWritable(kivo::KivoViewModel* model);
    // The moves of the open quick-move plan, as "SOURCE -> DESTINATION" with both paths relative to
    // folder(model).
    Q_INVOKABLE QStringList quickMoves(kivo::KivoViewModel* model);
    // Whether `path` exists, absolute or under folder(model).
    Q_INVOKABLE bool exists(kivo::KivoViewModel* model, const QString& path);
    // The on-disk view model's own temporary folder, where the panel finds its folders.
    Q_INVOKABLE QString folder(kivo::KivoViewModel* model);
    // What the folder panel answers from now on: the folder `path` under folder(model), made when
    // missing; an empty path cancels.
    Q_INVOKABLE void answerPanel(kivo::KivoViewModel* model, const QString& path);
    // How often the panel was shown.
    Q_INVOKABLE int panels(kivo::KivoViewModel* model);
    // A picture file `name` under folder(model) in `format` ("PNG", "JPEG", or "PDF": one page of
    // that many points), `width` × `height`, filled orange (a PDF red), its folders made when missing,
    // last written `ageSeconds` ago (0: now); answers its path.
    Q_INVOKABLE QString writePicture(kivo::KivoViewModel* model, const QString& name, const QString& format,
                                     int width = 40, int height = 30, int ageSeconds = 0);
    // A PNG `name` under folder(model) of `width` × `height` pixels, too large to be made whole in a
    // test (8000 × 8000 is 256 MB of pixels): written row by row, orange; answers its path.
    Q_INVOKABLE QString writeLargePicture(kivo::KivoViewModel* model, const QString& name, int width, int height);
    // The bytes of a file, empty when it cannot be read.
    Q_INVOKABLE QByteArray fileBytes(const QString& path) const;
    // Makes the file at `path` (absolute) `bytes` long, the bytes added zeros: sparse, so that a file
    // of a gigabyte takes no room on the disk.
    Q_INVOKABLE void lengthenFile(const QString& path, double bytes) const;
    // The memory this process holds resident now, and the most it held since the last
    // resetResidentPeak(), in MiB; the peak made the present size, false when the system refuses.
    Q_INVOKABLE double residentMiB() const;
    Q_INVOKABLE double residentPeakMiB() const;
    Q_INVOKABLE bool resetResidentPeak() const;
    // What the image panel answers from now on: the file at `path` (absolute); an empty path cancels.
    // With `removeOnChoosing` the file is deleted as the panel closes, before anyone reads it.
    Q_INVOKABLE void answerImagePanel(kivo::KivoViewModel* model, const QString& path, bool removeOnChoosing = false);
    // How often the image panel was shown.
    Q_INVOKABLE int imagePanels(kivo::KivoViewModel* model);
    // The on-disk view model's "state.json", parsed; undefined while there is none.
    Q_INVOKABLE QVariant stateDocument(kivo::KivoViewModel* model);
    // Changes the engine's state by `options` and applies it: onboardingCompleted (bool; absent
    // leaves it out of the settings), dryRun (bool), grants (how many watched folders), grantPaths
    // (a watched folder for each path given, shown as given), files (the
    // confidence state of each waiting file: "Ready", "Probably", "No Idea"), history (journal
    // entries oldest first: {batch, type, status} by raw values), ai (the status of each online-AI
    // record), nameSuggestions (the suggested names), issues (texts), canUndoTrash (bool), projects
    // (names; each in "/home/me/Projects/NAME"), inventory ({project: index, files: paths inside
    // its folder}; an inventory request is answered with it), messages (the engine's texts), recovery
    // (what a start settled on its own, told with this answer only: {batch: id text or none, text}), zipRule
    // (true: a watched "/home/me/Downloads" with a ZIP clean-up rule over it); online AI:
    // aiConfiguration (members of the settings to change: the four switches, dailyLimit,
    // allowedFolders), aiHasKey and aiSessionKey (bool), aiStorageIssue (text; empty for none),
    // aiUsedToday (requests counted today), aiPausedFor (a pause ending that many seconds from now) and
    // keyringRefuses (bool: saving a key is refused as by a locked keyring).
    // Further options for the studio's online-AI tool: waitingNames (the waiting files by name, under
    // "/home/me/Desktop", in place of files), aiRecords (records oldest first: {status, name or waiting
    // (the index of the waiting file it is about, same version), note, advice: {project (index into
    // the projects; -1 a project that is gone; absent none), category and confidence (raw values),
    // filename, reason}, switchedOff: its refusal switched online AI off}) and aiDraft ({name, jpeg,
    // context}: a draft waiting for confirmation).
    Q_INVOKABLE void apply(kivo::KivoViewModel* model, const QVariantMap& options);
    // With `hold`, the lab engine's online-AI preparations and sends wait (aiBusy stays set) until
    // releaseAI() answers them: the preparations refused, the sends with the engine's state. The
    // lab engine records the AI calls as "prepareAI" and "prepareAI:NAME" (":attached" with an
    // export), "sendAI:NAME", "cancelAI", "dismissAI:ID" (the record becomes dismissed),
    // "acceptAIProject:ID" and "aiRename:ID:NAME" (refused).
    Q_INVOKABLE void holdAI(kivo::KivoViewModel* model, bool hold);
    Q_INVOKABLE void releaseAI(kivo::KivoViewModel* model);
    // The id of the online-AI record at `index` (oldest first) of what the engine holds.
    Q_INVOKABLE QString aiRecordId(kivo::KivoViewModel* model, int index);
    // The online-AI settings the engine holds, as the last configureAI stored them (the members
    // aiConfiguration names). The lab's engine records the AI calls as "configureAI",
    // "saveAIKey:KEY", "useSessionAIKey:KEY" (an empty key is refused), "forgetAIKey" (which also
    // switches online AI off) and "prepareAI".
    Q_INVOKABLE QVariant aiConfiguration(kivo::KivoViewModel* model);
    // Online AI of an on-disk view model made with modelServer true, whose engine talks to a stand-in
    // for the hosted model on 127.0.0.1 over the real client: enableAI switches online AI on for
    // every granted folder and gives a key for the session; scriptModel sets how the server answers
    // the requests to come ({status} (200 by default; a 302 names another address on the server),
    // silent: never answers; delay: milliseconds before the answer's head; advice: {project (an id, or any other text
    // for none), category, stem, reason, confidence}, the model's answer as the provider wraps it), the last one again
    // for any further request; modelRequests counts what reached it; closeModelServer takes it away, so that the next
    // request finds nothing listening. An on-disk run without a server has every request refused by the loopback
    // address.
    Q_INVOKABLE void enableAI(kivo::KivoViewModel* model);
    Q_INVOKABLE void scriptModel(kivo::KivoViewModel* model, const QVariantList& answers);
    Q_INVOKABLE int modelRequests(kivo::KivoViewModel* model);
    Q_INVOKABLE void closeModelServer(kivo::KivoViewModel* model);
    // Puts `text` into the view model's online-AI notice, as a refused preparation does.
    Q_INVOKABLE void noticeAI(kivo::KivoViewModel* model, const QString& text);
    // The lab engine refuses the preparations to come with `text`.
    Q_INVOKABLE void refuseAIPreparation(kivo::KivoViewModel* model, const QString& text);
    // Answers folder peek number `peek` (counted from 0 over the view model's run; the calls name the
    // project as "folderPeek:ID") with `files` files.
    Q_INVOKABLE void answerPeek(kivo::KivoViewModel* model, int peek, int files);
    // The lab engine's measurements of the app storage and its ZIP clean-up passes wait (the calls
    // name them "inspectAppStorage" and "checkAutomaticZipCleanup"). These answer the oldest one
    // still waiting: with `error`, or when it is empty, with `candidates` stages of one ZIP each
    // (a measurement) or the engine's state (a pass).
    Q_INVOKABLE void answerMeasurement(kivo::KivoViewModel* model, const QString& error = {}, int candidates = 0);
    Q_INVOKABLE void answerZipCheck(kivo::KivoViewModel* model, const QString& error = {});
    // Two clicks at the middle of `item` as the windowing system delivers a person's: pressed and released,
    // a pause in which the interface runs on until `shown()` is true (a list changed under the pointer), then
    // pressed and released again within the double-click interval as the events' times tell it, so that the
    // second press is a double click on whatever lies under the pointer by then, however long the pause
    // lasted; false, with no second click, when it never came. TestCase's own sequence cannot pause
    // between them.
    Q_INVOKABLE bool doubleClickOnceShown(QQuickItem* item, QJSValue shown);
    // Runs the interface until `ms` have passed as a precise timer measures it: every timer of the
    // program's that was running and due by then has fired (letTimersRun in support/wait_for.h).
    Q_INVOKABLE void letTimersRun(int ms);
    // Writes a small file at `path` under folder(model), its folders made when missing: `content`, or
    // the path itself when none is given, last written `ageSeconds` ago (0: now).
    Q_INVOKABLE void writeFile(kivo::KivoViewModel* model, const QString& path, const QString& content = QString(),
                               int ageSeconds = 0);
    // Deletes the file at `path` under folder(model), or moves it to `to` there, as another program
    // would, behind the view model's back.
    Q_INVOKABLE void removeFile(kivo::KivoViewModel* model, const QString& path);
    Q_INVOKABLE void moveItem(kivo::KivoViewModel* model, const QString& path, const QString& to);
    // Makes a symbolic link at `path` under folder(model) that points at `target` under it.
    Q_INVOKABLE void makeLink(kivo::KivoViewModel* model, const QString& path, const QString& target);
    // The lab engine's duplicate searches wait (the calls name them "duplicates:PROJECT:FOLDER", the
    // folder empty for the whole project). This answers the oldest one still waiting: as stopped
    // when it was cancelled, else with `groups`, each a list of paths of the published inventory.
    Q_INVOKABLE void answerDuplicates(kivo::KivoViewModel* model, const QVariantList& groups);
    // Releases the app's previews: a new preview epoch.
    Q_INVOKABLE void releasePreviews(kivo::KivoViewModel* model);
    // Starts an action whose answer waits for finishAction(): the view model is busy until then. An
    // on-disk view model is answered with its engine's current snapshot.
    Q_INVOKABLE void beginAction(kivo::KivoViewModel* model);
    Q_INVOKABLE void finishAction();
    // Publishes the feedback of a finished move of `name`; answers its id.
    Q_INVOKABLE QString publishFeedback(kivo::KivoViewModel* model, const QString& name);
    // Opens a review plan of one move.
    Q_INVOKABLE void openPlan(kivo::KivoViewModel* model);
    // Runs the open quick-move plan, or the open review plan, as their confirmations do, and waits
    // until the engine has answered.
    Q_INVOKABLE void runQuickMove(kivo::KivoViewModel* model);
    Q_INVOKABLE void runPlan(kivo::KivoViewModel* model);
    // Opens for review the plan that gives the file the newest completed move put in place the name
    // `name` (the view model's prepareRename), and waits until the engine has answered.
    Q_INVOKABLE void renameMoved(kivo::KivoViewModel* model, const QString& name);

    // Folder styling of an on-disk view model, which writes into a fake (FakeFolderMetadata). A project
    // made by the engine in a granted project home under folder(model), its folder there; answers
    // its id.
    Q_INVOKABLE QString addProject(kivo::KivoViewModel* model, const QString& name, const QStringList& aliases);
    // Grants the project home "Projects" under folder(model), made when missing; answers its path.
    Q_INVOKABLE QString grantProjectHome(kivo::KivoViewModel* model);
    // The folders the file manager was asked to show, and the home trash of an on-disk run made with
    // a Trash (empty otherwise).
    Q_INVOKABLE QStringList shownFolders(kivo::KivoViewModel* model);
    // From now on nothing on the fake desktop can show a folder (or it can again).
    Q_INVOKABLE void refuseShowing(kivo::KivoViewModel* model, bool refuse);
    Q_INVOKABLE QString trashFolder(kivo::KivoViewModel* model);
    // The stored project's folder, empty when it is gone.
    Q_INVOKABLE QString projectFolder(kivo::KivoViewModel* model, const QString& projectId);
    // The fake's custom icon and label (0 for none) of the folder at `path`.
    Q_INVOKABLE bool folderHasIcon(kivo::KivoViewModel* model, const QString& path);
    Q_INVOKABLE int folderLabel(kivo::KivoViewModel* model, const QString& path);
    // Gives the project's folder the label 1 to 7 in the fake.
    Q_INVOKABLE void labelProjectFolder(kivo::KivoViewModel* model, const QString& projectId, int label);
    // How many custom icons were set on folders.
    Q_INVOKABLE int iconWrites(kivo::KivoViewModel* model);
    // From now on the fake refuses (or takes again) the folders' custom icons.
    Q_INVOKABLE void refuseFolderIcons(kivo::KivoViewModel* model, bool refuse);
    // From now on the fake refuses (or takes again) the folders' labels and dates, as an immutable
    // folder or a read-only mount does while the desktop still keeps the icon.
    Q_INVOKABLE void refuseFolderLabels(kivo::KivoViewModel* model, bool refuse);
    // The desktop shows folder icons of their own, or has no such thing (no metadata service).
    Q_INVOKABLE void supportFolderIcons(kivo::KivoViewModel* model, bool supported);
    // The design of the project as the view model holds it now: stickers (how many; -1 when the
    // list is absent), emoji (the first sticker's, if any), folderColor and folderSkin (empty when
    // absent), artworkWidth and artworkHeight (0 without artwork or when it is no picture),
    // artworkFull (undefined when absent).
    Q_INVOKABLE QVariantMap projectDesign(kivo::KivoViewModel* model, const QString& projectId);
    // The bytes of the on-disk "state.json".
    Q_INVOKABLE QByteArray stateBytes(kivo::KivoViewModel* model);
    // From now on web addresses opened through the desktop are recorded here instead of opening a
    // browser.
    Q_INVOKABLE void recordBrowser();
    Q_INVOKABLE QStringList openedAddresses() const { return openedAddresses_; }
    Q_INVOKABLE void openAddress(const QUrl& url) { openedAddresses_.append(url.toString()); }

    // The desktop side of the program, shared by every test of a file: the desktop objects the views
    // are handed, over a temporary folder of the lab's own.
    kivo::DesktopObjects* desktop() { return desktop_.get(); }
    // The folder the desktop objects' autostart entry goes under, as the user's configuration folder.
    Q_INVOKABLE QString configFolder() const;
    // The text the preferences file holds on disk under `key`, once pending writes are flushed;
    // empty when it holds none.
    Q_INVOKABLE QString storedDefault(const QString& key) const;
    // Removes `key` from the preferences, so that it reads as its default again.
    Q_INVOKABLE void forgetDefault(const QString& key) const;
    // With `blocked`, a plain file where the autostart folder belongs (the folder and its entry
    // removed), so that no login entry can be written; without, neither the file nor the folder.
    Q_INVOKABLE void blockAutostart(bool blocked) const;
    // The path of the login entry the program writes, when it exists; empty otherwise.
    Q_INVOKABLE QString autostartEntry() const;

private:
    struct Run;
    kivo::KivoViewModel* make(const QString& startError, bool unreadableSession, bool startLater = false);
    // The run's own view model, over `engine`, with the run's scripted panel.
    void makeModel(Run& run, std::unique_ptr<EngineApi> engine, const FilePath& dataFolder);
    Run& runOf(const kivo::KivoViewModel* model);
    static void applyAI(Snapshot& snapshot, const QVariantMap& options);
    static void applyAIRecords(Snapshot& snapshot, const QVariantMap& options);
    // The desktop objects' preferences file.
    QString desktopPreferences() const;

    std::vector<std::unique_ptr<Run>> runs_;
    std::unique_ptr<QPromise<EngineReply<Snapshot>>> pendingAction_;
    KivoViewModel* busyModel_ = nullptr;
    QStringList openedAddresses_;
    QString mountRefusal_;
    QTemporaryDir desktopFolder_;
    std::unique_ptr<kivo::DesktopObjects> desktop_;
};

} // namespace kivo::testing
