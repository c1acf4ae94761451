/*
 * Turns a choice about files into an operation plan, which moves nothing by itself; the one method
 * here that acts on the disk is createProjectDirectory. Several builders first open an access
 * session and check the grants and that the file is still the one recorded, then leave the steps
 * to a planner. A finished plan can pass through asFilesAreNow or keepBoth, which return an
 * altered copy under the same plan id, and through preview, which has the executor check it.
 * quickMovePlan also remembers the name and project behind each plan, under its first operation's
 * id.
 */
#include "core/engine/plans.h"

#include "core/base/errors.h"
#include "core/base/item_exists.h"
#include "core/base/path_safety.h"
#include "core/classification/name_case_formatter.h"
#include "core/classification/subjob_grouping.h"
#include "core/engine/engine_worker.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"
#include "core/operations/operation_planner.h"
#include "core/studio/batch_group_planner.h"
#include "core/studio/folder_naming.h"
#include "core/studio/sorting_name_suggestion.h"

namespace kivo {

namespace {

// Every choice is forgotten at once past this many, so plans the user abandoned cannot pile up.
constexpr std::size_t largestQuickMoveChoices = 10'000;

// The records of what the folder holds now, litter and unreadable items left out; empty when the
// folder does not exist yet.
std::vector<FileRecord> folderRecords(const FilePath& folder) {
    std::vector<FileRecord> records;
    if (!itemExists(folder)) {
        return records;
    }
    PathSafety::noSymbolicComponents(folder);
    FolderReader reader(folder);
    FolderEntry entry;
    while (reader.next(entry)) {
        // The try sits inside the loop, so one bad item is skipped and the rest are still listed.
        // A failure of the reader itself is outside it and ends the whole listing.
        try {
            const QString name = entry.name();
            if (PathSafety::isIgnoredSystemFile(name)) {
                continue;
            }
            records.push_back(Metadata::record(folder.appending(name), folder));
        } catch (const std::exception&) {
            // A folder, a link or an unreadable name carries no number the rule could clash with.
        }
    }
    return records;
}

} // namespace

// The journal is moved into the executor, so its path is read back from there. This needs
// executor_ to be declared before owed_ in the class, since members are initialized in that order.
// The notices end up in the journal's own folder.
Plans::Plans(const EngineServices& services, EngineWorker& engine, OperationJournal journal)
    : services_(services), engine_(engine), executor_(tellingSetAside(std::move(journal))),
      owed_(executor_.journal().path().parent().appending(QStringLiteral("notices.json"))) {}

void Plans::createProjectDirectory(const FilePath& folder, const AccessScope& scope) {
    engine_.requireWritable();
    executor_.createProjectDirectory(folder, scope);
}

void Plans::describe(Snapshot& snapshot) const {
    snapshot.history = executor_.journal().document().entries;
}

OperationPlan Plans::directRenamePlan(const FileRecord& file, const QString& name) {
    // The extension has to stay: "a.pdf" may become "b.pdf", but "b.txt" is refused before the
    // disk is looked at.
    if (!PathSafety::validName(name) || extensionOf(name) != extensionOf(file.filename())) {
        throw KivoError(QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp."));
    }
    AccessSession session(engine_.state().grants);
    if (!session.scope.allows(file.url)) {
        throw KivoError(QStringLiteral("Cấp quyền thư mục chứa tệp trước khi đổi tên."));
    }
    PathSafety::noSymbolicComponents(file.url);
    if (!Metadata::unchanged(file)) {
        throw KivoError(QStringLiteral("Tệp đã thay đổi. Hãy quét lại."));
    }
    return OperationPlanner().reviewedRename(file, name);
}

// The file is looked up by fingerprint and the project by id in the engine's current state, so a
// plan is never built from a stale card. A fingerprint that no longer matches and an archived
// project give the same error as a missing one.
OperationPlan Plans::quickMovePlan(const QString& fingerprint, const Uuid& projectID, Category category,
                                   bool suggestName, const std::vector<FilePath>& reservedDestinations,
                                   const std::optional<QString>& subfolder, bool groupBySubjob) {
    const QString changed = QStringLiteral("Tệp hoặc dự án đã thay đổi. Hãy quét lại.");
    const QList<Classification>& current = engine_.service<Folders>().classifications();
    const auto classified = std::find_if(current.begin(), current.end(), [&](const Classification& item) {
        return item.file.fingerprint() == fingerprint;
    });
    if (classified == current.end()) {
        throw KivoError(changed);
    }
    // Copied: building the plan may not keep a reference into the cache.
    const FileRecord file = classified->file;
    const auto found =
        std::find_if(engine_.state().projects.begin(), engine_.state().projects.end(), [&](const Project& project) {
            return project.id == projectID && project.status != ProjectStatus::archived;
        });
    if (found == engine_.state().projects.end()) {
        throw KivoError(changed);
    }
    const Project project = *found;

    std::optional<QString> folderName;
    const QString typed = subfolder.value_or(QString()).trimmed();
    // A typed subfolder wins over a detected one. Blank input such as "  " trims to nothing and
    // counts as not typed, so detection still runs if grouping is on; otherwise there is no
    // subfolder.
    if (!typed.isEmpty()) {
        folderName = NameCaseFormatter::formatSubjobToken(typed);
    } else if (groupBySubjob) {
        folderName = SubjobGrouping::detectSubjob(file.filename(), std::optional<Project>(project));
    }

    OperationPlan plan = OperationPlanner().place(file, project, category, folderName);
    // An empty plan has no first operation to read, so it skips the naming and is returned as it
    // is.
    if (suggestName && !plan.operations.empty()) {
        const PlannedOperation placed = plan.operations.front();
        const FilePath folder = placed.destination.parent();
        AccessSession session(engine_.state().grants);
        if (!session.scope.allows(folder)) {
            throw KivoError(QStringLiteral("Cấp quyền thư mục đích trước khi sắp xếp."));
        }
        if (auto name = quickMoveName(file, project, category, folder, reservedDestinations, folderName)) {
            // The operation id, plan id, source and expected identity are carried over; only the
            // last part of the destination is new. When no name is suggested, the plan from place
            // stands.
            PlannedOperation renamed{
                placed.id,           plan.id,     placed.source, folder.appending(*name), placed.expected,
                OperationType::move, std::nullopt};
            plan = OperationPlan{plan.id, services_.clock(), {renamed}};
        }
    }

    // Clearing comes before the insert, so the map never grows past the limit: the choice that
    // finds 10,000 entries leaves a map of one.
    if (quickMoveChoices_.size() >= largestQuickMoveChoices) {
        quickMoveChoices_.clear();
    }
    if (!plan.operations.empty()) {
        quickMoveChoices_[plan.operations.front().id] = {file.filename(), projectID};
    }
    return plan;
}

// A naming rule stored for this project and folder decides the name; without one the general
// formatter does. No value means the destination already planned is kept.
std::optional<QString> Plans::quickMoveName(const FileRecord& file, const Project& project, Category category,
                                            const FilePath& folder, const std::vector<FilePath>& reservedDestinations,
                                            const std::optional<QString>& subfolder) {
    // No rules at all and no rule for this folder both end as an empty optional, which leads to
    // the formatter below.
    const std::optional<FolderNamingRule> rule = [&]() -> std::optional<FolderNamingRule> {
        if (!engine_.service<Studio>().document().namingRules) {
            return std::nullopt;
        }
        const auto stored =
            engine_.service<Studio>().document().namingRules->find(FolderNaming::key(project.id, folder));
        return stored == engine_.service<Studio>().document().namingRules->end() ? std::nullopt
                                                                                 : std::optional(stored->second);
    }();

    if (rule) {
        std::vector<FileRecord> names = folderRecords(folder);
        // Cards of the same open plan that will land here count as taken, although not moved yet.
        for (const FilePath& reserved : reservedDestinations) {
            if (reserved.parent() == folder) {
                // Only the path matters here: the file has not arrived yet, so the identity of the
                // file being named fills the field. Without these entries, two cards planned
                // against the same folder contents would be given the same next number.
                names.push_back(FileRecord{reserved, folder, file.identity, std::nullopt, std::nullopt});
            }
        }
        return SortingNameSuggestion::name(file, *rule, FolderNaming::nextNumber(*rule, names, folder));
    }

    const QString name = NameCaseFormatter::standardizeFilename(file.filename(), project.name, project.aliases,
                                                                json::rawValue(category), subfolder);
    // The formatter keeps names it cannot form; a name that still is not one component is never joined.
    if (name == file.filename() || !PathSafety::validName(name)) {
        return std::nullopt;
    }
    return name;
}

// Works from the classifications the engine holds, not from a fresh look at the folders, and
// checks neither grants nor file changes here.
OperationPlan Plans::cleanPlan() {
    const QList<Classification>& current = engine_.service<Folders>().classifications();
    return OperationPlanner().clean(std::vector<Classification>(current.begin(), current.end()),
                                    engine_.state().projects, engine_.state().settings.autoGroupBySubjob());
}

// All or nothing: a single file that is outside the grants or has changed refuses the whole group.
// An empty list passes both checks, so only the parent folder is tested before the planner gets
// it.
OperationPlan Plans::groupFilesInProject(const std::vector<FileRecord>& files, const QString& name,
                                         const FilePath& parentFolder) {
    AccessSession session(engine_.state().grants);
    const bool allowed =
        session.scope.allows(parentFolder) &&
        std::all_of(files.begin(), files.end(), [&](const FileRecord& file) { return session.scope.allows(file.url); });
    if (!allowed) {
        throw KivoError(QStringLiteral("Cấp quyền thư mục dự án trước khi nhóm tệp."));
    }
    for (const FileRecord& file : files) {
        PathSafety::noSymbolicComponents(file.url);
        if (!Metadata::unchanged(file)) {
            throw KivoError(QStringLiteral("Tệp ") + file.filename() + QStringLiteral(" đã thay đổi. Hãy quét lại."));
        }
    }
    return BatchGroupPlanner::plan(files, name, parentFolder);
}

OperationPlan Plans::undoPlan(const Uuid& batch) const {
    return executor_.undoPlan(batch);
}

OperationPlan Plans::renamePlan(const JournalEntry& entry, const QString& name) {
    AccessSession session(engine_.state().grants);
    const PlannedOperation& operation = entry.operation;
    // The file is looked for at the entry's destination, which holds it only if the operation
    // completed. Entries of other types, an undo among them, are refused.
    const bool usable = session.scope.allows(operation.destination) && entry.status == OperationStatus::completed &&
                        (operation.type == OperationType::move || operation.type == OperationType::rename);
    if (!usable) {
        throw KivoError(QStringLiteral("File is not available for rename."));
    }
    const FileRecord fresh = namingFailures(operation.destination.name(), [&] {
        return Metadata::record(operation.destination, operation.destination.parent());
    });
    // The identity noted for the operation must still fit the file at its new place. An entry that
    // carries no expected identity cannot be compared and is refused too.
    if (!operation.expected || fresh.identity != *operation.expected) {
        throw KivoError(QStringLiteral("File changed after sorting. Scan and review before renaming."));
    }
    return OperationPlanner().rename(fresh, name);
}

// The scope comes from the grants held now, not from those in force when the plan was built.
std::vector<ValidationResult> Plans::preview(const OperationPlan& plan) {
    AccessSession session(engine_.state().grants);
    return executor_.preview(plan, session.scope);
}

// Accepts edits made since the plan was built by taking each source's present identity as the
// expected one. Operations that are not a move or rename, have no expected identity or lie outside
// the grants stay untouched.
OperationPlan Plans::asFilesAreNow(const OperationPlan& plan) {
    AccessSession session(engine_.state().grants);
    OperationPlan now = plan;
    for (PlannedOperation& operation : now.operations) {
        const bool movesAFile = operation.type == OperationType::move || operation.type == OperationType::rename;
        if (!movesAFile || !operation.expected || !session.scope.allows(operation.source)) {
            continue;
        }
        // The field is assigned only after both calls succeed, so a failure leaves the old
        // identity in place and the loop goes on with the next operation.
        try {
            PathSafety::noSymbolicComponents(operation.source);
            operation.expected = Metadata::identity(operation.source);
        } catch (const std::exception&) {
            // Gone, a link or no plain file: the check says so.
        }
    }
    return now;
}

OperationPlan Plans::keepBoth(const OperationPlan& plan, const Uuid& operationID) {
    AccessSession session(engine_.state().grants);
    const auto target = std::find_if(plan.operations.begin(), plan.operations.end(),
                                     [&](const PlannedOperation& operation) { return operation.id == operationID; });
    if (target == plan.operations.end() || target->type == OperationType::undo ||
        !session.scope.allows(target->destination)) {
        throw KivoError(QStringLiteral("Conflict resolution is unavailable for this operation or folder."));
    }
    // Holds every destination of the plan, the target's own included, so the planner can steer the
    // new name clear of the other operations as well as of the present one.
    QSet<QString> reserved;
    for (const PlannedOperation& operation : plan.operations) {
        reserved.insert(PathSafety::key(operation.destination));
    }
    std::vector<PlannedOperation> operations;
    operations.reserve(plan.operations.size());
    const OperationPlanner planner;
    for (const PlannedOperation& operation : plan.operations) {
        // Only the chosen operation is replaced; the others keep their content and their order.
        operations.push_back(operation.id == operationID ? planner.keepBoth(operation, reserved) : operation);
    }
    return OperationPlan{plan.id, services_.clock(), std::move(operations)};
}

} // namespace kivo
