/*
 * Gives tests a temporary folder that lasts as long as its TempDir, and small helpers to create,
 * read and inspect items in it. The helpers that create or change something throw when they fail,
 * so a broken setup stops the test at its cause. writeFile() makes missing parent folders through
 * makeFolder().
 */
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace kivo::testing {

namespace {
FilePath makeTemporaryFolder() {
    QByteArray pattern = QDir::tempPath().toUtf8() + "/kivo-test-XXXXXX";
    // mkdtemp() writes the chosen name over the six X's, so the pattern must be a writable buffer.
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    // Canonical, so that tests compare against the same path the code under test resolves.
    char* real = realpath(pattern.constData(), nullptr);
    FilePath path = FilePath::absolute(QString::fromUtf8(real));
    // realpath() allocated the result with malloc() because it was given no buffer.
    free(real);
    return path;
}
} // namespace

TempDir::TempDir() : path_(makeTemporaryFolder()) {}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports failure without a filesystem_error, which must not leave a
    // destructor. Symbolic links are removed, not followed.
    std::filesystem::remove_all(path_.nativeBytes(), ignored);
}

void writeFile(const FilePath& path, const QByteArray& bytes) {
    makeFolder(path.parent());
    QFile file(path.path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write " + path.nativeBytes());
    }
}

QByteArray readFile(const FilePath& path) {
    QFile file(path.path());
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read " + path.nativeBytes());
    }
    return file.readAll();
}

void makeFolder(const FilePath& path) {
    // A folder that already exists is no error.
    std::filesystem::create_directories(path.nativeBytes());
}

void makeSymlink(const QString& target, const FilePath& link) {
    // The target is stored as given and not checked, so a link may dangle.
    if (::symlink(target.toStdString().c_str(), link.nativeBytes().c_str()) != 0) {
        throw std::runtime_error("symlink failed");
    }
}

bool exists(const FilePath& path) {
    struct stat info {};
    return ::lstat(path.nativeBytes().c_str(), &info) == 0;
}

void setModificationTime(const FilePath& path, double unixSeconds) {
    struct timespec times[2];
    times[0].tv_sec = 0;
    // Leaves the access time as it is; tv_sec is then ignored.
    times[0].tv_nsec = UTIME_OMIT;
    // Rounding down keeps the nanoseconds from being negative before 1970: -1.25 becomes -2
    // seconds plus 750,000,000 ns.
    const double whole = std::floor(unixSeconds);
    times[1].tv_sec = static_cast<time_t>(whole);
    times[1].tv_nsec = static_cast<long>(std::llround((unixSeconds - whole) * 1e9));
    if (::utimensat(AT_FDCWD, path.nativeBytes().c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
        throw std::runtime_error("utimensat failed");
    }
}

QStringList listFolder(const FilePath& path) {
    QDir dir(path.path());
    // QDir::System brings in FIFOs, sockets and dangling links, which would otherwise be left out.
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace kivo::testing
