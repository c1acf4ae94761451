#pragma once

// The studio's renames (`viewModel.studioRename`): a folder's naming rule, which the engine keeps, the
// plan it gives for chosen files (shown in the studio's own list, or in the plan sheet), the run of
// the studio's inline plan, and the smart rename of a selection.

#include "app/view_model/notice.h"
#include "app/view_model/published_property.h"
#include "core/base/file_path.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"
#include "core/operations/operation_executor.h"
#include "core/operations/plan.h"
#include "core/studio/folder_naming_rule.h"
#include "core/studio/workspace_session.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kivo {

class ActionRunner;
class SnapshotView;
class ReviewFeature;
class HistoryFeature;

class StudioRenameFeature : public QObject {
    Q_OBJECT

    // The inline plan with the results of its last check. Every assignment moves its generation on,
    // so that a check still under way for what the plan was before is dropped instead of bringing a
    // discarded plan back; every assignment is saved with the session.
    KIVO_WRITABLE_THEN(std::optional<OperationPlan>, plan, setPlan, planAssigned());
    KIVO_PUBLISHED(std::vector<ValidationResult>, checks, setChecks);
    // Moves on each time every rename of an inline plan went through: the studio then shows the next
    // file.
    KIVO_PUBLISHED(Uuid, advanced, setAdvanced, newUuid());
    // What the dry run of the inline plan would have done (DryRunReport), until the plan changes.
    Q_PROPERTY(kivo::Notice dryRunNotice READ dryRunNotice NOTIFY dryRunNoticeChanged)

public:
    // Opens the plans meant for the plan sheet in `review`; once an inline plan went through, the
    // studio's session, changed, goes back through `storeWorkspace`.
    StudioRenameFeature(ActionRunner& runner, const SnapshotView& view, ReviewFeature& review, HistoryFeature& history,
                        std::function<void(WorkspaceSession)> storeWorkspace);

    // The part of the UI session this feature keeps: the inline plan.
    void restoreFrom(const WorkspaceSession& saved) { setPlan(saved.pendingInline); }
    void saveInto(WorkspaceSession& session) const { session.pendingInline = plan_; }
    const std::optional<OperationPlan>& pending() const { return plan_; }
    // Something the session keeps changed.
    Q_SIGNAL void sessionChanged();

    void saveFolderRule(Uuid projectID, FilePath folder, FolderNamingRule rule);
    // The folder's rename plan by the rule (which the engine also stores), for the plan sheet or,
    // `inlinePlan`, for the studio's own list.
    void prepareFolderRename(Uuid projectID, FilePath folder, std::vector<FileRecord> records, FolderNamingRule rule,
                             bool inlinePlan);
    // Runs the inline plan when its checks all pass; once every rename went through, the studio shows
    // `nextID` and `advanced` moves on.
    void execute(std::optional<QString> nextID);
    void prepareSmartRename(Uuid projectID, std::vector<FileRecord> files);

    // Moves on with every assignment of the inline plan.
    const std::uint64_t& generation() const { return generation_; }
    Notice dryRunNotice() const { return Notice(dryRunReport_); }
    Q_SIGNAL void dryRunNoticeChanged();
    // The inline plan is a held plan (HeldPlan): after a scan, inside its busy time, one whose run the
    // program did not see to its end keeps only what that run did not do, and the alert says how far
    // it got; then the inline plan is checked again, then `next`.
    void checkAfterScan(std::function<void()> next);

private:
    // The previews' own library shows an inline plan on a view model without an engine.
    friend class PreviewStage;

    void planAssigned();
    // Shows `plan` as the inline plan with fresh checks and `reason` in the alert; ends the action.
    void recheck(const OperationPlan& plan, const QString& reason);
    // The dry run of `ran` answered: it stays, checked again, with what a real run would do.
    void keepAfterDryRun(const OperationPlan& ran);
    void resumeInterrupted();

    ActionRunner& runner_;
    const SnapshotView& view_;
    ReviewFeature& review_;
    HistoryFeature& history_;
    std::function<void(WorkspaceSession)> storeWorkspace_;
    std::uint64_t generation_ = 0;
    std::optional<QString> dryRunReport_;
};

} // namespace kivo
