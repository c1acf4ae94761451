#include "core/metadata/file_scanner.h"

#include "core/base/errors.h"
#include "core/base/parallel_for.h"
#include "core/base/path_safety.h"
#include "core/metadata/file_attributes.h"
#include "core/metadata/folder_reader.h"
#include "core/metadata/metadata.h"
#include "core/metadata/open_without_links.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <deque>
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
        const auto byPath = [&](size_t a, size_t b) { return files_[a].url < files_[b].url; };
        size_t begin = 0;
        for (const size_t end : runEnds_) {
            sortByName(begin, end, order);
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

    // Puts the files [begin, end) into order[begin, end), sorted by their names' bytes. The names of a
    // folder often share a long beginning ("IMG_", "Screenshot 2024-"): each is sorted by the eight
    // bytes after the part all of them share, read as one number, and only names equal that far are
    // compared further. A name ending in those eight bytes reads as if followed by zeros, which sorts
    // it before every longer one: no name holds a zero byte.
    void sortByName(size_t begin, size_t end, std::vector<size_t>& order) const {
        if (begin == end) {
            return;
        }
        const std::string_view first = name(begin);
        size_t shared = first.size();
        for (size_t file = begin + 1; file < end && shared > 0; ++file) {
            const std::string_view other = name(file);
            shared = size_t(std::mismatch(first.begin(), first.begin() + std::ptrdiff_t(std::min(shared, other.size())),
                                          other.begin())
                                .first -
                            first.begin());
        }
        struct Keyed {
            std::uint64_t key;
            size_t file;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(end - begin);
        for (size_t file = begin; file < end; ++file) {
            const std::string_view rest = name(file).substr(shared);
            std::uint64_t key = 0;
            for (size_t i = 0; i < sizeof key; ++i) {
                key = key << 8 | (i < rest.size() ? static_cast<unsigned char>(rest[i]) : 0u);
            }
            keyed.push_back({key, file});
        }
        const auto afterKey = [&](size_t file) {
            const std::string_view whole = name(file);
            return whole.substr(std::min(whole.size(), shared + sizeof(std::uint64_t)));
        };
        // One listing never holds a name twice, so no two of these compare equal.
        std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
            return a.key != b.key ? a.key < b.key : afterKey(a.file) < afterKey(b.file);
        });
        std::transform(keyed.begin(), keyed.end(), order.begin() + std::ptrdiff_t(begin),
                       [](const Keyed& entry) { return entry.file; });
    }

    // One walk of the path proves that no component is a link and opens the folder to list. A root
    // that cannot be opened so (a link on the way, no folder there, a kernel without that walk) takes
    // the walk a component at a time, which names a link, and then a plain open, which says what else
    // is wrong.
    static sys::Descriptor openRoot(const FilePath& root) {
        sys::Descriptor folder = Metadata::openFolderWithoutLinks(root);
        if (folder.valid()) {
            return folder;
        }
        PathSafety::noSymbolicComponents(root);
        return sys::Descriptor(::open(root.nativeBytes().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    }

    // The listing is read a batch of entries at a time: the entries are judged by name and type here,
    // the attributes of those that may be files read on the pool's threads and this one at once (the
    // reads are the listing's whole cost), then each entry is taken in listing order here.
    static constexpr size_t batchSize = 4096;
    struct Listed {
        enum class Kind { notUtf8, link, maybeFile } kind;
        size_t name = 0; // offset of the name's bytes, ending in a NUL, in batchNames_
        size_t size = 0;
        std::optional<FilePath> url;
        QStringView text; // the name in the url
    };
    std::vector<Listed> batch_;
    std::string batchNames_;
    std::vector<EntryStatus> statuses_;

    const char* batchName(const Listed& listed) const { return batchNames_.data() + listed.name; }

    void list(const FilePath& root) {
        FolderReader folder(openRoot(root));
        FolderEntry entry;
        for (bool more = true; more;) {
            batch_.clear();
            batchNames_.clear();
            while (batch_.size() < batchSize && (more = folder.next(entry))) {
                if (!entry.hidden()) {
                    judge(root, entry);
                }
            }
            statuses_.resize(batch_.size());
            parallelFor(batch_.size(), [&](size_t begin, size_t end) {
                for (size_t i = begin; i < end; ++i) {
                    if (batch_[i].kind == Listed::Kind::maybeFile) {
                        statuses_[i] = readEntryStatus(folder, batchName(batch_[i]));
                    }
                }
            });
            for (size_t i = 0; i < batch_.size(); ++i) {
                take(folder, root, batch_[i], statuses_[i]);
            }
        }
    }

    // A link is skipped, never followed to read what it points at; only whether anything is there is
    // asked. One whose target cannot be looked at (no permission) is not called dangling.
    void tellIfDangling(const FolderReader& folder, const char* link, QStringView name) {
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
        danglingLinks_.append(danglingLinkLine(name.toString(), QString::fromUtf8(written.data(), qsizetype(length))));
    }

    void judge(const FilePath& root, const FolderEntry& entry) {
        Listed listed{Listed::Kind::maybeFile, batchNames_.size(), entry.bytes.size(), std::nullopt, {}};
        // The path is made at once, in one piece: a name that is not UTF-8 would point at a different
        // file once decoded lossily, so it is an item error.
        listed.url = root.appendingListedName(entry.bytes);
        if (listed.url) {
            listed.text = listed.url->nameView();
        }
        if (!listed.url) {
            listed.kind = Listed::Kind::notUtf8;
        } else if (PathSafety::isIgnoredSystemFile(listed.text)) {
            return;
        } else if (entry.type == DT_LNK) {
            listed.kind = Listed::Kind::link;
        } else if (entry.type != DT_REG && entry.type != DT_UNKNOWN) {
            // The listing's own type spares an attribute read for folders; only file systems that
            // report no type need one before the item can be judged.
            return;
        }
        batchNames_.append(entry.bytes);
        batchNames_.push_back('\0');
        batch_.push_back(std::move(listed));
    }

    void take(const FolderReader& folder, const FilePath& root, const Listed& listed, const EntryStatus& status) {
        const char* const bytes = batchName(listed);
        if (listed.kind == Listed::Kind::notUtf8) {
            const FolderEntry entry{std::string_view(bytes, listed.size)};
            errors_.append(errorLine(entry.displayName(), std::make_exception_ptr(SystemError(EILSEQ))));
            return;
        }
        const QStringView name = listed.text;
        if (listed.kind == Listed::Kind::link) {
            tellIfDangling(folder, bytes, name);
            return;
        }
        try {
            const FileAttributes attributes = attributesOf(folder, bytes, status);
            if (attributes.kind == ItemKind::regularFile) {
                files_.push_back(Metadata::record(*listed.url, root, attributes));
                nameSpans_.push_back({names_.size(), listed.size});
                names_.append(bytes, listed.size);
            } else if (attributes.kind == ItemKind::symbolicLink) {
                tellIfDangling(folder, bytes, name);
            }
        } catch (...) {
            errors_.append(errorLine(name.toString(), std::current_exception()));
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
