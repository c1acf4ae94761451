#pragma once

#include "core/models/file_record.h"

#include <QString>

#include <vector>

namespace kivo {

// A titled group of files shown together: a work session, a version family, a set of duplicates.
// Only the producer knows what the id means; it is unique within the list it returns.
struct FileGroup {
    QString id;
    QString title;
    std::vector<FileRecord> files;

    bool operator==(const FileGroup&) const = default;
};

} // namespace kivo
