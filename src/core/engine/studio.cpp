/*
 * Keeps the studio document in step with studio.json, holds the file listing of one project and
 * plans renames. Document changes all go through commit, which validates, saves and only then
 * replaces studio_; storeFolderRule and follow first edit a copy. The listing is filled by
 * loadInventory or reloadInventory, trimmed by forget and emptied by releaseInventory, and
 * describe copies it into a snapshot with the document. The planning methods only return an
 * OperationPlan; once operations have completed, follow brings links and folder numbering up to
 * date.
 */
#include "core/engine/studio.h"
#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/metadata/metadata.h"
#include "core/metadata/project_inventory.h"
#include "core/metadata/project_peek.h"
#include "core/persistence/data_folder_texts.h"
#include "core/studio/folder_naming.h"
#include "core/studio/sorting_name_suggestion.h"

#include <QHash>
#include <algorithm>

namespace kivo {

// Members are initialized in the order the class declares them, so store_ exists before studio_
// loads through it. A document that loads but is not valid stops construction.
Studio::Studio(const FilePath& dataDirectory, const EngineServices& services, EngineContext& engine)
    : services_(services), engine_(engine),
      store_(std::make_unique<LocalStore<StudioState>>(dataDirectory.appending(QStringLiteral("studio.json")),
                                                       DocumentBounds::settings)),
      studio_(store_->load([] { return StudioState(); })) {
    if (!studio_.valid()) {
        throw KivoError(QStringLiteral("Unsupported or invalid Studio data. Restore a valid backup."));
    }
}

// The order protects the document in memory: an invalid one is refused before the disk is touched,
// and a failed save throws before studio_ changes. Classifications are forgotten last, once the
// new document they depend on is in place.
void Studio::commit(StudioState next) {
    if (!next.valid()) {
        throw KivoError(QStringLiteral("Invalid Studio limits or schema."));
    }
    try {
        store_->save(next);
    } catch (const std::exception& error) {
        throw KivoError(DataFolderTexts::notSaved(store_->url(), error));
    }
    studio_ = std::move(next);
    engine_.forgetClassifications();
}

Snapshot Studio::saveStudio(const StudioState& studio) {
    commit(studio);
    return engine_.snapshot();
}

std::vector<FileRecord> Studio::folderPeek(const Uuid& projectID) {
    AccessSession session(engine_.state().grants);
    const std::optional<Project> project = engine_.reachableProject(projectID, session.scope);
    if (!project) {
        return {};
    }
    return namingFailures(project->destinationFolder.name(),
                          [&] { return ProjectPeek::read(project->destinationFolder); });
}

Snapshot Studio::loadInventory(const Uuid& projectID) {
    // Whatever happens below, the listing of the project shown before is gone: a page that asked for
    // another project must never go on showing the old one's files under the new name.
    releaseInventory();
    AccessSession session(engine_.state().grants);
    const std::optional<Project> project = engine_.reachableProject(projectID, session.scope);
    if (!project) {
        throw KivoError(QStringLiteral("Reconnect the project home first."));
    }
    inventory_ = namingFailures(project->destinationFolder.name(),
                                [&] { return ProjectInventory::read(project->destinationFolder); });
    // A read that throws skips this line, leaving no listing and no project, unlike
    // reloadInventory, which keeps the project with an empty list.
    inventoryProject_ = projectID;
    return engine_.snapshot({QStringLiteral("Loaded ") + QString::number(inventory_.size()) +
                             QStringLiteral(" project files. Sources unchanged.")});
}

Snapshot Studio::storeFolderRule(const Uuid& projectID, const FilePath& folder, const FolderNamingRule& rule) {
    const QString refused = QStringLiteral("Chọn thư mục thuộc job đã được cấp quyền.");
    AccessSession session(engine_.state().grants);
    const auto project = std::ranges::find(engine_.state().projects, projectID, &Project::id);
    // Lying inside the project's folder is not enough: the folder must also be inside a home this
    // session covers. The end test comes first because the next condition dereferences the
    // iterator.
    if (project == engine_.state().projects.end() || !PathSafety::contains(folder, project->destinationFolder) ||
        std::ranges::none_of(session.scope.homes,
                             [&](const FilePath& home) { return PathSafety::contains(folder, home); })) {
        throw KivoError(refused);
    }
    PathSafety::noSymbolicComponents(folder);
    // Only whether the rule can name a file at all; the name itself is made when files are renamed.
    FolderNaming::name(rule, rule.nextNumber, QStringLiteral("png"));

    StudioState copy = studio_;
    // The rule map is optional in the document, so the first stored rule creates it. Storing under
    // an existing key replaces that folder's rule.
    auto& rules = copy.namingRules ? *copy.namingRules : copy.namingRules.emplace();
    rules.insert_or_assign(FolderNaming::key(projectID, folder), rule);
    commit(std::move(copy));
    return engine_.snapshot();
}

OperationPlan Studio::smartRenamePlan(const Uuid& projectID, const std::vector<FileRecord>& records) {
    AccessSession session(engine_.state().grants);
    const std::optional<Project> project = engine_.reachableProject(projectID, session.scope);
    if (!project) {
        throw KivoError(QStringLiteral("Cấp quyền thư mục job trước khi đổi tên."));
    }
    // Read for this plan alone: the numbers must continue from what the folders hold now, while the
    // page's own listing stays the one it shows.
    const std::vector<FileRecord> fresh = namingFailures(
        project->destinationFolder.name(), [&] { return ProjectInventory::read(project->destinationFolder); });
    // Indexed by record id, so each selected file is checked with one lookup instead of a pass
    // over the whole listing.
    QHash<QString, FileIdentity> current;
    current.reserve(qsizetype(fresh.size()));
    for (const FileRecord& record : fresh) {
        current.insert(record.id(), record.identity);
    }
    for (const FileRecord& record : records) {
        const auto found = current.constFind(record.id());
        // A file that is gone and a file whose identity differs are treated alike, and one of them
        // rejects the whole selection: with three files chosen and one replaced since, no plan is
        // made.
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

OperationPlan Studio::folderNamingPlan(const Uuid& projectID, const FilePath& folder,
                                       const std::vector<FileRecord>& records, const FolderNamingRule& rule) {
    // Planned before the rule is stored, so a selection that makes planning throw leaves the
    // stored rule untouched.
    OperationPlan plan = FolderNaming::plan(records, folder, rule);
    // The rule keeps the number the user chose; it advances only once the renames have been made.
    storeFolderRule(projectID, folder, rule);
    return plan;
}

OperationPlan Studio::editRename(const OperationPlan& plan, const Uuid& operationID, const QString& name) const {
    const QString refused = QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp.");
    if (!PathSafety::validName(name)) {
        throw KivoError(refused);
    }
    // The id must belong to a rename in this plan and the extension must stay: photo.png may
    // become cover.png, but not cover.jpg.
    const auto edited = std::ranges::find(plan.operations, operationID, &PlannedOperation::id);
    if (edited == plan.operations.end() || edited->type != OperationType::rename ||
        extensionOf(name) != extensionOf(edited->source.name())) {
        throw KivoError(refused);
    }
    // The destination is built from the source's parent, so a new name cannot move the file
    // elsewhere. The id, batch and expected identity carry over, so the operation still stands for
    // the same file.
    const PlannedOperation renamed{
        edited->id,       edited->batchID,       edited->source, edited->source.parent().appending(name),
        edited->expected, OperationType::rename, std::nullopt};
    std::vector<PlannedOperation> operations = plan.operations;
    std::ranges::replace_if(
        operations, [&](const PlannedOperation& operation) { return operation.id == operationID; }, renamed);
    // The plan passed in stays as it was; the result keeps its id but takes a new time from the
    // clock.
    return OperationPlan{plan.id, services_.clock(), std::move(operations)};
}

Snapshot Studio::openReference(const FileRecord& file) {
    // Held until the application has been asked, so the folder stays open while it starts.
    AccessSession session(engine_.state().grants);
    // Access is checked before the path and the file's identity, so a file outside the approved
    // folders is refused first.
    if (!session.scope.allows(file.url)) {
        throw KivoError(QStringLiteral("Reconnect the file's approved folder."));
    }
    PathSafety::noSymbolicComponents(file.url);
    if (!Metadata::unchanged(file)) {
        throw KivoError(QStringLiteral("Reference moved or changed. Refresh and add the current file again."));
    }
    if (!services_.fileViewer || !services_.fileViewer->open(file.url)) {
        throw KivoError(QStringLiteral("No application could open this file."));
    }
    return engine_.snapshot();
}

// All operations are applied to one copy that is committed once at the end, so a failed save
// leaves the document in memory without any of them.
void Studio::follow(const std::vector<PlannedOperation>& completed) {
    StudioState copy = studio_;
    std::map<QString, FolderNamingRule> rules = copy.namingRules.value_or(std::map<QString, FolderNamingRule>());
    for (const PlannedOperation& operation : completed) {
        // Without an expected identity there is nothing to compare a link with, so the operation
        // changes neither links nor numbering.
        if (!operation.expected) {
            continue;
        }
        // A link follows its file only while it still names the version the operation moved.
        for (ReferenceCollection& collection : copy.collections) {
            for (FileRecord& link : collection.files) {
                // Links are rewritten in place and operations are taken in order. If a.png becomes
                // b.png and then b.png becomes c.png, with the same expected identity in both, the
                // link ends at c.png.
                if (link.url == operation.source && link.identity == *operation.expected) {
                    link = FileRecord{operation.destination, operation.destination.parent(), link.identity,
                                      link.created, link.contentType};
                }
            }
        }
        if (operation.type != OperationType::rename) {
            continue;
        }
        const FilePath folder = operation.destination.parent();
        const std::vector<FileRecord> renamed{
            FileRecord{operation.destination, folder, *operation.expected, std::nullopt, std::nullopt}};
        // The match relies on rule keys ending in a bar and the folder path, so it finds the rule
        // of every project that has one for this folder. The bar keeps /jobs/a from matching a key
        // that ends in |/x/jobs/a.
        const QString suffix = u'|' + folder.path();
        for (auto& [key, rule] : rules) {
            if (key.endsWith(suffix)) {
                // Written back at once, so the next rename in the batch continues from the number
                // reached here.
                rule.nextNumber = FolderNaming::nextNumber(rule, renamed, folder);
            }
        }
    }
    // The commit below runs even when no link or rule changed, so every call saves the document
    // and forgets the classifications.
    copy.namingRules = std::move(rules);
    commit(std::move(copy));
}

std::optional<QString> Studio::reloadInventory(const Project& project) {
    // Set before the read, so after a failure the snapshot still names this project, with an empty
    // list. The failure is returned rather than thrown, which lets the caller report it beside a
    // move that is already done.
    inventoryProject_ = project.id;
    try {
        inventory_ = ProjectInventory::read(project.destinationFolder);
    } catch (const std::exception& error) {
        inventory_.clear();
        return QStringLiteral("Không làm mới được danh sách tệp: ") +
               errorText(error, project.destinationFolder.name());
    }
    return std::nullopt;
}

void Studio::releaseInventory() {
    inventory_.clear();
    inventoryProject_.reset();
}

void Studio::forget(const std::function<bool(const FilePath&)>& gone) {
    // Only the list shrinks: inventoryProject_ stays set even when no file is left, so the project
    // still counts as loaded.
    std::erase_if(inventory_, [&](const FileRecord& file) { return gone(file.url); });
}

void Studio::describe(Snapshot& snapshot) const {
    snapshot.studio = studio_;
    snapshot.inventory = inventory_;
    snapshot.inventoryProject = inventoryProject_;
}

} // namespace kivo
