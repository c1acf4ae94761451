#include "core/studio/folder_naming.h"

namespace kivo::FolderNaming {

QString key(const Uuid& project, const FilePath& folder) {
    // FilePath is already standardised, so two spellings of one folder meet under one key.
    return uuidText(project) + u'|' + folder.path();
}

} // namespace kivo::FolderNaming
