#pragma once

#include "core/models/file_record.h"
#include "core/models/project.h"

#include <QString>

namespace kivo {

// A proposed new name for a file that already lies in a project's folder. Never stored; its id is the
// file's fingerprint, the key under which a deferral is remembered.
struct ProjectNameSuggestion {
    FileRecord file;
    Project project;
    QString name;

    QString id() const { return file.fingerprint(); }
};

} // namespace kivo
