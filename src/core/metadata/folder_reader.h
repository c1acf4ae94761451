#pragma once

#include "core/base/file_path.h"
#include "core/base/sys_calls.h"

#include <QString>

#include <dirent.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace kivo {

// One entry of a folder listing: the name's bytes as the file system holds them and the type the
// listing reported (a DT_ value; DT_UNKNOWN when the file system does not say).
struct FolderEntry {
    std::string_view bytes;
    unsigned char type = DT_UNKNOWN;

    // Names starting with "." are hidden on Linux.
    bool hidden() const { return !bytes.empty() && bytes.front() == '.'; }
    // The name as text; throws SystemError(EILSEQ) when it is not valid UTF-8, because a name decoded
    // lossily would point at a different file.
    QString name() const;
    // The name for an error text only: invalid bytes shown as replacement characters.
    QString displayName() const;
};

// An open folder being listed with opendir/readdir. The folder is opened without following a final
// symbolic link, so a link in its place fails instead of being listed.
class FolderReader {
public:
    // `parent` is a folder descriptor for a relative `path`, or AT_FDCWD; throws SystemError.
    FolderReader(int parent, const char* path);
    // Lists the folder open at `folder`, an invalid descriptor being the failed open whose errno it
    // throws as a SystemError.
    explicit FolderReader(sys::Descriptor folder);
    explicit FolderReader(const FilePath& path) : FolderReader(AT_FDCWD, path.nativeBytes().c_str()) {}
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;
    ~FolderReader();

    int fd() const;
    // st_dev of the folder: items on the same device share its file-system number.
    dev_t device() const { return device_; }
    // That number (fileSystemNumber), read once for the whole listing.
    std::uint64_t fileSystemNumber() const;

    // The next entry other than "." and ".."; false at the end. The entry's bytes stay valid until
    // the next call. Throws SystemError when reading the folder fails.
    bool next(FolderEntry& entry);

private:
    DIR* dir_ = nullptr;
    dev_t device_ = 0;
    mutable std::optional<std::uint64_t> fileSystemNumber_;
};

} // namespace kivo
