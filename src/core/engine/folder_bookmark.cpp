#include "core/engine/folder_bookmark.h"

#include "core/base/errors.h"
#include "core/base/file_system_number.h"
#include "core/base/json_codec.h"
#include "core/base/sys_calls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>

namespace kivo::FolderBookmark {

namespace {

// Bumped when the record's meaning changes, so that an older program never misreads a newer record.
constexpr int currentFormat = 1;

struct Record {
    int format = currentFormat;
    FilePath path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("format", &Record::format), field("path", &Record::path),
                          field("device", &Record::device), field("inode", &Record::inode)};
    }
};

// Compact: the bytes are stored again as Base64 inside the state document.
QByteArray encode(const Record& record) {
    return QByteArray::fromStdString(json::toJson(record).dump());
}

std::optional<Record> decode(const QByteArray& bytes) {
    try {
        auto record = json::fromJson<Record>(json::parse(bytes));
        if (record.format != currentFormat) return std::nullopt;
        return record;
    } catch (const json::DecodeError&) {
        return std::nullopt;
    }
}

// The item at the path itself (a link is not followed); none, with errno set, when it cannot be opened.
struct Item {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool folder = false;
};

std::optional<Item> readItem(const FilePath& path) {
    sys::Descriptor fd(sys::openAt(AT_FDCWD, path.nativeBytes().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0) {
        return std::nullopt;
    }
    return Item{fileSystemNumber(fd.get(), info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                S_ISDIR(info.st_mode)};
}

} // namespace

QByteArray create(const FilePath& folder) {
    const auto item = readItem(folder);
    if (!item) {
        const int error = errno;
        throw SystemError(error, folder.name());
    }
    if (!item->folder) throw SystemError(ENOTDIR, folder.name());
    return encode(Record{currentFormat, folder, item->device, item->inode});
}

std::optional<Resolved> resolve(const QByteArray& bookmark) {
    const auto record = decode(bookmark);
    if (!record) return std::nullopt;
    const auto item = readItem(record->path);
    if (!item || !item->folder || item->device != record->device || item->inode != record->inode) {
        return std::nullopt;
    }
    return Resolved{record->path, encode(*record) != bookmark};
}

} // namespace kivo::FolderBookmark
