#include "core/engine/plans.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/classification/learning.h"
#include "core/engine/engine_worker.h"
#include "core/metadata/project_inventory.h"
#include "core/operations/plan_remainder.h"
#include "core/operations/run_report.h"
#include "core/studio/folder_naming.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace kivo {

namespace {

// What kept the plan's operations from happening, one line per cause naming its files, in plan
// order (RunReport). A dry run's "would run" is no problem.
QStringList problemLines(const OperationPlan& plan, const BatchResult& result) {
    std::vector<RunReport::Problem> problems;
    for (const PlannedOperation& operation : plan.operations) {
        for (const std::map<Uuid, QString>* table : {&result.failed, &result.skipped}) {
            const auto found = table->find(operation.id);
            if (found != table->end() && found->second != OperationExecutor::dryRunText) {
                problems.push_back({operation.source.name(), found->second});
            }
        }
    }
    return RunReport::lines(problems);
}

// Nothing is at the path any more: the file was deleted or moved away since the scan.
bool vanished(const FilePath& path) {
    struct stat info {};
    return ::lstat(path.nativeBytes().c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// The interface recognises exactly this form when it translates the message; the mover never
// replaces a file, so the last count is always 0.
QString countsMessage(const BatchResult& result) {
    return QStringLiteral("%1 completed, %2 skipped, %3 failed. 0 overwritten.")
        .arg(result.completed.size())
        .arg(result.skipped.size())
        .arg(result.failed.size());
}

// A save that failed once the batch had run: the files moved and the journal holds them, only
// `unsaved` is lost. The error's text names the document and the data folder.
QString unsavedAfterMoves(int moved, const QString& unsaved, const std::exception& error) {
    if (moved == 0) {
        return errorText(error);
    }
    return QStringLiteral("Đã chuyển %1 tệp và nhật ký đã ghi lại, nhưng %2 chưa được lưu. ").arg(moved).arg(unsaved) +
           errorText(error);
}

std::vector<PlannedOperation> completedOperations(const OperationPlan& plan, const QSet<Uuid>& completed) {
    std::vector<PlannedOperation> operations;
    std::copy_if(plan.operations.begin(), plan.operations.end(), std::back_inserter(operations),
                 [&](const PlannedOperation& operation) { return completed.contains(operation.id); });
    return operations;
}

} // namespace

Snapshot Plans::run(const OperationPlan& plan) {
    // A granted folder that cannot be opened stops only the operations that touch it: the validator
    // refuses those, naming the folder, and every other operation of the plan runs.
    AccessSession session(engine_.state().grants);
    const std::optional<Uuid> shownProject = engine_.service<Studio>().inventoryProject();

    if (engine_.state().settings.dryRun) {
        const BatchResult dryRunResult = executor_.execute(plan, session.scope, true);
        // A real run rescans; a dry run still must not go on offering a file that is gone.
        for (const PlannedOperation& operation : plan.operations) {
            if (vanished(operation.source)) {
                engine_.service<Folders>().forgetFile(operation.source);
            }
        }
        return engine_.snapshot({QStringLiteral("Mô phỏng xong; chưa thay đổi tệp.")},
                                problemLines(plan, dryRunResult));
    }

    // Before the journal takes anything: a run that cannot be written ahead must not begin.
    engine_.requireWritable();
    const BatchResult result = executor_.execute(plan, session.scope, false);
    const QSet<Uuid> completed(result.completed.begin(), result.completed.end());
    QStringList queued;

    try {
        engine_.service<OnlineAI>().follow(plan, completed);
    } catch (const std::exception&) {
        queued << QStringLiteral("File operations are journaled, but AI reference updates could not be saved. "
                                 "Inspect AI suggestions before reusing them.");
    }

    // The files have moved and the journal says so; a studio document that cannot follow them must not
    // turn the finished batch into an error, nor cost the learning and the rescan below.
    try {
        engine_.service<Studio>().follow(completedOperations(plan, completed));
    } catch (const std::exception& error) {
        queued << unsavedAfterMoves(int(completed.size()),
                                    QStringLiteral("liên kết tham chiếu và số thứ tự đặt tên trong Studio"), error);
    }

    const QString counts = countsMessage(result);

    AppState copy = engine_.state();
    std::vector<Uuid> taught;
    const auto teach = [&](const Uuid& id) {
        if (auto choice = quickMoveChoices_.find(id); choice != quickMoveChoices_.end()) {
            Learning::record(copy.learning, choice->second.first, choice->second.second, std::nullopt,
                             services_.clock());
            taught.push_back(id);
        }
    };
    // Choices of moves an earlier run completed but could not save are taught now, unless undone since.
    for (const Uuid& id : leftOverChoices(completed)) {
        teach(id);
    }
    for (const PlannedOperation& operation : completedOperations(plan, completed)) {
        teach(operation.id);
        const auto receiving = std::find_if(copy.projects.begin(), copy.projects.end(), [&](const Project& project) {
            return PathSafety::contains(operation.destination, project.destinationFolder);
        });
        if (receiving != copy.projects.end()) {
            receiving->lastActivity = services_.clock();
        }
    }
    // The files have moved and the journal says so: a state document that cannot be saved (a full disk)
    // costs what it held of this run, not the run's answer.
    try {
        engine_.commit(std::move(copy));
        // Consumed only now that the learning is saved: a failed save keeps them for the next run.
        for (const Uuid& id : taught) {
            quickMoveChoices_.erase(id);
        }
    } catch (const std::exception& error) {
        queued << unsavedAfterMoves(int(completed.size()),
                                    QStringLiteral("những gì Kivo học được và hoạt động của dự án trong lượt này"),
                                    error);
    }

    const Snapshot rescanned = engine_.service<Folders>().scan();

    if (shownProject) {
        const auto project = std::find_if(engine_.state().projects.begin(), engine_.state().projects.end(),
                                          [&](const Project& candidate) { return candidate.id == *shownProject; });
        if (project != engine_.state().projects.end()) {
            if (std::optional<QString> issue = engine_.service<Studio>().reloadInventory(*project)) {
                queued << *issue;
            }
        }
    }

    QStringList messages{counts};
    messages += rescanned.messages;
    QStringList issues = queued;
    issues += problemLines(plan, result);
    issues += rescanned.issues;
    Snapshot snapshot = engine_.snapshot(std::move(messages), std::move(issues));
    snapshot.recovery = rescanned.recovery;
    return snapshot;
}

OperationPlan Plans::remainder(const OperationPlan& plan) {
    PlanRemainder::Remainder left = PlanRemainder::of(plan, executor_.journal().document().entries, services_.clock());
    for (const auto& [old, renewed] : left.renewed) {
        if (const auto choice = quickMoveChoices_.find(old); choice != quickMoveChoices_.end()) {
            quickMoveChoices_[renewed] = choice->second;
            quickMoveChoices_.erase(choice);
        }
    }
    return std::move(left.plan);
}

std::vector<Uuid> Plans::leftOverChoices(const QSet<Uuid>& completedNow) const {
    std::vector<Uuid> ids;
    if (quickMoveChoices_.empty()) {
        return ids;
    }
    for (const JournalEntry& entry : executor_.journal().document().entries) {
        const Uuid& id = entry.operation.id;
        if (entry.status == OperationStatus::completed && !completedNow.contains(id) &&
            quickMoveChoices_.contains(id)) {
            ids.push_back(id);
        }
    }
    return ids;
}

} // namespace kivo
