/*
 * Builds view models for the QML tests and lets a test steer what surrounds them. A view model
 * gets either a scripted engine, which answers from a snapshot the test edits, or a real engine
 * client working on files in a temporary folder. Each one belongs to a run that holds its folder,
 * script, choosers and fakes, and the helpers find that run again from the view model's pointer.
 * In a scripted run, apply() edits the snapshot and pushes it to the view model, while calls left
 * waiting are ended later by the answer functions. In an on-disk run the folders, journal and
 * session are written first, and only then is the engine started and waited for. A set-up step
 * that fails ends the program through qFatal, so a test does not go on with half a set-up.
 */
#include "view_model_lab.h"
#include "core/ai/ai_eligibility.h"
#include "core/ai/ai_key_texts.h"

#include "app/engine_link/engine_client.h"
#include "core/engine/engine_worker.h"
#include "core/engine/folder_bookmark.h"
#include "core/metadata/metadata.h"
#include "core/operations/journal_entry.h"
#include "core/operations/operation_journal.h"
#include "core/persistence/local_store.h"
#include "core/studio/workspace_session.h"
#include "platform/archiver/zip_archiver.h"
#include "platform/login_item/autostart_entry.h"
#include "platform/text_recognition/tesseract_text_recognizer.h"
#include "platform/trash/freedesktop_trash.h"
#include "shell/quick_folder_chooser.h"
#include "shell/quick_image_chooser.h"
#include "support/crash_child.h"
#include "support/fake_folder_metadata.h"
#include "support/fake_model_server.h"
#include "support/large_png.h"
#include "support/private_mounts.h"
#include "support/recording_file_viewer.h"
#include "support/scripted_chooser.h"
#include "support/wait_for.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPromise>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kivo::testing {

namespace {

// Dates the file at `path` `ageSeconds` back, so that it is old enough to be moved; 0 leaves it now.
void backDate(const QString& path, int ageSeconds) {
    // Access time first, then modification time, the order utimensat takes. With an age of 0 the
    // condition below stops before the call, and the file keeps the time it was written.
    const timespec written[2] = {{::time(nullptr) - ageSeconds, 0}, {::time(nullptr) - ageSeconds, 0}};
    if (ageSeconds > 0 && ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), written, 0) != 0) {
        qFatal("the lab cannot date a file");
    }
}

// Writes `content` to `path`, dated `ageSeconds` back.
void writeAgedFile(const QString& path, const QByteArray& content, int ageSeconds) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) < 0) {
        qFatal("the lab cannot write a file");
    }
    // Closed before it is dated: bytes still in the buffer would otherwise be written afterwards
    // and set the modification time to the present again.
    file.close();
    backDate(path, ageSeconds);
}

// What a lab engine answers from: its state, and a start that can wait.
struct LabScript {
    // When not empty, the start fails with this text, even if a pending start is set as well.
    QString startError;
    // Set for a start that waits until finishStart() completes it; without it the start is
    // answered at once.
    std::optional<QPromise<EngineReply<std::monostate>>> pendingStart;
    // The snapshot that answers copy. Helpers edit it in place, and the view model sees an edit
    // only with the next answer or the next apply().
    Snapshot state;
    int scans = 0;
    // Every other engine call the view model made, as "name" or "name:argument".
    QStringList calls;
    // Folder peeks wait for the test's answer, in the order they were asked.
    std::vector<std::unique_ptr<QPromise<EngineReply<std::vector<FileRecord>>>>> peeks;
    // Measurements of the app storage and ZIP clean-up passes wait for the test's answer, oldest first.
    std::vector<std::unique_ptr<QPromise<EngineReply<AppTempCleanupPlan>>>> measurements;
    std::vector<std::unique_ptr<QPromise<EngineReply<Snapshot>>>> zipChecks;
    // Duplicate searches wait for the test's answer, oldest first, each with the stop it was given.
    std::vector<std::unique_ptr<QPromise<EngineReply<std::vector<FileGroup>>>>> duplicateSearches;
    // Runs parallel to duplicateSearches: duplicates() appends to both, and answerDuplicates()
    // finds a stop by the position of its search. Neither list may lose an entry on its own.
    std::vector<std::shared_ptr<CancellationFlag>> duplicateStops;
    // What a preparation of an online-AI request is refused with.
    QString aiRefusal = QStringLiteral("lab");
    // While set, saving a key is refused as by a locked keyring.
    bool keyringRefuses = false;
    // While set, preparations and sends of online-AI requests wait for releaseAI(), oldest first.
    bool holdAI = false;
    // Ended by releaseAI() with the text in aiRefusal; the lab makes no draft for them.
    std::vector<std::unique_ptr<QPromise<EngineReply<AIDraft>>>> aiPreparations;
    // Ended by releaseAI() with the state as it is at that moment, not as it was when the request
    // was sent.
    std::vector<std::unique_ptr<QPromise<EngineReply<Snapshot>>>> aiSends;
};

// Answers the oldest of `waiting` that has no answer yet, with `answer`.
template <class T>
void answerOldest(std::vector<std::unique_ptr<QPromise<EngineReply<T>>>>& waiting, EngineReply<T> answer) {
    // Answered promises stay in the list, so the first unfinished one is the oldest still waiting.
    // With three calls made and the first answered, this finds the second.
    const auto open =
        std::ranges::find_if(waiting, [](const auto& promise) { return !promise->future().isFinished(); });
    if (open == waiting.end()) {
        qFatal("the lab has no waiting call to answer");
    }
    (*open)->addResult(std::move(answer));
    (*open)->finish();
    // Delivers what the answer has queued for this thread, so that a test can look at the effect
    // as soon as this returns.
    QCoreApplication::processEvents();
}

// Leaves a call open. The promise goes to the end of the list, which keeps it alive, and the
// caller gets only its future; a QPromise destroyed before it is finished cancels that future, so
// entries must stay until they are answered.
template <class T>
QFuture<EngineReply<T>> wait(std::vector<std::unique_ptr<QPromise<EngineReply<T>>>>& waiting) {
    auto& promise = waiting.emplace_back(std::make_unique<QPromise<EngineReply<T>>>());
    promise->start();
    return promise->future();
}

// Ends the calls that have no answer yet. The cancel comes before the finish, so that
// continuations take their cancelled path instead of reading a result that was not put there.
template <class T>
void cancelWaiting(std::vector<std::unique_ptr<QPromise<EngineReply<T>>>>& waiting) {
    for (const auto& promise : waiting) {
        if (!promise->future().isFinished()) {
            promise->future().cancel();
            promise->finish();
        }
    }
}

// Starts at once (or when the script says), or fails with the script's text; answers a scan and a
// change of settings from the script's state.
class LabEngine : public EngineClient {
public:
    // The script is shared with the run: the engine goes to the view model, while the test keeps
    // reading and changing the script.
    explicit LabEngine(std::shared_ptr<LabScript> script) : script_(std::move(script)) {}
    // As the real engine does: no answer outlives it.
    ~LabEngine() override {
        // The script outlives the engine, so promises left in it would stay open after the engine
        // is gone. A start that has been completed is left alone.
        if (script_->pendingStart && !script_->pendingStart->future().isFinished()) {
            script_->pendingStart->future().cancel();
            script_->pendingStart->finish();
        }
        cancelWaiting(script_->peeks);
        cancelWaiting(script_->measurements);
        cancelWaiting(script_->zipChecks);
        cancelWaiting(script_->aiPreparations);
        cancelWaiting(script_->aiSends);
        cancelWaiting(script_->duplicateSearches);
    }

    Reply<std::monostate> start(const FilePath& dataFolder) override {
        if (!script_->startError.isEmpty()) {
            return QtFuture::makeReadyFuture(EngineReply<std::monostate>{std::nullopt, script_->startError});
        }
        // Made before a pending start is handed out, so the data folder is there while the start
        // still waits. A start that fails with the script's text returns before this.
        QDir().mkpath(dataFolder.path());
        if (script_->pendingStart) {
            script_->pendingStart->start();
            return script_->pendingStart->future();
        }
        return QtFuture::makeReadyFuture(EngineReply<std::monostate>{std::monostate{}, {}});
    }

protected:
    // The engine methods the lab answers itself; any other is the real client's, which is never
    // started, so it answers that the engine is not running.
    void post(EngineCall call) override {
        // Each match answers the call and returns at once, so no call is answered twice or passed
        // on after the lab has answered it.
        if (is<&Folders::scan>(call)) return follow(call, scan());
        if (is<&Folders::updateSettings>(call)) return follow(call, updateSettings(argument<Settings>(call)));
        if (is<&EngineWorker::releasePreviewMetadata>(call)) return follow(call, releasePreviewMetadata());
        if (is<&OnlineAI::configureAI>(call)) return follow(call, configureAI(argument<AIConfiguration>(call)));
        if (is<&OnlineAI::saveAIKey>(call)) return follow(call, saveAIKey(argument<QString>(call)));
        if (is<&OnlineAI::useSessionAIKey>(call)) return follow(call, useSessionAIKey(argument<QString>(call)));
        if (is<&OnlineAI::forgetAIKey>(call)) return follow(call, forgetAIKey());
        if (is<&OnlineAI::dismissAI>(call)) return follow(call, dismissAI(argument<Uuid>(call)));
        if (is<&OnlineAI::acceptAIProject>(call)) return follow(call, acceptAIProject(argument<Uuid>(call)));
        if (is<&OnlineAI::aiRename>(call)) {
            // Several arguments arrive packed in one tuple, a single argument by itself. The
            // tuple's types must match the packed ones exactly.
            const auto [recordID, name] = argument<std::tuple<Uuid, QString>>(call);
            return follow(call, aiRename(recordID, name));
        }
        if (is<&Studio::loadInventory>(call)) return follow(call, loadInventory(argument<Uuid>(call)));
        if (is<&Studio::folderPeek>(call)) return follow(call, folderPeek(argument<Uuid>(call)));
        if (is<&EngineWorker::inspectAppStorage>(call)) return follow(call, inspectAppStorage());
        if (is<&ZipCleanup::checkAutomaticZipCleanup>(call)) return follow(call, checkAutomaticZipCleanup());
        if (is<&NameSuggestions::refreshNameSuggestions>(call)) return follow(call, refreshNameSuggestions());
        if (is<&Projects::trashDuplicate>(call)) {
            const auto [remove, keep] = argument<std::tuple<FileRecord, FileRecord>>(call);
            return follow(call, trashDuplicate(remove, keep));
        }
        if (is<&Plans::cleanPlan>(call)) return follow(call, cleanPlan());
        if (is<&Plans::undoPlan>(call)) return follow(call, undoPlan(argument<Uuid>(call)));
        if (is<&NameSuggestions::suggestedRename>(call)) {
            return follow(call, suggestedRename(argument<ProjectNameSuggestion>(call)));
        }
        EngineClient::post(std::move(call));
    }

private:
    template <auto Method>
    static bool is(const EngineCall& call) {
        // The method is a template argument, so an engine method that is renamed or removed stops
        // this from compiling instead of quietly no longer matching.
        return call.method() == engineMethodName<Method>();
    }
    template <class A>
    static A argument(const EngineCall& call) {
        // any_cast accepts only the exact type that was packed and throws std::bad_any_cast for
        // another, even one that would convert. The type written in post() therefore has to follow
        // the engine method's parameter.
        return std::any_cast<A>(call.arguments());
    }
    // Answers the call with the lab's answer once it comes; a lab answer cancelled cancels the call.
    template <class T>
    static void follow(const EngineCall& call, Reply<T> answer) {
        // The call is captured by copy because a waiting answer comes long after post() has
        // returned. A cancelled future skips the first continuation and reaches only onCanceled(),
        // which passes the cancel on.
        answer.then([call](const EngineReply<T>& reply) { call.answer(reply); }).onCanceled([call] { call.cancel(); });
    }

