#pragma once

#include "core/base/file_path.h"

#include <QByteArray>
#include <QString>

namespace kivo::testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const FilePath& path() const { return path_; }
    FilePath operator/(const QString& relative) const { return path_.appending(relative); }

private:
    FilePath path_;
};

// Creates the file (and its missing folders) with the given bytes.
void writeFile(const FilePath& path, const QByteArray& bytes = {});
QByteArray readFile(const FilePath& path);
void makeFolder(const FilePath& path);
void makeSymlink(const QString& target, const FilePath& link);
bool exists(const FilePath& path); // lstat: a dangling link exists
// Sets the modification time (seconds since 1970, with fraction) without following links.
void setModificationTime(const FilePath& path, double unixSeconds);
// The names in a folder, sorted, without "." and "..".
QStringList listFolder(const FilePath& path);

} // namespace kivo::testing
