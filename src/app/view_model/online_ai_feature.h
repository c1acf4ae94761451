#pragma once

// Online AI as the settings and the studio's AI tool show it (`viewModel.onlineAI`): what the engine
// keeps of it (configuration, records, key), the settings' controls, the request waiting for the
// user's confirmation, and the work that runs beside the view model's actions under `busy`: preparing
// a request, sending it, the automatic pass and its periodic refresh. The settings, the key and the
// answers to advice are view-model actions and report in the main window's alert; the work beside
// them reports in `notice`. The key is handed to the engine as typed and not kept here.

#include "app/engine_link/engine_api.h"
#include "app/view_model/ai_workbench_choices.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/notice.h"
#include "app/view_model/published_property.h"
#include "core/ai/ai_configuration.h"
#include "core/ai/ai_draft.h"
#include "core/ai/ai_state.h"
#include "core/base/uuid.h"
#include "core/engine/snapshot.h"
#include "core/models/file_record.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace kivo {

class ActionRunner;
class SnapshotView;
class ReviewFeature;
class ImageChooser;

class OnlineAIFeature : public QObject {
    Q_OBJECT

    // What the engine said last.
    KIVO_PUBLISHED(AIState, state, setState);
    KIVO_PUBLISHED(bool, hasKey, setHasKey);
    KIVO_PUBLISHED(bool, sessionKey, setSessionKey);
    KIVO_NOTICE(storageIssue, setStorageIssue);
    // A preparation, a send or an automatic pass is under way.
    KIVO_PUBLISHED(bool, busy, setBusy);
    KIVO_NOTICE(notice, setNotice);
    // The id text of the failed record whose retry the notice answers, so that the card where the
    // retry was pressed says it; empty while the notice is about no card.
    KIVO_PUBLISHED(QString, noticeRecord, setNoticeRecord);
    // The prepared request waiting for the user's confirmation; views close it by setting none.
    KIVO_WRITABLE(std::optional<AIDraft>, draft, setDraft);

    // The configuration as stored (AISettingsChoices), a row for each granted folder's switch
    // (AISettingsChoices::folderRoles, in stored order), today's count and the pause line (empty for
    // none) at the view model's clock. The status lines are worked out again whenever anything
    // published changes, so an ended pause goes at the next change.
    Q_PROPERTY(bool enabled READ enabled NOTIFY stateChanged)
    Q_PROPERTY(bool automatic READ automatic NOTIFY stateChanged)
    Q_PROPERTY(bool freeTierConfirmed READ freeTierConfirmed NOTIFY stateChanged)
    Q_PROPERTY(bool dataUseAcknowledged READ dataUseAcknowledged NOTIFY stateChanged)
    Q_PROPERTY(int dailyLimit READ dailyLimit NOTIFY stateChanged)
    Q_PROPERTY(kivo::KeyedListModel* folderRows READ folderRows CONSTANT)
    Q_PROPERTY(int usedToday READ usedToday NOTIFY statusChanged)
    Q_PROPERTY(QString pauseText READ pauseText NOTIFY statusChanged)
    // Records whose advice waits for the user.
    Q_PROPERTY(int suggestedCount READ suggestedCount NOTIFY stateChanged)
    // Why online AI is off when the provider's refusal of the key or the model switched it off
    // (AISettingsChoices::switchedOffText); empty otherwise.
    Q_PROPERTY(QString switchedOffText READ switchedOffText NOTIFY stateChanged)
    // The request waiting for confirmation: its id (empty for none), file name, context text and
    // preview picture (null when its bytes are no picture), and whether it may be sent now
    // (AIWorkbenchChoices::canSend at the view model's clock).
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY draftChanged)
    Q_PROPERTY(QString draftId READ draftId NOTIFY draftChanged)
    Q_PROPERTY(QString draftFilename READ draftFilename NOTIFY draftChanged)
    Q_PROPERTY(QString draftContext READ draftContext NOTIFY draftChanged)
    // The same context laid out for reading, one member a line (json::indented).
    Q_PROPERTY(QString draftContextText READ draftContextText NOTIFY draftChanged)
    Q_PROPERTY(QImage draftPicture READ draftPicture NOTIFY draftChanged)
    Q_PROPERTY(QSizeF draftPictureSize READ draftPictureSize NOTIFY draftChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY statusChanged)
    // Why the request cannot be sent now (AIWorkbenchChoices::blockText); empty while it can.
    Q_PROPERTY(QString sendBlockedText READ sendBlockedText NOTIFY statusChanged)

