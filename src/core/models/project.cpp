/*
 * Creates new projects and finds the granted folder lying closest around a file.
 */
#include "core/models/project.h"

#include "core/base/path_rules.h"

namespace kivo {

Project Project::make(QString name, FilePath destinationFolder, QStringList aliases, ProjectStatus status) {
    Project project;
    project.id = newUuid();
    project.name = std::move(name);
    project.destinationFolder = std::move(destinationFolder);
    project.aliases = std::move(aliases);
    project.status = status;
    project.createdAt = Instant::now();
    project.folderArtworkFull = false;
    return project;
}

const FolderGrant* mostSpecificGrant(const std::vector<FolderGrant>& grants, const FilePath& file) {
    const FolderGrant* chosen = nullptr;
    for (const FolderGrant& grant : grants) {
        const auto folder = FilePath::fromPath(grant.displayPath);
        if (!folder || !PathSafety::contains(file, *folder)) {
            continue;
        }
        // Every folder that gets here contains the same file, so the longer path is the deeper
        // one: for /a/b/c.psd, /a/b (4) beats /a (2).
        if (!chosen || grant.displayPath.size() > chosen->displayPath.size()) {
            chosen = &grant;
        }
    }
    // Points into `grants`, so it must not outlive that vector or a change to it.
    return chosen;
}

} // namespace kivo