    Reply<Snapshot> scan() {
        ++script_->scans;
        return answer();
    }
    Reply<Snapshot> updateSettings(const Settings& settings) {
        // Taken over whole and unchecked, so the answer carries the same settings back to the view
        // model.
        script_->state.state.settings = settings;
        return answer();
    }
    Reply<Snapshot> releasePreviewMetadata() { return answer(); }
    // The online-AI settings and key as the engine keeps them: a configuration is stored as sent
    // (with a new revision), an empty key is refused and nothing else is checked.
    Reply<Snapshot> configureAI(const AIConfiguration& configuration) {
        script_->calls.append(QStringLiteral("configureAI"));
        script_->state.ai.configuration = configuration;
        // Replaces whatever revision the sent configuration carried, so a draft made under the
        // earlier one holds a different revision.
        script_->state.ai.configuration.revision = newUuid();
        return answer();
    }
    Reply<Snapshot> saveAIKey(const QString& key) { return keyGiven(QStringLiteral("saveAIKey:"), key, false); }
    Reply<Snapshot> useSessionAIKey(const QString& key) {
        return keyGiven(QStringLiteral("useSessionAIKey:"), key, true);
    }
    // Forgetting the key also switches online AI off and renews the revision. Both key flags are
    // cleared, whether the key had been saved or was given for the session only.
    Reply<Snapshot> forgetAIKey() {
        script_->calls.append(QStringLiteral("forgetAIKey"));
        script_->state.ai.configuration.enabled = false;
        script_->state.ai.configuration.revision = newUuid();
        script_->state.aiHasKey = false;
        script_->state.aiSessionKey = false;
        return answer();
    }
    // Records the bare name for each preparation and, when the file has a name, a second entry
    // with it. For a.png with an attachment the list gains "prepareAI" and
    // "prepareAI:a.png:attached". The call then waits or is refused with aiRefusal; a draft is not
    // produced either way.
    Reply<AIDraft> prepareAI(const FileRecord& file, const std::optional<QByteArray>& attachment) override {
        script_->calls.append(QStringLiteral("prepareAI"));
        if (!file.filename().isEmpty()) {
            script_->calls.append(QStringLiteral("prepareAI:") + file.filename() + (attachment ? ":attached" : ""));
        }
        if (script_->holdAI) {
            return wait(script_->aiPreparations);
        }
        return QtFuture::makeReadyFuture(EngineReply<AIDraft>{std::nullopt, script_->aiRefusal});
    }
    // Sending answers with the state as it is: the test puts the outcome there itself.
    Reply<Snapshot> sendAI(const AIDraft& draft, AICounted) override {
        script_->calls.append(QStringLiteral("sendAI:") + draft.file.filename());
        if (script_->holdAI) {
            return wait(script_->aiSends);
        }
        return answer();
    }
    // Only recorded: preparations and sends that are being held stay open after it.
    void cancelAI() override { script_->calls.append(QStringLiteral("cancelAI")); }
    // The answers to advice: dismissing marks the record.
    Reply<Snapshot> dismissAI(const Uuid& recordID) {
        script_->calls.append(QStringLiteral("dismissAI:") + uuidText(recordID));
        // An id that fits no record changes nothing, and the call is still answered with the
        // state.
        for (AIRecord& record : script_->state.ai.records) {
            if (record.id == recordID) record.status = AIRecordStatus::dismissed;
        }
        return answer();
    }
    // Only recorded; the state comes back without a change to its projects or records.
    Reply<Snapshot> acceptAIProject(const Uuid& recordID) {
        script_->calls.append(QStringLiteral("acceptAIProject:") + uuidText(recordID));
        return answer();
    }
    Reply<OperationPlan> aiRename(const Uuid& recordID, const QString& name) {
        return refuse(QStringLiteral("aiRename:") + uuidText(recordID) + QStringLiteral(":") + name);
    }
    // Answers with the inventory the test published, whichever project it belongs to.
    Reply<Snapshot> loadInventory(const Uuid& projectID) {
        script_->calls.append(QStringLiteral("loadInventory:") + uuidText(projectID));
        return answer();
    }
    Reply<std::vector<FileRecord>> folderPeek(const Uuid& projectID) {
        script_->calls.append(QStringLiteral("folderPeek:") + uuidText(projectID));
        // answerPeek() picks a peek by its position in this list, so answered peeks keep their
        // place.
        auto& peek = script_->peeks.emplace_back(std::make_unique<QPromise<EngineReply<std::vector<FileRecord>>>>());
        peek->start();
        return peek->future();
    }
    Reply<AppTempCleanupPlan> inspectAppStorage() {
        script_->calls.append(QStringLiteral("inspectAppStorage"));
        return wait(script_->measurements);
    }
    Reply<Snapshot> checkAutomaticZipCleanup() {
        script_->calls.append(QStringLiteral("checkAutomaticZipCleanup"));
        return wait(script_->zipChecks);
    }
    Reply<Snapshot> refreshNameSuggestions() {
        script_->calls.append(QStringLiteral("refreshNameSuggestions"));
        return answer();
    }
    // The entry joins the project and the folder's path with colons. Without a folder it ends in a
    // colon with nothing after it, which sets a search of the whole project apart from one of a
    // folder.
    Reply<std::vector<FileGroup>> duplicates(const Uuid& projectID, const std::optional<FilePath>& folder,
                                             std::shared_ptr<CancellationFlag> cancellation) override {
        script_->calls.append(QStringLiteral("duplicates:") + uuidText(projectID) + u':' +
                              (folder ? folder->path() : QString()));
        // Only stored here. Setting the stop does not end the search by itself: the lab looks at
        // it when the test comes to answerDuplicates().
        script_->duplicateStops.push_back(std::move(cancellation));
        return wait(script_->duplicateSearches);
    }
    // Records the file to remove first and the one to keep second. The inventory is left as it is,
    // so the removed file stays in it until the test applies another.
    Reply<Snapshot> trashDuplicate(const FileRecord& remove, const FileRecord& keep) {
        script_->calls.append(QStringLiteral("trashDuplicate:") + remove.id() + QStringLiteral(":") + keep.id());
        return answer();
    }
    // The plans are refused: the tests look at what was asked for, not at a review.
    Reply<OperationPlan> cleanPlan() { return refuse(QStringLiteral("cleanPlan")); }
    Reply<OperationPlan> undoPlan(const Uuid& batchID) {
        return refuse(QStringLiteral("undoPlan:") + uuidText(batchID));
    }
    Reply<OperationPlan> suggestedRename(const ProjectNameSuggestion& suggestion) {
        return refuse(QStringLiteral("suggestedRename:") + suggestion.name);
    }

    // Takes both kinds of key. The call is recorded before anything is checked, so refused keys
    // show up in the list too. An empty key is refused first; a refusing keyring then stops only a
    // key that is to be saved, as a session key does not need it. A refusal leaves both flags as
    // they were.
    Reply<Snapshot> keyGiven(const QString& call, const QString& key, bool session) {
        script_->calls.append(call + key);
        if (key.isEmpty()) {
            return QtFuture::makeReadyFuture(
                EngineReply<Snapshot>{std::nullopt, QStringLiteral("Enter a valid Gemini API key in Settings.")});
        }
        if (!session && script_->keyringRefuses) {
            return QtFuture::makeReadyFuture(EngineReply<Snapshot>{std::nullopt, AIKeyTexts::couldNotSave()});
        }
        // The state tells only that there is a key and of which kind; the key's text goes no
        // further than the list of calls. The latest key decides the kind, so a session key given
        // after a saved one sets the session flag.
        script_->state.aiHasKey = true;
        script_->state.aiSessionKey = session;
        return answer();
    }
    // A finished future with a copy of the state, so edits made to the script afterwards do not
    // reach an answer already given.
    Reply<Snapshot> answer() { return QtFuture::makeReadyFuture(EngineReply<Snapshot>{script_->state, {}}); }
    // The error is the same for each refused plan; only the recorded call tells them apart.
    Reply<OperationPlan> refuse(const QString& call) {
        script_->calls.append(call);
        return QtFuture::makeReadyFuture(EngineReply<OperationPlan>{std::nullopt, QStringLiteral("lab")});
    }

    std::shared_ptr<LabScript> script_;
};

// Long enough for the engine's thread on a loaded machine under the sanitizers.
constexpr int engineWaitMs = 20000;

// A state document of a first start with the given members in place of its own, and the empty
// journal the engine expects beside any state document.
void writeStateDocument(const FilePath& dataFolder, const QVariantMap& members) {
    // Starts from an encoded default state, so members that are not given keep the values of a
    // first start. A given member replaces the whole top-level value without merging: settings
    // given with one field hold only that field in the document.
    QJsonObject document = QJsonDocument::fromJson(json::encodeDocument(AppState())).object();
    const QJsonObject given = QJsonObject::fromVariantMap(members);
    for (auto member = given.begin(); member != given.end(); ++member) {
        document.insert(member.key(), member.value());
    }
    QDir().mkpath(dataFolder.path());
    QFile file(dataFolder.appending(QStringLiteral("state.json")).path());
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(document).toJson()) < 0) {
        qFatal("the lab cannot write the state document");
    }
    LocalStore<JournalDocument>(dataFolder.appending(QStringLiteral("journal.json")), DocumentBounds::journal)
        .save(JournalDocument{});
}

// A user's folders as the sorting tests need them: a watched inbox of files and a project home of
// project folders, granted, scanned and with the onboarding finished, through an engine of its own
// that is gone before the view model's starts on the same data folder.
void prepareFolders(const FilePath& files, const FilePath& dataFolder, const QVariantMap& options) {
    const FilePath inbox = files.appending(QStringLiteral("Inbox"));
    const FilePath home = files.appending(QStringLiteral("Projects"));
    QDir().mkpath(inbox.path());
    for (const QString& project : options.value(QStringLiteral("projects")).toStringList()) {
        QDir().mkpath(home.appending(project).path());
    }
    // With no projects named, the loop above has made nothing, so the home itself is made here;
    // where it exists already, mkpath changes nothing.
    QDir().mkpath(home.path());
    for (const QString& name : options.value(QStringLiteral("files")).toStringList()) {
        // Written an hour ago: older than the time a file must stay unchanged before it may be moved.
        writeAgedFile(inbox.appending(name).path(), name.toUtf8(), 3600);
    }
    EngineWorker engine(dataFolder);
    engine.service<Folders>().addGrant(
        FolderGrant{newUuid(), FolderBookmark::create(inbox), inbox.path(), FolderGrant::Role::watch});
    engine.service<Folders>().addGrant(
        FolderGrant{newUuid(), FolderBookmark::create(home), home.path(), FolderGrant::Role::projectHome});
    // Copied from the engine, changed and handed back whole, so that settings not touched here
    // keep the engine's values.
    Settings settings = engine.state().settings;
    settings.onboardingCompleted = true;
    settings.dryRun = options.value(QStringLiteral("dryRun"), false).toBool();
    engine.service<Folders>().updateSettings(settings);
    // Comes after the grants, so that both folders are known when the scan looks for files and
    // projects.
    engine.service<Folders>().scan();
}

