#include "app/view_model/quick_move_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/dry_run_report.h"
#include "app/view_model/held_plan.h"
#include "app/view_model/history_feature.h"
#include "app/view_model/online_ai_feature.h"
#include "app/view_model/plan_outcome.h"
#include "app/view_model/quick_move_tray.h"
#include "app/view_model/refusals.h"
#include "app/view_model/run_texts.h"
#include "app/view_model/snapshot_view.h"
#include "core/operations/safety_validator.h"
#include "core/operations/undo_blockers.h"
#include "core/text/date_text.h"

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

const QString undoRefused = QStringLiteral("Duyệt hoặc bỏ lựa chọn hiện tại trước khi hoàn tác.");
const QString nameRefused = QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp.");
const QString undonePrefix = QStringLiteral("Đã hoàn tác ");
const QString undoneSuffix = QStringLiteral(" tệp.");
const QString sortedPrefix = QStringLiteral("Đã xếp gọn ");
const QString sortedSuffix = QStringLiteral(" tệp!");
const QString undoAgainPrefix = QStringLiteral(" Giờ có thể hoàn tác lượt ");
const QString undoAgainSuffix = QStringLiteral(" bạn chọn lúc đầu: bấm “Hoàn tác”.");

// What the tray says of a run the program did not see to its end: how much of it happened, and that
// the rest waits in the tray to be run or dropped; once it no longer waits there (or, for a sort, the
// batch was undone), only how much happened.
NoticeLine interruptedNotice(bool undo, int done, const OperationPlan& tray, const OperationPlan& rest) {
    const int left = int(rest.operations.size());
    if (left == 0) {
        return NoticeLine{(undo ? QStringLiteral("Lượt hoàn tác trước bị gián đoạn nhưng đã hoàn tác đủ %1 tệp.")
                                : QStringLiteral("Lượt sắp xếp trước bị gián đoạn nhưng đã chuyển đủ %1 tệp."))
                              .arg(done),
                          std::nullopt, std::nullopt, std::nullopt};
    }
    const QString text =
        (undo ? QStringLiteral("Lượt hoàn tác trước bị gián đoạn: đã hoàn tác %1 tệp, còn %2 tệp chưa hoàn tác. "
                               "Bấm “Hoàn tác” để làm nốt, hoặc “Bỏ lựa chọn” để bỏ qua.")
              : QStringLiteral("Lượt sắp xếp trước bị gián đoạn: đã chuyển %1 tệp, còn %2 tệp chưa chuyển. "
                               "Bấm “Sắp xếp” để chuyển nốt, hoặc “Bỏ lựa chọn” để bỏ qua."))
            .arg(done)
            .arg(left);
    const QString lasting = done == 0
                                ? QString()
                                : (undo ? QStringLiteral("Lượt hoàn tác trước bị gián đoạn sau khi đã hoàn tác %1 tệp.")
                                        : QStringLiteral("Lượt sắp xếp trước bị gián đoạn sau khi đã chuyển %1 tệp."))
                                      .arg(done);
    return NoticeLine{text, lasting, rest.id, done > 0 && !undo ? std::optional(tray.id) : std::nullopt};
}

// The held moves are checked this long after their files should have rested: the engine's clock
// must not find them a moment short.
constexpr double heldCheckMargin = 0.1;

// The batch of the journal entry the plan's first operation, an undo, reverses.
std::optional<Uuid> reversedBatch(const OperationPlan& plan, const std::vector<JournalEntry>& history) {
    const std::optional<Uuid> reverses = plan.operations.empty() ? std::nullopt : plan.operations.front().reverses;
    if (reverses) {
        for (const JournalEntry& entry : history) {
            if (entry.operation.id == *reverses) {
                return entry.operation.batchID;
            }
        }
    }
    return std::nullopt;
}

bool startsWith(const OperationPlan& plan, OperationType type) {
    return !plan.operations.empty() && plan.operations.front().type == type;
}

} // namespace

