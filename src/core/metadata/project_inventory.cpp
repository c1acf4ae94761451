#include "core/metadata/project_inventory.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/base/utf8.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"
#include "core/metadata/open_without_links.h"

#include <algorithm>
#include <atomic>

namespace kivo::ProjectInventory {

namespace {

constexpr int depthLimit = 24;
constexpr int entryLimit = 10'000;

void oneAfterAnother(std::size_t count, const std::function<void(std::size_t)>& job) {
    for (std::size_t index = 0; index < count; ++index) {
        job(index);
    }
}

// What one folder holds: its regular files as records, and its folders, to be listed next.
struct Listing {
    std::vector<FileRecord> files;
    std::vector<FilePath> folders;
};

// Lists the folder at `path`, opened by a walk of its whole path that refuses every link, so a folder
// swapped for a link since its entry was read fails instead of being followed. `entries` counts the
// entries of the whole tree, from every folder listed at once.
Listing list(const FilePath& path, std::atomic<int>& entries) {
    Listing listing;
    FolderReader folder(Metadata::openFolderWithoutLinks(path));
    FolderEntry entry;
    while (folder.next(entry)) {
        // Counted before anything is read, so an oversized tree costs no more than the limit.
        if (++entries > entryLimit) {
            throw TooManyEntries();
        }
        const std::optional<QString> name = decodeStrictUtf8(entry.bytes);
        if (!name) {
            // A name that is not text cannot be handed over or shown faithfully.
            throw KivoError(QStringLiteral("Unsupported project entry: ") + entry.displayName());
        }
        const FileAttributes attributes = readAttributes(folder, entry.bytes.data());
        switch (attributes.kind) {
        case ItemKind::regularFile:
            if (!PathSafety::isIgnoredSystemFile(*name)) {
                listing.files.push_back(Metadata::record(path.appending(*name), path, attributes));
            }
            break;
        case ItemKind::symbolicLink:
            throw KivoError(QStringLiteral("Review this unsupported link or package before handoff: ") + *name);
        case ItemKind::directory:
            listing.folders.push_back(path.appending(*name));
            break;
        case ItemKind::other:
            throw KivoError(QStringLiteral("Unsupported project entry: ") + *name);
        }
    }
    return listing;
}

} // namespace

TooManyEntries::TooManyEntries()
    : KivoError(QStringLiteral("Project exceeds the 10,000-entry inventory limit. No partial handoff was prepared.")) {}

std::vector<FileRecord> read(const FilePath& folder, const FolderJobs& jobs) {
    PathSafety::noSymbolicComponents(folder);
    if (readAttributes(folder).kind != ItemKind::directory) {
        throw KivoError(QStringLiteral("Choose an ordinary project folder, not a package."));
    }
    const FolderJobs run = jobs ? jobs : FolderJobs(oneAfterAnother);
    // One depth at a time, the folders of a depth listed side by side when `jobs` allows.
    std::atomic<int> entries = 0;
    std::vector<FileRecord> files;
    std::vector<FilePath> level{folder};
    for (int depth = 0; !level.empty(); ++depth) {
        if (depth > depthLimit) {
            throw KivoError(QStringLiteral("Project exceeds the 24-level inventory limit."));
        }
        std::vector<Listing> listed(level.size());
        run(level.size(), [&](std::size_t index) { listed[index] = list(level[index], entries); });
        std::vector<FilePath> next;
        for (Listing& listing : listed) {
            std::ranges::move(listing.files, std::back_inserter(files));
            std::ranges::move(listing.folders, std::back_inserter(next));
        }
        level = std::move(next);
    }
    std::sort(files.begin(), files.end(), [](const FileRecord& a, const FileRecord& b) { return a.url < b.url; });
    return files;
}

} // namespace kivo::ProjectInventory
