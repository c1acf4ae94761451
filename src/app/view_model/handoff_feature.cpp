#include "app/view_model/handoff_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/snapshot_view.h"
#include "core/engine/folder_access_manager.h"

namespace kivo {

namespace {

const QString handoffCreated =
    QStringLiteral("Đã tạo ZIP bàn giao: %1. Dự án gốc giữ nguyên; ZIP đã xuất không nằm trong hoàn tác.");

} // namespace

HandoffFeature::HandoffFeature(ActionRunner& runner, const SnapshotView& view) : runner_(runner), view_(view) {}

void HandoffFeature::follow(const Snapshot& snapshot) {
    setEntries(snapshot.handoffs);
}

void HandoffFeature::create(Uuid projectID) {
    if (runner_.busy() || view_.inventoryProject() != projectID) {
        return;
    }
    const std::optional<FolderGrant> grant = runner_.grantFromPanel(&FolderAccessManager::chooseExport);
    if (!grant) {
        return;
    }
    setNotice(std::nullopt);
    // The files the user sees now, after the panel: the engine compares the project with them.
    runner_.perform([projectID, reviewed = view_.inventory(), grant = *grant](
                        EngineApi& engine) { return engine.call<&Handoff::createHandoff>(projectID, reviewed, grant); },
                    [this, projectID] {
                        // The success stays with the delivery tool, while the engine's messages go with the
                        // next snapshot. A handoff that answers ends its journal with the archive it published.
                        if (!entries_.empty() && entries_.back().status == OperationStatus::completed) {
                            noticeProject_ = projectID;
                            setNotice(handoffCreated.arg(entries_.back().operation.destination.path()));
                        }
                    });
}

} // namespace kivo

#include "moc_handoff_feature.cpp"
