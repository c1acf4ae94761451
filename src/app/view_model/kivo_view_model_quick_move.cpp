#include "app/view_model/kivo_view_model.h"
#include "app/view_model/plan_outcome.h"
#include "app/view_model/quick_move_tray.h"
#include "app/view_model/run_texts.h"
#include "app/view_model/simulation_report.h"
#include "core/operations/safety_validator.h"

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

// What the tray says of a run the program did not see to its end: how much of it happened, and that
// the rest waits in the tray to be run or dropped.
QString interruptedNotice(bool undo, int done, int left) {
    if (left == 0) {
        return (undo ? QStringLiteral("Lượt hoàn tác trước bị gián đoạn nhưng đã hoàn tác đủ %1 tệp.")
                     : QStringLiteral("Lượt sắp xếp trước bị gián đoạn nhưng đã chuyển đủ %1 tệp."))
            .arg(done);
    }
    return (undo ? QStringLiteral("Lượt hoàn tác trước bị gián đoạn: đã hoàn tác %1 tệp, còn %2 tệp chưa hoàn tác. "
                                  "Bấm “Hoàn tác” để làm nốt, hoặc “Bỏ lựa chọn” để bỏ qua.")
                 : QStringLiteral("Lượt sắp xếp trước bị gián đoạn: đã chuyển %1 tệp, còn %2 tệp chưa chuyển. "
                                  "Bấm “Sắp xếp” để chuyển nốt, hoặc “Bỏ lựa chọn” để bỏ qua."))
        .arg(done)
        .arg(left);
}

// The held moves are checked this long after their files should have rested: the engine's clock
// must not find them a moment short.
constexpr double heldCheckMargin = 0.1;

bool startsWith(const OperationPlan& plan, OperationType type) {
    return !plan.operations.empty() && plan.operations.front().type == type;
}

} // namespace

bool KivoViewModel::startFillingTray() {
    if (!beginAction()) {
        return false;
    }
    setQuickMoveError(std::nullopt);
    setQuickMoveNotice(std::nullopt);
    return true;
}

void KivoViewModel::prepareQuickMove(QString fingerprint, Uuid projectID, Category category, bool suggestName,
                                     std::optional<QString> subfolder, bool groupBySubjob) {
    if (!startFillingTray()) {
        return;
    }
    whenAnswered(
        worker_->call<&EngineWorker::quickMovePlan>(fingerprint, projectID, category, suggestName,
                                                    QuickMoveTray::reservedDestinations(quickMovePlan_), subfolder,
                                                    groupBySubjob),
        [this](const OperationPlan& incoming) {
            previewTray(QuickMoveTray::addMove(quickMovePlan_, incoming, now_()));
        },
        endWithQuickMoveError());
}

void KivoViewModel::prepareInlinePlan(PlanCall call) {
    if (!startFillingTray()) {
        return;
    }
    whenAnswered(
        call(*worker_),
        [this](const OperationPlan& incoming) {
            previewTray(QuickMoveTray::addPlan(quickMovePlan_, incoming, now_()));
        },
        endWithQuickMoveError());
}

// The merged tray is built from the tray as it is now; should it be discarded while the merge is
// checked, the merge must not bring it back.
void KivoViewModel::previewTray(OperationPlan plan) {
    previewFor(
        plan, quickMoveGeneration_,
        [this, plan](const std::vector<ValidationResult>& results) {
            setQuickMoveChecks(results);
            setQuickMovePlan(plan);
            setBusy(false);
        },
        endWithQuickMoveError());
}

void KivoViewModel::prepareClean() {
    setPage(Page::overview);
    prepareInlinePlan([](EngineApi& engine) { return engine.call<&EngineWorker::cleanPlan>(); });
}

void KivoViewModel::prepareUndo(Uuid batchID) {
    // An undo would replace the user's pending choices; this refusal holds even while an action runs.
    if (quickMovePlan_ && !quickMovePlan_->operations.empty()) {
        setQuickMoveError(undoRefused);
        setPage(Page::overview);
        return;
    }
    setPage(Page::overview);
    prepareInlinePlan([batchID](EngineApi& engine) { return engine.call<&EngineWorker::undoPlan>(batchID); });
}

