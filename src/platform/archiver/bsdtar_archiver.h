#pragma once

#include "core/engine/archiver.h"

#include <QString>
#include <QStringList>

namespace kivo {

// Writes handoff archives with libarchive's bsdtar, run as a child process from its absolute path
// with an argument list, never through a shell. The project folder's name reaches the tool on its
// standard input, NUL-terminated, and is taken literally there: given as an argument, a name that
// begins with "@" would be read as another archive whose entries are to be copied in (even after
// "--"), and the archive would hold someone else's files under the project's name.
class BsdtarArchiver : public Archiver {
public:
    explicit BsdtarArchiver(QString program = QStringLiteral("/usr/bin/bsdtar"));

    ArchiverRun archive(const FilePath& projectFolder, const FilePath& stagedArchive) override;

    // The arguments of one run; the names to add follow on standard input.
    static QStringList arguments(const FilePath& projectFolder, const FilePath& stagedArchive);

private:
    QString program_;
};

} // namespace kivo