QuickMoveFeature::QuickMoveFeature(ActionRunner& runner, const SnapshotView& view, HistoryFeature& history,
                                   OnlineAIFeature& onlineAI, std::function<void()> showOverview)
    : runner_(runner), view_(view), history_(history), onlineAI_(onlineAI), showOverview_(std::move(showOverview)) {
    heldCheck_.setSingleShot(true);
    heldCheck_.setTimerType(Qt::PreciseTimer);
    connect(&heldCheck_, &QTimer::timeout, this, &QuickMoveFeature::checkHeldMoves);
    connect(this, &QuickMoveFeature::checksChanged, this, &QuickMoveFeature::scheduleHeldCheck);
    connect(this, &QuickMoveFeature::planChanged, this, &QuickMoveFeature::forgetDryRunNotice);
    connect(this, &QuickMoveFeature::noticeChanged, this, &QuickMoveFeature::noticeOffersUndoChanged);
    connect(this, &QuickMoveFeature::undoBatchChanged, this, &QuickMoveFeature::noticeOffersUndoChanged);
    connect(
        &runner_, &ActionRunner::busyChanged, this,
        [this] {
            if (!runner_.busy() && heldCheckWhenIdle_) {
                heldCheckWhenIdle_ = false;
                checkHeldMoves();
            }
        },
        Qt::QueuedConnection);
    // A row names the later batch that took its file from the journal as it is now.
    connect(this, &QuickMoveFeature::checksChanged, this, &QuickMoveFeature::updateCheckList);
    connect(&history_, &HistoryFeature::entriesChanged, this, &QuickMoveFeature::updateCheckList);
    // The popover offers the tray's own undo first.
    connect(this, &QuickMoveFeature::undoBatchChanged, &history_, [this] { history_.offerTrayUndo(undoBatch_); });
    connect(&history_, &HistoryFeature::undoAsked, this, &QuickMoveFeature::prepareUndo);
}

void QuickMoveFeature::planAssigned() {
    ++generation_;
    Q_EMIT sessionChanged();
}

void QuickMoveFeature::restoreFrom(const WorkspaceSession& saved) {
    setPlan(saved.pendingSort);
}

void QuickMoveFeature::saveInto(WorkspaceSession& session) const {
    session.pendingSort = plan_;
}

void QuickMoveFeature::updateCheckList() {
    QList<QVariantMap> rows;
    const std::vector<int> alike = Refusals::alikeCounts(checks_);
    for (std::size_t index = 0; index < checks_.size(); ++index) {
        rows.append(ViewRows::trayCheck(checks_[index], history_.entries(), view_.state().projects, alike[index]));
    }
    checkList_.update(rows);
}

void QuickMoveFeature::follow(const Snapshot& snapshot) {
    if (!snapshot.state.settings.dryRun) {
        forgetDryRunNotice();
    }
    if (snapshot.state.grants != grants_) {
        grants_ = snapshot.state.grants;
        settleError();
    }
}

// A scan only checks the tray again; a move whose file changed since it was chosen is planned again
// for the file as it is now, and waits until it has rested.
void QuickMoveFeature::checkAfterScan(std::function<void()> next) {
    settleError();
    resumeInterrupted();
    runner_.revalidate(plan_, generation_, intoHeldPlan(*this, &QuickMoveFeature::setChecks), std::move(next));
}

bool QuickMoveFeature::startFilling() {
    if (!runner_.beginAction()) {
        return false;
    }
    setError(std::nullopt);
    setNotice(std::nullopt);
    return true;
}

void QuickMoveFeature::endAction() {
    runner_.endAction();
}

void QuickMoveFeature::prepareMove(QString fingerprint, Uuid projectID, Category category, bool suggestName,
                                   std::optional<QString> subfolder, bool groupBySubjob) {
    if (!startFilling()) {
        return;
    }
    runner_.whenAnswered(
        runner_.engine()->call<&Plans::quickMovePlan>(fingerprint, projectID, category, suggestName,
                                                      QuickMoveTray::reservedDestinations(plan_), subfolder,
                                                      groupBySubjob),
        [this](const OperationPlan& incoming) { previewTray(QuickMoveTray::addMove(plan_, incoming, view_.now())); },
        endWithError());
}

void QuickMoveFeature::prepareInline(std::function<QFuture<EngineReply<OperationPlan>>(EngineApi&)> call) {
    if (!startFilling()) {
        return;
    }
    runner_.whenAnswered(
        call(*runner_.engine()),
        [this](const OperationPlan& incoming) { previewTray(QuickMoveTray::addPlan(plan_, incoming, view_.now())); },
        endWithError());
}

// The merged tray is built from the tray as it is now; should it be discarded while the merge is
// checked, the merge must not bring it back.
void QuickMoveFeature::previewTray(OperationPlan plan) {
    runner_.previewFor(
        plan, generation_,
        [this, plan](const std::vector<ValidationResult>& results) {
            setChecks(results);
            setPlan(plan);
            endAction();
        },
        endWithError());
}