void KivoViewModel::editQuickMoveName(Uuid operationID, QString name) {
    if (busy_ || !worker_ || !quickMovePlan_) {
        return;
    }
    const auto& operations = quickMovePlan_->operations;
    const auto named = std::find_if(operations.begin(), operations.end(),
                                    [&](const PlannedOperation& operation) { return operation.id == operationID; });
    if (named == operations.end() || named->type != OperationType::move) {
        return;
    }
    if (!QuickMoveTray::acceptsName(*named, name)) {
        setQuickMoveError(nameRefused);
        return;
    }
    const OperationPlan edited = QuickMoveTray::renamed(*quickMovePlan_, operationID, name, now_());
    setBusy(true);
    previewFor(
        edited, quickMoveGeneration_,
        [this, edited](const std::vector<ValidationResult>& results) {
            setQuickMoveChecks(results);
            setQuickMovePlan(edited);
            setQuickMoveError(std::nullopt);
            setBusy(false);
        },
        endWithQuickMoveError());
}

void KivoViewModel::removeQuickMove(Uuid operationID) {
    if (busy_ || !worker_ || !quickMovePlan_) {
        return;
    }
    const OperationPlan rest = QuickMoveTray::without(*quickMovePlan_, operationID, now_());
    setBusy(true);
    previewFor(
        rest, quickMoveGeneration_,
        [this, rest](const std::vector<ValidationResult>& results) {
            setQuickMoveChecks(results);
            setQuickMovePlan(rest.operations.empty() ? std::nullopt : std::optional(rest));
            setBusy(false);
        },
        endWithQuickMoveError());
}

void KivoViewModel::cancelQuickMove() {
    clearTray();
    setQuickMoveError(std::nullopt);
}

void KivoViewModel::clearTray() {
    setQuickMovePlan(std::nullopt);
    setQuickMoveChecks({});
}

void KivoViewModel::executeQuickMove() {
    // A tray restored from the last session runs only once a scan has checked it again. Moves held
    // back because their file was changed moments ago, or because a folder they touch cannot be
    // opened, wait in the tray; the rest of it runs.
    if (busy_ || !worker_ || !quickMovePlan_ ||
        QuickMoveTray::runnable(int(quickMovePlan_->operations.size()), quickMoveChecks_) == 0) {
        return;
    }
    const OperationPlan tray = *quickMovePlan_;
    const QuickMoveTray::Split parts = QuickMoveTray::split(tray, quickMoveChecks_);
    const bool simulating = state_.settings.dryRun;
    setBusy(true);
    setQuickMoveError(std::nullopt);
    whenAnswered(
        worker_->call<&EngineWorker::run>(parts.running),
        [this, tray, parts](const Snapshot& snapshot) {
            apply(snapshot);
            if (snapshot.state.settings.dryRun) {
                afterSimulatedRun(tray, snapshot);
            } else {
                afterRun(parts, snapshot);
            }
        },
        [this, simulating](const QString& text) {
            setQuickMoveError(text);
            // A simulation changes nothing, failed or not: the user's choices stay for the next try.
            if (!simulating) {
                clearTray();
            }
            endRun();
        });
}

// A real run empties the tray of what it took, whatever came of it: what did not move is dropped
// again. Each file that moved is reported as sorted, also when others of the batch were not.
void KivoViewModel::afterRun(const QuickMoveTray::Split& parts, const Snapshot& snapshot) {
    const OperationPlan& ran = parts.running;
    const size_t completed = PlanOutcome::completed(ran, snapshot.history).size();
    const bool undo = startsWith(ran, OperationType::undo);
    if (completed > 0) {
        completedFeedback(ran, snapshot);
        const QString count = QString::number(completed);
        setQuickMoveNotice(undo ? undonePrefix + count + undoneSuffix : sortedPrefix + count + sortedSuffix);
        if (!undo) {
            setQuickUndoBatch(ran.id);
        } else if (completed == ran.operations.size()) {
            setQuickUndoBatch(std::nullopt);
        }
    }
    if (completed < ran.operations.size()) {
        setQuickMoveError(snapshot.issues.isEmpty() ? RunTexts::nothingMoved() : snapshot.issues.front());
    }
    if (parts.held.empty()) {
        clearTray();
        endRun();
        return;
    }
    // The checks are still the ones the tray was split by: they tell which moves wait for their folder.
    keepTray(
        QuickMoveTray::withoutVanished(QuickMoveTray::leftOver(parts.held, now_()), files_, now_(), quickMoveChecks_));
}

