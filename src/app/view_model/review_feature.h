#pragma once

// The plan sheet (`viewModel.review`): one plan open for review with the results of its last check,
// the user's changes to it one operation at a time, and its run. Renames, undos and the online AI's
// suggestions open here; so does the review the last session left open, once a scan has checked it.

#include "app/engine_link/engine_api.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/notice.h"
#include "app/view_model/published_property.h"
#include "app/view_model/view_rows.h"
#include "core/base/uuid.h"
#include "core/operations/operation_executor.h"
#include "core/operations/plan.h"
#include "core/studio/notice_line.h"
#include "core/studio/workspace_session.h"

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kivo {

class ActionRunner;
class HistoryFeature;
class SnapshotView;

class ReviewFeature : public QObject {
    Q_OBJECT

    // Every assignment of the plan, a view's dismissal included, moves its generation on, so that a
    // check still under way for what the plan was before is dropped instead of bringing a discarded
    // plan back; every assignment is saved with the session.
    KIVO_WRITABLE_THEN(std::optional<OperationPlan>, plan, setPlan, planAssigned());
    KIVO_PUBLISHED(std::vector<ValidationResult>, checks, setChecks);
    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY planChanged)
    // The open plan is what a run left undone: operations the user confirmed that the run refused.
    // Closing the sheet then asks first, since it drops them.
    Q_PROPERTY(bool leftByRun READ leftByRun NOTIFY planChanged)
    // How far the run of the open plan got before the program ended, when the plan is what that run
    // left (the session kept it while it ran); the sheet says so above its rows.
    Q_PROPERTY(kivo::Notice resumedNotice READ resumedNotice NOTIFY planChanged)
    // What the dry run of the open plan would have done (DryRunReport), until the plan changes.
    Q_PROPERTY(kivo::Notice dryRunNotice READ dryRunNotice NOTIFY dryRunNoticeChanged)
    // The sheet's rows: ViewRows::check of each of `checks`, in order.
    Q_PROPERTY(kivo::KeyedListModel* checkList READ checkList CONSTANT)

public:
    // An engine call that answers with a plan.
    using PlanCall = std::function<QFuture<EngineReply<OperationPlan>>(EngineApi&)>;

    ReviewFeature(ActionRunner& runner, const SnapshotView& view);

    // Opens the plan `call` answers, checked, in place of the one open, without asking and without
    // merging; an action of its own.
    void prepare(PlanCall call);
    // Shows a plan with the results of its check.
    void open(OperationPlan plan, std::vector<ValidationResult> checks);
    void keepBoth(Uuid operationID);
    void skipOperation(Uuid operationID);
    // Every operation refused for the reason this one is (Refusals::alike) leaves the plan at once.
    void skipRefusedAlike(Uuid operationID);
    // The plan with one rename given another name.
    void editRename(Uuid operationID, QString name);
    Q_INVOKABLE void execute();
    // The open plan checked again where it stands, as the sheet's "Kiểm tra lại" and its window's
    // return to the front ask: a refusal whose cause is gone lifts, and a file changed since it was
    // planned is planned again as it is now (ActionRunner::checkAsNow). An action of its own.
    Q_INVOKABLE void recheck();
    // The sheet was closed by the window (Escape): the plan is dropped.
    Q_INVOKABLE void dismiss() { setPlan(std::nullopt); }

    // The part of the UI session this feature keeps: the review the last session left open, held
    // back until a scan has checked it again; the open plan, else the restored one not yet taken up.
    void restoreFrom(const WorkspaceSession& saved) { restored_ = saved.pendingReview; }
    void saveInto(WorkspaceSession& session) const { session.pendingReview = pending(); }
    // Something the session keeps changed.
    Q_SIGNAL void sessionChanged();
    // The sheet's plan is a held plan (HeldPlan). After a scan, inside its busy time: a restored review
    // that was running when the program ended (it is saved until its run answers) keeps only what the
    // run did not do, by the journal of `history`, which is told how far the run got; then the
    // restored review is checked and opens in place of any other, else the open plan is checked
    // again; then `next`.
    void checkAfterScan(HistoryFeature& history, std::function<void()> next);
    // What the session keeps: the open plan, else the plan whose run has not answered yet, else the
    // restored one not yet taken up. A run's plan stays saved until the run answers, so that a start
    // after the program ended amid it finds what the run was to do.
    const std::optional<OperationPlan>& pending() const { return plan_ ? plan_ : running_ ? running_ : restored_; }
    // A plan is open or waits to be taken up again.
    bool isOpen() const { return plan_ || restored_; }
    // Moves on with every assignment of the plan.
    const std::uint64_t& generation() const { return generation_; }

    bool hasPlan() const { return plan_.has_value(); }
    bool leftByRun() const { return plan_ && leftByRun_ == plan_->id; }
    Notice resumedNotice() const {
        return Notice(resumed_ && plan_ && resumed_->first == plan_->id ? std::optional(resumed_->second)
                                                                        : std::nullopt);
    }
    KeyedListModel* checkList() { return &checkList_; }
    Notice dryRunNotice() const { return Notice(dryRunReport_); }
    Q_SIGNAL void dryRunNoticeChanged();

    // The sheet's actions on one operation, by its id text (nothing for a text that is no id).
    Q_INVOKABLE void editRenameById(const QString& operationID, const QString& name);
    Q_INVOKABLE void keepBothById(const QString& operationID);
    Q_INVOKABLE void skipOperationById(const QString& operationID);
    Q_INVOKABLE void skipRefusedAlikeById(const QString& operationID);

private:
    void planAssigned();
    void skipOperations(const QSet<Uuid>& operationIDs);
    // Checks `plan`, an answer for the plan as it was at generation `asked`, and opens it unless the
    // plan was assigned since; the action ends either way.
    void checkAndOpen(std::uint64_t asked, OperationPlan plan);
    void reopenRemainder(const OperationPlan& ran, const QStringList& problems);
    // The run answered (or failed): its plan leaves the session.
    void runAnswered();
    // The dry run of `ran` answered: it stays open, checked again, with what a real run would do.
    void keepAfterDryRun(const OperationPlan& ran);
    // After a scan, a restored review whose run the journal of `history` shows begun: how far the run
    // got is told to `history` first, so that the session keeps the line before it keeps the shorter
    // plan, and shown in the alert.
    void resumeInterrupted(HistoryFeature& history);
    // The timer of the operations held back until their files have rested: the plan is checked again
    // then, as the sorting tray's held moves are.
    void scheduleHeldCheck();

    ActionRunner& runner_;
    const SnapshotView& view_;
    KeyedListModel checkList_{ViewRows::checkRoles, this};
    std::uint64_t generation_ = 0;
    std::optional<OperationPlan> restored_;
    // The plan under way, from the sheet's confirmation until its run answers.
    std::optional<OperationPlan> running_;
    // The id of the plan a run left undone; it keeps its id through the sheet's edits.
    std::optional<Uuid> leftByRun_;
    // The plan a run the program did not see to its end left, and how far that run got.
    std::optional<std::pair<Uuid, QString>> resumed_;
    std::optional<QString> dryRunReport_;
    QTimer heldCheck_;
};

} // namespace kivo
