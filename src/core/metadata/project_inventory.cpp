#include "core/metadata/project_inventory.h"

#include "core/base/errors.h"
#include "core/base/utf8.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"
#include "core/operations/path_safety.h"

#include <algorithm>

namespace kivo::ProjectInventory {

namespace {

constexpr int depthLimit = 24;
constexpr int entryLimit = 10'000;

class Walk {
public:
    std::vector<FileRecord> files;

    // Lists the folder `name` of `parent` (a descriptor, or AT_FDCWD for an absolute path).
    void visit(int parent, const char* name, const FilePath& path, int depth) {
        if (depth > depthLimit) {
            throw KivoError(QStringLiteral("Project exceeds the 24-level inventory limit."));
        }
        FolderReader folder(parent, name);
        FolderEntry entry;
        while (folder.next(entry)) {
            // Counted before anything is read, so an oversized tree costs no more than the limit.
            if (++entries > entryLimit) {
                throw TooManyEntries();
            }
            visitEntry(folder, path, entry, depth);
        }
    }

private:
    int entries = 0;

    void visitEntry(FolderReader& folder, const FilePath& path, const FolderEntry& entry, int depth) {
        const std::optional<QString> name = decodeStrictUtf8(entry.bytes);
        if (!name) {
            // A name that is not text cannot be handed over or shown faithfully.
            throw KivoError(QStringLiteral("Unsupported project entry: ") + entry.displayName());
        }
        const FileAttributes attributes = readAttributes(folder, entry.bytes.data());
        switch (attributes.kind) {
        case ItemKind::regularFile:
            if (!PathSafety::isIgnoredSystemFile(*name)) {
                files.push_back(Metadata::record(path.appending(*name), path, attributes));
            }
            return;
        case ItemKind::symbolicLink:
            throw KivoError(QStringLiteral("Review this unsupported link or package before handoff: ") + *name);
        case ItemKind::directory:
            visit(folder.fd(), entry.bytes.data(), path.appending(*name), depth + 1);
            return;
        case ItemKind::other:
            throw KivoError(QStringLiteral("Unsupported project entry: ") + *name);
        }
    }
};

} // namespace

TooManyEntries::TooManyEntries()
    : KivoError(QStringLiteral("Project exceeds the 10,000-entry inventory limit. No partial handoff was prepared.")) {}

std::vector<FileRecord> read(const FilePath& folder) {
    PathSafety::noSymbolicComponents(folder);
    if (readAttributes(folder).kind != ItemKind::directory) {
        throw KivoError(QStringLiteral("Choose an ordinary project folder, not a package."));
    }
    Walk walk;
    walk.visit(AT_FDCWD, folder.nativeBytes().c_str(), folder, 0);
    std::sort(walk.files.begin(), walk.files.end(),
              [](const FileRecord& a, const FileRecord& b) { return a.url < b.url; });
    return walk.files;
}

} // namespace kivo::ProjectInventory