// A sorting run of the named waiting files into the first project's "Export" that the program did not
// see to its end: it ended right after the run wrote its moves ahead into the journal, with the tray
// still saved in the session, as a run's tray is until the run answers. With `lostMoved`, the journal
// lost that run instead: it holds none of it, while the disk shows its first `lostMoved` moves made.
void cutShortRun(const FilePath& files, const FilePath& dataFolder, const QVariantMap& options) {
    const QStringList names = options.value(QStringLiteral("interrupted")).toStringList();
    if (names.isEmpty()) {
        return;
    }
    const FilePath export_ = files.appending(QStringLiteral("Projects"))
                                 .appending(options.value(QStringLiteral("projects")).toStringList().value(0))
                                 .appending(QStringLiteral("Export"));
    // One batch id for the moves and for the saved plan, so that the journal's entries and the
    // session speak of the same run.
    const Uuid batch = newUuid();
    std::vector<PlannedOperation> moves;
    for (const QString& name : names) {
        const FilePath source = files.appending(QStringLiteral("Inbox")).appending(name);
        // The identity is read while the file still lies in the inbox. After the renames of the
        // lost run below, nothing would be left at the source to read it from.
        moves.push_back(PlannedOperation{newUuid(), batch, source, export_.appending(name), Metadata::identity(source),
                                         OperationType::move, std::nullopt});
    }
    if (options.contains(QStringLiteral("lostMoved"))) {
        QDir().mkpath(export_.path());
        const int moved = options.value(QStringLiteral("lostMoved")).toInt();
        // With three names and a `lostMoved` of 2, the first two files end up in "Export" and the
        // third stays in the inbox, with no journal entry for any of them. A number above the
        // count moves them all.
        for (int at = 0; at < moved && at < int(moves.size()); ++at) {
            if (!QFile::rename(moves[at].source.path(), moves[at].destination.path())) {
                qFatal("the lab cannot move a file of the lost run");
            }
        }
    } else {
        OperationJournal(dataFolder.appending(QStringLiteral("journal.json"))).prepare(moves);
    }
    WorkspaceSession session;
    // The moves are given away here, so this has to stay behind the journal entry and the renames
    // that still read them.
    session.pendingSort = OperationPlan::make(batch, std::move(moves));
    LocalStore<WorkspaceSession>(dataFolder.appending(QStringLiteral("workspace.json")), DocumentBounds::settings)
        .save(session);
}

// A studio rename of the first project's "Working" files (`renamed`, written there an hour ago) through
// the plan sheet, ended by a kill right after its `renameKilledAt`-th rename, as the fault seam ends a
// process: the sheet's plan is in the saved session, as a running plan is until its run answers. The
// run happens in a child process, so that the kill ends only it.
void killedRename(const FilePath& files, const FilePath& dataFolder, const QVariantMap& options) {
    const QStringList names = options.value(QStringLiteral("renamed")).toStringList();
    if (names.isEmpty()) {
        return;
    }
    const QString projectName = options.value(QStringLiteral("projects")).toStringList().value(0);
    const FilePath folder =
        files.appending(QStringLiteral("Projects")).appending(projectName).appending(QStringLiteral("Working"));
    QDir().mkpath(folder.path());
    std::vector<FileRecord> records;
    for (const QString& name : names) {
        const FilePath path = folder.appending(name);
        writeAgedFile(path.path(), name.toUtf8(), 3600);
        records.push_back(FileRecord{path, folder, Metadata::identity(path), std::nullopt, std::nullopt});
    }
    OperationPlan plan;
    WorkspaceSession session;
    {
        // In a scope of its own, so that this engine is gone before the child process opens
        // another on the same data folder.
        EngineWorker engine(dataFolder);
        engine.service<Folders>().scan();
        // The project's id was made by the engine, so the project is found by its name after a
        // scan has brought it into the state.
        const auto project = std::ranges::find(engine.state().projects, projectName, &Project::name);
        if (project == engine.state().projects.end()) {
            qFatal("the lab has no project to rename in");
        }
        FolderNamingRule rule;
        rule.job = projectName;
        rule.purpose = QStringLiteral("Post");
        rule.detail = QStringLiteral("Banner");
        rule.nextNumber = 1;
        rule.useNumbering = true;
        plan = engine.service<Studio>().folderNamingPlan(project->id, folder, records, rule);
        session.projectID = project->id;
    }
    session.page = QStringLiteral("Studio");
    session.section = QStringLiteral("Batch Rename");
    session.pendingReview = plan;
    // Saved before the run starts, because the process that does the run is ended in the middle of
    // it and can save nothing afterwards.
    LocalStore<WorkspaceSession>(dataFolder.appending(QStringLiteral("workspace.json")), DocumentBounds::settings)
        .save(session);
    const int killedAt = options.value(QStringLiteral("renameKilledAt")).toInt();
    // The kill counts rename calls. If `renameKilledAt` is higher than the number the run makes,
    // the run comes to its end, and the check below treats that as a broken set-up.
    const bool killed = kivo::testing::crashesAt(sys::Call::rename, killedAt, [&] {
        EngineWorker engine(dataFolder);
        engine.service<Plans>().run(plan);
    });
    if (!killed) {
        qFatal("the lab's rename ran to its end before the kill");
    }
}

} // namespace

// What belongs to one view model. Members are destroyed in reverse order, so the mounts go first
// and the temporary folder last, and the view model with its engine goes before the script they
// use. The scripted choosers keep a reference to the run, so it has to stay at one address, which
// the lab ensures by holding runs through pointers.
struct ViewModelLab::Run {
    QTemporaryDir folder;
    std::shared_ptr<LabScript> script = std::make_shared<LabScript>();
    std::unique_ptr<KivoViewModel> model;
    // The real engine of an on-disk run, owned by its view model; none for a lab engine.
    EngineApi* disk = nullptr;
    // The folders the panel offers, and what it answers: none cancels.
    FilePath files = FilePath::absolute(folder.path()).appending(QStringLiteral("Files"));
    // Stays in force until answerPanel() changes it, however often the panel is asked for.
    std::optional<FilePath> panelAnswer;
    // With a window, the application's own folder panel instead, shown over it, its home `files`.
    QPointer<QWindow> panelWindow;
    // Likewise for pictures: the application's own image panel over this window, its home `files`.
    QPointer<QWindow> imagePanelWindow;
    // Counts how often the scripted chooser was asked; the application's own panel does not count
    // here.
    int panels = 0;
    std::optional<FilePath> imageAnswer;
    // Deletes the chosen picture just before the answer is returned, so the view model is handed
    // the path of a file that has gone.
    bool removeChosenImage = false;
    int imagePanels = 0;
    // Shared with the view model, so that a test can set labels and refusals and read the recorded
    // calls while it is in use.
    std::shared_ptr<FakeFolderMetadata> folderMetadata = std::make_shared<FakeFolderMetadata>();
    std::shared_ptr<RecordingFileViewer> fileViewer = std::make_shared<RecordingFileViewer>();
    // The home trash of an on-disk run given one, under the run's own XDG_DATA_HOME.
    std::optional<FilePath> trash;
    // The stand-in for the hosted model an on-disk run given one talks to.
    std::unique_ptr<FakeModelServer> modelServer;
    // The read-only mount of an on-disk run's data folder; undone first, before the folder goes.
    std::unique_ptr<PrivateMounts> mounts;
};

// The desktop objects take their paths from desktopFolder_, so that member has to be declared
// before desktop_ in the class.
ViewModelLab::ViewModelLab(QObject* parent)
    : QObject(parent), desktop_(DesktopObjects::inFolder(FilePath::absolute(desktopFolder_.path()))) {}

ViewModelLab::~ViewModelLab() {
    // The handler set by recordBrowser() points at this object and must not stay registered once
    // it is gone.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    // An action still waiting is answered by nobody: cancel it before its view model goes.
    pendingAction_.reset();
    // Takes the view models down here, while the lab's other members are still alive.
    runs_.clear();
}

// Makes a view model on a scripted engine. The script, with its error or its pending start, has to
// be complete before makeModel(), since the view model may start the engine as soon as it exists.
// An unreadable session is likewise written beforehand, so that it is there when the session is
// read.
KivoViewModel* ViewModelLab::make(const QString& startError, bool unreadableSession, bool startLater) {
    auto run = std::make_unique<Run>();
    run->script->startError = startError;
    if (startLater) {
        run->script->pendingStart.emplace();
    }
    const FilePath dataFolder = FilePath::absolute(run->folder.path()).appending(QStringLiteral("Kivo"));
    if (unreadableSession) {
        QDir().mkpath(dataFolder.path());
        QFile session(dataFolder.appending(QStringLiteral("workspace.json")).path());
        session.open(QIODevice::WriteOnly);
        session.write("not a session");
    }
    makeModel(*run, std::make_unique<LabEngine>(run->script), dataFolder);
    // However the engine's answer is delivered, it has arrived after this.
    QCoreApplication::processEvents();
    // Only from here on does runOf() find this view model. Its pointer stays good until the lab is
    // destroyed, because runs are only added before that.
    runs_.push_back(std::move(run));
    return runs_.back()->model.get();
}

// Puts a view model together from the given engine and the run's fakes. The panel windows decide
// which choosers it gets, so they must be set on the run before this is called.
void ViewModelLab::makeModel(Run& run, std::unique_ptr<EngineApi> engine, const FilePath& dataFolder) {
    KivoViewModelEnvironment environment;
    environment.engine = std::move(engine);
    environment.dataFolder = [dataFolder] { return dataFolder; };
    environment.folderMetadata = run.folderMetadata;
    environment.fileViewer = run.fileViewer;
    // The rename editors read pictures as the application does.
    environment.textRecognizer = std::make_shared<TesseractTextRecognizer>();
    if (run.panelWindow) {
        auto* engine = qmlEngine(this);
        if (!engine) {
            qFatal("the lab has no QML engine for the folder panel");
        }
        // The lambda holds a guarded pointer, so once the window is destroyed the chooser is given
        // null and not a dangling address.
        environment.folderChooser = std::make_unique<QuickFolderChooser>(
            *engine, [window = run.panelWindow] { return window.data(); }, run.files);
    } else {
        // Each asking is counted, also one that is answered with nothing, which stands for a
        // cancelled panel.
        environment.folderChooser = std::make_unique<ScriptedChooser>([&run](const FolderPanel&) {
            ++run.panels;
            return run.panelAnswer;
        });
    }
    if (run.imagePanelWindow) {
        auto* engine = qmlEngine(this);
        if (!engine) {
            qFatal("the lab has no QML engine for the image panel");
        }
        // Over the sheet that asks, as the application shows it over the focused window: a modal sheet
        // blocks the pointer from every other window.
        environment.imageChooser = std::make_unique<QuickImageChooser>(
            *engine,
            [window = run.imagePanelWindow] {
                QWindow* modal = QGuiApplication::modalWindow();
                return modal ? modal : window.data();
            },
            run.files);
    } else {
        environment.imageChooser = std::make_unique<ScriptedImageChooser>([&run](const ImagePanel&) {
            ++run.imagePanels;
            if (run.imageAnswer && run.removeChosenImage) {
                QFile::remove(run.imageAnswer->path());
            }
            return run.imageAnswer;
        });
    }
    run.model = std::make_unique<KivoViewModel>(std::move(environment));
    // Parentless objects that an invokable method returns to QML may be claimed and deleted by the
    // QML engine. The run's unique_ptr owns this one, so the ownership is fixed to C++ to keep it
    // from being deleted twice.
    QQmlEngine::setObjectOwnership(run.model.get(), QQmlEngine::CppOwnership);
}

