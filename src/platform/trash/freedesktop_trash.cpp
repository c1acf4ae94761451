#include "platform/trash/freedesktop_trash.h"

#include "core/base/errors.h"
#include "core/base/mount_id.h"
#include "core/base/sys_calls.h"
#include "core/operations/file_operator.h"
#include "core/persistence/local_store.h"

#include <QDir>

#include <fcntl.h>
#include <pwd.h>
#include <stdio.h> // RENAME_NOREPLACE
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace kivo {

namespace {

constexpr int maximumNameBytes = 255;
constexpr int maximumAttempts = 10000;
const QString infoSuffix = QStringLiteral(".trashinfo");

FilePath locateHomeTrash() {
    // An XDG_DATA_HOME that is not absolute is invalid and ignored, as the base-directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME")) {
        if (auto folder = FilePath::fromPath(QString::fromLocal8Bit(data))) {
            return folder->appending(QStringLiteral("Trash"));
        }
    }
    QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    if (home.isEmpty()) {
        if (const passwd* user = ::getpwuid(::getuid())) {
            home = QString::fromLocal8Bit(user->pw_dir);
        }
    }
    return FilePath::absolute(home.isEmpty() ? QStringLiteral("/") : home)
        .appending(QStringLiteral(".local/share/Trash"));
}

struct stat statPath(const FilePath& path, bool followLink) {
    struct stat info {};
    const int result =
        followLink ? ::stat(path.nativeBytes().c_str(), &info) : ::lstat(path.nativeBytes().c_str(), &info);
    if (result != 0) {
        throwSystemError();
    }
    return info;
}

// Where an item lies for a rename: its device and the mount it is reached through. A rename stays
// within one mount, so a folder of the same file system mounted elsewhere (a bind mount) is another
// place.
struct Place {
    dev_t device;
    std::optional<std::uint64_t> mount;

    bool operator==(const Place&) const = default;
};

Place placeOf(const FilePath& path, bool followLink) {
    const struct stat info = statPath(path, followLink);
    const sys::Descriptor item(::open(path.nativeBytes().c_str(), O_PATH | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
    return Place{info.st_dev, item.valid() ? mountID(item.get()) : std::nullopt};
}

FilePath canonical(const FilePath& folder) {
    char* resolved = ::realpath(folder.nativeBytes().c_str(), nullptr);
    if (!resolved) {
        throwSystemError();
    }
    const QString path = QString::fromUtf8(resolved);
    std::free(resolved);
    return FilePath::absolute(path);
}

sys::Descriptor openFolder(int parent, const QByteArray& name) {
    sys::Descriptor folder(sys::openAt(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    if (!folder.valid()) {
        throwSystemError();
    }
    return folder;
}

// A trash folder on a shared volume could have been prepared by someone else: it is used only when
// it is a real folder of ours, not a link and not open to others.
void ensurePrivateFolder(int parent, const QByteArray& name, const FilePath& shown) {
    if (sys::mkdirAt(parent, name.constData(), 0700) != 0 && errno != EEXIST) {
        throwSystemError();
    }
    struct stat info {};
    if (::fstatat(parent, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        throwSystemError();
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        throw KivoError(QStringLiteral("Thư mục Thùng rác của ổ đĩa này không an toàn để dùng: ") + shown.path());
    }
}

// The top folder of the volume that holds `item`: the highest folder above it in the same place.
FilePath volumeTop(const FilePath& item, const Place& place) {
    FilePath top = item.parent();
    while (!top.isRoot() && placeOf(top.parent(), true) == place) {
        top = top.parent();
    }
    return top;
}

struct TrashFolder {
    FilePath folder;     // canonical, holds "files" and "info"
    QByteArray recorded; // the item's path as the record names it
};

TrashFolder chooseTrash(const FilePath& home, const FilePath& item, const Place& place) {
    store_io::createFolders(home.appending(QStringLiteral("files")));
    store_io::createFolders(home.appending(QStringLiteral("info")));
    if (placeOf(home, true) == place) {
        return TrashFolder{canonical(home), item.path().toUtf8()};
    }
    // Another volume, or another mount of it: its own trash at its top folder, so that the item only
    // ever moves by rename. That trash records paths relative to the top folder, which stay right
    // wherever it is mounted.
    const FilePath top = volumeTop(item, place);
    const QByteArray name = QStringLiteral(".Trash-%1").arg(::getuid()).toUtf8();
    const FilePath folder = top.appending(QString::fromUtf8(name));
    const sys::Descriptor topFolder = openFolder(AT_FDCWD, top.path().toUtf8());
    ensurePrivateFolder(topFolder.get(), name, folder);
    const sys::Descriptor trash = openFolder(topFolder.get(), name);
    ensurePrivateFolder(trash.get(), "files", folder.appending(QStringLiteral("files")));
    ensurePrivateFolder(trash.get(), "info", folder.appending(QStringLiteral("info")));
    QString relative = item.path().mid(top.path().size());
    while (relative.startsWith(u'/')) {
        relative.remove(0, 1);
    }
    return TrashFolder{canonical(folder), relative.toUtf8()};
}

// The name the item gets in the Trash on the given attempt: its own name first, then "stem.2.ext",
// "stem.3.ext" ... The stem is shortened where the record's name would grow past what a folder holds.
QString trashName(const QString& name, int attempt) {
    const NameParts parts = splitName(name);
    QString suffix = attempt > 1 ? QStringLiteral(".") + QString::number(attempt) : QString();
    if (parts.extension) {
        suffix += QStringLiteral(".") + *parts.extension;
    }
    qsizetype budget = maximumNameBytes - infoSuffix.size() - suffix.toUtf8().size();
    QString stem = parts.stem;
    if (budget < 1) {
        stem = name;
        suffix = attempt > 1 ? QStringLiteral(".") + QString::number(attempt) : QString();
        budget = maximumNameBytes - infoSuffix.size() - suffix.toUtf8().size();
    }
    while (stem.toUtf8().size() > budget) {
        stem.chop(stem.size() >= 2 && stem.back().isLowSurrogate() ? 2 : 1);
    }
    return stem + suffix;
}

void removeQuietly(int folder, const QByteArray& name) {
    const int saved = errno;
    sys::unlinkAt(folder, name.constData(), 0);
    errno = saved;
}

} // namespace

FreedesktopTrash::FreedesktopTrash(std::function<Instant()> clock)
    : homeTrash_(locateHomeTrash()), clock_(std::move(clock)) {}

QByteArray FreedesktopTrash::trashInfo(const QByteArray& path, Instant deleted) {
    const std::time_t seconds = static_cast<std::time_t>(std::floor(deleted.unixSeconds()));
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    // Untranslated: the information file's syntax.
    return QByteArray("[Trash Info]\nPath=") + path.toPercentEncoding("/") + QByteArray("\nDeletionDate=") + date +
           '\n';
}

FilePath FreedesktopTrash::moveToTrash(const FilePath& item) {
    if (item.isRoot()) {
        throw SystemError(EBUSY);
    }
    const TrashFolder trash = chooseTrash(homeTrash_, item, placeOf(item, false));
    const QByteArray info = trashInfo(trash.recorded, clock_());

    const sys::Descriptor trashFolder = openFolder(AT_FDCWD, trash.folder.path().toUtf8());
    const sys::Descriptor files = openFolder(trashFolder.get(), "files");
    const sys::Descriptor infos = openFolder(trashFolder.get(), "info");
    const sys::Descriptor parent(sys::openAt(AT_FDCWD, item.parent().nativeBytes().c_str(), O_RDONLY | O_DIRECTORY));
    if (!parent.valid()) {
        throwSystemError();
    }
    const QByteArray itemName = item.name().toUtf8();

    for (int attempt = 1; attempt <= maximumAttempts; ++attempt) {
        const QString name = trashName(item.name(), attempt);
        const QByteArray nameBytes = name.toUtf8();
        const QByteArray infoName = (name + infoSuffix).toUtf8();
        // Creating the record exclusively reserves the name among everyone who trashes here.
        sys::Descriptor record(
            sys::openAt(infos.get(), infoName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600));
        if (!record.valid()) {
            if (errno == EEXIST) continue;
            throwSystemError();
        }
        struct stat taken {};
        if (::fstatat(files.get(), nameBytes.constData(), &taken, AT_SYMLINK_NOFOLLOW) == 0) {
            record.reset();
            removeQuietly(infos.get(), infoName);
            continue;
        }
        // The record is on disk before the item moves, so a crash in between leaves at worst a
        // record without an item, never a trashed item nobody can trace back.
        if (!sys::writeAll(record.get(), info.constData(), static_cast<size_t>(info.size())) ||
            sys::fsync(record.get()) != 0 || ::close(record.release()) != 0 || sys::fsync(infos.get()) != 0) {
            removeQuietly(infos.get(), infoName);
            throwSystemError();
        }
        if (sys::renameAt(parent.get(), itemName.constData(), files.get(), nameBytes.constData(), RENAME_NOREPLACE) !=
            0) {
            const int error = errno;
            removeQuietly(infos.get(), infoName);
            if (error == EEXIST) continue;
            throw SystemError(error);
        }
        // The item is in the Trash either way; a failed flush here cannot undo that, so it is no failure.
        sys::fsync(files.get());
        sys::fsync(parent.get());
        return trash.folder.appending(QStringLiteral("files")).appending(name);
    }
    throw SystemError(EEXIST);
}

void FreedesktopTrash::restore(const FilePath& trashed, const FilePath& original, const FileIdentity& expected) {
    if (trashed.parent().name() != u"files") {
        throw SystemError(EINVAL);
    }
    FileOperator().moveWithoutReplacement(trashed, original, expected);
    // The file is back; its record now names nothing. Failing to remove it leaves an entry that file
    // managers show as missing, which is no reason to report the restore as failed.
    const FilePath infoFolder = trashed.parent().parent().appending(QStringLiteral("info"));
    sys::Descriptor infos(sys::openAt(AT_FDCWD, infoFolder.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW));
    if (infos.valid()) {
        sys::unlinkAt(infos.get(), (trashed.name() + infoSuffix).toUtf8().constData(), 0);
        sys::fsync(infos.get());
    }
}

} // namespace kivo
