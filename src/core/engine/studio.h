#pragma once

#include "core/engine/access_session.h"
#include "core/engine/engine_context.h"
#include "core/engine/engine_services.h"
#include "core/operations/plan.h"
#include "core/persistence/local_store.h"
#include "core/studio/folder_naming_rule.h"
#include "core/studio/studio_state.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kivo {

// The studio: its document ("studio.json", which only this service writes) with collections, folder
// naming rules and export folders; the listing of the project the studio shows; and the tools that
// read a project's folders to plan renames.
class Studio {
public:
    // Loads the document; throws when it cannot be used.
    Studio(const FilePath& dataDirectory, const EngineServices& services, EngineContext& engine);

    Snapshot saveStudio(const StudioState& studio);
    // Up to three files behind a project's folder tile; empty for an unknown or unreachable project.
    std::vector<FileRecord> folderPeek(const Uuid& projectID);
    Snapshot loadInventory(const Uuid& projectID);
    Snapshot storeFolderRule(const Uuid& projectID, const FilePath& folder, const FolderNamingRule& rule);
    OperationPlan smartRenamePlan(const Uuid& projectID, const std::vector<FileRecord>& records);
    // Plans the folder's renames and remembers the rule; a rule that cannot be stored drops the plan.
    OperationPlan folderNamingPlan(const Uuid& projectID, const FilePath& folder,
                                   const std::vector<FileRecord>& records, const FolderNamingRule& rule);
    // The plan with one rename given another name in the same folder; nothing is checked on disk.
    OperationPlan editRename(const OperationPlan& plan, const Uuid& operationID, const QString& name) const;
    // Opens a linked file in its default application while it is still the version that was linked.
    Snapshot openReference(const FileRecord& file);

    const StudioState& document() const { return studio_; }
    // Saves a valid document, then adopts it; the engine's classifications follow its categories.
    void commit(StudioState next);
    // Reference links and folder numbering follow the operations that completed.
    void follow(const std::vector<PlannedOperation>& completed);

    // The project whose files are listed, if any.
    const std::optional<Uuid>& inventoryProject() const { return inventoryProject_; }
    // Lists `project` again after its files moved; what could not be read empties the list and is
    // answered as an issue.
    std::optional<QString> reloadInventory(const Project& project);
    void releaseInventory();
    // Takes files that are gone out of the listing.
    void forget(const std::function<bool(const FilePath&)>& gone);
    void describe(Snapshot& snapshot) const;

private:
    const EngineServices& services_;
    EngineContext& engine_;
    std::unique_ptr<LocalStore<StudioState>> store_;
    StudioState studio_;
    std::vector<FileRecord> inventory_;
    std::optional<Uuid> inventoryProject_;
};

} // namespace kivo