// Makes a view model on a real engine client over real files. Documents and folders are written
// while no engine of the view model runs; then the client is made, its start is waited for, and a
// scan or a snapshot brings in the first state. The result is null only when the read-only mount
// is refused, and mountRefusal_ then holds the reason.
KivoViewModel* ViewModelLab::onDisk(const QVariantMap& options) {
    auto run = std::make_unique<Run>();
    const FilePath dataFolder = FilePath::absolute(run->folder.path()).appending(QStringLiteral("Kivo"));
    QDir().mkpath(run->files.path());
    if (options.contains(QStringLiteral("state"))) {
        writeStateDocument(dataFolder, options.value(QStringLiteral("state")).toMap());
    }
    // Each key is a file name in the data folder, and its value is written there as JSON. The
    // folder is made by the `state` option, so `documents` needs that option beside it. A document
    // named journal.json replaces the empty journal written with the state.
    const QVariantMap documents = options.value(QStringLiteral("documents")).toMap();
    for (auto document = documents.begin(); document != documents.end(); ++document) {
        QFile file(dataFolder.appending(document.key()).path());
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument::fromVariant(document.value()).toJson()) < 0) {
            qFatal("the lab cannot write a document");
        }
    }
    if (options.value(QStringLiteral("readOnlyData")).toBool()) {
        // The data folder mounted again over itself, read-only, before the engine's thread is made, so
        // that the thread shares the test's own mounts.
        run->mounts = std::make_unique<PrivateMounts>();
        // Both calls return a reason when they are refused and nothing when they succeed, so the
        // second is tried only after the first went through.
        std::optional<std::string> refused = run->mounts->bind(dataFolder, dataFolder);
        if (!refused) {
            refused = run->mounts->setReadOnly(dataFolder, true);
        }
        if (refused) {
            // The run has not been added to runs_ yet and goes with this return, so a caller has
            // to check for null before using any other helper.
            mountRefusal_ = QString::fromStdString(*refused);
            return nullptr;
        }
    }
    // An option that is missing or holds no window gives null, and makeModel() then falls back to
    // the scripted chooser.
    run->panelWindow = qobject_cast<QWindow*>(options.value(QStringLiteral("folderPanel")).value<QObject*>());
    run->imagePanelWindow = qobject_cast<QWindow*>(options.value(QStringLiteral("imagePanel")).value<QObject*>());
    const bool folders = options.contains(QStringLiteral("files")) || options.contains(QStringLiteral("projects"));
    if (folders) {
        // The folders come first, because the two steps after it work on the files and the project
        // made there. Both of those save a session to workspace.json, so if both are asked for,
        // the rename's session is the one written last.
        prepareFolders(run->files, dataFolder, options);
        cutShortRun(run->files, dataFolder, options);
        killedRename(run->files, dataFolder, options);
    }
    EngineServices services;
    services.fileViewer = run->fileViewer;
    // The system archiver, as the application has it, so that handoff archives are really made.
    services.archiver = std::make_shared<ZipArchiver>();
    if (options.value(QStringLiteral("trash")).toBool()) {
        // The Trash finds its home from the environment once, when it is made; the test's own
        // environment is left as it was.
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        // qgetenv gives the same empty bytes for a variable that is unset and one that is set to
        // nothing. Asking separately lets the restore below tell the two apart.
        const bool had = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QDir(run->folder.path()).filePath(QStringLiteral("xdg-data")).toUtf8());
        auto trash = std::make_shared<FreedesktopTrash>();
        run->trash = trash->homeTrash();
        services.trash = std::move(trash);
        if (had) {
            qputenv("XDG_DATA_HOME", saved);
        } else {
            qunsetenv("XDG_DATA_HOME");
        }
    } else {
        // Otherwise files go to the Trash of the test program's own data folder.
        services.trash = std::make_shared<FreedesktopTrash>();
    }
    EngineAILink ai;
    if (options.value(QStringLiteral("modelServer")).toBool()) {
        // Never the provider: the run's own server on the loopback address. Patient, so that a request
        // the server leaves unanswered waits for the test, however busy the machine.
        run->modelServer = std::make_unique<FakeModelServer>();
        ai.model = std::make_shared<NetworkModelClient>(
            ModelTransport{run->modelServer->baseAddress(), std::chrono::seconds(60), std::chrono::seconds(120)});
    } else {
        // No request of a run without a server leaves the machine either: none can be answered.
        ai.model = std::make_shared<NetworkModelClient>(
            ModelTransport{QStringLiteral("http://127.0.0.1:9"), std::chrono::seconds(5), std::chrono::seconds(10)});
    }
    auto engine = std::make_unique<EngineClient>(std::move(services), std::move(ai));
    // Taken before the engine is moved into the view model, so that finishAction() can ask the
    // engine directly.
    run->disk = engine.get();
    makeModel(*run, std::move(engine), dataFolder);
    KivoViewModel* model = run->model.get();
    runs_.push_back(std::move(run));

    // A failed start ends the wait as well, so that a test can look at startupFailure(). Only a
    // start that neither succeeds nor fails in time ends the program.
    if (!QTest::qWaitFor([model] { return model->engineRunning() || model->startupFailure().has_value(); },
                         engineWaitMs)) {
        qFatal("the engine did not start");
    }
    const QStringList issues = options.value(QStringLiteral("issues")).toStringList();
    // Waiting files are found by a scan; the engine does not keep them between runs.
    model->runner().perform([issues, folders](EngineApi& engine) {
        // Without prepared folders a plain snapshot is asked for, and it carries the given issues.
        // With them a scan is run instead, and the `issues` option is not used.
        return folders ? engine.call<&Folders::scan>() : engine.call<&EngineWorker::snapshot>(QStringList{}, issues);
    });
    if (!QTest::qWaitFor([model] { return !model->busy(); }, engineWaitMs)) {
        qFatal("the engine did not answer");
    }
    return model;
}

void ViewModelLab::makeDataWritable(KivoViewModel* model) {
    Run& run = runOf(model);
    const FilePath dataFolder = FilePath::absolute(run.folder.path()).appending(QStringLiteral("Kivo"));
    // setReadOnly() returns a reason when it is refused, so a value here means failure. A run made
    // without `readOnlyData` has no mounts and ends the program too.
    if (!run.mounts || run.mounts->setReadOnly(dataFolder, false)) {
        qFatal("the lab cannot make the data folder writable again");
    }
}

// The "Files" folder inside the run's temporary folder, not that folder itself; the data folder
// lies beside it. Relative paths given to the file helpers start here.
QString ViewModelLab::folder(KivoViewModel* model) {
    return runOf(model).files.path();
}

// One line for each move in the quick move's plan, with both paths relative to the files folder,
// such as "Inbox/a.png -> Projects/Cafe/Export/a.png". Operations of another type are left out,
// and without a plan the list is empty.
QStringList ViewModelLab::quickMoves(KivoViewModel* model) {
    const QDir files(runOf(model).files.path());
    QStringList moves;
    if (model->quickMove()->plan()) {
        for (const PlannedOperation& operation : model->quickMove()->plan()->operations) {
            if (operation.type == OperationType::move) {
                moves.append(files.relativeFilePath(operation.source.path()) + QStringLiteral(" -> ") +
                             files.relativeFilePath(operation.destination.path()));
            }
        }
    }
    return moves;
}

bool ViewModelLab::exists(KivoViewModel* model, const QString& path) {
    // QFileInfo::exists follows links, so a link whose target is gone counts as not there.
    return QFileInfo::exists(QDir(runOf(model).files.path()).filePath(path));
}

void ViewModelLab::answerPanel(KivoViewModel* model, const QString& path) {
    Run& run = runOf(model);
    // An empty path makes the panel cancel. Any other is taken relative to the files folder and
    // created, so that the answer is a folder that exists, as one picked by a user would be.
    if (path.isEmpty()) {
        run.panelAnswer.reset();
        return;
    }
    run.panelAnswer = run.files.appending(path);
    QDir().mkpath(run.panelAnswer->path());
}

int ViewModelLab::panels(KivoViewModel* model) {
    return runOf(model).panels;
}

// The format argument decides what is written; the extension in the name is not looked at. For a
// PDF the width and height are points, otherwise pixels. The full path is returned, ready for
// helpers such as fileBytes() that take one.
QString ViewModelLab::writePicture(KivoViewModel* model, const QString& name, const QString& format, int width,
                                   int height, int ageSeconds) {
    Run& run = runOf(model);
    const QString path = run.files.appending(name).path();
    QDir().mkpath(QFileInfo(path).path());
    if (format == QLatin1String("PDF")) {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Point));
        // Without margins the painter starts at the corner of the page, and the fill below reaches
        // its edges. The writer's width and height are in its own device pixels, not in points,
        // which is why they are asked for instead of reusing the arguments.
        pdf.setPageMargins(QMarginsF());
        // Painter and writer both end with this block, the painter first, so the PDF is complete
        // before backDate() sets its time.
        QPainter painter(&pdf);
        painter.fillRect(QRect(QPoint(), QSize(pdf.width(), pdf.height())), Qt::red);
    } else {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(240, 120, 40));
        image.save(path, format.toLatin1().constData());
    }
    backDate(path, ageSeconds);
    return path;
}

// Unlike writePicture(), this makes no QImage of the full size here: the file's bytes come ready
// from largePng(). The file keeps the time at which it is written.
QString ViewModelLab::writeLargePicture(KivoViewModel* model, const QString& name, int width, int height) {
    const QString path = runOf(model).files.appending(name).path();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(largePng(width, height, [](int) { return QColor(240, 120, 40); })) < 0) {
        qFatal("the lab cannot write a large picture");
    }
    return path;
}

// The path is used as given, not relative to the files folder. A file that cannot be opened gives
// the same empty bytes as an empty one.
QByteArray ViewModelLab::fileBytes(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the file's size to `bytes` and does not add to it; the new part reads as zeros, and a
// number below the present size cuts the file short. A double carries whole numbers exactly up to
// 2^53, so sizes beyond 32 bits come through from QML unharmed.
void ViewModelLab::lengthenFile(const QString& path, double bytes) const {
    if (::truncate(QFile::encodeName(path).constData(), off_t(bytes)) != 0) {
        qFatal("the lab cannot lengthen a file");
    }
}

namespace {

// A line "NAME:  N kB" of the process's status, in MiB.
double statusMiB(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qFatal("the lab cannot read the process's status");
    }
    // The colon belongs to the prefix, so that a name does not match a longer one that begins with
    // it.
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(prefix)) {
            // For a line such as "VmRSS:   2048 kB", what follows the prefix is trimmed to "2048
            // kB", the part before the space is 2048, and dividing by 1024 gives 2 MiB.
            return line.mid(prefix.size()).trimmed().split(' ').front().toDouble() / 1024.0;
        }
    }
    qFatal("the process's status says nothing of %s", name);
}

} // namespace

