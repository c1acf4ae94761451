#include "core/metadata/file_scanner.h"

#include "core/base/errors.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"
#include "core/operations/path_safety.h"

#include <algorithm>

namespace kivo {

namespace {

QString errorLine(const QString& subject, std::exception_ptr error) {
    return subject + QStringLiteral(": ") + errorText(error);
}

// One root's records and item errors; only a root that could be listed to the end contributes, so
// a listing that breaks off part-way costs the whole root, not a silently shortened list.
struct RootScan {
    std::vector<FileRecord> files;
    QStringList errors;
};

RootScan scanRoot(const FilePath& root) {
    PathSafety::noSymbolicComponents(root);
    FolderReader folder(root);
    RootScan scan;
    FolderEntry entry;
    while (folder.next(entry)) {
        if (entry.hidden()) {
            continue;
        }
        QString name;
        try {
            name = entry.name();
        } catch (...) {
            scan.errors.append(errorLine(entry.displayName(), std::current_exception()));
            continue;
        }
        if (PathSafety::isIgnoredSystemFile(name)) {
            continue;
        }
        // The listing's own type spares an attribute read for folders and links; only file systems
        // that report no type need one before the item can be judged.
        if (entry.type != DT_REG && entry.type != DT_UNKNOWN) {
            continue;
        }
        try {
            const FileAttributes attributes = readAttributes(folder, entry.bytes.data());
            if (attributes.kind != ItemKind::regularFile) {
                continue;
            }
            scan.files.push_back(Metadata::record(root.appending(name), root, attributes));
        } catch (...) {
            scan.errors.append(errorLine(name, std::current_exception()));
        }
    }
    return scan;
}

} // namespace

ScanResult FileScanner::scan(const std::vector<FilePath>& roots) const {
    ScanResult result;
    for (const FilePath& root : roots) {
        try {
            RootScan scan = scanRoot(root);
            std::move(scan.files.begin(), scan.files.end(), std::back_inserter(result.files));
            result.errors.append(scan.errors);
        } catch (...) {
            result.errors.append(errorLine(root.path(), std::current_exception()));
        }
    }
    std::stable_sort(result.files.begin(), result.files.end(),
                     [](const FileRecord& a, const FileRecord& b) { return a.url < b.url; });
    return result;
}

} // namespace kivo
