#include "core/metadata/file_scanner.h"

#include "core/base/errors.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"
#include "core/operations/path_safety.h"

#include <algorithm>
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
        try {
            list(root);
        } catch (...) {
            files_.resize(filesBefore);
            nameSpans_.resize(filesBefore);
            names_.resize(namesBefore);
            errors_.resize(errorsBefore);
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

    void item(const FolderReader& folder, const FilePath& root, const FolderEntry& entry) {
        QString name;
        try {
            name = entry.name();
        } catch (...) {
            errors_.append(errorLine(entry.displayName(), std::current_exception()));
            return;
        }
        // The listing's own type spares an attribute read for folders and links; only file systems
        // that report no type need one before the item can be judged.
        if (PathSafety::isIgnoredSystemFile(name) || (entry.type != DT_REG && entry.type != DT_UNKNOWN)) {
            return;
        }
        try {
            const FileAttributes attributes = readAttributes(folder, entry.bytes.data());
            if (attributes.kind == ItemKind::regularFile) {
                files_.push_back(Metadata::record(root.appending(name), root, attributes));
                nameSpans_.push_back({names_.size(), entry.bytes.size()});
                names_.append(entry.bytes);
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
