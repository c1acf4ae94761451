/*
 * Handles the studio's requests: saving its document, reading a project's folder, storing naming
 * rules, planning renames and opening referenced files. The calls that read a project's folder
 * open an AccessSession from state_.grants, check the project against its scope and keep the
 * session until they return. The rename methods only build an OperationPlan and rename nothing
 * themselves. New studio documents pass through commitStudio, which saves before it changes
 * studio_. A refusal is thrown as a KivoError, except in folderPeek, which answers an unreachable
 * project with an empty list.
 */
#include "core/base/errors.h"
#include "core/engine/engine_worker.h"
#include "core/metadata/metadata.h"
#include "core/metadata/project_inventory.h"
#include "core/metadata/project_peek.h"
#include "core/operations/path_safety.h"
#include "core/studio/folder_naming.h"
#include "core/studio/sorting_name_suggestion.h"

#include <QHash>
#include <algorithm>

namespace kivo {

std::optional<Project> EngineWorker::reachableProject(const Uuid& projectID, const AccessScope& scope) const {
    const auto project = std::ranges::find(state_.projects, projectID, &Project::id);
    if (project == state_.projects.end() || std::ranges::none_of(scope.homes, [&](const FilePath& home) {
            return PathSafety::contains(project->destinationFolder, home);
        })) {
        return std::nullopt;
    }
    return *project;
}

void EngineWorker::commitStudio(StudioState next) {
    if (!next.valid()) {
        throw KivoError(QStringLiteral("Invalid Studio limits or schema."));
    }
    // Saved before it is adopted: when the save throws, studio_ and the cached classifications
    // stay as they were.
    studioStore_->save(next);
    studio_ = std::move(next);
    // Classifications take their category from studio_, so those cached under the old document
    // must be computed again.
    cachedClassifications_.reset();
}

Snapshot EngineWorker::saveStudio(const StudioState& studio) {
    commitStudio(studio);
    return snapshot();
}

std::vector<FileRecord> EngineWorker::folderPeek(const Uuid& projectID) {
    AccessSession session(state_.grants);
    const std::optional<Project> project = reachableProject(projectID, session.scope);
    if (!project) {
        return {};
    }
    return namingFailures(project->destinationFolder.name(),
                          [&] { return ProjectPeek::read(project->destinationFolder); });
}

Snapshot EngineWorker::loadInventory(const Uuid& projectID) {
    // Whatever happens below, the listing of the project shown before is gone: a page that asked for
    // another project must never go on showing the old one's files under the new name.
    inventory_.clear();
    // Cleared together with the listing, so that a refusal or a failed read below leaves no
    // project named beside an empty list.
    inventoryProject_.reset();
    AccessSession session(state_.grants);
    const std::optional<Project> project = reachableProject(projectID, session.scope);
    if (!project) {
        throw KivoError(QStringLiteral("Reconnect the project home first."));
    }
    inventory_ = namingFailures(project->destinationFolder.name(),
                                [&] { return ProjectInventory::read(project->destinationFolder); });
    // Set only after the read has returned, so the id always belongs to the listing in inventory_.
    inventoryProject_ = projectID;
    return snapshot({QStringLiteral("Loaded ") + QString::number(inventory_.size()) +
                     QStringLiteral(" project files. Sources unchanged.")});
}

// Tests the folder itself against the homes, not the project's destination. With destination
// /work/a and the only home /work/a/img, a rule for /work/a/img/raw is accepted, although
// reachableProject would not return that project.
Snapshot EngineWorker::storeFolderRule(const Uuid& projectID, const FilePath& folder, const FolderNamingRule& rule) {
    const QString refused = QStringLiteral("Chọn thư mục thuộc job đã được cấp quyền.");
    AccessSession session(state_.grants);
    const auto project = std::ranges::find(state_.projects, projectID, &Project::id);
    if (project == state_.projects.end() || !PathSafety::contains(folder, project->destinationFolder) ||
        std::ranges::none_of(session.scope.homes,
                             [&](const FilePath& home) { return PathSafety::contains(folder, home); })) {
        throw KivoError(refused);
    }
    // A symbolic link in the path could lead out of the home that the path appears to lie in.
    PathSafety::noSymbolicComponents(folder);
    // Only whether the rule can name a file at all; the name itself is made when files are renamed.
    FolderNaming::name(rule, rule.nextNumber, QStringLiteral("png"));

    // The rule goes into a copy, so a commit that throws leaves the rules in studio_ untouched.
    // The map is created with the first rule, and a later rule under the same key replaces the
    // earlier one.
    StudioState copy = studio_;
    auto& rules = copy.namingRules ? *copy.namingRules : copy.namingRules.emplace();
    rules.insert_or_assign(FolderNaming::key(projectID, folder), rule);
    commitStudio(std::move(copy));
    return snapshot();
}

// Compares the chosen records with a fresh read of the folder before planning, since the page may
// have listed them some time ago.
OperationPlan EngineWorker::smartRenamePlan(const Uuid& projectID, const std::vector<FileRecord>& records) {
    AccessSession session(state_.grants);
    const std::optional<Project> project = reachableProject(projectID, session.scope);
    if (!project) {
        throw KivoError(QStringLiteral("Cấp quyền thư mục job trước khi đổi tên."));
    }
    // Read for this plan alone: the numbers must continue from what the folders hold now, while the
    // page's own listing stays the one it shows.
    const std::vector<FileRecord> fresh = namingFailures(
        project->destinationFolder.name(), [&] { return ProjectInventory::read(project->destinationFolder); });
    // Indexed by id, so each chosen record costs one look-up instead of a search through the whole
    // folder.
    QHash<QString, FileIdentity> current;
    current.reserve(qsizetype(fresh.size()));
    for (const FileRecord& record : fresh) {
        current.insert(record.id(), record.identity);
    }
    for (const FileRecord& record : records) {
        const auto found = current.constFind(record.id());
        // A file that is gone and one whose identity differs are refused alike, and a single such
        // file refuses the whole selection.
        if (found == current.constEnd() || *found != record.identity) {
            throw KivoError(QStringLiteral("Một số tệp đã thay đổi. Làm mới job rồi chọn lại nhé."));
        }
    }
    OperationPlan plan = SortingNameSuggestion::plan(
        records, *project, studio_.namingRules.value_or(std::map<QString, FolderNamingRule>()), fresh);
    if (plan.operations.empty()) {
        throw KivoError(QStringLiteral("Các tệp đã chọn đã có tên phù hợp, không cần đổi nhé."));
    }
    return plan;
}

OperationPlan EngineWorker::folderNamingPlan(const Uuid& projectID, const FilePath& folder,
                                             const std::vector<FileRecord>& records, const FolderNamingRule& rule) {
    // Planned before the rule is stored: if planning throws, the stored rules do not change, and
    // if storing throws, the caller gets no plan.
    OperationPlan plan = FolderNaming::plan(records, folder, rule);
    // The rule keeps the number the user chose; it advances only once the renames have been made.
    storeFolderRule(projectID, folder, rule);
    return plan;
}

// Leaves the given plan as it is and returns a new one with the same plan id, the current time and
// one destination replaced.
OperationPlan EngineWorker::editRename(const OperationPlan& plan, const Uuid& operationID, const QString& name) const {
    const QString refused = QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp.");
    if (!PathSafety::validName(name)) {
        throw KivoError(refused);
    }
    const auto edited = std::ranges::find(plan.operations, operationID, &PlannedOperation::id);
    // The end test must come first, because the other two read through the iterator. The extension
    // has to match the source's: for a source a.png, b.png passes and b.jpg is refused.
    if (edited == plan.operations.end() || edited->type != OperationType::rename ||
        extensionOf(name) != extensionOf(edited->source.name())) {
        throw KivoError(refused);
    }
    // The new name is appended to the source's own parent, so an edit cannot move the file to
    // another folder. The ids and the expected identity carry over from the planned operation.
    const PlannedOperation renamed{
        edited->id,       edited->batchID,       edited->source, edited->source.parent().appending(name),
        edited->expected, OperationType::rename, std::nullopt};
    std::vector<PlannedOperation> operations = plan.operations;
    std::ranges::replace_if(
        operations, [&](const PlannedOperation& operation) { return operation.id == operationID; }, renamed);
    return OperationPlan{plan.id, services_.clock(), std::move(operations)};
}

Snapshot EngineWorker::openReference(const FileRecord& file) {
    // Held until the application has been asked, so the folder stays open while it starts.
    AccessSession session(state_.grants);
    if (!session.scope.allows(file.url)) {
        throw KivoError(QStringLiteral("Reconnect the file's approved folder."));
    }
    PathSafety::noSymbolicComponents(file.url);
    // The identity is read again and compared with the record's, so a file replaced under the same
    // path since it was referenced is not opened in its place.
    if (namingFailures(file.filename(), [&] { return Metadata::identity(file.url); }) != file.identity) {
        throw KivoError(QStringLiteral("Reference moved or changed. Refresh and add the current file again."));
    }
    // Having no file viewer and a viewer that could not open the file end in the same message.
    if (!services_.fileViewer || !services_.fileViewer->open(file.url)) {
        throw KivoError(QStringLiteral("No application could open this file."));
    }
    return snapshot();
}

} // namespace kivo