// A simulated run keeps the tray as the user left it, so that the real run takes the same choices
// with one press; only files gone from their folder leave it. What it would have done is one result.
void KivoViewModel::afterSimulatedRun(const OperationPlan& tray, const Snapshot& snapshot) {
    if (!snapshot.issues.isEmpty()) {
        setQuickMoveError(snapshot.issues.front());
    }
    keepTray(QuickMoveTray::withoutVanished(tray, files_, now_(), quickMoveChecks_), [this] {
        simulationNotice_ = SimulationReport::text(quickMoveChecks_, state_.projects);
        setQuickMoveNotice(simulationNotice_);
    });
}

// Checks what is left of the tray after a run and keeps it open, then ends the run. Should the tray be
// discarded meanwhile, it stays discarded.
void KivoViewModel::keepTray(OperationPlan rest, std::function<void()> checked) {
    const auto done = [this, checked] {
        if (checked) {
            checked();
        }
        endRun();
    };
    if (rest.operations.empty()) {
        clearTray();
        done();
        return;
    }
    whenAnswered(
        worker_->call<&EngineWorker::preview>(rest),
        [this, rest, done, &generation = quickMoveGeneration_,
         asked = quickMoveGeneration_](const std::vector<ValidationResult>& results) {
            if (generation != asked) {
                endRun();
                return;
            }
            setQuickMoveChecks(results);
            setQuickMovePlan(rest);
            done();
        },
        // Unchecked, the tray cannot run until a scan has checked it again.
        [this, rest, &generation = quickMoveGeneration_, asked = quickMoveGeneration_](const QString& text) {
            setQuickMoveError(text);
            if (generation == asked) {
                setQuickMoveChecks({});
                setQuickMovePlan(rest);
            }
            endRun();
        });
}

void KivoViewModel::endRun() {
    setBusy(false);
    onlineAI_.runAutomatic();
}

// One timer, to the moment the earliest held move's file will have rested long enough; the tray is
// checked again then, without the user asking and without keeping the user from anything meanwhile.
void KivoViewModel::scheduleHeldCheck() {
    const std::optional<Instant> until =
        QuickMoveTray::heldUntil(quickMoveChecks_, SafetyValidator::defaultStabilityInterval);
    if (!until) {
        heldCheck_.stop();
        return;
    }
    const double wait = std::max(0.0, *until - now_()) + heldCheckMargin;
    heldCheck_.start(std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(wait * 1000))));
}

void KivoViewModel::checkHeldMoves() {
    if (!worker_ || !quickMovePlan_) {
        return;
    }
    // An action under way may change the tray; the check waits for it to end.
    if (busy_) {
        heldCheckWhenIdle_ = true;
        return;
    }
    whenAnswered(
        worker_->call<&EngineWorker::preview>(*quickMovePlan_),
        [this, &generation = quickMoveGeneration_,
         asked = quickMoveGeneration_](const std::vector<ValidationResult>& results) {
            if (generation == asked) {
                setQuickMoveChecks(results);
            }
        },
        [this](const QString& text) { setQuickMoveError(text); });
}

// The tray comes back from the session as it was when its run began; once the scan has reconciled the
// journal, the journal tells which of its operations that run completed. Those leave the tray, and the
// rest is checked afresh by the scan's own check of the tray that follows.
void KivoViewModel::resumeInterruptedTray() {
    if (!quickMovePlan_) {
        return;
    }
    const std::optional<QuickMoveTray::Resumed> resumed =
        QuickMoveTray::resumed(*quickMovePlan_, history_.entries(), now_());
    if (!resumed) {
        return;
    }
    const bool undo = startsWith(*quickMovePlan_, OperationType::undo);
    if (!undo && resumed->done > 0) {
        setQuickUndoBatch(quickMovePlan_->id);
    }
    setQuickMoveNotice(interruptedNotice(undo, resumed->done, int(resumed->rest.operations.size())));
    setQuickMoveChecks({});
    setQuickMovePlan(resumed->rest.operations.empty() ? std::nullopt : std::optional(resumed->rest));
}

void KivoViewModel::forgetSimulationNotice() {
    if (simulationNotice_ && quickMoveNotice_ == simulationNotice_) {
        setQuickMoveNotice(std::nullopt);
    }
    simulationNotice_.reset();
}

void KivoViewModel::settleQuickMoveError() {
    if (quickMoveError_) {
        setQuickMoveError(QuickMoveTray::stillReported(*quickMoveError_, issues_));
    }
}

} // namespace kivo
