/*
 * Carries online AI requests from preparation to answer, and keeps the settings, notice and draft
 * that the views show. A manual request is prepared into a draft, which the user confirms and
 * send() passes on; an automatic pass skips the draft and asks the engine step by step. busy_
 * admits one request at a time, and a shared Task carries its cancel flag through the callbacks,
 * which finish with endTask. Snapshots enter through follow(), which also starts or stops the
 * refresh timer. That timer sends no request itself: it performs a refresh, and the runner's
 * performed signal leads to the automatic pass.
 */
#include "app/view_model/online_ai_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/ai_settings_choices.h"
#include "app/view_model/ai_workbench_choices.h"
#include "app/view_model/review_feature.h"
#include "app/view_model/shown_number.h"
#include "app/view_model/snapshot_view.h"
#include "core/ai/ai_eligibility.h"
#include "core/base/errors.h"
#include "core/base/json_layout.h"
#include "core/engine/image_chooser.h"
#include "platform/ai_preview/ai_preview.h"

#include <QThreadPool>

#include <algorithm>

namespace kivo {

namespace {

// One pass never sends more than this many automatic requests.
constexpr int automaticRequestsPerPass = 3;

} // namespace

// The runner, view and review are held by reference and must outlive this object. The image
// chooser may be null; a request that needs an export then ends as if no image had been chosen.
OnlineAIFeature::OnlineAIFeature(ActionRunner& runner, const SnapshotView& view, ReviewFeature& review,
                                 ImageChooser* imageChooser, std::chrono::milliseconds refreshPeriod)
    : runner_(runner), view_(view), review_(review), imageChooser_(imageChooser), refreshPeriod_(refreshPeriod),
      folderRows_(AISettingsChoices::folderRoles, this) {
    // A row combines a grant from the view with the configuration in state_, so a change on either
    // side rebuilds the rows.
    const auto updateFolderRows = [this] {
        QList<QVariantMap> rows;
        for (const FolderGrant& grant : view_.state().grants) {
            rows.append(AISettingsChoices::folderRowData(grant, state_.configuration));
        }
        folderRows_.update(rows);
    };
    connect(this, &OnlineAIFeature::stateChanged, this, updateFolderRows);
    connect(&view_, &SnapshotView::stateChanged, this, updateFolderRows);
    // statusChanged gathers whatever the derived values, such as canSend or the blocked text, are
    // computed from. A new input to one of them needs a connection here, or views keep showing the
    // old value.
    for (const auto changed : {&OnlineAIFeature::stateChanged, &OnlineAIFeature::busyChanged,
                               &OnlineAIFeature::noticeChanged, &OnlineAIFeature::hasKeyChanged,
                               &OnlineAIFeature::sessionKeyChanged, &OnlineAIFeature::storageIssueChanged}) {
        connect(this, changed, this, &OnlineAIFeature::statusChanged);
    }
    for (const auto changed : {&SnapshotView::stateChanged, &SnapshotView::filesChanged, &SnapshotView::issuesChanged,
                               &SnapshotView::errorChanged}) {
        connect(&view_, changed, this, &OnlineAIFeature::statusChanged);
    }
    connect(&runner_, &ActionRunner::busyChanged, this, &OnlineAIFeature::statusChanged);
    connect(this, &OnlineAIFeature::statusChanged, this, &OnlineAIFeature::followRetryBlock);
    connect(&runner_, &ActionRunner::performed, this, &OnlineAIFeature::runAutomatic);
}

void OnlineAIFeature::follow(const Snapshot& snapshot) {
    setState(snapshot.ai);
    setHasKey(snapshot.aiHasKey);
    setSessionKey(snapshot.aiSessionKey);
    setStorageIssue(snapshot.aiStorageIssue);
    // Last, because it decides from the state, key and storage issue set just above.
    updateLoop();
}

void OnlineAIFeature::configure(AIConfiguration configuration) {
    runner_.perform([configuration = std::move(configuration)](EngineApi& engine) {
        return engine.call<&OnlineAI::configureAI>(configuration);
    });
}

void OnlineAIFeature::saveKey(const QString& key) {
    runner_.perform([key](EngineApi& engine) { return engine.call<&OnlineAI::saveAIKey>(key); },
                    [this] { Q_EMIT keyTaken(); });
}

void OnlineAIFeature::useSessionKey(const QString& key) {
    runner_.perform([key](EngineApi& engine) { return engine.call<&OnlineAI::useSessionAIKey>(key); },
                    [this] { Q_EMIT keyTaken(); });
}

void OnlineAIFeature::forgetKey() {
    runner_.perform([](EngineApi& engine) { return engine.call<&OnlineAI::forgetAIKey>(); });
}

void OnlineAIFeature::dismiss(Uuid recordID) {
    runner_.perform([recordID](EngineApi& engine) { return engine.call<&OnlineAI::dismissAI>(recordID); });
}

void OnlineAIFeature::retry(Uuid recordID) {
    if (busy_ || runner_.busy() || !runner_.engine()) {
        return;
    }
    // Only a failed record can be retried; an unknown id or a record in another status is ignored.
    const auto record = std::find_if(state_.records.begin(), state_.records.end(), [&](const AIRecord& held) {
        return held.id == recordID && held.status == AIRecordStatus::failed;
    });
    if (record == state_.records.end()) {
        return;
    }
    const Instant now = view_.now();
    if (const auto block = AIWorkbenchChoices::retryBlock(busy_, hasKey_, state_, now)) {
        // This order matters: clearNotice resets retryBlock_, so the block is stored after it.
        // From then on followRetryBlock keeps the text in step with the reason and removes it once
        // the block lifts.
        clearNotice(recordID);
        retryBlock_ = block;
        setNotice(AIWorkbenchChoices::blockText(*block, state_, now));
        return;
    }
    // A file with no supported preview needs an image exported by the user, so the panel opens for
    // it.
    prepareRequest(record->file, !AIEligibility::previewSupported(record->file), recordID);
}

void OnlineAIFeature::acceptProject(Uuid recordID) {
    runner_.perform([recordID](EngineApi& engine) { return engine.call<&OnlineAI::acceptAIProject>(recordID); });
}

void OnlineAIFeature::prepareRename(Uuid recordID, QString name) {
    review_.prepare([recordID, name = std::move(name)](EngineApi& engine) {
        return engine.call<&OnlineAI::aiRename>(recordID, name);
    });
}

std::shared_ptr<OnlineAIFeature::Task> OnlineAIFeature::startTask(std::optional<Uuid> retrying) {
    // Replaces the current task without touching the old one, which callbacks may still hold
    // through their own pointer.
    task_ = std::make_shared<Task>(Task{false, retrying});
    return task_;
}

void OnlineAIFeature::clearNotice(const std::optional<Uuid>& about) {
    // Reset before the notice changes: that change reaches followRetryBlock through statusChanged,
    // and it must find no block to follow.
    retryBlock_.reset();
    setNotice(std::nullopt);
    setNoticeRecord(about ? uuidText(*about) : QString());
}

void OnlineAIFeature::followRetryBlock() {
    if (!retryBlock_) {
        return;
    }
    const Instant now = view_.now();
    const auto block = AIWorkbenchChoices::retryBlock(busy_, hasKey_, state_, now);
    if (block == retryBlock_) {
        return;
    }
    // Stored before setNotice, whose signal leads back into this method; the nested call then
    // finds the block unchanged and returns.
    retryBlock_ = block;
    setNotice(block ? std::optional(AIWorkbenchChoices::blockText(*block, state_, now)) : std::nullopt);
}

void OnlineAIFeature::endTask(const std::shared_ptr<Task>& task) {
    // A task that has been replaced must not clear its successor from the slot.
    if (task_ == task) {
        task_.reset();
    }
    setBusy(false);
}

void OnlineAIFeature::prepare(FileRecord file, bool attachExport) {
    if (busy_ || runner_.busy() || !runner_.engine()) {
        return;
    }
    prepareRequest(std::move(file), attachExport, std::nullopt);
}

void OnlineAIFeature::prepareRequest(FileRecord file, bool attachExport, std::optional<Uuid> retrying) {
    // Set before the panel opens: the panel waits in a nested event loop, in which the loop's timer
    // and the continuations of other actions run, and they must keep away from this request.
    setBusy(true);
    clearNotice(retrying);
    if (!attachExport) {
        preparing(startTask(retrying), file, std::nullopt);
        return;
    }
    std::optional<FilePath> chosen;
    if (ImageChooser* chooser = imageChooser_) {
        chosen = chooser->chooseImage(AIPreview::exportPanel());
    }
    if (!chosen) {
        // No task has been started yet, so only the busy flag needs undoing.
        setBusy(false);
        return;
    }
    // Reading and shrinking an export of up to 20 MB is no work for the main thread. The answer comes
    // back through the view model's path, which closes before any of its features goes.
    const std::shared_ptr<Task> task = startTask(retrying);
    // The pool thread works on its own copies of the file and path; `this` is captured only to be
    // handed to the posted closure, which touches the members.
    AIPreview::pool().start([this, back = runner_.returnPath(), task, file = std::move(file), path = *chosen] {
        QByteArray jpeg;
        QString refusal;
        try {
            jpeg = AIPreview::attachment(path);
        } catch (const SystemError& error) {
            refusal = errorText(error, path.path());
        } catch (const std::exception& error) {
            // Said beside the request the user is writing, where nothing else names the file.
            refusal = QStringLiteral("“") + path.name() + QStringLiteral("”: ") + errorText(error);
        }
        // A null refusal is the mark of success, so each failure has to leave a text in it.
        back->post([this, task, file, jpeg, refusal] {
            // The user may have cancelled while the image was being read; the flag stops the
            // request before the engine is asked to prepare it.
            if (task->cancelled) {
                endTask(task);
            } else if (!refusal.isNull()) {
                setNotice(refusal);
                endTask(task);
            } else {
                preparing(task, file, jpeg);
            }
        });
    });
}

void OnlineAIFeature::preparing(const std::shared_ptr<Task>& task, const FileRecord& file,
                                const std::optional<QByteArray>& attachment) {
    // A preparation the user stopped ends without a draft and says nothing, like a cancelled panel.
    runner_.whenAnswered(
        runner_.engine()->prepareAI(file, attachment),
        [this, task](AIDraft draft) {
            if (!task->cancelled) {
                // The id of the record being retried travels from the task into the draft, and
                // send() later uses it to tie the notice to that record.
                draft.retrying = task->retrying;
                // Set before endTask clears busy_: runAutomatic tests both, so there is no gap in
                // which an automatic pass could slip in ahead of the draft.
                setDraft(std::move(draft));
            }
            endTask(task);
        },
        [this, task](const QString& text) {
            if (!task->cancelled) {
                setNotice(text);
            }
            endTask(task);
        });
}

void OnlineAIFeature::send(AIDraft draft) {
    // Not held back by the view model's `busy`: a request the user confirmed goes out while another
    // action runs.
    EngineApi* engine = runner_.engine();
    if (busy_ || !engine) {
        return;
    }
    // `draft` is this function's own copy, so clearing the member does not affect what is sent.
    setDraft(std::nullopt);
    setBusy(true);
    clearNotice(draft.retrying);
    const std::shared_ptr<Task> task = startTask();
    runner_.whenAnswered(
        engine->sendAI(draft, counted()),
        [this, task](const Snapshot& snapshot) {
            // Unlike in preparing(), the answer is taken even after cancel(): the snapshot is
            // applied whatever the task's flag says.
            runner_.apply(snapshot);
            endTask(task);
        },
        [this, task](const QString& text) {
            setNotice(text);
            endTask(task);
        });
}

EngineApi::AICounted OnlineAIFeature::counted() {
    // The request is counted and saved before it leaves: today's count and its started card show at
    // once, not only when the answer comes.
    return [this](const AIState& state) { setState(state); };
}

QString OnlineAIFeature::draftContextText() const {
    return json::indented(draftContext());
}

QImage OnlineAIFeature::draftPicture() const {
    if (!draft_) {
        return {};
    }
    // The decoded picture is cached with its draft's id, so repeated reads decode once and a new
    // draft replaces it.
    if (!draftPicture_ || draftPicture_->first != draft_->id) {
        // Bytes that are no picture give a null image, and the sheet leaves the picture out.
        draftPicture_.emplace(draft_->id, QImage::fromData(draft_->jpeg));
    }
    return draftPicture_->second;
}

bool OnlineAIFeature::canSend() const {
    return AIWorkbenchChoices::canSend(busy_, state_, view_.now());
}

QString OnlineAIFeature::sendBlockedText() const {
    const Instant now = view_.now();
    // Sending asks for the key itself, as it always has; what the sheet holds back is the rest.
    const auto block = canSend() ? std::nullopt : AIWorkbenchChoices::retryBlock(busy_, true, state_, now);
    return block ? AIWorkbenchChoices::blockText(*block, state_, now) : QString();
}

void OnlineAIFeature::sendDraft(const QString& draftId) {
    // The view names the draft it showed; if another has taken its place since, nothing is sent.
    if (!draft_ || uuidText(draft_->id) != draftId) {
        return;
    }
    send(*draft_);
    // Sending clears the draft itself; one that was not taken is closed all the same.
    setDraft(std::nullopt);
}

void OnlineAIFeature::cancel() {
    if (!task_) {
        return;
    }
    // busy_ stays set here. The callback still pending sees the flag or the engine's answer and
    // ends the task, which clears it.
    task_->cancelled = true;
    if (EngineApi* engine = runner_.engine()) {
        engine->cancelAI();
    }
}

void OnlineAIFeature::runAutomatic() {
    // A waiting draft or an open review counts as the user's work in progress and holds the pass
    // back, as does a missing key or a storage issue.
    if (runner_.busy() || busy_ || draft_ || review_.plan() || !state_.configuration.automatic ||
        !state_.canRequest(view_.now()) || !hasKey_ || storageIssue_ || !runner_.engine()) {
        return;
    }
    setBusy(true);
    clearNotice(std::nullopt);
    automaticStep(startTask(), 0);
}

// One request of the pass. It yields to the user before each: an action started or a review opened
// meanwhile ends the pass.
void OnlineAIFeature::automaticStep(const std::shared_ptr<Task>& task, int applied) {
    // Fetched and tested again at each step, since the engine, the settings and the allowance may
    // have changed while the last answer was awaited.
    EngineApi* engine = runner_.engine();
    if (task->cancelled || !state_.configuration.automatic || !state_.canRequest(view_.now()) || runner_.busy() ||
        review_.plan() || !engine) {
        endTask(task);
        return;
    }
    runner_.whenAnswered(
        engine->automaticAI(counted()),
        [this, task, applied](const std::optional<Snapshot>& snapshot) {
            // An empty answer ends the pass without a notice.
            if (!snapshot) {
                endTask(task);
                return;
            }
            runner_.apply(*snapshot);
            // `applied` counts the answers before this one: steps 0 and 1 go on, and at step 2 the
            // sum reaches the limit of 3 and the pass ends.
            if (applied + 1 >= automaticRequestsPerPass) {
                endTask(task);
                return;
            }
            automaticStep(task, applied + 1);
        },
        [this, task](const QString& text) {
            setNotice(text);
            endTask(task);
        });
}

void OnlineAIFeature::updateLoop() {
    const bool possible =
        state_.configuration.ready() && state_.configuration.automatic && hasKey_ && !storageIssue_ && runner_.engine();
    if (possible) {
        // A running timer is left alone; restarting it with each snapshot would push the refresh
        // back whenever snapshots came faster than the period.
        if (!loop_) {
            // The first refresh comes one full period after the loop starts.
            loop_ = new QTimer(this);
            loop_->setInterval(refreshPeriod_);
            connect(loop_, &QTimer::timeout, this, &OnlineAIFeature::loopPeriod);
            loop_->start();
        }
    } else if (loop_) {
        // Later, not at once: this snapshot may have arrived inside the timer's own signal.
        loop_->stop();
        loop_->deleteLater();
        // Cleared now although the timer is deleted later, so that a snapshot which allows the
        // loop again creates a new one.
        loop_ = nullptr;
    }
}

// A period is skipped unless everything allows a request at this moment.
void OnlineAIFeature::loopPeriod() {
    if (runner_.busy() || busy_ || review_.plan() || draft_ || !state_.canRequest(view_.now())) {
        return;
    }
    // When the runner reports this action as performed, runAutomatic checks the conditions afresh
    // and may send requests.
    runner_.perform([](EngineApi& engine) { return engine.call<&Folders::refreshForAI>(); });
}

int OnlineAIFeature::dailyLimit() const {
    return shownNumber(state_.configuration.dailyLimit);
}

int OnlineAIFeature::usedToday() const {
    return AISettingsChoices::usedToday(state_, view_.now());
}

QString OnlineAIFeature::pauseText() const {
    return AISettingsChoices::pauseText(state_, view_.now()).value_or(QString());
}

int OnlineAIFeature::suggestedCount() const {
    return int(std::count_if(state_.records.begin(), state_.records.end(),
                             [](const AIRecord& record) { return record.status == AIRecordStatus::suggested; }));
}

QString OnlineAIFeature::switchedOffText() const {
    return AISettingsChoices::switchedOffText(state_).value_or(QString());
}

void OnlineAIFeature::configureFromView(AIConfiguration configuration) {
    // The edits made by the setters below pass through here, so folders that no longer match a
    // current grant are dropped before the configuration is sent. state_ itself is not changed;
    // the new values come back with a snapshot.
    configure(AISettingsChoices::withoutStaleFolders(std::move(configuration), view_.state().grants));
}

void OnlineAIFeature::setSwitch(const QString& name, bool on) {
    // A name that matches no switch changes nothing.
    if (const auto field = AISettingsChoices::switchField(name)) {
        configureFromView(AISettingsChoices::withSwitch(state_.configuration, *field, on));
    }
}

void OnlineAIFeature::setDailyLimit(int limit) {
    configureFromView(AISettingsChoices::withDailyLimit(state_.configuration, limit));
}

void OnlineAIFeature::setFolder(const QString& grantId, bool on) {
    const std::optional<Uuid> id = parseUuid(grantId);
    const std::vector<FolderGrant>& grants = view_.state().grants;
    const auto grant =
        std::find_if(grants.begin(), grants.end(), [&](const FolderGrant& given) { return id && given.id == *id; });
    if (grant == grants.end()) {
        return;
    }
    // A grant whose row has no key cannot be switched, and the configuration stays as it is.
    if (const std::optional<QString> key = AISettingsChoices::folderRow(*grant, state_.configuration).key) {
        configureFromView(AISettingsChoices::withFolder(state_.configuration, *key, on));
    }
}

QString OnlineAIFeature::trimmedKey(const QString& typed) const {
    return AISettingsChoices::trimmedKey(typed);
}

} // namespace kivo

#include "moc_online_ai_feature.cpp"
