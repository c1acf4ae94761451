#pragma once

#include "core/base/errors.h"
#include "core/base/file_path.h"

#include <QByteArray>

#include <optional>

namespace kivo {

// What one archiver run ended with.
struct ArchiverRun {
    // 0 is success; a run ended by a signal reports -1.
    int exitStatus = 0;
    // The beginning of what the tool wrote to its standard error, at most `reportedErrorBytes`.
    QByteArray standardError;
    // What the system refused that ended an unsuccessful run (the disk full, a file of the project
    // that cannot be read), when the tool knows it: the user reads it in place of `standardError`.
    std::optional<SystemError> failure;

    static constexpr qsizetype reportedErrorBytes = 2048;
};

// The tool that writes a handoff's ZIP archive, as the engine uses it. It runs to its end without a
// time-out: the engine waits for it synchronously, and what it left behind is judged afterwards.
class Archiver {
public:
    virtual ~Archiver() = default;

    // Writes a ZIP archive of the whole project folder, the folder itself as its top entry, hidden
    // files included, to `stagedArchive`. Throws when the tool cannot be started.
    virtual ArchiverRun archive(const FilePath& projectFolder, const FilePath& stagedArchive) = 0;
};

} // namespace kivo
