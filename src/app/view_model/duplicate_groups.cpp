/*
 * Filters one file out of the groups by id and builds a new list, leaving the input as it was.
 */
#include "app/view_model/duplicate_groups.h"

#include <algorithm>

namespace kivo::DuplicateGroups {

namespace {

const QString identicalFilesSuffix = QStringLiteral(" tệp giống hệt");

} // namespace

std::vector<FileGroup> without(const std::vector<FileGroup>& groups, const QString& fileID) {
    std::vector<FileGroup> rest;
    for (const FileGroup& group : groups) {
        std::vector<FileRecord> files;
        std::copy_if(group.files.begin(), group.files.end(), std::back_inserter(files),
                     [&](const FileRecord& file) { return file.id() != fileID; });
        if (files.size() >= 2) {
            // Braced initialisers are evaluated left to right, so the size is read for the title
            // before the files are moved away.
            rest.push_back(FileGroup{group.id, QString::number(files.size()) + identicalFilesSuffix, std::move(files)});
        }
    }
    return rest;
}

} // namespace kivo::DuplicateGroups
