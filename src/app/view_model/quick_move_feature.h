#pragma once

// The sorting page's tray (`viewModel.quickMove`): the moves the user stages card by card, a clean-up
// or an undo staged the same way, their checks, and the run that takes them. Moves whose file changed
// moments ago wait in the tray and are checked again once it has rested; a tray a run was taking when
// the program ended comes back from the session with only what that run did not do.

#include "app/engine_link/engine_api.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/notice.h"
#include "app/view_model/published_property.h"
#include "app/view_model/quick_move_tray.h"
#include "app/view_model/view_rows.h"
#include "core/engine/snapshot.h"
#include "core/models/file_record.h"
#include "core/operations/operation_executor.h"
#include "core/operations/plan.h"
#include "core/studio/workspace_session.h"

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kivo {

class ActionRunner;
class SnapshotView;
class HistoryFeature;
class OnlineAIFeature;

class QuickMoveFeature : public QObject {
    Q_OBJECT

    // The staged plan with the results of its last check. Every assignment, a view's included, moves
    // the plan's generation on, so that a check still under way for what the tray was before is dropped
    // instead of bringing a discarded tray back; every assignment is saved with the session.
    KIVO_WRITABLE_THEN(std::optional<OperationPlan>, plan, setPlan, planAssigned());
    KIVO_PUBLISHED(std::vector<ValidationResult>, checks, setChecks);
    // The last result line, and the error of the flow.
    KIVO_NOTICE(notice, setNotice);
    KIVO_NOTICE(error, setError);
    // The batch the tray offers to undo.
    KIVO_PUBLISHED(std::optional<Uuid>, undoBatch, setUndoBatch);

    // What views read of the above: the batch as id text, the number of staged operations, whether the
    // staged plan is an undo (its first operation is one), and its checks in plan order as rows of
    // ViewRows::trayCheck, keyed by operation id.
    Q_PROPERTY(bool hasUndoBatch READ hasUndoBatch NOTIFY undoBatchChanged)
    // Whether the notice tells the run the batch undoes, so that "Hoàn tác" stands beside it: not while
    // it tells a dry run's result, which changed nothing and keeps the tray the undo would give way to.
    Q_PROPERTY(bool noticeOffersUndo READ noticeOffersUndo NOTIFY noticeOffersUndoChanged)
    Q_PROPERTY(QString undoBatchText READ undoBatchText NOTIFY undoBatchChanged)
    Q_PROPERTY(int operationCount READ operationCount NOTIFY planChanged)
    Q_PROPERTY(bool isUndo READ isUndo NOTIFY planChanged)
    Q_PROPERTY(kivo::KeyedListModel* checkList READ checkList CONSTANT)

public:
    // The journal of `history` names the later batches in the rows, and its undo commands stage here;
    // after each run `onlineAI`'s automatic pass may go on; `showOverview` brings the tray into view.
    QuickMoveFeature(ActionRunner& runner, const SnapshotView& view, HistoryFeature& history, OnlineAIFeature& onlineAI,
                     std::function<void()> showOverview);

    // Takes a snapshot the view model applied: a dry run's result goes once dryRun is off, and
    // once the folders were granted, replaced or removed the error keeps only what the engine still
    // reports.
    void follow(const Snapshot& snapshot);
    // The tray is a held plan (HeldPlan). After a scan: the error keeps only what the engine still
    // reports, an interrupted run's tray loses what that run did, and the rest is checked again; then
    // `next`, inside the scan's busy time.
    void checkAfterScan(std::function<void()> next);

    // The part of the UI session this feature keeps, the tray: taken back at start, written at each
    // checkpoint.
    void restoreFrom(const WorkspaceSession& saved);
    void saveInto(WorkspaceSession& session) const;
    const std::optional<OperationPlan>& pending() const { return plan_; }
    // Something the session keeps changed.
    Q_SIGNAL void sessionChanged();

    // Each stages into the tray; its texts go to `error` and `notice`.
    void prepareMove(QString fingerprint, Uuid projectID, Category category, bool suggestName,
                     std::optional<QString> subfolder, bool groupBySubjob);
    Q_INVOKABLE void prepareClean();
    // Refused while the tray holds the user's choices (undoRefusal), even while an action runs: the
    // refusal is told beside the tray, which comes into view.
    void prepareUndo(Uuid batchID);
    // Why an undo cannot be staged now: the tray holds operations an undo would replace. None when it
    // can.
    std::optional<QString> undoRefusal() const;
    void editName(Uuid operationID, QString name);
    void remove(Uuid operationID);
    // Every move refused for the reason this one is (Refusals::alike) leaves the tray at once.
    void removeRefusedAlike(Uuid operationID);
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void execute();

    bool hasUndoBatch() const { return undoBatch_.has_value(); }
    bool noticeOffersUndo() const;
    Q_SIGNAL void noticeOffersUndoChanged();
    QString undoBatchText() const { return undoBatch_ ? uuidText(*undoBatch_) : QString(); }
    int operationCount() const { return plan_ ? int(plan_->operations.size()) : 0; }
    bool isUndo() const;
    KeyedListModel* checkList() { return &checkList_; }
    // Moves on with every assignment of the plan.
    const std::uint64_t& generation() const { return generation_; }

    // The row actions by operation id text (nothing for a text that is no id).
    Q_INVOKABLE void editNameById(const QString& operationID, const QString& name);
    Q_INVOKABLE void removeById(const QString& operationID);
    Q_INVOKABLE void removeRefusedAlikeById(const QString& operationID);
    // An undo under review gives way to the undo of the later batch (id text) that took one of its
    // files, so that batch is undone first; nothing for any other tray.
    Q_INVOKABLE void undoLaterBatchFirst(const QString& batchID);

private:
    // The previews' own library shows a tray on a view model without an engine.
    friend class PreviewStage;
    void remove(const QSet<Uuid>& operationIDs);

    void planAssigned();
    // Starts an action that fills the tray: false when another runs or there is no engine.
    bool startFilling();
    void prepareInline(std::function<QFuture<EngineReply<OperationPlan>>(EngineApi&)> call);
    void previewTray(OperationPlan plan);
    void clear();
    // Ends a tray action with its error text beside the tray.
    auto endWithError() {
        return [this](const QString& text) {
            setError(text);
            endAction();
        };
    }
    void endAction();
    // What a run of the tray leaves: after a real run every move it did not make (held back, refused
    // or failed), after a dry run the whole tray, each checked again (keep) before the run ends
    // (endRun).
    void afterRun(const OperationPlan& tray, const OperationPlan& ran, const Snapshot& snapshot);
    void afterDryRun(const OperationPlan& tray, const Snapshot& snapshot);
    void keep(OperationPlan rest, std::function<void()> checked = {});
    // What an engine error after a run does to the tray it would have checked: `rest` stays, unchecked.
    std::function<void(const QString&)> keepUnchecked(OperationPlan rest);
    void offerUndoGivenWay(const OperationPlan& ran, const std::vector<JournalEntry>& history);
    void endRun();
    // The timer of the moves held back until their files have rested, and its check of the tray.
    void scheduleHeldCheck();
    void checkHeldMoves();
    // The notices lose what no longer holds: a dry run's result once dryRun is off or the tray
    // it describes has changed, and the lines of the error that the engine, having looked at the
    // folders again, no longer reports.
    void forgetDryRunNotice();
    void settleError();
    // The tray a run was taking when the program ended keeps only what that run did not do.
    void resumeInterrupted();
    void updateCheckList();

    ActionRunner& runner_;
    const SnapshotView& view_;
    HistoryFeature& history_;
    OnlineAIFeature& onlineAI_;
    std::function<void()> showOverview_;
    KeyedListModel checkList_{ViewRows::trayCheckRoles, this};
    std::uint64_t generation_ = 0;
    QTimer heldCheck_;
    bool heldCheckWhenIdle_ = false;      // the timer ran out while an action was under way
    std::optional<QString> dryRunNotice_; // the notice, while it tells a dry run's result
    // An undo under review that gave way to the undo of the later batch that took one of its files.
    struct GivenWay {
        Uuid first; // the batch the user asked to undo
        Uuid later;
    };
    std::optional<GivenWay> givenWay_;
    // The folders of the last snapshot followed.
    std::vector<FolderGrant> grants_;
};

} // namespace kivo
