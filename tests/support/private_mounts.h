#pragma once

#include "core/base/file_path.h"

#include <optional>
#include <string>
#include <vector>

namespace kivo::testing {

// Mounts a test makes for itself: a small tmpfs to fill up, a bind mount. The test's thread first
// moves into a mount namespace of its own whose mounts do not propagate, so nothing mounted here is
// seen outside the test program or outlives it; each mount is also undone when the object goes.
// Mounting needs CAP_SYS_ADMIN (CI runs as root): where the machine does not allow it, mount() says
// why, and the test skips visibly.
class PrivateMounts {
public:
    PrivateMounts() = default;
    ~PrivateMounts();
    PrivateMounts(const PrivateMounts&) = delete;
    PrivateMounts& operator=(const PrivateMounts&) = delete;

    // A tmpfs of `bytes` at the folder (created when missing), with room for `inodes` files and folders
    // (its own folder among them) when given; the reason when it cannot be mounted.
    std::optional<std::string> tmpfs(const FilePath& at, long bytes, long inodes = 0);
    // `from` mounted again at `at` (both created when missing); the reason when it cannot be.
    std::optional<std::string> bind(const FilePath& from, const FilePath& at);
    // A mount made here, made read-only or writable again; the reason when it cannot be.
    std::optional<std::string> setReadOnly(const FilePath& at, bool readOnly);

private:
    std::optional<std::string> mount(const char* source, const FilePath& at, const char* type, unsigned long flags,
                                     const std::string& options);

    std::vector<FilePath> mounted_;
};

// Fills the file system holding `folder` until exactly `pages` blocks are left available to it, with
// one file `name` there; false when it cannot.
bool fillLeaving(const FilePath& folder, long pages, const QString& name = QStringLiteral("filler"));
// The blocks available on the file system holding `folder`.
long pagesFree(const FilePath& folder);
// Makes empty files in `folder` until its file system has no free inode left; how many it made, or -1
// when it stopped for another reason.
long fillInodes(const FilePath& folder);

} // namespace kivo::testing
