#include "app/view_model/handoff_feature.h"

#include "app/view_model/kivo_view_model.h"
#include "core/engine/folder_access_manager.h"

namespace kivo {

namespace {

const QString handoffCreated =
    QStringLiteral("Đã tạo ZIP bàn giao: %1. Dự án gốc giữ nguyên; ZIP đã xuất không nằm trong hoàn tác.");

} // namespace

HandoffFeature::HandoffFeature(KivoViewModel& owner) : QObject(&owner), owner_(owner) {}

void HandoffFeature::follow(const Snapshot& snapshot) {
    setEntries(snapshot.handoffs);
}

void HandoffFeature::create(Uuid projectID) {
    if (owner_.busy() || owner_.inventoryProject() != projectID) {
        return;
    }
    const std::optional<FolderGrant> grant = owner_.grantFromPanel(&FolderAccessManager::chooseExport);
    if (!grant) {
        return;
    }
    setNotice(std::nullopt);
    // The files the user sees now, after the panel: the engine compares the project with them.
    owner_.perform([projectID, reviewed = owner_.inventory(), grant = *grant](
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