void QuickMoveFeature::prepareClean() {
    showOverview_();
    prepareInline([](EngineApi& engine) { return engine.call<&Plans::cleanPlan>(); });
}

std::optional<QString> QuickMoveFeature::undoRefusal() const {
    // An undo would replace the user's pending choices.
    return plan_ && !plan_->operations.empty() ? std::optional(undoRefused) : std::nullopt;
}

void QuickMoveFeature::prepareUndo(Uuid batchID) {
    if (const std::optional<QString> refused = undoRefusal()) {
        setError(*refused);
        showOverview_();
        return;
    }
    showOverview_();
    prepareInline([batchID](EngineApi& engine) { return engine.call<&Plans::undoPlan>(batchID); });
}

void QuickMoveFeature::editName(Uuid operationID, QString name) {
    if (runner_.busy() || !runner_.engine() || !plan_) {
        return;
    }
    const auto& operations = plan_->operations;
    const auto named = std::find_if(operations.begin(), operations.end(),
                                    [&](const PlannedOperation& operation) { return operation.id == operationID; });
    if (named == operations.end() || named->type != OperationType::move) {
        return;
    }
    if (!QuickMoveTray::acceptsName(*named, name)) {
        setError(nameRefused);
        return;
    }
    const OperationPlan edited = QuickMoveTray::renamed(*plan_, operationID, name, view_.now());
    runner_.beginAction();
    runner_.previewFor(
        edited, generation_,
        [this, edited](const std::vector<ValidationResult>& results) {
            setChecks(results);
            setPlan(edited);
            setError(std::nullopt);
            endAction();
        },
        endWithError());
}

void QuickMoveFeature::remove(Uuid operationID) {
    remove(QSet<Uuid>{operationID});
}

void QuickMoveFeature::removeRefusedAlike(Uuid operationID) {
    remove(Refusals::alike(checks_, operationID));
}

void QuickMoveFeature::remove(const QSet<Uuid>& operationIDs) {
    if (runner_.busy() || !runner_.engine() || !plan_ || operationIDs.isEmpty()) {
        return;
    }
    const OperationPlan rest = QuickMoveTray::without(*plan_, operationIDs, view_.now());
    runner_.beginAction();
    runner_.previewFor(
        rest, generation_,
        [this, rest](const std::vector<ValidationResult>& results) {
            setChecks(results);
            setPlan(rest.operations.empty() ? std::nullopt : std::optional(rest));
            endAction();
        },
        endWithError());
}

void QuickMoveFeature::cancel() {
    clear();
    setError(std::nullopt);
}

void QuickMoveFeature::clear() {
    setPlan(std::nullopt);
    setChecks({});
}

void QuickMoveFeature::execute() {
    // A tray restored from the last session runs only once a scan has checked it again. Moves held
    // back because their file was changed moments ago, or because a folder they touch cannot be
    // opened, wait in the tray; the rest of it runs.
    if (runner_.busy() || !runner_.engine() || !plan_ ||
        QuickMoveTray::runnable(int(plan_->operations.size()), checks_) == 0) {
        return;
    }
    const OperationPlan tray = *plan_;
    const OperationPlan running = QuickMoveTray::running(tray, checks_);
    const bool dryRun = view_.dryRun();
    runner_.beginAction();
    setError(std::nullopt);
    // The tray may be discarded while the run goes on; what the run leaves must not bring it back.
    runner_.whenAnswered(
        runner_.engine()->call<&Plans::run>(running),
        [this, tray, running, asked = generation_](const Snapshot& snapshot) {
            runner_.apply(snapshot);
            if (snapshot.state.settings.dryRun) {
                afterDryRun(asked == generation_ ? tray : OperationPlan{}, snapshot);
            } else {
                afterRun(asked == generation_ ? tray : OperationPlan{}, running, snapshot);
            }
        },
        [this, dryRun, asked = generation_](const QString& text) {
            setError(text);
            // The user's choices stay. A run that stopped part-way is settled by the next scan, which
            // takes from the tray what the journal shows done; until then the tray cannot run.
            if (!dryRun && asked == generation_) {
                setChecks({});
            }
            endRun();
        });
}

