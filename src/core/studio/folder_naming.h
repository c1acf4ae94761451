#pragma once

#include "core/base/file_path.h"
#include "core/base/uuid.h"

#include <QString>

namespace kivo::FolderNaming {

// The key under which the studio document keeps a folder's naming rule: the project's upper-case UUID
// text, "|" and the folder's standardised path.
QString key(const Uuid& project, const FilePath& folder);

} // namespace kivo::FolderNaming
