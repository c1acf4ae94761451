/*
 * Groups files in two engine calls under one runner action: the first answers with a plan for the
 * move, the second runs that plan and answers with a snapshot. The plan is then compared with the
 * snapshot's history to tell what was moved and what was not. Success goes to the notice and
 * trouble to the runner's error, and one run can set both.
 */
#include "app/view_model/grouping_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/plan_outcome.h"
#include "app/view_model/run_texts.h"
#include "app/view_model/snapshot_view.h"

namespace kivo {

namespace {

const QString groupedPrefix = QStringLiteral("Đã gom ");
const QString groupedMiddle = QStringLiteral(" tệp vào thư mục ");
const QString groupedSuffix = QStringLiteral("!");

} // namespace

GroupingFeature::GroupingFeature(ActionRunner& runner, const SnapshotView& view) : runner_(runner), view_(view) {}

void GroupingFeature::group(std::vector<FileRecord> files, QString folderName, FilePath parentFolder) {
    if (!runner_.beginAction()) {
        return;
    }
    runner_.setError(std::nullopt);
    setNotice(std::nullopt);
    // Read before the engine is asked, so the notice keeps this project even if the studio shows
    // another one when the run answers.
    const std::optional<Uuid> studioProject = view_.studioProjectID();
    // Captures copies, so the answer needs nothing of this call's locals.
    const auto ran = [this, folderName, studioProject](const OperationPlan& plan, const Snapshot& snapshot) {
        runner_.apply(snapshot);
        // Counted from what the run completed, not from what was asked: a skipped or failed move, or
        // one of a dry run, has not been grouped.
        const size_t grouped = PlanOutcome::completed(plan, snapshot.history).size();
        // The files that stayed where they were are named with their reasons, also beside the notice.
        const QStringList problems = PlanOutcome::problems(plan, snapshot.history);
        if (grouped > 0) {
            // Set before the notice, because `noticeProject` is announced by the notice's own
            // signal.
            project_ = studioProject;
            setNotice(groupedPrefix + QString::number(grouped) + groupedMiddle + folderName + groupedSuffix);
        }
        if (!problems.isEmpty()) {
            runner_.setError(problems.join(u'\n'));
        } else if (grouped == 0) {
            // With nothing moved and no problem named, the snapshot's first issue is told, else
            // the dry run, else that nothing moved.
            runner_.setError(!snapshot.issues.isEmpty()      ? snapshot.issues.front()
                             : view_.state().settings.dryRun ? OperationExecutor::dryRunDone
                                                             : RunTexts::nothingMoved());
        }
        runner_.endAction();
    };
    EngineApi* engine = runner_.engine();
    runner_.whenAnswered(
        engine->call<&Plans::groupFilesInProject>(files, folderName, parentFolder),
        [this, engine, ran](const OperationPlan& plan) {
            // The plan is copied into the inner callback, since the outcome is worked out against
            // the very plan that was run.
            runner_.whenAnswered(
                engine->call<&Plans::run>(plan), [plan, ran](const Snapshot& snapshot) { ran(plan, snapshot); },
                runner_.endWithError());
        },
        runner_.endWithError());
}

} // namespace kivo

#include "core/operations/operation_executor.h"
#include "moc_grouping_feature.cpp"
