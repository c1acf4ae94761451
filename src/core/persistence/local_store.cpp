#include "core/persistence/local_store.h"

#include "core/base/errors.h"
#include "core/base/parallel_for.h"
#include "core/base/sys_calls.h"
#include "core/base/uuid.h"
#include "core/persistence/data_folder_texts.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <vector>

namespace kivo::store_io {

void createFolders(const FilePath& folder) {
    if (folder.isRoot()) {
        return;
    }
    struct stat info {};
    if (::stat(folder.nativeBytes().c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) throw SystemError(ENOTDIR, folder.name());
        return;
    }
    createFolders(folder.parent());
    if (sys::mkdirAt(AT_FDCWD, folder.nativeBytes().c_str(), 0700) != 0 && errno != EEXIST) {
        const int error = errno;
        throw SystemError(error, folder.name());
    }
}

namespace {

const QByteArray temporaryMark = QByteArrayLiteral(".tmp-");

// A save writes ".NAME.tmp-UUID" beside the document, UUID in its upper-case text, and renames it
// over the document.
QString temporaryPrefix(const FilePath& path) {
    return QStringLiteral(".") + path.name() + QString::fromLatin1(temporaryMark);
}

// Exactly the name a save of the document at `path` gives its temporary file.
bool isTemporaryName(const QByteArray& name, const QByteArray& prefix) {
    if (!name.startsWith(prefix)) {
        return false;
    }
    const QString rest = QString::fromUtf8(name.mid(prefix.size()));
    const auto id = parseUuid(rest);
    return id && uuidText(*id) == rest;
}

// The name a save of any document gives its temporary file: "." and a document's name, ".tmp-" and the
// UUID.
bool isAnyTemporaryName(const QByteArray& name) {
    const qsizetype mark = name.lastIndexOf(temporaryMark);
    return name.startsWith('.') && mark > 1 && isTemporaryName(name, name.first(mark + temporaryMark.size()));
}

void removeTemporary(const std::string& temporary) {
    const int saved = errno;
    sys::unlinkAt(AT_FDCWD, temporary.c_str(), 0);
    errno = saved;
}

void writeTemporaryAndReplace(const FilePath& path, const QByteArray& bytes) {
    const std::string target = path.nativeBytes();
    const std::string temporary = path.parent().appending(temporaryPrefix(path) + uuidText(newUuid())).nativeBytes();
    sys::Descriptor file(sys::openAt(AT_FDCWD, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
    if (!file.valid()) {
        throwSystemError();
    }
    // The temporary file reaches stable storage before it replaces the document, so a crash can
    // never leave an empty or truncated document behind the rename.
    if (!sys::writeAll(file.get(), bytes.constData(), static_cast<size_t>(bytes.size())) ||
        sys::fsync(file.get()) != 0 || ::close(file.release()) != 0) {
        removeTemporary(temporary);
        throwSystemError();
    }
    if (sys::renameAt(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), 0) != 0) {
        removeTemporary(temporary);
        throwSystemError();
    }
}

} // namespace

namespace {

// Removes the plain files of this user in `folder` whose names `temporary` takes for leftovers.
template <class Temporary>
void removeTemporaries(const FilePath& folderPath, Temporary&& temporary) {
    const int descriptor = ::open(folderPath.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::fdopendir(descriptor), &::closedir);
    if (!folder) {
        ::close(descriptor);
        return;
    }
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(folder.get())) {
        if (!temporary(QByteArray(entry->d_name))) {
            continue;
        }
        // The item itself, never what a link points at; only a plain file of this user is ours.
        struct stat info {};
        if (::fstatat(descriptor, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != user) {
            continue;
        }
        sys::unlinkAt(descriptor, entry->d_name, 0);
    }
}

} // namespace

void removeLeftovers(const FilePath& path) {
    const QByteArray prefix = temporaryPrefix(path).toUtf8();
    removeTemporaries(path.parent(), [&](const QByteArray& name) { return isTemporaryName(name, prefix); });
}

bool isLeftoverName(const QString& name, const FilePath& path) {
    return isTemporaryName(name.toUtf8(), temporaryPrefix(path).toUtf8());
}

void removeLeftoversIn(const FilePath& folder) {
    removeTemporaries(folder, isAnyTemporaryName);
}

namespace {

// Whatever `info` shows is not a regular file is refused, naming the document: a link and a folder by
// the system's own refusals of them, anything else (a FIFO, a socket, a device) by what it is. Such an
// item is never opened to be read, since a FIFO without a writer would make the read wait for good.
void requireFile(const FilePath& path, const struct stat& info) {
    if (S_ISREG(info.st_mode)) {
        return;
    }
    if (S_ISLNK(info.st_mode)) {
        throw SystemError(ELOOP);
    }
    if (S_ISDIR(info.st_mode)) {
        throw SystemError(EISDIR);
    }
    throw KivoError(DataFolderTexts::notAFile(path, info.st_mode));
}

// Reads `wanted` bytes from offset `at` on, fewer only at the file's end; -1 with errno set on a failure.
qsizetype readAt(int file, char* into, qsizetype wanted, qsizetype at) {
    qsizetype done = 0;
    while (done < wanted) {
        const ssize_t count =
            ::pread(file, into + done, static_cast<size_t>(wanted - done), static_cast<off_t>(at + done));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return -1;
        if (count == 0) break;
        done += count;
    }
    return done;
}

// What a long document is read in, side by side.
constexpr qsizetype readPiece = qsizetype{8} << 20;

// Reads [0, length) of the file into `into` in pieces side by side, on whichever threads of the shared
// pool are free: most of the time a read of tens of megabytes takes is the system giving the buffer its
// memory a page at a time, which several threads do in a fraction of it. Returns how many bytes from the
// start were read whole, up to the first piece that came short: the file shrank meanwhile, and what
// the later pieces read is not what reading on from there would give.
qsizetype readInPieces(int file, char* into, qsizetype length) {
    const auto pieces = static_cast<std::size_t>((length + readPiece - 1) / readPiece);
    const auto wanted = [&](std::size_t piece) { return std::min(readPiece, length - qsizetype(piece) * readPiece); };
    std::vector<qsizetype> read(pieces, 0);
    std::vector<int> failures(pieces, 0);
    parallelFor(
        pieces,
        [&](std::size_t first, std::size_t end) {
            for (std::size_t piece = first; piece < end; ++piece) {
                const qsizetype from = qsizetype(piece) * readPiece;
                read[piece] = readAt(file, into + from, wanted(piece), from);
                if (read[piece] < 0) failures[piece] = errno;
            }
        },
        1);
    qsizetype whole = 0;
    for (std::size_t piece = 0; piece < pieces; ++piece) {
        if (failures[piece] != 0) throw SystemError(failures[piece]);
        whole += read[piece];
        if (read[piece] < wanted(piece)) break;
    }
    return whole;
}

std::optional<QByteArray> readBytes(const FilePath& path, qint64 largest) {
    const std::string native = path.nativeBytes();
    struct stat info {};
    if (::lstat(native.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throwSystemError();
    }
    requireFile(path, info);
    // Not blocking: should another kind of item take the file's place after the lstat, the open returns
    // at once and the fstat below refuses it. On a regular file the flag changes nothing.
    sys::Descriptor file(sys::openAt(AT_FDCWD, native.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY));
    if (!file.valid()) {
        throwSystemError();
    }
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0) {
        throwSystemError();
    }
    requireFile(path, opened);
    // The size is checked before a byte is read: a sparse file of gigabytes costs nothing on disk and
    // all its size in memory.
    if (opened.st_size > largest) {
        throw KivoError(DataFolderTexts::tooLarge(path, largest, opened.st_size));
    }
    // Read straight into a buffer of the file's size: a journal of years runs to tens of megabytes, and
    // growing the array piece by piece copies it over and over. One byte of room more than the size
    // tells the end of the file without another round, unless the file grew since; it grows no further
    // than one byte past the bound. The buffer takes ordinary pages: asked for pages of 2 MiB, the read
    // of a long journal went quicker when the system had them at hand and otherwise waited a fifth of a
    // second while it made them, at every start.
    QByteArray bytes(std::max<qsizetype>(opened.st_size, 0) + 1, Qt::Uninitialized);
    qsizetype size = opened.st_size >= 2 * readPiece ? readInPieces(file.get(), bytes.data(), opened.st_size) : 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > largest) {
                throw KivoError(DataFolderTexts::tooLarge(path, largest, std::nullopt));
            }
            bytes.resize(std::min<qsizetype>(size * 2, largest + 1));
        }
        const qsizetype room = bytes.size() - size;
        const qsizetype count = readAt(file.get(), bytes.data() + size, room, size);
        if (count < 0) throwSystemError();
        size += count;
        if (count < room) break;
    }
    bytes.truncate(size);
    return bytes;
}