public:
    // Opens its suggestions in `review`; attaches pictures through `imageChooser` (none: nothing is
    // attached); after each action the runner performs, the automatic pass may run.
    OnlineAIFeature(ActionRunner& runner, const SnapshotView& view, ReviewFeature& review, ImageChooser* imageChooser,
                    std::chrono::milliseconds refreshPeriod);

    // Takes what a snapshot says of online AI, then starts or stops the periodic refresh as the
    // automatic mode allows.
    void follow(const Snapshot& snapshot);

    // View-model actions: each does nothing while another runs or without an engine, and reports in the
    // main window's alert.
    void configure(AIConfiguration configuration);
    Q_INVOKABLE void saveKey(const QString& key);
    Q_INVOKABLE void useSessionKey(const QString& key);
    // The engine took the key of saveKey or useSessionKey: the view may let the typed key go. A
    // refused key is reported in the alert instead, and the view keeps it for another try.
    Q_SIGNAL void keyTaken();
    Q_INVOKABLE void forgetKey();
    void dismiss(Uuid recordID);
    // One more attempt of a failed request: its file is prepared again (through an attached export
    // when Kivo makes no preview of it) for the confirmation sheet, and the failed record makes way for
    // the new one only once that is sent. While no request may be made (paused, online AI off, no key,
    // today's limit used) nothing is prepared and the notice, about that record, says why.
    void retry(Uuid recordID);
    void acceptProject(Uuid recordID);
    // Opens the advice's rename as a plan for review.
    void prepareRename(Uuid recordID, QString name);

    // Preparing, sending and the automatic pass run beside the view model's actions, one at a time, and
    // report in `notice`. A prepared request waits in `draft` until it is sent.
    void prepare(FileRecord file, bool attachExport);
    void send(AIDraft draft);
    // Stops the running preparation, sending or automatic pass; the engine answers as usual.
    Q_INVOKABLE void cancel();
    // Up to three automatic requests, when nothing else is in the way.
    void runAutomatic();

    bool enabled() const { return state_.configuration.enabled; }
    bool automatic() const { return state_.configuration.automatic; }
    bool freeTierConfirmed() const { return state_.configuration.freeTierConfirmed; }
    bool dataUseAcknowledged() const { return state_.configuration.dataUseAcknowledged; }
    int dailyLimit() const;
    KeyedListModel* folderRows() { return &folderRows_; }
    int usedToday() const;
    QString pauseText() const;
    int suggestedCount() const;
    QString switchedOffText() const;
    Q_SIGNAL void statusChanged();

    // The settings' controls: each hands configure a copy of the stored configuration with the one
    // change (AISettingsChoices), from which the folders no longer granted are dropped first. A switch
    // is named as AISettingsChoices::switchField names it; a folder is the id of its grant. Another
    // name, an id of no grant or a grant whose path names no folder does nothing.
    Q_INVOKABLE void setSwitch(const QString& name, bool on);
    Q_INVOKABLE void setDailyLimit(int limit);
    Q_INVOKABLE void setFolder(const QString& grantId, bool on);
    // The typed key as the key actions take it.
    Q_INVOKABLE QString trimmedKey(const QString& typed) const;

    bool hasDraft() const { return draft_.has_value(); }
    QString draftId() const { return draft_ ? uuidText(draft_->id) : QString(); }
    QString draftFilename() const { return draft_ ? draft_->file.filename() : QString(); }
    QString draftContext() const { return draft_ ? draft_->context : QString(); }
    QString draftContextText() const;
    QImage draftPicture() const;
    QSizeF draftPictureSize() const { return QSizeF(draftPicture().size()); }
    bool canSend() const;
    QString sendBlockedText() const;
    // The confirmation sheet's buttons: sends the waiting draft when `draftId` is still its id, and
    // closes the sheet either way; withdraws the draft without sending anything.
    Q_INVOKABLE void sendDraft(const QString& draftId);
    Q_INVOKABLE void withdrawDraft() { setDraft(std::nullopt); }

private:
    // The previews' own library shows a notice on a view model without an engine.
    friend class PreviewStage;

    // The work under way: what cancel stops, and what the automatic pass checks before each request.
    struct Task {
        bool cancelled = false;
        // The failed record a preparation retries.
        std::optional<Uuid> retrying;
    };
    std::shared_ptr<Task> startTask(std::optional<Uuid> retrying = std::nullopt);
    void endTask(const std::shared_ptr<Task>& task);
    // Starts the work's report afresh: no notice, and the record its notice will be about.
    void clearNotice(const std::optional<Uuid>& about);
    // A retry's notice that tells what holds requests back follows it: it goes once nothing does, and
    // says the new reason when another one holds them back instead.
    void followRetryBlock();
    void prepareRequest(FileRecord file, bool attachExport, std::optional<Uuid> retrying);
    void preparing(const std::shared_ptr<Task>& task, const FileRecord& file,
                   const std::optional<QByteArray>& attachment);
    void automaticStep(const std::shared_ptr<Task>& task, int applied);
    // What a request under way tells once it is counted.
    EngineApi::AICounted counted();
    void updateLoop();
    void loopPeriod();
    // Sends a configuration a view built, without the folders no longer granted.
    void configureFromView(AIConfiguration configuration);

    ActionRunner& runner_;
    const SnapshotView& view_;
    ReviewFeature& review_;
    ImageChooser* imageChooser_;
    std::chrono::milliseconds refreshPeriod_;
    KeyedListModel folderRows_;
    std::shared_ptr<Task> task_;
    // What held back the retry the notice answers, while the notice says it.
    std::optional<AIWorkbenchChoices::CellBlock> retryBlock_;
    // The periodic refresh while the automatic mode can run; a child, so it ends with the feature.
    QTimer* loop_ = nullptr;
    // The waiting draft's picture, decoded once per draft.
    mutable std::optional<std::pair<Uuid, QImage>> draftPicture_;
};

} // namespace kivo
