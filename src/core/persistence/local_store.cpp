#include "core/persistence/local_store.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/base/uuid.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace kivo::store_io {

void createFolders(const FilePath& folder) {
    if (folder.isRoot()) {
        return;
    }
    struct stat info {};
    if (::stat(folder.nativeBytes().c_str(), &info) == 0) {
        if (!S_ISDIR(info.st_mode)) throw SystemError(ENOTDIR);
        return;
    }
    createFolders(folder.parent());
    if (sys::mkdirAt(AT_FDCWD, folder.nativeBytes().c_str(), 0700) != 0 && errno != EEXIST) {
        throwSystemError();
    }
}

namespace {

// A save writes ".NAME.tmp-UUID" beside the document and renames it over the document.
QString temporaryPrefix(const FilePath& path) {
    return QStringLiteral(".") + path.name() + QStringLiteral(".tmp-");
}

void removeTemporary(const std::string& temporary) {
    const int saved = errno;
    sys::unlinkAt(AT_FDCWD, temporary.c_str(), 0);
    errno = saved;
}

// A save that a crash or a power cut interrupted before its rename leaves its temporary file behind,
// whole or partial; the document itself is still the previous one. Nothing else ever reads such a
// file, and a save of this document is never under way at the same time (its owner serialises them
// and the data folder belongs to one running instance), so every one found is debris to remove before
// the next save adds its own. Best effort: a leftover that cannot be removed does not stop the save.
void removeAbandonedTemporaries(const FilePath& path) {
    const std::unique_ptr<DIR, int (*)(DIR*)> folder(::opendir(path.parent().nativeBytes().c_str()), &::closedir);
    if (!folder) {
        return;
    }
    const QString prefix = temporaryPrefix(path);
    while (const dirent* entry = ::readdir(folder.get())) {
        const QString name = QString::fromUtf8(entry->d_name);
        if (name.startsWith(prefix) && parseUuid(name.mid(prefix.size()))) {
            sys::unlinkAt(::dirfd(folder.get()), entry->d_name, 0);
        }
    }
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
    if (!sys::writeAll(file.get(), bytes.constData(), static_cast<size_t>(bytes.size())) || sys::fsync(file.get()) != 0 ||
        ::close(file.release()) != 0) {
        removeTemporary(temporary);
        throwSystemError();
    }
    if (sys::renameAt(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), 0) != 0) {
        removeTemporary(temporary);
        throwSystemError();
    }
}

} // namespace

std::optional<QByteArray> read(const FilePath& path) {
    const std::string native = path.nativeBytes();
    struct stat info {};
    if (::lstat(native.c_str(), &info) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        throwSystemError();
    }
    sys::Descriptor file(sys::openAt(AT_FDCWD, native.c_str(), O_RDONLY | O_NOFOLLOW));
    if (!file.valid()) {
        throwSystemError();
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            throwSystemError();
        }
        if (count == 0) break;
        bytes.append(buffer, count);
    }
    return bytes;
}

void write(const FilePath& path, const QByteArray& bytes) {
    createFolders(path.parent());
    removeAbandonedTemporaries(path);
    writeTemporaryAndReplace(path, bytes);

    sys::Descriptor file(sys::openAt(AT_FDCWD, path.nativeBytes().c_str(), O_RDONLY | O_NOFOLLOW));
    if (!file.valid()) {
        throw KivoError(QStringLiteral("Cannot open persistent store for synchronization."));
    }
    if (sys::fsync(file.get()) != 0) {
        throw KivoError(QStringLiteral("Cannot synchronize persistent store."));
    }
    sys::Descriptor folder(sys::openAt(AT_FDCWD, path.parent().nativeBytes().c_str(), O_RDONLY));
    if (!folder.valid()) {
        throw KivoError(QStringLiteral("Cannot synchronize store directory."));
    }
    if (sys::fsync(folder.get()) != 0) {
        throw KivoError(QStringLiteral("Cannot synchronize store directory."));
    }
    // Descriptors close in reverse order of opening: the folder's first, then the file's.
}

} // namespace kivo::store_io
