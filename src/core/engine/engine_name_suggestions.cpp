/*
 * Finds badly named files in the approved projects, proposes free names for them and turns an
 * accepted proposal into a rename plan; it also takes in a single dropped file.
 * collectNameSuggestions does the search for refreshNameSuggestions and fills nameSuggestions_,
 * from which deferName removes an entry for a day. suggestedRename checks a suggestion against the
 * current projects, since they may have changed after it was collected.
 */
#include "core/engine/engine_worker.h"

#include "core/base/errors.h"
#include "core/base/item_exists.h"
#include "core/metadata/file_scanner.h"
#include "core/metadata/metadata.h"
#include "core/operations/operation_planner.h"
#include "core/operations/path_safety.h"
#include "core/operations/rename_suggestions.h"
#include "core/studio/file_insights.h"
#include "core/studio/project_name_suggestions.h"

#include <QSet>

namespace kivo {

namespace {

// The collection is bounded so that a scan stays quick however many projects and files there are.
constexpr std::size_t maximumProjects = 200;
constexpr std::size_t maximumSuggestions = 20;
// The highest number tried for one file; when every name up to it is taken, the file gets no
// suggestion.
constexpr std::int64_t maximumNumber = 10'000;
// A deferred suggestion stays hidden a day; the deferral list keeps at most this many versions.
constexpr double deferral = 86'400;
constexpr std::size_t maximumDeferrals = 5'000;

} // namespace

// The file must lie directly in a watched folder: with /a/In watched, /a/In/x.pdf is accepted and
// /a/In/sub/x.pdf is refused.
Classification EngineWorker::dropped(const FilePath& url) {
    AccessSession session(state_.grants);
    const FilePath folder = url.parent();
    if (std::ranges::find(session.scope.watched, folder) == session.scope.watched.end() ||
        url.name().startsWith(u'.')) {
        throw KivoError(
            QStringLiteral("Drop a visible file from an approved watched folder. Add its folder in Settings first."));
    }
    PathSafety::noSymbolicComponents(url);
    FileRecord record = namingFailures(url.name(), [&] { return Metadata::record(url, folder); });
    // An older record of the same path goes first, so the list holds one record for it.
    std::erase_if(files_, [&](const FileRecord& file) { return file.url == url; });
    files_.push_back(std::move(record));
    cachedClassifications_.reset();
    for (const Classification& classification : classifications()) {
        if (classification.file.url == url) {
            return classification;
        }
    }
    // Reached when the classifications leave the file out; its new record stays in files_ all the
    // same.
    throw KivoError(QStringLiteral("This file is ignored. Restore ignored files in Settings first."));
}

QStringList EngineWorker::collectNameSuggestions(const AccessScope& scope) {
    // Pointers into state_.projects, valid because that list is not changed while this method
    // runs.
    std::vector<const Project*> approved;
    std::size_t approvedCount = 0;
    for (const Project& project : state_.projects) {
        if (project.status == ProjectStatus::archived || std::ranges::none_of(scope.homes, [&](const FilePath& home) {
                return PathSafety::contains(project.destinationFolder, home);
            })) {
            continue;
        }
        // Counting goes on past the limit so that the end of the method can tell it was exceeded:
        // with 201 projects, 200 are searched, the count is 201 and the hint is added.
        if (++approvedCount <= maximumProjects) {
            approved.push_back(&project);
        }
    }
    std::vector<FilePath> roots;
    for (const Project* project : approved) {
        roots.push_back(project->destinationFolder);
        // The category folders are roots of their own beside the project folder; those not created
        // yet are left out.
        for (const Category category : CategoryRules::allCases) {
            const FilePath folder = project->destinationFolder.appending(json::rawValue(category));
            if (itemExists(folder)) {
                roots.push_back(folder);
            }
        }
    }
    ScanResult scanned = FileScanner().scan(roots);

    // Takes every questionable file of the scan, before the deferrals, the project match and the
    // limit on suggestions below narrow the choice.
    projectAINamingFiles_.clear();
    for (const FileRecord& file : scanned.files) {
        if (RenameSuggestions::questionable(file.filename())) {
            projectAINamingFiles_.push_back(file);
        }
    }
    const Instant now = services_.clock();
    nameSuggestions_.clear();
    QSet<QString> reserved;
    // Newest first, so the limit of 20 leaves out the oldest files; the stable sort keeps the
    // scan's order among equal times.
    std::vector<FileRecord> candidates = FileInsights::unique(scanned.files);
    std::ranges::stable_sort(candidates, std::greater<>(),
                             [](const FileRecord& file) { return file.identity.modified; });
    for (const FileRecord& file : candidates) {
        if (nameSuggestions_.size() >= maximumSuggestions) {
            break;
        }
        const auto deferred = deferredNames_.find(file.fingerprint());
        if (deferred != deferredNames_.end() && deferred->second > now) {
            continue;
        }
        const std::optional<Project> project = ProjectNameSuggestions::project(file, state_.projects);
        if (!project || !RenameSuggestions::questionable(file.filename())) {
            continue;
        }
        // Takes the first number whose name is free both on disk and among the names proposed in
        // this pass. Nothing is renamed yet, so the disk alone would let two files be offered the
        // same destination. If the name for 1 exists and the one for 2 is reserved by a newer
        // file, this file gets the one for 3. No proposed name at all ends the attempt.
        for (std::int64_t number = 1; number <= maximumNumber; ++number) {
            const std::optional<QString> name = ProjectNameSuggestions::proposedName(file, *project, number);
            if (!name) {
                break;
            }
            const FilePath destination = file.url.parent().appending(*name);
            const QString key = PathSafety::key(destination);
            if (!itemExists(destination) && !reserved.contains(key)) {
                reserved.insert(key);
                nameSuggestions_.push_back(ProjectNameSuggestion{file, *project, *name});
                break;
            }
        }
    }

    QStringList issues = std::move(scanned.errors);
    if (approvedCount > maximumProjects) {
        issues << QStringLiteral("Naming hints cover the first 200 approved projects. Rename other files in Studio.");
    }
    return issues;
}

// The grants are refreshed first because that can move project folders to a new home, and the
// collection compares those folders with the homes just opened.
Snapshot EngineWorker::refreshNameSuggestions() {
    AccessSession session(state_.grants);
    refreshGrants(session);
    QStringList issues = session.errors;
    issues += collectNameSuggestions(session.scope);
    return snapshot({}, std::move(issues));
}

Snapshot EngineWorker::deferName(const ProjectNameSuggestion& suggestion) {
    const Instant now = services_.clock();
    std::map<QString, Instant> deferred = deferredNames_;
    std::erase_if(deferred, [&](const auto& entry) { return entry.second <= now; });
    deferred.insert_or_assign(suggestion.id(), now + deferral);
    // One entry is added per call, so dropping one restores the limit: 5,000 live deferrals and a
    // new one make 5,001, and the one that ends soonest goes.
    if (deferred.size() > maximumDeferrals) {
        deferred.erase(std::ranges::min_element(deferred, {}, [](const auto& entry) { return entry.second; }));
    }
    // Saved before memory changes: if saving throws, the deferrals and the visible suggestions
    // stay as they were.
    deferredNameStore_->save(deferred);
    deferredNames_ = std::move(deferred);
    std::erase_if(nameSuggestions_, [&](const ProjectNameSuggestion& s) { return s.id() == suggestion.id(); });
    return snapshot();
}

// The suggestion carries its own copy of the project. It is accepted while a project with that id
// is still unarchived and still has the same folder; the result is a plan, and nothing is renamed
// here.
OperationPlan EngineWorker::suggestedRename(const ProjectNameSuggestion& suggestion) const {
    const bool unchanged = std::ranges::any_of(state_.projects, [&](const Project& project) {
        return project.id == suggestion.project.id && project.status != ProjectStatus::archived &&
               project.destinationFolder == suggestion.project.destinationFolder;
    });
    if (!unchanged) {
        throw KivoError(QStringLiteral("Project changed. Refresh naming hints."));
    }
    return OperationPlanner().rename(suggestion.file, suggestion.name);
}

} // namespace kivo
