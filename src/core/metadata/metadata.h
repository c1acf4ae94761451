#pragma once

#include "core/base/file_path.h"
#include "core/base/recorded_text.h"
#include "core/models/file_record.h"

namespace kivo {

struct FileAttributes;

// Reads a file's identity and builds its record, never following a symbolic link: the identity read
// here is what every later operation compares against just before it acts, so it must refuse
// anything that is not a plain regular file.
namespace Metadata {

// Throws the system's error when the item cannot be read (nothing there), and KivoError of
// notAPlainFile when it is not a regular file (a link, a folder, a device).
FileIdentity identity(const FilePath& url);
// The same from attributes already read of the item at `url`.
FileIdentity identity(const FilePath& url, const FileAttributes& attributes);

// The refusal of an item that is not a plain file, naming it; the journal records it when it refuses
// an operation.
inline RecordedText notAPlainFile(const QString& name) {
    return {
        QStringLiteral("Source is missing, symbolic, or not a regular file: %1").arg(name),
        QStringLiteral("Không còn là tệp thông thường (đã mất, là liên kết tượng trưng hoặc thư mục): %1").arg(name)};
}

// Whether `file` is still the one its record was read from, asked just before an operation acts on
// it. Errors as for identity, a system error naming the file.
bool unchanged(const FileRecord& file);

// `source` becomes the record's sourceFolder: the watched folder of a scan, or the file's own folder
// for project listings. Errors as for identity.
FileRecord record(const FilePath& url, const FilePath& source);

// The same from attributes a listing has already read, so each file costs one attribute read.
FileRecord record(const FilePath& url, const FilePath& source, const FileAttributes& attributes);

} // namespace Metadata

} // namespace kivo
