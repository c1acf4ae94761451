#include "core/metadata/file_scanner.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <deque>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

namespace kivo {

namespace {

QString errorLine(const QString& subject, std::exception_ptr error) {
    return subject + QStringLiteral(": ") + errorText(error);
}

QString danglingLinkLine(const QString& name, const QString& target) {
    return name + QStringLiteral(": Liên kết tượng trưng trỏ tới “") + target +
           QStringLiteral("”, nơi không còn tệp nào. Kivo không đi theo và không di chuyển liên kết; hãy trỏ lại "
                          "hoặc xóa nó.");
}

// Records are gathered in a deque and moved exactly once, into the sorted result: a growing vector
// would copy every record at each doubling and touch twice the memory, which at ten thousand files
// costs more than listing them.
class Scan {
public:
    void root(const FilePath& root) {
        // Only a root listed to the end contributes: a listing that breaks off part-way costs the whole
        // root and one error, not a silently shortened list.
        const size_t filesBefore = files_.size();
        const size_t namesBefore = names_.size();
        const qsizetype errorsBefore = errors_.size();
        const qsizetype linksBefore = danglingLinks_.size();
        try {
            list(root);
        } catch (...) {
            files_.resize(filesBefore);
            nameSpans_.resize(filesBefore);
            names_.resize(namesBefore);
            errors_.resize(errorsBefore);
            danglingLinks_.resize(linksBefore);
            errors_.append(errorLine(root.path(), std::current_exception()));
        }
        runEnds_.push_back(files_.size());
    }

    // Sorted by path, stable, so equal paths keep their order of discovery.
    //
    // All paths of one root share the root and a "/", so within a root the order of the paths is the
    // order of the names, and the code-point order of names is the byte order of their UTF-8: each
    // root's files are sorted by their names' bytes as listed, without comparing the long common
    // prefix character by character. Only the roots' runs are merged by whole path, which keeps the
    // earlier root's file first where two roots hold the same path.
    ScanResult result() {
        std::vector<size_t> order(files_.size());
        std::iota(order.begin(), order.end(), size_t{0});
        const auto byName = [&](size_t a, size_t b) { return name(a) < name(b); };
        const auto byPath = [&](size_t a, size_t b) { return files_[a].url < files_[b].url; };
        size_t begin = 0;
        for (const size_t end : runEnds_) {
            // One listing never holds a name twice, so no two of these compare equal.
            std::sort(order.begin() + std::ptrdiff_t(begin), order.begin() + std::ptrdiff_t(end), byName);
            std::inplace_merge(order.begin(), order.begin() + std::ptrdiff_t(begin),
                               order.begin() + std::ptrdiff_t(end), byPath);
            begin = end;
        }
        ScanResult result;
        result.files.reserve(order.size());
        for (const size_t position : order) {
            result.files.push_back(std::move(files_[position]));
        }
        result.errors = std::move(errors_);
        result.danglingLinks = std::move(danglingLinks_);
        return result;
    }

private:
    struct Span {
        size_t offset = 0;
        size_t size = 0;
    };
    std::deque<FileRecord> files_;
    // Each file's name as the listing gave it (UTF-8), one after the other, for sorting.
    std::string names_;
    std::vector<Span> nameSpans_;
    std::vector<size_t> runEnds_; // where each root's files end in files_
    QStringList errors_;
    QStringList danglingLinks_;

    std::string_view name(size_t file) const {
        return std::string_view(names_).substr(nameSpans_[file].offset, nameSpans_[file].size);
    }

    void list(const FilePath& root) {
        PathSafety::noSymbolicComponents(root);
        FolderReader folder(root);
        FolderEntry entry;
        while (folder.next(entry)) {
            if (!entry.hidden()) {
                item(folder, root, entry);
            }
        }
    }

    // A link is skipped, never followed to read what it points at; only whether anything is there is
    // asked. One whose target cannot be looked at (no permission) is not called dangling.
    void tellIfDangling(const FolderReader& folder, const FolderEntry& entry, const QString& name) {
        // The listing's name ends in a NUL, as readdir gives it.
        const char* link = entry.bytes.data();
        struct stat target {};
        if (::fstatat(folder.fd(), link, &target, 0) == 0 || (errno != ENOENT && errno != ENOTDIR && errno != ELOOP)) {
            return;
        }
        std::array<char, PATH_MAX> written{};
        const ssize_t length = ::readlinkat(folder.fd(), link, written.data(), written.size());
        if (length < 0) {
            return;
        }
        // For the user's eyes only: bytes that are no UTF-8 show as replacement characters.
        danglingLinks_.append(danglingLinkLine(name, QString::fromUtf8(written.data(), qsizetype(length))));
    }

    void item(const FolderReader& folder, const FilePath& root, const FolderEntry& entry) {
        QString name;
        try {
            name = entry.name();
        } catch (...) {
            errors_.append(errorLine(entry.displayName(), std::current_exception()));
            return;
        }
        if (PathSafety::isIgnoredSystemFile(name)) {
            return;
        }
        if (entry.type == DT_LNK) {
            tellIfDangling(folder, entry, name);
            return;
        }
        // The listing's own type spares an attribute read for folders; only file systems that report
        // no type need one before the item can be judged.
        if (entry.type != DT_REG && entry.type != DT_UNKNOWN) {
            return;
        }
        try {
            const FileAttributes attributes = readAttributes(folder, entry.bytes.data());
            if (attributes.kind == ItemKind::regularFile) {
                files_.push_back(Metadata::record(root.appending(name), root, attributes));
                nameSpans_.push_back({names_.size(), entry.bytes.size()});
                names_.append(entry.bytes);
            } else if (attributes.kind == ItemKind::symbolicLink) {
                tellIfDangling(folder, entry, name);
            }
        } catch (...) {
            errors_.append(errorLine(name, std::current_exception()));
        }
    }
};

} // namespace

ScanResult FileScanner::scan(const std::vector<FilePath>& roots) const {
    Scan scan;
    for (const FilePath& root : roots) {
        scan.root(root);
    }
    return scan.result();
}

} // namespace kivo