void writeBytes(const FilePath& path, const QByteArray& bytes) {
    createFolders(path.parent());
    // Before this save's own temporary file exists, so that one is never among them.
    removeLeftovers(path);
    writeTemporaryAndReplace(path, bytes);

    sys::Descriptor file(sys::openAt(AT_FDCWD, path.nativeBytes().c_str(), O_RDONLY | O_NOFOLLOW));
    if (!file.valid()) {
        throw KivoError(QStringLiteral("Không mở được tệp dữ liệu để ghi xuống đĩa."));
    }
    if (sys::fsync(file.get()) != 0) {
        throw KivoError(QStringLiteral("Không ghi được tệp dữ liệu xuống đĩa."));
    }
    sys::Descriptor folder(sys::openAt(AT_FDCWD, path.parent().nativeBytes().c_str(), O_RDONLY));
    if (!folder.valid() || sys::fsync(folder.get()) != 0) {
        throw KivoError(QStringLiteral("Không ghi được thư mục dữ liệu xuống đĩa."));
    }
    // Descriptors close in reverse order of opening: the folder's first, then the file's.
}

} // namespace

// A failure names the document, so the start-up failure says which of Kivo's files could not be used.
std::optional<QByteArray> read(const FilePath& path, qint64 largest) {
    return namingFailures(path.name(), [&] { return readBytes(path, largest); });
}

void write(const FilePath& path, const QByteArray& bytes) {
    namingFailures(path.name(), [&] { writeBytes(path, bytes); });
}

} // namespace kivo::store_io
