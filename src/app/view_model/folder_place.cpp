/*
 * Finds the project that holds a folder and spells the folder's place as one slash-joined text,
 * from that project's name or from the end of the path.
 */
#include "app/view_model/folder_place.h"

#include <QStringList>

#include <algorithm>

namespace kivo::FolderPlace {

QString text(const FilePath& folder, const std::vector<Project>& projects) {
    const Project* holder = nullptr;
    for (const Project& project : projects) {
        if (folder.isWithin(project.destinationFolder) &&
            (!holder || project.destinationFolder.isWithin(holder->destinationFolder))) {
            holder = &project;
        }
    }
    const QStringList components = folder.components();
    if (!holder) {
        return components.mid(std::max<qsizetype>(0, components.size() - 2)).join(u'/');
    }
    // With three components in the project's folder and five in `folder`, the name is followed by
    // the last two.
    return (QStringList{holder->name} + components.mid(holder->destinationFolder.components().size())).join(u'/');
}

} // namespace kivo::FolderPlace
