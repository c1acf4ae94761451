#include "core/metadata/project_peek.h"

#include "core/base/file_manager_order.h"
#include "core/base/path_safety.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"

#include <algorithm>
#include <array>
#include <memory>

namespace kivo::ProjectPeek {

namespace {

constexpr int entryLimit = 160;
constexpr int depthLimit = 3;
constexpr size_t resultLimit = 3;

bool isPreviewable(const FileRecord& record) {
    static const std::array<QString, 10> types{"png", "jpg", "jpeg", "webp", "heic", "tiff", "gif", "pdf", "psd", "ai"};
    return std::find(types.begin(), types.end(), record.fileExtension()) != types.end();
}

// A depth-first walk in listing order, each folder's contents right after the folder itself. Folders
// are opened relative to their parent without following links, so no kept file lies behind a link.
class Walk {
public:
    std::vector<FileRecord> kept;

    // Returns false once the entry limit is reached.
    bool visit(FolderReader& folder, const FilePath& path, int depth) {
        FolderEntry entry;
        for (;;) {
            try {
                if (!folder.next(entry)) {
                    return true;
                }
            } catch (...) {
                return true; // a folder that stops listing costs only the rest of itself
            }
            if (entry.hidden()) {
                continue;
            }
            if (++examined > entryLimit) {
                return false;
            }
            if (!visitEntry(folder, path, entry, depth)) {
                return false;
            }
        }
    }

private:
    int examined = 0;

    bool visitEntry(FolderReader& folder, const FilePath& path, const FolderEntry& entry, int depth) {
        try {
            const QString name = entry.name();
            const FileAttributes attributes = readAttributes(folder, entry.bytes.data());
            if (depth > depthLimit || attributes.kind == ItemKind::symbolicLink) {
                return true;
            }
            const FilePath item = path.appending(name);
            if (attributes.kind == ItemKind::directory) {
                FolderReader inner(folder.fd(), entry.bytes.data());
                return visit(inner, item, depth + 1);
            }
            if (attributes.kind == ItemKind::regularFile && !PathSafety::isIgnoredSystemFile(name)) {
                kept.push_back(Metadata::record(item, path, attributes));
            }
        } catch (...) {
            // Forgiving by design: an entry that cannot be read is simply not shown.
        }
        return true;
    }
};

} // namespace

std::vector<FileRecord> read(const FilePath& folder) {
    PathSafety::noSymbolicComponents(folder);
    if (readAttributes(folder).kind != ItemKind::directory) {
        return {};
    }
    Walk walk;
    try {
        FolderReader top(folder);
        walk.visit(top, folder, 1);
    } catch (...) {
        return {};
    }

    const QCollator collator = FileManagerOrder::collator();
    std::stable_sort(walk.kept.begin(), walk.kept.end(), [&](const FileRecord& a, const FileRecord& b) {
        const bool previewA = isPreviewable(a);
        const bool previewB = isPreviewable(b);
        if (previewA != previewB) {
            return previewA;
        }
        return collator.compare(a.filename(), b.filename()) < 0;
    });
    if (walk.kept.size() > resultLimit) {
        walk.kept.resize(resultLimit);
    }
    return walk.kept;
}

} // namespace kivo::ProjectPeek
