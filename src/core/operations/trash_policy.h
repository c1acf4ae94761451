#pragma once

#include "core/models/file_record.h"
#include "core/models/project.h"
#include "core/operations/access_scope.h"

namespace kivo::TrashPolicy {

// The checks before a single file goes to the Trash: inside the scope, no link on its path, and still
// the version that was scanned. Throws KivoError with the refusal shown to the user; errors of the
// identity read pass through.
void validateFile(const FileRecord& file, const AccessScope& scope);

// The checks before a project's folder goes to the Trash: it must sit directly inside a granted
// project home, be no granted folder itself, have no link on its path and still be an ordinary folder.
void validateProject(const Project& project, const AccessScope& scope);

} // namespace kivo::TrashPolicy
