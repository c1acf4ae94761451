#pragma once

#include "core/base/file_path.h"

#include <QByteArray>

#include <optional>

// What a granted folder's `bookmark` bytes hold here: a small record of the folder's canonical path,
// file-system number and inode, taken when the user chose it. Resolving never goes looking for the
// folder elsewhere: either the very same folder is still at that path, or the grant is unavailable
// and the user reconnects it. A folder swapped for another one of the same name (a copy put back, an
// empty mount point left by an unplugged disk) is therefore not mistaken for the granted one.
namespace kivo::FolderBookmark {

struct Resolved {
    FilePath folder;
    // The record still names this folder but is not in the form written now (an older or foreign
    // encoding); the caller re-creates it so that the stored grant is current again.
    bool stale = false;
};

// The record of the folder at `folder`, which must already be canonical (no links anywhere in it).
// Throws SystemError when nothing can be opened there, ENOTDIR when it is not a folder.
QByteArray create(const FilePath& folder);

// The folder the record names, when a folder with the recorded identity is still at the recorded
// path; none when the record cannot be read, nothing is there, or something else is there.
std::optional<Resolved> resolve(const QByteArray& bookmark);

} // namespace kivo::FolderBookmark