double ViewModelLab::residentMiB() const {
    return statusMiB("VmRSS");
}

// The highest resident size since the process began or since resetResidentPeak() last set it back.
// It covers the whole test program, not one view model.
double ViewModelLab::residentPeakMiB() const {
    return statusMiB("VmHWM");
}

bool ViewModelLab::resetResidentPeak() const {
    // "5" sets the peak resident size to the present one.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Takes a full path, where answerPanel() takes one relative to the files folder, and creates
// nothing. An empty path makes the panel cancel.
void ViewModelLab::answerImagePanel(KivoViewModel* model, const QString& path, bool removeOnChoosing) {
    Run& run = runOf(model);
    run.imageAnswer = path.isEmpty() ? std::nullopt : std::optional(FilePath::absolute(path));
    run.removeChosenImage = removeOnChoosing;
}

int ViewModelLab::imagePanels(KivoViewModel* model) {
    return runOf(model).imagePanels;
}

// Reads the document that lies on disk, which is not necessarily what the view model shows. Where
// there is no such file, the result is an invalid value.
QVariant ViewModelLab::stateDocument(KivoViewModel* model) {
    QFile file(QDir(runOf(model).folder.path()).filePath(QStringLiteral("Kivo/state.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QJsonDocument::fromJson(file.readAll()).toVariant();
}

KivoViewModel* ViewModelLab::started(const QVariantMap& options) {
    auto* model = make({}, options.value(QStringLiteral("unreadableSession")).toBool());
    // Done even with no options, because apply() is also what hands the script's snapshot to the
    // view model.
    apply(model, options);
    return model;
}

KivoViewModel* ViewModelLab::starting() {
    return make({}, false, true);
}

// Only for a view model made by starting(), and only once: other runs have no pending start to
// dereference.
void ViewModelLab::finishStart(KivoViewModel* model) {
    auto& start = *runOf(model).script->pendingStart;
    start.addResult(EngineReply<std::monostate>{std::monostate{}, {}});
    start.finish();
    QCoreApplication::processEvents();
}

int ViewModelLab::scans(KivoViewModel* model) {
    return runOf(model).script->scans;
}

QStringList ViewModelLab::calls(KivoViewModel* model) {
    return runOf(model).script->calls;
}

void ViewModelLab::showError(KivoViewModel* model, const QString& text) {
    model->setError(text);
}

QByteArray ViewModelLab::pictureBytes(int width, int height) const {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(240, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Begins with the first four bytes of a PNG's signature and goes on as text, so it looks like a
// PNG at a glance but cannot be decoded.
QByteArray ViewModelLab::brokenPictureBytes() const {
    return QByteArrayLiteral("\x89PNG but nothing after");
}

// Gives the row of the script's first project. If there is none, one is made and applied first; it
// stays in the script, so a second call returns the same project with the same id.
QVariant ViewModelLab::projectRow(KivoViewModel* model) {
    Snapshot& snapshot = runOf(model).script->state;
    if (snapshot.state.projects.empty()) {
        snapshot.state.projects.push_back(
            Project::make(QStringLiteral("Cafe"), FilePath::absolute(QStringLiteral("/home/me/Projects/Cafe"))));
        model->apply(snapshot);
    }
    return ViewRows::project(snapshot.state.projects.front());
}

// Looks in the script, so the project must have been put there by apply() or projectRow(). An
// index beyond the list throws from at(), and the projects of an on-disk run are not in it.
QString ViewModelLab::projectId(KivoViewModel* model, int index) {
    return uuidText(runOf(model).script->state.state.projects.at(size_t(index)).id);
}

QString ViewModelLab::newId() const {
    return uuidText(newUuid());
}

// Taken from a clock that does not go back when the system time is changed. The number itself has
// no meaning; only the difference between two calls does.
double ViewModelLab::steadyMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

KivoViewModel* ViewModelLab::failed(const QString& message) {
    return make(message, false);
}

// Searches the runs by the view model's address. The pointer must be one that this lab made, as
// the assertion is the only check before the result is dereferenced.
ViewModelLab::Run& ViewModelLab::runOf(const KivoViewModel* model) {
    const auto found =
        std::find_if(runs_.begin(), runs_.end(), [&](const auto& run) { return run->model.get() == model; });
    Q_ASSERT(found != runs_.end());
    return **found;
}

// Edits the script's snapshot by the options present and hands it to the view model. Parts whose
// option is missing stay as they were, so several calls build on each other. The order of the
// blocks counts where one uses another's result: the ZIP rule adds to the grants after they were
// replaced, and the inventory needs the projects.
void ViewModelLab::apply(KivoViewModel* model, const QVariantMap& options) {
    Snapshot& snapshot = runOf(model).script->state;
    if (options.contains(QStringLiteral("keyringRefuses"))) {
        runOf(model).script->keyringRefuses = options.value(QStringLiteral("keyringRefuses")).toBool();
    }
    Settings& settings = snapshot.state.settings;
    if (options.contains(QStringLiteral("onboardingCompleted"))) {
        settings.onboardingCompleted = options.value(QStringLiteral("onboardingCompleted")).toBool();
    }
    if (options.contains(QStringLiteral("dryRun"))) {
        settings.dryRun = options.value(QStringLiteral("dryRun")).toBool();
    }
    if (options.contains(QStringLiteral("grants"))) {
        snapshot.state.grants.clear();
        // A count of 2 gives the watched folders "Desktop 0" and "Desktop 1". They need not exist,
        // as the scripted engine does not read them from disk.
        for (int grant = 0; grant < options.value(QStringLiteral("grants")).toInt(); ++grant) {
            snapshot.state.grants.push_back(
                FolderGrant{newUuid(), {}, QStringLiteral("/home/me/Desktop %1").arg(grant), FolderGrant::Role::watch});
        }
    }
    if (options.contains(QStringLiteral("grantPaths"))) {
        snapshot.state.grants.clear();
        for (const QString& path : options.value(QStringLiteral("grantPaths")).toStringList()) {
            snapshot.state.grants.push_back(FolderGrant{newUuid(), {}, path, FolderGrant::Role::watch});
        }
    }
    if (options.contains(QStringLiteral("files"))) {
        snapshot.files.clear();
        const QStringList states = options.value(QStringLiteral("files")).toStringList();
        for (int index = 0; index < states.size(); ++index) {
            Classification file;
            file.file.url = FilePath::absolute(QStringLiteral("/home/me/Desktop/file %1.png").arg(index));
            file.file.sourceFolder = FilePath::absolute(QStringLiteral("/home/me/Desktop"));
            // Counted from 1, so that the files differ in their identity as well as in their path.
            file.file.identity.inode = std::uint64_t(index) + 1;
            // The text must be a raw value of ConfidenceState: the optional is dereferenced
            // without a check. The same goes for the other raw values read in this function.
            file.state = *json::fromRawValue<ConfidenceState>(states[index]);
            snapshot.files.append(file);
        }
    }
    // Replaces the list that `files` may just have made, so of the two options this one wins. Here
    // the test picks the names and each file has the same state, where `files` picks the states
    // and numbers the names.
    if (options.contains(QStringLiteral("waitingNames"))) {
        snapshot.files.clear();
        const QStringList names = options.value(QStringLiteral("waitingNames")).toStringList();
        for (int index = 0; index < names.size(); ++index) {
            Classification file;
            file.file.url = FilePath::absolute(QStringLiteral("/home/me/Desktop/") + names[index]);
            file.file.sourceFolder = FilePath::absolute(QStringLiteral("/home/me/Desktop"));
            file.file.identity.inode = std::uint64_t(index) + 1;
            file.file.identity.size = 2000;
            file.state = ConfidenceState::noIdea;
            snapshot.files.append(file);
        }
    }
    if (options.contains(QStringLiteral("history"))) {
        // Oldest first, one second apart: {batch, type ("move" or "rename"), status}.
        snapshot.history.clear();
        const QVariantList entries = options.value(QStringLiteral("history")).toList();
        for (int index = 0; index < entries.size(); ++index) {
            const QVariantMap entry = entries[index].toMap();
            JournalEntry journal;
            journal.operation.id = newUuid();
            // Entries that share a batch id count as one run. The text must be a valid id, such as
            // newId() returns.
            journal.operation.batchID = *parseUuid(entry.value(QStringLiteral("batch")).toString());
            journal.operation.type = *json::fromRawValue<OperationType>(entry.value(QStringLiteral("type")).toString());
            journal.operation.source = FilePath::absolute(QStringLiteral("/home/me/Desktop/a%1.png").arg(index));
            journal.operation.destination =
                FilePath::absolute(QStringLiteral("/home/me/Projects/A/a%1.png").arg(index));
            journal.status = *json::fromRawValue<OperationStatus>(entry.value(QStringLiteral("status")).toString());
            journal.timestamp = Instant{1000.0 + index};
            snapshot.history.push_back(journal);
        }
    }
    if (options.contains(QStringLiteral("ai"))) {
        // One record for each status named.
        snapshot.ai.records.clear();
        for (const QString& status : options.value(QStringLiteral("ai")).toStringList()) {
            AIRecord record;
            record.status = *json::fromRawValue<AIRecordStatus>(status);
            snapshot.ai.records.push_back(record);
        }
    }
    // Comes after the waiting files, which records can point into by index, but before the
    // projects of this same call. Advice that names a project by index therefore needs the
    // projects from an earlier apply().
    applyAIRecords(snapshot, options);
    applyAI(snapshot, options);
    if (options.contains(QStringLiteral("nameSuggestions"))) {
        snapshot.nameSuggestions.clear();
        for (const QString& name : options.value(QStringLiteral("nameSuggestions")).toStringList()) {
            ProjectNameSuggestion suggestion;
            suggestion.name = name;
            snapshot.nameSuggestions.push_back(suggestion);
        }
    }
    if (options.contains(QStringLiteral("issues"))) {
        snapshot.issues = options.value(QStringLiteral("issues")).toStringList();
    }
    if (options.value(QStringLiteral("zipRule")).toBool()) {
        // The rule needs a watched folder to refer to, so one is added along with it. Each apply()
        // with this option adds another grant with a new id and points the rule at that one.
        const FolderGrant downloads{newUuid(), {}, QStringLiteral("/home/me/Downloads"), FolderGrant::Role::watch};
        snapshot.state.grants.push_back(downloads);
        settings.zipCleanupRule = ZipCleanupRule{newUuid(), downloads.id, Instant{1000}};
    }
    if (options.contains(QStringLiteral("projects"))) {
        // Made again only when the names change, so that the ids stay.
        const QStringList names = options.value(QStringLiteral("projects")).toStringList();
        QStringList current;
        for (const Project& project : snapshot.state.projects) current.append(project.name);
        // The comparison includes the order, so the same names in another order also make new
        // projects with new ids.
        if (names != current) {
            snapshot.state.projects.clear();
            for (const QString& name : names) {
                snapshot.state.projects.push_back(
                    Project::make(name, FilePath::absolute(QStringLiteral("/home/me/Projects/") + name)));
            }
        }
    }
    if (options.contains(QStringLiteral("inventory"))) {
        // {project: index into the projects, files: paths relative to its folder}, newest first.
        const QVariantMap inventory = options.value(QStringLiteral("inventory")).toMap();
        // Read after the projects above are in place, so one call may give both. An index with no
        // project throws from at().
        const Project& project = snapshot.state.projects.at(size_t(inventory.value(QStringLiteral("project")).toInt()));
        const QStringList files = inventory.value(QStringLiteral("files")).toStringList();
        snapshot.inventory.clear();
        for (int index = 0; index < files.size(); ++index) {
            FileRecord file;
            file.url = project.destinationFolder.appending(files[index]);
            // As the inventory is read: each file's own folder.
            file.sourceFolder = file.url.parent();
            file.identity.inode = std::uint64_t(index) + 100;
            // The first file is one minute old, the second two, and so on, which makes the given
            // order newest first.
            file.identity.modified = Instant::now() - 60.0 * (index + 1);
            snapshot.inventory.push_back(file);
        }
        snapshot.inventoryProject = project.id;
    }
    if (options.contains(QStringLiteral("messages"))) {
        snapshot.messages = options.value(QStringLiteral("messages")).toStringList();
    }
    if (options.contains(QStringLiteral("canUndoTrash"))) {
        snapshot.canUndoTrash = options.value(QStringLiteral("canUndoTrash")).toBool();
    }
    for (const QVariant& given : options.value(QStringLiteral("recovery")).toList()) {
        const QVariantMap note = given.toMap();
        snapshot.recovery.push_back(RecoveryNote{parseUuid(note.value(QStringLiteral("batch")).toString()),
                                                 note.value(QStringLiteral("text")).toString()});
    }
    model->apply(snapshot);
    // Told once: the engine's later answers carry none.
    snapshot.recovery.clear();
    if (options.contains(QStringLiteral("aiDraft"))) {
        const QVariantMap draft = options.value(QStringLiteral("aiDraft")).toMap();
        FileRecord file;
        file.url =
            FilePath::absolute(QStringLiteral("/home/me/Desktop/") + draft.value(QStringLiteral("name")).toString());
        file.sourceFolder = file.url.parent();
        // The draft carries the revision of the configuration applied just above, so that the two
        // belong together.
        model->onlineAI()->setDraft(AIDraft(file, draft.value(QStringLiteral("jpeg")).toByteArray(), {}, std::nullopt,
                                            draft.value(QStringLiteral("context")).toString(),
                                            snapshot.ai.configuration.revision));
    }
}

void ViewModelLab::applyAIRecords(Snapshot& snapshot, const QVariantMap& options) {
    if (!options.contains(QStringLiteral("aiRecords"))) {
        return;
    }
    // A record about the same path at the same place keeps its id, as a card keeps its key.
    const std::vector<AIRecord> before = std::move(snapshot.ai.records);
    snapshot.ai.records.clear();
    // Forgotten with the old records; only a record in the new list that is marked `switchedOff`
    // sets it again.
    snapshot.ai.switchedOffBy.reset();
    const QVariantList records = options.value(QStringLiteral("aiRecords")).toList();
    for (int index = 0; index < records.size(); ++index) {
        const QVariantMap given = records[index].toMap();
        AIRecord record;
        if (given.contains(QStringLiteral("waiting"))) {
            // Copies the waiting file's own record, identity included, so that the AI record and
            // the waiting file agree on which file they mean. Other records get a made-up file on
            // the desktop.
            record.file = snapshot.files.at(given.value(QStringLiteral("waiting")).toInt()).file;
        } else {
            record.file.url = FilePath::absolute(QStringLiteral("/home/me/Desktop/") +
                                                 given.value(QStringLiteral("name")).toString());
            record.file.sourceFolder = record.file.url.parent();
            record.file.identity.inode = std::uint64_t(index) + 1000;
        }
        // Both position and path have to match. If records about a.png and b.png are given again
        // in the opposite order, neither keeps its id.
        if (std::size_t(index) < before.size() && before[std::size_t(index)].file.url == record.file.url) {
            record.id = before[std::size_t(index)].id;
        }
        record.status = *json::fromRawValue<AIRecordStatus>(given.value(QStringLiteral("status")).toString());
        if (given.contains(QStringLiteral("note"))) {
            record.note = given.value(QStringLiteral("note")).toString();
        }
        if (given.contains(QStringLiteral("advice"))) {
            const QVariantMap advice = given.value(QStringLiteral("advice")).toMap();
            AIAdvice made;
            // An index from 0 up names one of the script's projects. With -1 the advice gets a new
            // id that belongs to none of them, and the default of -2 leaves it without a project.
            const int project = advice.value(QStringLiteral("project"), -2).toInt();
            if (project >= 0) {
                made.projectID = snapshot.state.projects.at(std::size_t(project)).id;
            } else if (project == -1) {
                made.projectID = newUuid();
            }
            made.category = *json::fromRawValue<Category>(
                advice.value(QStringLiteral("category"), QStringLiteral("Export")).toString());
            made.filename = advice.value(QStringLiteral("filename")).toString();
            made.reason = advice.value(QStringLiteral("reason")).toString();
            made.confidence = *json::fromRawValue<AIConfidence>(
                advice.value(QStringLiteral("confidence"), QStringLiteral("high")).toString());
            record.advice = made;
        }
        // If several records are marked, the last one stands.
        if (given.value(QStringLiteral("switchedOff")).toBool()) {
            snapshot.ai.switchedOffBy = record.id;
        }
        snapshot.ai.records.push_back(record);
    }
}

// Counts for later calls only. Switching it off does not end the ones already waiting; that takes
// releaseAI().
void ViewModelLab::holdAI(KivoViewModel* model, bool hold) {
    runOf(model).script->holdAI = hold;
}

// Ends the held preparations with the refusal text and the held sends with the present state, each
// list from its oldest on. The hold itself stays as it was, so with it still set the next call
// waits again.
void ViewModelLab::releaseAI(KivoViewModel* model) {
    LabScript& script = *runOf(model).script;
    for (const auto& preparation : script.aiPreparations) {
        if (!preparation->future().isFinished()) {
            preparation->addResult(EngineReply<AIDraft>{std::nullopt, script.aiRefusal});
            preparation->finish();
        }
    }
    for (const auto& send : script.aiSends) {
        if (!send->future().isFinished()) {
            send->addResult(EngineReply<Snapshot>{script.state, {}});
            send->finish();
        }
    }
    QCoreApplication::processEvents();
}

QString ViewModelLab::aiRecordId(KivoViewModel* model, int index) {
    return uuidText(runOf(model).script->state.ai.records.at(std::size_t(index)).id);
}

void ViewModelLab::applyAI(Snapshot& snapshot, const QVariantMap& options) {
    if (options.contains(QStringLiteral("aiConfiguration"))) {
        const QVariantMap given = options.value(QStringLiteral("aiConfiguration")).toMap();
        AIConfiguration& configuration = snapshot.ai.configuration;
        // Each field falls back to its present value, so a map with one field changes that field
        // and leaves the others alone.
        configuration.enabled = given.value(QStringLiteral("enabled"), configuration.enabled).toBool();
        configuration.automatic = given.value(QStringLiteral("automatic"), configuration.automatic).toBool();
        configuration.freeTierConfirmed =
            given.value(QStringLiteral("freeTierConfirmed"), configuration.freeTierConfirmed).toBool();
        configuration.dataUseAcknowledged =
            given.value(QStringLiteral("dataUseAcknowledged"), configuration.dataUseAcknowledged).toBool();
        configuration.dailyLimit =
            given.value(QStringLiteral("dailyLimit"), qlonglong(configuration.dailyLimit)).toLongLong();
        if (given.contains(QStringLiteral("allowedFolders"))) {
            configuration.allowedFolders = given.value(QStringLiteral("allowedFolders")).toStringList();
        }
    }
    // The two flags differ only in their option name and Snapshot member, so both go through one
    // loop by pointer to member.
    for (const auto& [name, field] :
         {std::pair{"aiHasKey", &Snapshot::aiHasKey}, std::pair{"aiSessionKey", &Snapshot::aiSessionKey}}) {
        if (options.contains(QLatin1String(name))) {
            snapshot.*field = options.value(QLatin1String(name)).toBool();
        }
    }
    if (options.contains(QStringLiteral("aiStorageIssue"))) {
        const QString issue = options.value(QStringLiteral("aiStorageIssue")).toString();
        // An empty text clears the issue, while leaving the option out keeps the one already
        // there.
        snapshot.aiStorageIssue = issue.isEmpty() ? std::nullopt : std::optional(issue);
    }
    if (options.contains(QStringLiteral("aiUsedToday"))) {
        // The day is set along with the count, so that the number stands for today's requests.
        snapshot.ai.usageDay = AIState::day(Instant::now());
        snapshot.ai.requestsToday = options.value(QStringLiteral("aiUsedToday")).toLongLong();
    }
    if (options.contains(QStringLiteral("aiPausedFor"))) {
        // Given in seconds from now; a negative number puts the end of the pause in the past.
        snapshot.ai.pausedUntil =
            Instant{Instant::now().seconds + options.value(QStringLiteral("aiPausedFor")).toDouble()};
    }
}

// What the scripted engine last stored or apply() last set, under the same keys that the
// `aiConfiguration` option takes. The revision is not among them.
QVariant ViewModelLab::aiConfiguration(KivoViewModel* model) {
    const AIConfiguration& configuration = runOf(model).script->state.ai.configuration;
    return QVariantMap{{QStringLiteral("enabled"), configuration.enabled},
                       {QStringLiteral("automatic"), configuration.automatic},
                       {QStringLiteral("freeTierConfirmed"), configuration.freeTierConfirmed},
                       {QStringLiteral("dataUseAcknowledged"), configuration.dataUseAcknowledged},
                       {QStringLiteral("dailyLimit"), qlonglong(configuration.dailyLimit)},
                       {QStringLiteral("allowedFolders"), configuration.allowedFolders}};
}

// Switches online AI on through the engine itself instead of editing a snapshot. The configuration
// goes first, with its consents given and each granted folder that has a key allowed; a key for
// the session follows. Each call is waited for before the next is made.
void ViewModelLab::enableAI(KivoViewModel* model) {
    AIConfiguration configuration = model->onlineAI()->state().configuration;
    configuration.enabled = true;
    configuration.freeTierConfirmed = true;
    configuration.dataUseAcknowledged = true;
    configuration.allowedFolders.clear();
    for (const FolderGrant& grant : model->state().grants) {
        if (const std::optional<QString> key = AIEligibility::folderKey(grant.displayPath)) {
            configuration.allowedFolders.push_back(*key);
        }
    }
    // Two lambdas have two different types, so both are wrapped in SnapshotCall to fit into one
    // list.
    for (const ActionRunner::SnapshotCall& call :
         {ActionRunner::SnapshotCall(
              [configuration](EngineApi& engine) { return engine.call<&OnlineAI::configureAI>(configuration); }),
          ActionRunner::SnapshotCall([](EngineApi& engine) {
              return engine.call<&OnlineAI::useSessionAIKey>(QStringLiteral("lab_session_key_0123456789"));
          })}) {
        model->runner().perform(call);
        // A refusal ends the wait just as a success does, so the view model's error has to be
        // looked at as well.
        if (!QTest::qWaitFor([model] { return !model->busy(); }, engineWaitMs) || model->error()) {
            qFatal("the engine did not take the online-AI settings");
        }
    }
}

// Turns the test's maps into answers for the run's model server. An empty map stands for status
// 200 with no delay and no body.
void ViewModelLab::scriptModel(KivoViewModel* model, const QVariantList& answers) {
    Run& run = runOf(model);
    if (!run.modelServer) {
        qFatal("the run has no model server");
    }
    std::vector<FakeAnswer> scripted;
    for (const QVariant& given : answers) {
        const QVariantMap options = given.toMap();
        FakeAnswer answer;
        answer.status = options.value(QStringLiteral("status"), 200).toInt();
        answer.silent = options.value(QStringLiteral("silent")).toBool();
        answer.headDelay = std::chrono::milliseconds(options.value(QStringLiteral("delay"), 0).toInt());
        // A redirect needs a place to point to. It leads back to this same server, so a client
        // that followed it would be seen there and would not go out to another host.
        if (answer.status == 302) {
            answer.headers = {{"Location", (run.modelServer->baseAddress() + QStringLiteral("/elsewhere")).toUtf8()}};
        }
        // Without advice the body stays empty, which is what an answer with an error status
        // usually needs.
        if (const QVariantMap advice = options.value(QStringLiteral("advice")).toMap(); !advice.isEmpty()) {
            // The model's JSON as the text of the first candidate's only part, as the provider sends it.
            const QJsonObject output{{"project_id", advice.value(QStringLiteral("project")).toString()},
                                     {"category", advice.value(QStringLiteral("category")).toString()},
                                     {"stem", advice.value(QStringLiteral("stem")).toString()},
                                     {"reason", advice.value(QStringLiteral("reason")).toString()},
                                     {"confidence", advice.value(QStringLiteral("confidence")).toString()}};
            const QJsonObject part{{"text", QString::fromUtf8(QJsonDocument(output).toJson(QJsonDocument::Compact))}};
            const QJsonObject candidate{{"content", QJsonObject{{"parts", QJsonArray{part}}}},
                                        {"finishReason", "STOP"}};
            answer.body =
                QJsonDocument(QJsonObject{{"candidates", QJsonArray{candidate}}}).toJson(QJsonDocument::Compact);
        }
        scripted.push_back(answer);
    }
    run.modelServer->script(std::move(scripted));
}

// Gives 0 for a run that has no server, so the number alone does not tell whether there was one.
int ViewModelLab::modelRequests(KivoViewModel* model) {
    const Run& run = runOf(model);
    return run.modelServer ? int(run.modelServer->requests().size()) : 0;
}

// Destroys the server while the view model and its engine live on. Its record of requests goes
// with it, so a test that needs modelRequests() has to read it before.
void ViewModelLab::closeModelServer(KivoViewModel* model) {
    runOf(model).modelServer.reset();
}

// Brings a text into the online-AI part by way of a refusal: the text becomes the refusal, and a
// preparation of a file without a name is asked for. The text stays set for later preparations.
// While holdAI() is on, the refusal waits for releaseAI().
void ViewModelLab::noticeAI(KivoViewModel* model, const QString& text) {
    refuseAIPreparation(model, text);
    model->onlineAI()->prepare(FileRecord{}, false);
    QCoreApplication::processEvents();
}

void ViewModelLab::refuseAIPreparation(KivoViewModel* model, const QString& text) {
    runOf(model).script->aiRefusal = text;
}

// `peek` is the position among all the peeks asked for so far, answered ones included, so they can
// be answered in any order. Each can be answered only once.
void ViewModelLab::answerPeek(KivoViewModel* model, int peek, int files) {
    auto& promise = *runOf(model).script->peeks.at(std::size_t(peek));
    std::vector<FileRecord> records;
    // The names carry both numbers, so files of different peeks differ: the first file of peek 1
    // is "peek 0 of 1.png".
    for (int index = 0; index < files; ++index) {
        const FilePath url =
            FilePath::absolute(QStringLiteral("/home/me/Projects/A/peek %1 of %2.png").arg(index).arg(peek));
        records.push_back(FileRecord{url, url.parent(), FileIdentity{1, std::uint64_t(index) + 1, 100, Instant{1}},
                                     std::nullopt, std::nullopt});
    }
    promise.addResult(EngineReply<std::vector<FileRecord>>{records, {}});
    promise.finish();
    QCoreApplication::processEvents();
}

// An error text ends the oldest measurement without a plan. Otherwise each candidate is a folder
// with one archive of 1000 bytes, and both totals grow with it, so three candidates give 3000
// temporary and 3000 reclaimable bytes. With no candidates the plan is empty but still a success.
void ViewModelLab::answerMeasurement(KivoViewModel* model, const QString& error, int candidates) {
    EngineReply<AppTempCleanupPlan> answer{std::nullopt, error};
    if (error.isEmpty()) {
        AppTempCleanupPlan plan;
        for (int index = 0; index < candidates; ++index) {
            AppTempCandidate candidate;
            candidate.directory =
                FilePath::absolute(QStringLiteral("/home/me/.local/share/Kivo/Staging/stage %1").arg(index));
            FileRecord archive;
            archive.url = candidate.directory.appending(QStringLiteral("Handoff %1.zip").arg(index));
            archive.sourceFolder = candidate.directory;
            archive.identity.size = 1000;
            candidate.files.push_back(archive);
            plan.candidates.push_back(candidate);
            plan.usage.temporaryBytes += 1000;
            plan.usage.reclaimableBytes += 1000;
        }
        answer = {plan, {}};
    }
    answerOldest(runOf(model).script->measurements, std::move(answer));
}

void ViewModelLab::answerZipCheck(KivoViewModel* model, const QString& error) {
    const Snapshot& state = runOf(model).script->state;
    // An empty error text makes the oldest check succeed with the script's state as it is now; any
    // other text makes it fail without a state.
    answerOldest(runOf(model).script->zipChecks,
                 error.isEmpty() ? EngineReply<Snapshot>{state, {}} : EngineReply<Snapshot>{std::nullopt, error});
}

// Clicks the middle of the item, waits until `shown` returns true, and clicks again with a
// timestamp 2 ms after the first press. Qt pairs clicks by their timestamps, so this counts as a
// double click however long the wait took. If `shown` does not come true within 20 seconds, the
// second click is left out and the result is false.
bool ViewModelLab::doubleClickOnceShown(QQuickItem* item, QJSValue shown) {
    QWindow* window = item ? item->window() : nullptr;
    if (!window) {
        qFatal("a double click needs an item in a window");
    }
    const QPointF local = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = window->mapToGlobal(local);
    // The timestamps of events from the windowing system, kept ahead of the ones QtTest sends so that
    // neither pairs with the other's presses.
    const int pressed = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
    const auto send = [&](QEvent::Type type, int at) {
        // The buttons that are down once the event has happened: the left one after a press, none
        // after a release.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(window, local, global, held, Qt::LeftButton, type, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    };
    send(QEvent::MouseButtonPress, pressed);
    send(QEvent::MouseButtonRelease, pressed + 1);
    const bool cameInTime = QTest::qWaitFor([&] { return shown.call().toBool(); }, 20000);
    if (cameInTime) {
        send(QEvent::MouseButtonPress, pressed + 2);
        send(QEvent::MouseButtonRelease, pressed + 3);
    }
    // Puts QtTest's own clock a whole interval past the last event sent here. With an interval of
    // 500 and a last timestamp of 1000, the events carry 1500 to 1503, and QtTest goes on from
    // 2003.
    QTest::lastMouseTimestamp = pressed + 3 + QTest::mouseDoubleClickInterval;
    return cameInTime;
}

void ViewModelLab::letTimersRun(int ms) {
    kivo::testing::letTimersRun(std::chrono::milliseconds(ms));
}

void ViewModelLab::writeFile(KivoViewModel* model, const QString& path, const QString& content, int ageSeconds) {
    const QString full = QDir(runOf(model).files.path()).filePath(path);
    QDir().mkpath(QFileInfo(full).path());
    // A null content stands for the path itself, so files written without one differ from each
    // other. A string that is empty but not null writes an empty file.
    writeAgedFile(full, (content.isNull() ? path : content).toUtf8(), ageSeconds);
}

void ViewModelLab::removeFile(KivoViewModel* model, const QString& path) {
    if (!QFile::remove(QDir(runOf(model).files.path()).filePath(path))) {
        qFatal("the lab cannot remove a file");
    }
}

void ViewModelLab::moveItem(KivoViewModel* model, const QString& path, const QString& to) {
    const QDir files(runOf(model).files.path());
    // Takes a file or a folder. The folder it goes to must be there already, as renaming makes
    // none.
    if (!QDir().rename(files.filePath(path), files.filePath(to))) {
        qFatal("the lab cannot move an item");
    }
}

void ViewModelLab::makeLink(KivoViewModel* model, const QString& path, const QString& target) {
    const QDir files(runOf(model).files.path());
    // QFile::link takes the target first and the link's own path second, the reverse of this
    // function's arguments. Both are made absolute, so the link does not depend on where it lies.
    if (!QFile::link(files.filePath(target), files.filePath(path))) {
        qFatal("the lab cannot make a link");
    }
}

void ViewModelLab::answerDuplicates(KivoViewModel* model, const QVariantList& groups) {
    LabScript& script = *runOf(model).script;
    const auto open = std::ranges::find_if(script.duplicateSearches,
                                           [](const auto& promise) { return !promise->future().isFinished(); });
    if (open == script.duplicateSearches.end()) qFatal("the lab has no duplicate search to answer");
    // The position leads to the stop that came with this search. answerOldest() looks for the
    // first unfinished promise in the same way, so it answers this very search.
    const std::size_t index = std::size_t(open - script.duplicateSearches.begin());
    // A search that was stopped gets a reply without groups and with its last field set, whatever
    // groups the test has given.
    if (script.duplicateStops.at(index)->cancelled()) {
        answerOldest(script.duplicateSearches, EngineReply<std::vector<FileGroup>>{std::nullopt, {}, true});
        QCoreApplication::processEvents();
        return;
    }
    std::vector<FileGroup> found;
    for (const QVariant& given : groups) {
        FileGroup group;
        group.id = uuidText(newUuid());
        for (const QString& path : given.toStringList()) {
            // The given texts are compared with the ids of the files in the script's inventory, so
            // an inventory with these files must have been applied before.
            const auto known =
                std::ranges::find_if(script.state.inventory, [&](const FileRecord& file) { return file.id() == path; });
            if (known == script.state.inventory.end()) qFatal("the lab knows no such file in the inventory");
            group.files.push_back(*known);
        }
        // Counts the copies in the group: two files give "2 tệp giống hệt".
        group.title = QString::number(group.files.size()) + QStringLiteral(" tệp giống hệt");
        found.push_back(std::move(group));
    }
    answerOldest(script.duplicateSearches, EngineReply<std::vector<FileGroup>>{std::move(found), {}});
    QCoreApplication::processEvents();
}

void ViewModelLab::releasePreviews(KivoViewModel* model) {
    model->appStorage()->releasePreviews();
    QCoreApplication::processEvents();
}

// Keeps a view model busy with an action that ends only when finishAction() is called. There is
// one such action for the whole lab: beginning another destroys the first promise, and that
// cancels it.
void ViewModelLab::beginAction(KivoViewModel* model) {
    busyModel_ = model;
    model->runner().perform([this](EngineApi&) {
        pendingAction_ = std::make_unique<QPromise<EngineReply<Snapshot>>>();
        pendingAction_->start();
        return pendingAction_->future();
    });
}

void ViewModelLab::finishAction() {
    // Both the view model and the promise come from beginAction(), so that has to have run before,
    // once for each call of this.
    const Run& run = runOf(busyModel_);
    EngineReply<Snapshot> answer{run.script->state, {}};
    // The script of an on-disk run knows nothing of the engine's state, and answering from it
    // would put an empty state into the view model. The engine is asked for its current snapshot
    // instead.
    if (run.disk) {
        // The engine's answer arrives through this thread's event loop.
        auto current = run.disk->call<&EngineWorker::snapshot>(QStringList{}, QStringList{});
        // Handles events between the checks: simply blocking for the result would keep this thread
        // from receiving the answer it waits for.
        while (!current.isFinished()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        answer = current.result();
    }
    pendingAction_->addResult(answer);
    pendingAction_->finish();
    QCoreApplication::processEvents();
    pendingAction_.reset();
}

QString ViewModelLab::publishFeedback(KivoViewModel* model, const QString& name) {
    KivoActionFeedback feedback;
    feedback.kind = KivoActionFeedback::Kind::move;
    feedback.name = name;
    model->setActionFeedback(feedback);
    return uuidText(feedback.id);
}

// Puts a plan with a single move straight into the review, without asking the engine. The paths
// are made up and the operation has no file identity, so it serves to show a plan, not to run one.
void ViewModelLab::openPlan(KivoViewModel* model) {
    const Uuid batch = newUuid();
    const PlannedOperation move{newUuid(),
                                batch,
                                FilePath::absolute(QStringLiteral("/home/me/Desktop/a.png")),
                                FilePath::absolute(QStringLiteral("/home/me/Projects/A/Working/a.png")),
                                std::nullopt,
                                OperationType::move,
                                std::nullopt};
    model->review()->setPlan(OperationPlan::make(newUuid(), {move}));
}

void ViewModelLab::runQuickMove(KivoViewModel* model) {
    // Only starts the run; the view model stays busy until the engine's answer is in, so the wait
    // below makes this call return with the outcome in place.
    model->quickMove()->execute();
    if (!QTest::qWaitFor([model] { return !model->busy(); }, engineWaitMs)) qFatal("the engine did not answer");
}

void ViewModelLab::runPlan(KivoViewModel* model) {
    model->review()->execute();
    if (!QTest::qWaitFor([model] { return !model->busy(); }, engineWaitMs)) qFatal("the engine did not answer");
}

void ViewModelLab::renameMoved(KivoViewModel* model, const QString& name) {
    const auto& history = model->history()->entries();
    // Searches from the back, so that the last completed move in the list is taken. Renames, and
    // moves with another status, are passed over.
    const auto moved = std::ranges::find_if(history.rbegin(), history.rend(), [](const JournalEntry& entry) {
        return entry.operation.type == OperationType::move && entry.status == OperationStatus::completed;
    });
    if (moved == history.rend()) {
        qFatal("the lab finds no completed move to rename");
    }
    model->history()->prepareRename(*moved, name);
    if (!QTest::qWaitFor([model] { return !model->busy(); }, engineWaitMs)) qFatal("the engine did not answer");
}

namespace {

// Has to follow the call that makes the view model busy, since an idle one passes at once. Events
// are handled during the wait, which is how the answer gets in.
void waitForAnswer(KivoViewModel* model) {
    if (!QTest::qWaitFor([model] { return !model->busy(); }, engineWaitMs)) qFatal("the engine did not answer");
}

} // namespace

QString ViewModelLab::grantProjectHome(KivoViewModel* model) {
    Run& run = runOf(model);
    const FilePath home = run.files.appending(QStringLiteral("Projects"));
    QDir().mkpath(home.path());
    const FolderGrant grant{newUuid(), FolderBookmark::create(home), home.path(), FolderGrant::Role::projectHome};
    // A home already granted under the same path is not granted again, so addProject() can come
    // through here each time without piling up grants.
    if (std::ranges::none_of(model->state().grants,
                             [&](const FolderGrant& given) { return given.displayPath == grant.displayPath; })) {
        model->runner().perform([grant](EngineApi& engine) { return engine.call<&Folders::addGrant>(grant); });
        waitForAnswer(model);
    }
    return home.path();
}

QString ViewModelLab::addProject(KivoViewModel* model, const QString& name, const QStringList& aliases) {
    grantProjectHome(model);
    model->projects()->create(name, aliases);
    waitForAnswer(model);
    // The engine gives the project its id, so it is found again by name. If two projects share the
    // name, the id of the first in the list is returned.
    for (const Project& project : model->state().projects) {
        if (project.name == name) {
            // Makes sure that the folder is on disk for tests that put files in it; if it is there
            // already, nothing changes.
            QDir().mkpath(project.destinationFolder.path());
            return uuidText(project.id);
        }
    }
    qFatal("the engine made no project");
}

void ViewModelLab::labelProjectFolder(KivoViewModel* model, const QString& projectId, int label) {
    const auto project = model->project(parseUuid(projectId));
    // Written straight into the fake's store, past the view model, like a label set from outside.
    // The project must be known to the view model, and a folder the fake has not seen yet gets an
    // entry here.
    runOf(model).folderMetadata->folders[project->destinationFolder].label = label;
}

// Counts the recorded calls that set an icon; calls of other kinds are passed over.
int ViewModelLab::iconWrites(KivoViewModel* model) {
    const auto& calls = runOf(model).folderMetadata->calls;
    return int(
        std::ranges::count(calls, FakeFolderMetadata::Operation::setCustomIcon, &FakeFolderMetadata::Call::operation));
}

void ViewModelLab::refuseFolderIcons(KivoViewModel* model, bool refuse) {
    runOf(model).folderMetadata->refuseIcons = refuse;
}

void ViewModelLab::refuseFolderLabels(KivoViewModel* model, bool refuse) {
    runOf(model).folderMetadata->refuseWrites = refuse;
}

// Sets two flags together: a place without support for icons also refuses to be given one.
// Switching support on therefore also lifts a refusal made with refuseFolderIcons().
void ViewModelLab::supportFolderIcons(KivoViewModel* model, bool supported) {
    runOf(model).folderMetadata->iconsSupported = supported;
    runOf(model).folderMetadata->refuseIcons = !supported;
}

QVariantMap ViewModelLab::projectDesign(KivoViewModel* model, const QString& projectId) {
    const auto project = model->project(parseUuid(projectId));
    if (!project) return {};
    QVariantMap design;
    // -1 means that the project has no list of stickers, 0 that it has an empty one. Of the
    // stickers themselves, only the first one's emoji is reported, and only if it has one.
    design.insert("stickers", project->folderStickers ? int(project->folderStickers->size()) : -1);
    if (project->folderStickers && !project->folderStickers->empty() && project->folderStickers->front().emoji) {
        design.insert("emoji", *project->folderStickers->front().emoji);
    }
    design.insert("folderColor", project->folderColor.value_or(QString()));
    design.insert("folderSkin", project->folderSkin.value_or(QString()));
    // A project without artwork, or with bytes that are not a PNG picture, leaves a null image,
    // whose width and height are both 0.
    const QImage artwork = project->folderArtwork ? QImage::fromData(*project->folderArtwork, "PNG") : QImage();
    design.insert("artworkWidth", artwork.width());
    design.insert("artworkHeight", artwork.height());
    if (project->folderArtworkFull) design.insert("artworkFull", *project->folderArtworkFull);
    return design;
}

// The file's bytes as they are, so that two calls can be compared to see whether the document
// changed at all, where stateDocument() gives the parsed contents. Empty when there is no file.
QByteArray ViewModelLab::stateBytes(KivoViewModel* model) {
    QFile file(QDir(runOf(model).folder.path()).filePath(QStringLiteral("Kivo/state.json")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ViewModelLab::refuseShowing(KivoViewModel* model, bool refuse) {
    runOf(model).fileViewer->shows = !refuse;
}

QStringList ViewModelLab::shownFolders(KivoViewModel* model) {
    QStringList paths;
    for (const FilePath& folder : runOf(model).fileViewer->shownFolders) paths.append(folder.path());
    return paths;
}

// Empty for a run that was not given a trash of its own through the `trash` option.
QString ViewModelLab::trashFolder(KivoViewModel* model) {
    const auto& trash = runOf(model).trash;
    return trash ? trash->path() : QString();
}

QString ViewModelLab::projectFolder(KivoViewModel* model, const QString& projectId) {
    const auto project = model->project(parseUuid(projectId));
    return project ? project->destinationFolder.path() : QString();
}

bool ViewModelLab::folderHasIcon(KivoViewModel* model, const QString& path) {
    return runOf(model).folderMetadata->icons.contains(FilePath::absolute(path));
}

int ViewModelLab::folderLabel(KivoViewModel* model, const QString& path) {
    const auto& folders = runOf(model).folderMetadata->folders;
    // Looked up with find() and not with [], which would add an entry for a folder that was only
    // asked about. A folder without a label and one the fake does not know both give 0.
    const auto found = folders.find(FilePath::absolute(path));
    return found == folders.end() ? 0 : found->second.label.value_or(0);
}

// Sends https addresses opened through QDesktopServices to this object's openAddress instead of a
// browser. Other schemes are not redirected. The registration holds for the whole program until
// the destructor takes it back.
void ViewModelLab::recordBrowser() {
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openAddress");
}

QString ViewModelLab::configFolder() const {
    return QDir(desktopFolder_.path()).filePath(QStringLiteral("config"));
}

QString ViewModelLab::desktopPreferences() const {
    return QDir(desktopFolder_.path()).filePath(QStringLiteral("Kivo.conf"));
}

QString ViewModelLab::storedDefault(const QString& key) const {
    // The same file as the desktop objects' preferences; a sync writes what any handle left pending.
    QSettings settings(desktopPreferences(), QSettings::IniFormat);
    settings.sync();
    QFile file(settings.fileName());
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    // Looks at the file's lines, so the value comes back in its written form, with the quoting and
    // escapes of the INI format still in it. The first line that begins with the key is taken,
    // whatever group it stands in.
    const QString prefix = key + u'=';
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size());
        }
    }
    return QString();
}

void ViewModelLab::forgetDefault(const QString& key) const {
    // The removal need not be on disk when this returns, but storedDefault() syncs before it reads
    // and so sees it.
    QSettings(desktopPreferences(), QSettings::IniFormat).remove(key);
}

QString ViewModelLab::autostartEntry() const {
    const QString path = AutostartEntry(FilePath::absolute(configFolder()), {}).path().path();
    // The path is returned only if the entry is there, so an empty result means that autostart has
    // no entry.
    return QFileInfo::exists(path) ? path : QString();
}

void ViewModelLab::blockAutostart(bool blocked) const {
    const QString path = QDir(configFolder()).filePath(QStringLiteral("autostart"));
    // One of these two does the work: the first takes away a folder with its entries, the second a
    // file left by an earlier block. Both run for unblocking too, which leaves nothing at the
    // path.
    QDir(path).removeRecursively();
    QFile::remove(path);
    if (!blocked) {
        return;
    }
    QDir().mkpath(configFolder());
    // A plain file where the folder belongs: no entry can be created below it, and no folder can
    // be made in its place while it is there.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("not a folder") < 0) {
        qFatal("the lab cannot put a file at %s", qPrintable(path));
    }
}

} // namespace kivo::testing
