#include "app/view_model/kivo_view_model.h"
#include "app/view_model/plan_outcome.h"
#include "app/view_model/quick_move_tray.h"

#include <algorithm>

namespace kivo {

namespace {

const QString undoRefused = QStringLiteral("Duyệt hoặc bỏ lựa chọn hiện tại trước khi hoàn tác.");
const QString nameRefused = QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp.");
const QString nothingMoved = QStringLiteral("Chưa chuyển được tệp. Hãy quét lại.");
const QString simulationDone = QStringLiteral("Mô phỏng xong; chưa thay đổi tệp.");
const QString undonePrefix = QStringLiteral("Đã hoàn tác ");
const QString undoneSuffix = QStringLiteral(" tệp.");
const QString sortedPrefix = QStringLiteral("Đã xếp gọn ");
const QString sortedSuffix = QStringLiteral(" tệp!");
const QString groupedPrefix = QStringLiteral("Đã gom ");
const QString groupedMiddle = QStringLiteral(" tệp vào thư mục ");
const QString groupedSuffix = QStringLiteral("!");

bool startsWith(const OperationPlan& plan, OperationType type) {
    return !plan.operations.empty() && plan.operations.front().type == type;
}

} // namespace

bool KivoViewModel::startFillingTray() {
    if (busy_ || !worker_) {
        return false;
    }
    setBusy(true);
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
        worker_->quickMovePlan(fingerprint, projectID, category, suggestName,
                               QuickMoveTray::reservedDestinations(quickMovePlan_), subfolder, groupBySubjob),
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
    prepareInlinePlan([](EngineApi& engine) { return engine.cleanPlan(); });
}

void KivoViewModel::prepareUndo(Uuid batchID) {
    // An undo would replace the user's pending choices; this refusal holds even while an action runs.
    if (quickMovePlan_ && !quickMovePlan_->operations.empty()) {
        setQuickMoveError(undoRefused);
        setPage(Page::overview);
        return;
    }
    setPage(Page::overview);
    prepareInlinePlan([batchID](EngineApi& engine) { return engine.undoPlan(batchID); });
}

void KivoViewModel::editQuickMoveName(Uuid operationID, QString name) {
    if (busy_ || !worker_ || !quickMovePlan_) {
        return;
    }
    const auto& operations = quickMovePlan_->operations;
    const auto named =
        std::find_if(operations.begin(), operations.end(),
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
    // A tray restored from the last session runs only once a scan has checked it again.
    if (busy_ || !worker_ || !quickMovePlan_ || quickMoveChecks_.empty() ||
        PlanOutcome::firstIssue(quickMoveChecks_)) {
        return;
    }
    const OperationPlan tray = *quickMovePlan_;
    setBusy(true);
    setQuickMoveError(std::nullopt);
    // The tray is emptied after every run, whatever came of it: what did not move is dropped again.
    whenAnswered(
        worker_->run(tray),
        [this, tray](const Snapshot& snapshot) {
            apply(snapshot);
            const size_t completed = PlanOutcome::completed(tray, snapshot.history).size();
            const bool undo = startsWith(tray, OperationType::undo);
            if (startsWith(tray, OperationType::move) && completed > 0) {
                setQuickUndoBatch(tray.id);
            }
            if (completed < tray.operations.size()) {
                setQuickMoveError(snapshot.issues.isEmpty() ? nothingMoved : snapshot.issues.front());
            } else {
                completedFeedback(tray, snapshot);
                const QString count = QString::number(tray.operations.size());
                setQuickMoveNotice(undo ? undonePrefix + count + undoneSuffix
                                        : sortedPrefix + count + sortedSuffix);
                setQuickUndoBatch(undo ? std::nullopt : std::optional(tray.id));
            }
            clearTray();
            setBusy(false);
            runAutomaticAI();
        },
        [this](const QString& text) {
            setQuickMoveError(text);
            clearTray();
            setBusy(false);
            runAutomaticAI();
        });
}

void KivoViewModel::groupFilesInProject(std::vector<FileRecord> files, QString folderName,
                                        FilePath parentFolder) {
    if (busy_ || !worker_) {
        return;
    }
    setBusy(true);
    setError(std::nullopt);
    const auto ran = [this, folderName](const OperationPlan& plan, const Snapshot& snapshot) {
        apply(snapshot);
        // Counted from what the run completed, not from what was asked: a skipped, failed or simulated
        // move has not been grouped.
        const size_t grouped = PlanOutcome::completed(plan, snapshot.history).size();
        if (grouped > 0) {
            setQuickMoveNotice(groupedPrefix + QString::number(grouped) + groupedMiddle + folderName +
                               groupedSuffix);
        } else {
            setError(!snapshot.issues.isEmpty() ? snapshot.issues.front()
                     : state_.settings.dryRun   ? simulationDone
                                                : nothingMoved);
        }
        setBusy(false);
    };
    whenAnswered(
        worker_->groupFilesInProject(files, folderName, parentFolder),
        [this, ran](const OperationPlan& plan) {
            whenAnswered(
                worker_->run(plan), [plan, ran](const Snapshot& snapshot) { ran(plan, snapshot); },
                endWithError());
        },
        endWithError());
}

} // namespace kivo