// A real run takes from the tray (empty when it was discarded meanwhile) only what it did; every other
// move stays with its reason on its row, to run again once the cause is gone, or to be dropped. Each
// file that moved is reported as sorted, also when others were not, and each that did not is named on
// the error line.
void QuickMoveFeature::afterRun(const OperationPlan& tray, const OperationPlan& ran, const Snapshot& snapshot) {
    const std::vector<PlannedOperation> completed = PlanOutcome::completed(ran, snapshot.history);
    const bool undo = startsWith(ran, OperationType::undo);
    if (!completed.empty()) {
        runner_.completedFeedback(ran, snapshot);
        const QString count = QString::number(completed.size());
        setNotice(undo ? undonePrefix + count + undoneSuffix : sortedPrefix + count + sortedSuffix);
        if (!undo) {
            setUndoBatch(ran.id);
        } else if (completed.size() == ran.operations.size()) {
            setUndoBatch(std::nullopt);
            offerUndoGivenWay(ran, snapshot.history);
        }
    }
    if (completed.size() < ran.operations.size()) {
        const QStringList problems = PlanOutcome::problems(ran, snapshot.history);
        setError(problems.isEmpty() ? RunTexts::nothingMoved() : problems.join(u'\n'));
    }
    // The checks the tray was split by, and what the run refused, tell which moves wait for their
    // folder: the scan cannot see into it, so their files only seem gone.
    std::vector<ValidationResult> reasons = checks_;
    std::ranges::move(PlanOutcome::refusals(ran, snapshot.history), std::back_inserter(reasons));
    OperationPlan left = QuickMoveTray::withoutVanished(tray, view_.files(), view_.now(), reasons);
    std::erase_if(left.operations, [&](const PlannedOperation& operation) {
        return std::ranges::find(completed, operation.id, &PlannedOperation::id) != completed.end();
    });
    if (left.operations.empty()) {
        if (!tray.operations.empty()) {
            clear();
        }
        endRun();
        return;
    }
    runner_.whenAnswered(
        runner_.engine()->call<&Plans::remainder>(left),
        [this, asked = generation_](const OperationPlan& rest) {
            if (asked != generation_) {
                endRun();
                return;
            }
            keep(rest);
        },
        keepUnchecked(left));
}

// The undo the user first asked for gave way to the undo of a later batch that took one of its files;
// once that later batch is undone, the first undo can reach its files and is offered again.
void QuickMoveFeature::offerUndoGivenWay(const OperationPlan& ran, const std::vector<JournalEntry>& history) {
    if (!givenWay_ || reversedBatch(ran, history) != givenWay_->later) {
        return;
    }
    const Uuid first = givenWay_->first;
    givenWay_.reset();
    setUndoBatch(first);
    setNotice(notice_.value_or(QString()) + undoAgainPrefix + DateText::brief(UndoBlockers::batchDate(first, history)) +
              undoAgainSuffix);
}

// A dry run keeps the tray (empty when it was discarded meanwhile) as the user left it, so that
// the real run takes the same choices with one press; only files gone from their folder leave it. What
// it would have done is one result.
void QuickMoveFeature::afterDryRun(const OperationPlan& tray, const Snapshot& snapshot) {
    if (!snapshot.issues.isEmpty()) {
        setError(snapshot.issues.join(u'\n'));
    }
    if (tray.operations.empty()) {
        endRun(); // discarded while it ran
        return;
    }
    keep(QuickMoveTray::withoutVanished(tray, view_.files(), view_.now(), checks_), [this] {
        dryRunNotice_ = DryRunReport::text(checks_, view_.state().projects);
        setNotice(dryRunNotice_);
    });
}

// Checks what is left of the tray after a run and keeps it open, then ends the run. Should the tray be
// discarded meanwhile, it stays discarded.
void QuickMoveFeature::keep(OperationPlan rest, std::function<void()> checked) {
    const auto done = [this, checked] {
        if (checked) {
            checked();
        }
        endRun();
    };
    if (rest.operations.empty()) {
        clear();
        done();
        return;
    }
    runner_.whenAnswered(
        runner_.engine()->call<&Plans::preview>(rest),
        [this, rest, done, asked = generation_](const std::vector<ValidationResult>& results) {
            if (generation_ != asked) {
                endRun();
                return;
            }
            setChecks(results);
            setPlan(rest);
            done();
        },
        keepUnchecked(rest));
}

