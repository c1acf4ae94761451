#include "core/engine/projects.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/classification/tokens.h"
#include "core/engine/engine_worker.h"
#include "core/engine/trash_texts.h"
#include "core/operations/trash_policy.h"

#include <sys/stat.h>

namespace kivo {

namespace {

// Artwork travels in the state document with every save; a larger picture would bloat each one.
constexpr qsizetype maximumArtworkBytes = 2'097'152;

} // namespace

Projects::Projects(const EngineServices& services, EngineWorker& engine) : services_(services), engine_(engine) {}

Snapshot Projects::saveProject(const Project& edited) {
    AppState copy = engine_.state();
    const auto stored = std::ranges::find(copy.projects, edited.id, &Project::id);
    if (stored == copy.projects.end()) {
        throw KivoError(QStringLiteral("Project is no longer available."));
    }
    if (edited.folderArtwork && edited.folderArtwork->size() > maximumArtworkBytes) {
        throw KivoError(QStringLiteral("Ảnh đại diện quá lớn."));
    }
    stored->name = edited.name;
    // An alias that yields no meaningful token could never match a file name; it is dropped.
    stored->aliases.clear();
    for (const QString& alias : edited.aliases) {
        if (!Tokens::meaningful(alias).isEmpty()) {
            stored->aliases << alias;
        }
    }
    stored->status = edited.status;
    stored->folderColor = edited.folderColor;
    stored->folderSymbol = edited.folderSymbol;
    stored->folderArtwork = edited.folderArtwork;
    stored->folderArtworkFull = edited.folderArtworkFull;
    stored->folderStickers = edited.folderStickers;
    stored->folderSkin = edited.folderSkin;
    stored->customSkinData = edited.customSkinData;
    engine_.commit(std::move(copy));
    return engine_.snapshot();
}

Snapshot Projects::newProject(const QString& name, const QStringList& aliases) {
    const QString refused = QStringLiteral("Choose a project home and a valid project name.");
    AccessSession session(engine_.state().grants);
    if (session.scope.homes.empty() || !PathSafety::validName(name) || name.startsWith(u'.')) {
        throw KivoError(refused);
    }
    const FilePath folder = session.scope.homes.front().appending(name);
    struct stat existing {};
    if (::lstat(folder.nativeBytes().c_str(), &existing) == 0) {
        throw KivoError(QStringLiteral("A folder with this name already exists. Scan to discover it."));
    }
    // Journaled like any change inside the user's folders, so the history shows it; the dry-run
    // setting does not apply to creating a project.
    engine_.service<Plans>().createProjectDirectory(folder, session.scope);

    // When this save fails the folder stays; the next scan registers it as a project.
    AppState copy = engine_.state();
    Project project = Project::make(name, folder, aliases, ProjectStatus::active);
    project.createdAt = services_.clock();
    copy.projects.push_back(std::move(project));
    engine_.commit(std::move(copy));
    return engine_.snapshot();
}

Snapshot Projects::trashProject(const Project& project) {
    const auto stored = std::ranges::find(engine_.state().projects, project.id, &Project::id);
    if (stored == engine_.state().projects.end() || stored->destinationFolder != project.destinationFolder) {
        throw KivoError(QStringLiteral("Job đã thay đổi. Hãy mở lại danh sách dự án."));
    }
    const Project job = *stored;
    // The project is forgotten only by a save after the folder went: not while nothing can be saved.
    engine_.requireWritable();
    {
        AccessSession session(engine_.state().grants);
        namingFailures(job.destinationFolder.name(), [&] {
            TrashPolicy::validateProject(job, session.scope);
            // A trashed project is not offered for undo: where it landed does not matter here.
            trash().moveToTrash(job.destinationFolder);
        });
    }

    AppState copy = engine_.state();
    std::erase_if(copy.projects, [&](const Project& p) { return p.id == job.id; });
    std::erase_if(copy.assignments, [&](const auto& entry) { return entry.second.projectID == job.id; });
    engine_.commit(std::move(copy));

    if (engine_.service<Studio>().inventoryProject() == job.id) {
        engine_.service<Studio>().releaseInventory();
    }
    const auto inside = [&](const FilePath& path) { return PathSafety::contains(path, job.destinationFolder); };
    engine_.service<Folders>().forget(inside);
    engine_.service<NameSuggestions>().forget(inside);
    return engine_.snapshot({TrashTexts::projectTrashed(job.name)});
}

std::optional<Project> Projects::reachableProject(const Uuid& projectID, const AccessScope& scope) const {
    const auto project = std::ranges::find(engine_.state().projects, projectID, &Project::id);
    if (project == engine_.state().projects.end() || std::ranges::none_of(scope.homes, [&](const FilePath& home) {
            return PathSafety::contains(project->destinationFolder, home);
        })) {
        return std::nullopt;
    }
    return *project;
}

} // namespace kivo
