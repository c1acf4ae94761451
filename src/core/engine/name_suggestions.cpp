/*
 * Scans the folders of projects inside the granted homes and proposes new names for questionably
 * named files, newest first. Each collect replaces both the suggestions and the list of unclear
 * files; refreshNameSuggestions runs it within an access session. deferName stores an end time
 * that later scans check before suggesting, and suggestedRename checks the project again, then
 * only returns a plan.
 */
#include "core/engine/name_suggestions.h"

#include "core/base/errors.h"
#include "core/base/item_exists.h"
#include "core/base/path_safety.h"
#include "core/base/sys_calls.h"
#include "core/metadata/file_scanner.h"
#include "core/operations/operation_planner.h"
#include "core/operations/rename_suggestions.h"
#include "core/studio/file_insights.h"
#include "core/studio/project_name_suggestions.h"

#include <QSet>

#include <fcntl.h>

namespace kivo {

namespace {

// The collection is bounded so that a scan stays quick however many projects and files there are.
constexpr std::size_t maximumProjects = 200;
constexpr std::size_t maximumSuggestions = 20;
constexpr std::int64_t maximumNumber = 10'000;
// A deferred suggestion stays hidden a day; the deferral list keeps at most this many versions.
constexpr double deferral = 86'400;
constexpr std::size_t maximumDeferrals = 5'000;

} // namespace

NameSuggestions::NameSuggestions(const FilePath& dataDirectory, const EngineServices& services, EngineContext& engine)
    : services_(services), engine_(engine),
      store_(std::make_unique<LocalStore<std::map<QString, Instant>>>(
          dataDirectory.appending(QStringLiteral("deferred-names.json")), DocumentBounds::settings)),
      deferred_(store_->load(std::map<QString, Instant>())) {}

QStringList NameSuggestions::collect(const AccessScope& scope) {
    // These pointers lead into the engine's own project list, which must not change until the
    // roots are built.
    std::vector<const Project*> approved;
    std::size_t approvedCount = 0;
    for (const Project& project : engine_.state().projects) {
        if (project.status == ProjectStatus::archived || std::ranges::none_of(scope.homes, [&](const FilePath& home) {
                return PathSafety::contains(project.destinationFolder, home);
            })) {
            continue;
        }
        // Counting goes on past the limit so the user can be told that projects were left out:
        // with 205 approved, 200 are read and the count ends at 205.
        if (++approvedCount <= maximumProjects) {
            approved.push_back(&project);
        }
    }
    std::vector<FilePath> roots;
    for (const Project* project : approved) {
        roots.push_back(project->destinationFolder);
        // The category folders are looked for through one descriptor of the project's folder, which
        // walks its path once rather than once for each; as the path would, it follows links.
        const sys::Descriptor folder(
            ::open(project->destinationFolder.nativeBytes().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        for (const Category category : CategoryRules::allCases) {
            const QString name = json::rawValue(category);
            // A project folder that cannot be opened stays among the roots but adds no category
            // folders.
            if (folder.valid() && itemExists(folder.get(), name.toUtf8().constData())) {
                roots.push_back(project->destinationFolder.appending(name));
            }
        }
    }
    ScanResult scanned = FileScanner().scan(roots);

    unclearProjectFiles_.clear();
    // Taken from the whole scan, before deferral, project matching and the suggestion limit narrow
    // it down, so a file can be listed here and still get no suggestion.
    for (const FileRecord& file : scanned.files) {
        if (RenameSuggestions::questionable(file.filename())) {
            unclearProjectFiles_.push_back(file);
        }
    }
    const Instant now = services_.clock();
    suggestions_.clear();
    QSet<QString> reserved;
    std::vector<FileRecord> candidates = FileInsights::unique(scanned.files);
    // Newest first, because the loop below stops at 20 suggestions; files with equal dates keep
    // their order.
    std::ranges::stable_sort(candidates, std::greater<>(),
                             [](const FileRecord& file) { return file.identity.modified; });
    for (const FileRecord& file : candidates) {
        if (suggestions_.size() >= maximumSuggestions) {
            break;
        }
        if (deferred(file, now)) {
            continue;
        }
        const std::optional<Project> project = ProjectNameSuggestions::project(file, engine_.state().projects);
        if (!project || !RenameSuggestions::questionable(file.filename())) {
            continue;
        }
        // Takes the first number whose name is neither on disk nor already promised in this pass.
        // If the name for 1 exists and an earlier file was given the one for 2, this file gets 3.
        // When no name is proposed, or none is free up to the limit, the file is left out.
        for (std::int64_t number = 1; number <= maximumNumber; ++number) {
            const std::optional<QString> name = ProjectNameSuggestions::proposedName(file, *project, number);
            if (!name) {
                break;
            }
            const FilePath destination = file.url.parent().appending(*name);
            const QString key = PathSafety::key(destination);
            if (!itemExists(destination) && !reserved.contains(key)) {
                reserved.insert(key);
                suggestions_.push_back(ProjectNameSuggestion{file, *project, *name});
                break;
            }
        }
    }

    QStringList issues = std::move(scanned.errors);
    // The message spells out 200, so it has to change together with maximumProjects.
    if (approvedCount > maximumProjects) {
        issues << QStringLiteral(
            "Gợi ý tên chỉ xét 200 dự án đầu tiên đã cấp quyền. Hãy đổi tên các tệp khác trong Công cụ.");
    }
    return issues;
}

Snapshot NameSuggestions::refreshNameSuggestions() {
    AccessSession session(engine_.state().grants);
    engine_.refreshGrants(session);
    QStringList issues = session.errors;
    issues += collect(session.scope);
    return engine_.snapshot({}, std::move(issues));
}

Snapshot NameSuggestions::deferName(const ProjectNameSuggestion& suggestion) {
    const Instant now = services_.clock();
    std::map<QString, Instant> deferred = deferred_;
    std::erase_if(deferred, [&](const auto& entry) { return entry.second <= now; });
    deferred.insert_or_assign(suggestion.id(), now + deferral);
    // Each call adds at most one entry, so dropping the one that ends soonest brings 5,001 back to
    // 5,000.
    if (deferred.size() > maximumDeferrals) {
        deferred.erase(std::ranges::min_element(deferred, {}, [](const auto& entry) { return entry.second; }));
    }
    // Saved before any member changes: if saving throws, the deferrals and the listed suggestions
    // both stay as they were.
    store_->save(deferred);
    deferred_ = std::move(deferred);
    std::erase_if(suggestions_, [&](const ProjectNameSuggestion& s) { return s.id() == suggestion.id(); });
    return engine_.snapshot();
}

OperationPlan NameSuggestions::suggestedRename(const ProjectNameSuggestion& suggestion) const {
    // Compares id, status and folder with the current projects, so a suggestion made before its
    // project was moved, archived or removed is refused.
    const bool unchanged = std::ranges::any_of(engine_.state().projects, [&](const Project& project) {
        return project.id == suggestion.project.id && project.status != ProjectStatus::archived &&
               project.destinationFolder == suggestion.project.destinationFolder;
    });
    if (!unchanged) {
        throw KivoError(QStringLiteral("Dự án đã thay đổi. Hãy làm mới gợi ý tên."));
    }
    return OperationPlanner().rename(suggestion.file, suggestion.name);
}

bool NameSuggestions::deferred(const FileRecord& file, Instant now) const {
    // deferName stores entries under the suggestion's id while this looks them up by the file's
    // fingerprint, so both must give the same text. An entry ending exactly now no longer hides
    // the file.
    const auto found = deferred_.find(file.fingerprint());
    return found != deferred_.end() && found->second > now;
}

void NameSuggestions::forget(const std::function<bool(const FilePath&)>& gone) {
    // Deferrals and the list of unclear files are left untouched.
    std::erase_if(suggestions_, [&](const ProjectNameSuggestion& suggestion) { return gone(suggestion.file.url); });
}

void NameSuggestions::describe(Snapshot& snapshot) const {
    snapshot.nameSuggestions = suggestions_;
}

} // namespace kivo
