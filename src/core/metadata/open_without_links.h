#pragma once

#include "core/base/file_path.h"
#include "core/base/sys_calls.h"
#include "core/models/file_record.h"

#include <optional>

namespace kivo::Metadata {

// Opens a file read-only for whoever must be sure the bytes come from the file the path named when it
// was checked. openat2 with RESOLVE_NO_SYMLINKS refuses a link anywhere on the path, not only at its
// end, in the kernel's own walk, so a folder swapped for a link between the check and the open cannot
// redirect the read. O_NONBLOCK: should a FIFO have been put at the path since, opening it must not
// wait for a writer. Invalid (errno set) when the open fails, also on a kernel without openat2.
sys::Descriptor openWithoutLinks(const FilePath& file);
// The same for a folder to be listed: opened read-only, refusing anything but a folder (ENOTDIR).
sys::Descriptor openFolderWithoutLinks(const FilePath& folder);

// The version of the regular file open at `fd`, in the same terms as Metadata::identity; none when its
// status cannot be read or it is not a regular file.
std::optional<FileIdentity> identityOf(int fd);

// The version of the regular file at `file`, read through a descriptor that openat2 reached without
// following a link anywhere on the path: the proof that no component is a link and the identity in
// one walk of the path. None when there is no such file, when the path holds a link and on a kernel
// without openat2; the caller that must say why asks PathSafety and Metadata::identity.
std::optional<FileIdentity> identityWithoutLinks(const FilePath& file);

} // namespace kivo::Metadata