// Unchecked, the tray cannot run until a scan has checked it again, and settled it against the
// journal; a tray assigned since stays as it is.
std::function<void(const QString&)> QuickMoveFeature::keepUnchecked(OperationPlan rest) {
    return [this, rest = std::move(rest), asked = generation_](const QString& text) {
        setError(text);
        if (generation_ == asked) {
            setChecks({});
            setPlan(rest);
        }
        endRun();
    };
}

void QuickMoveFeature::endRun() {
    endAction();
    onlineAI_.runAutomatic();
}

// One timer, to the moment the earliest held move's file will have rested long enough; the tray is
// checked again then, without the user asking and without keeping the user from anything meanwhile.
void QuickMoveFeature::scheduleHeldCheck() {
    const std::optional<Instant> until = QuickMoveTray::heldUntil(checks_, SafetyValidator::defaultStabilityInterval);
    if (!until) {
        heldCheck_.stop();
        return;
    }
    const double wait = std::max(0.0, *until - view_.now()) + heldCheckMargin;
    heldCheck_.start(std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(wait * 1000))));
}

void QuickMoveFeature::checkHeldMoves() {
    if (!runner_.engine() || !plan_) {
        return;
    }
    // An action under way may change the tray; the check waits for it to end.
    if (runner_.busy()) {
        heldCheckWhenIdle_ = true;
        return;
    }
    runner_.whenAnswered(
        runner_.engine()->call<&Plans::preview>(*plan_),
        [this, asked = generation_](const std::vector<ValidationResult>& results) {
            if (generation_ == asked) {
                setChecks(results);
            }
        },
        [this](const QString& text) { setError(text); });
}

// The tray comes back from the session as it was when its run began; once the scan has reconciled the
// journal, the journal tells which of its operations that run completed. Those leave the tray, and the
// rest is checked afresh by the scan's own check of the tray that follows.
void QuickMoveFeature::resumeInterrupted() {
    if (!plan_) {
        return;
    }
    const std::optional<QuickMoveTray::Resumed> resumed =
        QuickMoveTray::resumed(*plan_, history_.entries(), view_.now());
    if (!resumed) {
        return;
    }
    const bool undo = startsWith(*plan_, OperationType::undo);
    if (!undo && resumed->done > 0) {
        setUndoBatch(plan_->id);
    }
    // Told with what the start found, where the user looks first; saved with the tray that is left.
    history_.tell(interruptedNotice(undo, resumed->done, *plan_, resumed->rest));
    setChecks({});
    setPlan(resumed->rest.operations.empty() ? std::nullopt : std::optional(resumed->rest));
}

void QuickMoveFeature::forgetDryRunNotice() {
    if (dryRunNotice_ && notice_ == dryRunNotice_) {
        setNotice(std::nullopt);
    }
    dryRunNotice_.reset();
}

void QuickMoveFeature::settleError() {
    if (error_) {
        setError(QuickMoveTray::stillReported(*error_, view_.issues()));
    }
}

bool QuickMoveFeature::noticeOffersUndo() const {
    return undoBatch_ && notice_ && !(dryRunNotice_ && notice_ == dryRunNotice_);
}

bool QuickMoveFeature::isUndo() const {
    return plan_ && startsWith(*plan_, OperationType::undo);
}

void QuickMoveFeature::editNameById(const QString& operationID, const QString& name) {
    if (const auto id = parseUuid(operationID)) {
        editName(*id, name);
    }
}

void QuickMoveFeature::removeById(const QString& operationID) {
    if (const auto id = parseUuid(operationID)) {
        remove(*id);
    }
}

void QuickMoveFeature::removeRefusedAlikeById(const QString& operationID) {
    if (const auto id = parseUuid(operationID)) {
        removeRefusedAlike(*id);
    }
}

void QuickMoveFeature::undoLaterBatchFirst(const QString& batchID) {
    const auto id = parseUuid(batchID);
    // Only an undo under review gives way: the user's own choices are never dropped for it.
    if (!id || runner_.busy() || !runner_.engine() || !isUndo()) {
        return;
    }
    // The batch this undo reverses, offered again once the later one is undone.
    givenWay_.reset();
    if (const std::optional<Uuid> first = reversedBatch(*plan_, history_.entries())) {
        givenWay_ = GivenWay{*first, *id};
    }
    clear();
    setError(std::nullopt);
    prepareUndo(*id);
}

} // namespace kivo

#include "moc_quick_move_feature.cpp"
