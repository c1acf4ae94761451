#include "platform/folder_metadata/linux_folder_metadata.h"

#include "core/appearance/folder_colors.h"
#include "core/base/sys_calls.h"
#include "core/base/utf8.h"

#include <fcntl.h>
#include <sys/xattr.h>

#include <cerrno>

namespace kivo {

namespace {

constexpr const char* labelAttribute = "user.kivo.label";
constexpr const char* tagsAttribute = "user.xdg.tags";
constexpr QChar tagSeparator = u',';

sys::Descriptor openFolder(const FilePath& folder) {
    return sys::Descriptor(::open(folder.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Reads one attribute into `value`, which is left empty when the folder does not have it; false when
// it cannot be read.
bool readAttribute(int fd, const char* name, std::optional<QByteArray>& value) {
    // The attribute may grow between asking its size and reading it; then ask again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
        if (size < 0) {
            if (errno != ENODATA) return false;
            value.reset();
            return true;
        }
        QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
        const ssize_t read = ::fgetxattr(fd, name, bytes.data(), static_cast<size_t>(bytes.size()));
        if (read >= 0) {
            bytes.truncate(static_cast<qsizetype>(read));
            value = std::move(bytes);
            return true;
        }
        if (errno == ENODATA) {
            value.reset();
            return true;
        }
        if (errno != ERANGE) return false;
    }
    return false;
}

bool removeAttribute(int fd, const char* name) {
    return ::fremovexattr(fd, name) == 0 || errno == ENODATA;
}

bool setAttribute(int fd, const char* name, const QByteArray& bytes) {
    return ::fsetxattr(fd, name, bytes.constData(), static_cast<size_t>(bytes.size()), 0) == 0;
}

// Exactly one digit from 1 to 7; anything else (0, 8, text) is no label, and the tags decide.
std::optional<int> parseLabel(const std::optional<QByteArray>& bytes) {
    if (!bytes || bytes->size() != 1) return std::nullopt;
    const char digit = bytes->front();
    if (digit < '1' || digit > '7') return std::nullopt;
    return digit - '0';
}

// None when the bytes are not UTF-8: such a list is neither read nor rewritten.
std::optional<QStringList> parseTags(const std::optional<QByteArray>& bytes) {
    if (!bytes) return QStringList();
    const auto text = decodeStrictUtf8(std::string_view(bytes->constData(), static_cast<size_t>(bytes->size())));
    if (!text) return std::nullopt;
    return text->split(tagSeparator, Qt::SkipEmptyParts);
}

std::optional<QString> labelTag(std::optional<int> label) {
    if (!label) return std::nullopt;
    const auto info = FolderColors::labelInfo(*label);
    if (!info) return std::nullopt;
    return info->name;
}

// The user's tags with our colour tag for `previous` swapped for the one for `next`, in the same
// place; every other tag stays where it was, and a name already there is not added twice.
QStringList retagged(QStringList tags, const std::optional<QString>& previous, const std::optional<QString>& next) {
    qsizetype place = tags.size();
    if (previous && previous != next) {
        const qsizetype found = tags.indexOf(*previous);
        if (found >= 0) {
            place = found;
            tags.removeAll(*previous);
        }
    }
    if (next && !tags.contains(*next)) {
        tags.insert(place, *next);
    }
    return tags;
}

} // namespace

std::optional<LabelAndTags> LinuxFolderMetadata::readLabelAndTags(const FilePath& folder) {
    const sys::Descriptor fd = openFolder(folder);
    if (!fd.valid()) return std::nullopt;
    std::optional<QByteArray> label;
    std::optional<QByteArray> tags;
    if (!readAttribute(fd.get(), labelAttribute, label) || !readAttribute(fd.get(), tagsAttribute, tags)) {
        return std::nullopt;
    }
    return LabelAndTags{parseLabel(label), parseTags(tags).value_or(QStringList())};
}

bool LinuxFolderMetadata::writeLabel(const FilePath& folder, int label) {
    if (label < 0 || label > FolderColors::labelCount) return false;
    const sys::Descriptor fd = openFolder(folder);
    if (!fd.valid()) return false;
    std::optional<QByteArray> previousLabel;
    std::optional<QByteArray> tagBytes;
    if (!readAttribute(fd.get(), labelAttribute, previousLabel) || !readAttribute(fd.get(), tagsAttribute, tagBytes)) {
        return false;
    }

    // The tags first: should the label then fail, the next write still finds the old label and
    // replaces the tag it named, so the two never drift apart for good. Tags that are not UTF-8 are
    // left alone, since rewriting them would lose the user's bytes; the label still reads back.
    if (const auto tags = parseTags(tagBytes)) {
        const QStringList next = retagged(*tags, labelTag(parseLabel(previousLabel)), labelTag(label));
        if (next != *tags || (tagBytes && next.isEmpty())) {
            const bool written = next.isEmpty()
                                     ? removeAttribute(fd.get(), tagsAttribute)
                                     : setAttribute(fd.get(), tagsAttribute, next.join(tagSeparator).toUtf8());
            if (!written) return false;
        }
    }
    if (label == 0) return removeAttribute(fd.get(), labelAttribute);
    return setAttribute(fd.get(), labelAttribute, QByteArray::number(label));
}

} // namespace kivo
