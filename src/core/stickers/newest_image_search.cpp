/*
 * Lists the image files below a folder with a depth-first walk that keeps its own stack instead of
 * recursing. Each level on the stack holds an open folder, its sorted listing and a position in
 * it, so the walk resumes a parent where it stopped once a subfolder is used up. Entries are
 * opened and examined relative to their parent's descriptor, which is why a parent stays on the
 * stack while anything below it is read. The files found are put in order of time only at the end.
 */
#include "core/stickers/newest_image_search.h"

#include "core/base/errors.h"
#include "core/metadata/folder_reader.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace kivo {

namespace {

// One folder of the way down: its listing, sorted, and how far the walk has come through it.
struct Level {
    std::unique_ptr<FolderReader> reader;
    FilePath path;
    // Device and inode together identify the folder whatever path led to it; the walk compares
    // them with the folders above to break loops.
    dev_t device = 0;
    ino_t inode = 0;
    std::vector<std::pair<std::string, unsigned char>> entries;
    size_t next = 0;
};

// Reads the whole listing up front, because sorting needs all of it, and returns null on any
// failure, so a partial listing is never walked. An absolute `name`, as the root's is, makes
// `parent` irrelevant.
std::unique_ptr<Level> openLevel(int parent, const char* name, FilePath path) {
    auto level = std::make_unique<Level>();
    try {
        level->reader = std::make_unique<FolderReader>(parent, name);
        struct stat info {};
        if (::fstat(level->reader->fd(), &info) != 0) {
            return nullptr;
        }
        level->device = info.st_dev;
        level->inode = info.st_ino;
        FolderEntry entry;
        while (level->reader->next(entry)) {
            if (!entry.hidden()) {
                level->entries.emplace_back(std::string(entry.bytes), entry.type);
            }
        }
    } catch (const SystemError&) {
        // A folder that cannot be opened or listed to the end adds nothing; its siblings still count.
        return nullptr;
    }
    // Byte order of UTF-8 is code-point order.
    std::sort(level->entries.begin(), level->entries.end());
    level->path = std::move(path);
    return level;
}

} // namespace

bool NewestImageSearch::hasImageExtension(const QString& name) {
    static const std::array<QString, 7> extensions{
        QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("webp"),
        QStringLiteral("heic"), QStringLiteral("tiff"), QStringLiteral("psd")};
    // "Trip.PNG" yields "png" and counts; "png" without a dot does not, nor does "a.", whose
    // extension is empty.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        return false;
    }
    const QString extension = name.mid(dot + 1).toLower();
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

std::vector<ImageCandidate> newestImageCandidates(const FilePath& root) {
    std::vector<ImageCandidate> found;
    // The project's folder itself may be reached through a link the user chose; below it, none is
    // followed.
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(root.nativeBytes().c_str(), nullptr), &std::free);
    if (!real) {
        return found;
    }
    std::vector<std::unique_ptr<Level>> way;
    if (auto top = openLevel(AT_FDCWD, real.get(), FilePath::absolute(QString::fromUtf8(real.get())))) {
        way.push_back(std::move(top));
    }
    while (!way.empty()) {
        // The reference outlives a push_back, which moves only the owning pointers, but not a
        // pop_back, hence the `continue` right after it.
        Level& level = *way.back();
        if (level.next == level.entries.size()) {
            way.pop_back();
            continue;
        }
        // The position moves on before the entry is examined, so every `continue` below skips to
        // the next entry instead of repeating this one.
        const auto& [bytes, type] = level.entries[level.next++];
        const FolderEntry entry{bytes, type};
        QString name;
        try {
            name = entry.name();
        } catch (const SystemError&) {
            continue;
        }
        struct stat info {};
        const bool known = type != DT_UNKNOWN;
        const bool candidateName = NewestImageSearch::hasImageExtension(name);
        // The extra call is made only for an entry whose type the listing left unknown or whose
        // name could be an image's, which needs the time. Otherwise `info` stays zeroed and is not
        // consulted.
        if ((!known || candidateName) &&
            ::fstatat(level.reader->fd(), bytes.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        const bool folder = known ? type == DT_DIR : S_ISDIR(info.st_mode);
        if (folder) {
            auto below = openLevel(level.reader->fd(), bytes.c_str(), level.path.appending(name));
            if (!below) {
                continue;
            }
            // Only folders still on the stack are compared, so one folder shown at two places side
            // by side is walked at both.
            const bool onTheWay = std::any_of(way.begin(), way.end(), [&](const std::unique_ptr<Level>& above) {
                return above->device == below->device && above->inode == below->inode;
            });
            if (!onTheWay) {
                way.push_back(std::move(below));
            }
            continue;
        }
        if (candidateName && S_ISREG(info.st_mode)) {
            found.push_back({level.path.appending(name), Instant::fromTimespec(info.st_mtim)});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const ImageCandidate& a, const ImageCandidate& b) { return a.modified > b.modified; });
    return found;
}

} // namespace kivo
