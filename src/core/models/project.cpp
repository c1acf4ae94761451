#include "core/models/project.h"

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

} // namespace kivo
