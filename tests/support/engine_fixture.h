#pragma once

#include "core/base/errors.h"
#include "core/engine/folder_bookmark.h"
#include "core/models/project.h"
#include "support/temp_dir.h"

#include <QString>

namespace kivo::testing {

// A grant for the folder (created when missing), as the folder chooser makes it.
inline FolderGrant grantFor(const FilePath& folder, FolderGrant::Role role) {
    makeFolder(folder);
    return FolderGrant{newUuid(), FolderBookmark::create(folder), folder.path(), role};
}

// The description of whatever `call` throws, or the empty text when it returns: lets one table hold
// accepted and refused calls, whichever layer refuses them.
template <class Call>
QString failure(Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return {};
}

} // namespace kivo::testing
