#include "core/studio/duplicate_finder.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/base/unicode_text.h"
#include "core/metadata/metadata.h"
#include "core/metadata/open_without_links.h"
#include "core/studio/file_insights.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>

namespace kivo::DuplicateFinder {

namespace {

void checkCancellation(const Cancellation& cancellation) {
    if (cancellation && cancellation()) {
        throw Cancelled();
    }
}

QString changedWhileDigested() {
    return QStringLiteral("Tệp đổi trong lúc so sánh; chưa kết luận trùng.");
}

QString changedWhileCompared() {
    return QStringLiteral("Tệp đã thay đổi; so sánh lại trước khi xóa bản trùng.");
}

// Why the record's file could not be opened as its recorded version, told by the checks the one
// open stands for, taken one at a time: a link on the way, another version at the path, a file that
// cannot be read, or an open that met another file than the path names now.
[[noreturn]] void refuseOpening(const FileRecord& record, bool opened) {
    PathSafety::noSymbolicComponents(record.url);
    if (Metadata::identity(record.url) != record.identity) {
        throw KivoError(QStringLiteral("Tệp đã thay đổi; làm mới trước khi tìm trùng."));
    }
    if (!opened) {
        throw KivoError(QStringLiteral("Không đọc được tệp để so sánh."));
    }
    throw KivoError(QStringLiteral("Tệp đã bị thay thế khi so sánh."));
}

// A descriptor on the very version of the file the record describes, or an error saying why not.
sys::Descriptor handle(const FileRecord& record) {
    return namingFailures(record.filename(), [&] {
        // openat2 refusing a link anywhere on the path proves in its one walk what a walk of the
        // components would, and the status of the descriptor it hands back is the version that will
        // be read: nothing lies between the checks and the read for the path to be turned elsewhere.
        sys::Descriptor fd = Metadata::openWithoutLinks(record.url);
        if (fd.valid() && Metadata::identityOf(fd.get()) == record.identity) {
            return fd;
        }
        refuseOpening(record, fd.valid());
    });
}

// After the last read of a file: its path still leads, through no link, to the version its record
// names, or nothing read from it may be concluded. `changed` is the refusal of a file written to,
// replaced or moved meanwhile; a link swapped in on the way and a file gone have refusals of their own.
void checkUnchanged(const FileRecord& record, const QString& changed) {
    if (Metadata::identityWithoutLinks(record.url) == record.identity) {
        return;
    }
    namingFailures(record.filename(), [&] {
        PathSafety::noSymbolicComponents(record.url);
        Metadata::identity(record.url);
    });
    throw KivoError(changed);
}

// Only advice, for a file that takes more than one read: a kernel that ignores it reads it all the same.
void readingAhead(int fd, std::uint64_t size) {
    if (size > chunkSize) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
}

// Fills `buffer` with up to `limit` bytes (at most one chunk) of the record's file from `offset` until
// it holds them or the file ends, and answers how many it holds. The buffer grows to what is asked and
// is reused from then on. A network file system may hand over less than was asked before the end;
// were a short read taken as a chunk, two equal files could be cut at different places and compare
// unequal.
std::size_t readChunk(const FileRecord& record, int fd, std::vector<char>& buffer, std::uint64_t offset,
                      std::uint64_t limit) {
    const std::size_t wanted = std::size_t(std::min<std::uint64_t>(limit, chunkSize));
    if (buffer.size() < wanted) {
        buffer.resize(std::min(chunkSize, std::max(wanted, 2 * buffer.size())));
    }
    std::size_t filled = 0;
    while (filled < wanted) {
        const ssize_t got = ::pread(fd, buffer.data() + filled, wanted - filled, off_t(offset + filled));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw SystemError(errno, record.filename());
        }
        if (got == 0) {
            break;
        }
        filled += std::size_t(got);
    }
    return filled;
}

// The platform's SHA-256, fetched once for the whole program: each implicit fetch would look it up in
// the library's locked registry again. The library is told not to end its state when the program
// exits: the threads that digest are kept from search to search and still run down then, and what
// the library holds for a thread is given back as that thread ends, which it could no longer do once
// its state had gone.
const EVP_MD* sha256Method() {
    static const EVP_MD* const method = [] {
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        return EVP_MD_fetch(nullptr, "SHA256", nullptr);
    }();
    if (!method) {
        throw std::runtime_error("SHA-256 is unavailable.");
    }
    return method;
}

class Sha256 {
public:
    Sha256() : context_(EVP_MD_CTX_new()) {
        if (!context_) {
            throw std::bad_alloc();
        }
        if (EVP_DigestInit_ex(context_.get(), sha256Method(), nullptr) != 1) {
            throw std::runtime_error("SHA-256 is unavailable.");
        }
    }

    void add(const char* bytes, std::size_t size) {
        if (EVP_DigestUpdate(context_.get(), bytes, size) != 1) {
            throw std::runtime_error("SHA-256 failed.");
        }
    }

    // Two lower-case hexadecimal digits a byte.
    QString text() {
        unsigned char bytes[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (EVP_DigestFinal_ex(context_.get(), bytes, &length) != 1) {
            throw std::runtime_error("SHA-256 failed.");
        }
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), int(length)).toHex());
    }

private:
    struct Free {
        void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    };
    std::unique_ptr<EVP_MD_CTX, Free> context_;
};

// The SHA-256 of the record's whole content, read through `fd`, or through a handle opened here when
// `fd` is not open.
QString wholeDigest(const FileRecord& record, sys::Descriptor fd, std::vector<char>& buffer,
                    const Cancellation& cancellation) {
    checkCancellation(cancellation);
    if (!fd.valid()) {
        fd = handle(record);
    }
    const std::uint64_t size = record.identity.size;
    readingAhead(fd.get(), size);
    Sha256 digest;
    checkCancellation(cancellation);
    for (std::uint64_t offset = 0; offset < size;) {
        const std::size_t filled = readChunk(record, fd.get(), buffer, offset, size - offset);
        if (filled == 0) {
            break;
        }
        digest.add(buffer.data(), filled);
        offset += filled;
        checkCancellation(cancellation);
    }
    checkUnchanged(record, changedWhileDigested());
    return digest.text();
}

// Whether a and b hold the same bytes, read side by side through `first` and `second`, each opened
// here when it is not open. `digest`, when given, takes a's bytes as they are found equal, so a pair
// proven identical has its digest from that one read. Each file is read to its recorded size only:
// one that has grown or shrunk since fails the checks after the comparison, which throw `changed`.
bool sameBytes(const FileRecord& a, const FileRecord& b, sys::Descriptor first, sys::Descriptor second,
               Buffers& buffers, const Cancellation& cancellation, const QString& changed, Sha256* digest) {
    if (a.identity.size != b.identity.size) {
        return false;
    }
    if (!first.valid()) {
        first = handle(a);
    }
    if (!second.valid()) {
        second = handle(b);
    }
    const std::uint64_t size = a.identity.size;
    readingAhead(first.get(), size);
    readingAhead(second.get(), size);
    checkCancellation(cancellation);
    bool same = true;
    for (std::uint64_t offset = 0; offset < size;) {
        const std::size_t filledA = readChunk(a, first.get(), buffers.first, offset, size - offset);
        const std::size_t filledB = readChunk(b, second.get(), buffers.second, offset, size - offset);
        if (filledA != filledB || std::memcmp(buffers.first.data(), buffers.second.data(), filledA) != 0) {
            same = false;
            break;
        }
        if (filledA == 0) {
            break;
        }
        if (digest) {
            digest->add(buffers.first.data(), filledA);
        }
        offset += filledA;
        checkCancellation(cancellation);
    }
    checkUnchanged(a, changed);
    checkUnchanged(b, changed);
    return same;
}

// The descriptors a search keeps open from a file's first block to its whole read, so that the file
// is opened once: a quarter of what the process may hold and never more than 4,096, so that the
// program around the search (its folders, its journal, its windows) keeps the rest. A file that finds
// none left is closed after its first block and opened again, through every check, for its whole read.
class KeptDescriptors {
public:
    KeptDescriptors() : left_(allowance()) {}

    // Any worker may ask.
    bool take() {
        long left = left_.load();
        while (left > 0 && !left_.compare_exchange_weak(left, left - 1)) {
        }
        return left > 0;
    }
    void giveBack() { ++left_; }

private:
    static long allowance() {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
            return 0;
        }
        constexpr rlim_t most = 4096;
        return long(limit.rlim_cur == RLIM_INFINITY ? most : std::min(limit.rlim_cur / 4, most));
    }

    std::atomic<long> left_;
};

// The indices begin … end − 1 grouped by `keyOf(index)`, the groups and the indices in each in the
// order they are first met.
template <class KeyOf>
std::vector<std::vector<std::size_t>> inOrderOfKeys(std::size_t begin, std::size_t end, KeyOf keyOf) {
    std::vector<std::vector<std::size_t>> grouped;
    std::map<decltype(keyOf(begin)), std::size_t> position;
    for (std::size_t index = begin; index < end; ++index) {
        const auto [found, added] = position.try_emplace(keyOf(index), grouped.size());
        if (added) {
            grouped.emplace_back();
        }
        grouped[found->second].push_back(index);
    }
    return grouped;
}

// The first blocks of the files begin … end − 1, all of one size, hashed into `blocks`. A file stays
// open in `open` while descriptors are left and another file of its size shares its block.
void readFirstBlocks(const std::vector<const FileRecord*>& files, std::size_t begin, std::size_t end,
                     std::vector<std::size_t>& blocks, std::vector<sys::Descriptor>& open, KeptDescriptors& kept,
                     std::vector<char>& buffer, const Cancellation& cancellation) {
    for (std::size_t index = begin; index < end; ++index) {
        checkCancellation(cancellation);
        sys::Descriptor fd = handle(*files[index]);
        const std::size_t filled = readChunk(*files[index], fd.get(), buffer, 0, firstBlockSize);
        blocks[index] = std::hash<std::string_view>{}(std::string_view(buffer.data(), filled));
        if (kept.take()) {
            open[index] = std::move(fd);
        }
        checkCancellation(cancellation);
    }
    for (const std::vector<std::size_t>& alike :
         inOrderOfKeys(begin, end, [&](std::size_t index) { return blocks[index]; })) {
        if (alike.size() == 1 && open[alike.front()].valid()) {
            open[alike.front()].reset();
            kept.giveBack();
        }
    }
}

// A digest's clusters of byte-identical files, each in path order, in the order of their first files.
using Clusters = std::map<QString, std::vector<std::vector<FileRecord>>>;

void sortByPath(std::vector<FileRecord>& records) {
    UnicodeText::stableSortByPlainText(records, [](const FileRecord& record) { return record.id(); });
}

Clusters clustersOf(std::map<QString, std::vector<FileRecord>> byDigest, const Cancellation& cancellation,
                    const JobRunner& run) {
    std::vector<std::pair<QString, std::vector<FileRecord>>> shared;
    for (auto& [digestText, records] : byDigest) {
        if (records.size() >= 2) {
            sortByPath(records);
            shared.emplace_back(digestText, std::move(records));
        }
    }

    // Every file is compared with the first file of its digest, all pairs side by side: with an
    // honest digest that settles them all. Only a file found to differ from it (a collision) is then
    // compared with the first files of the other clusters.
    std::vector<std::pair<const FileRecord*, const FileRecord*>> pairs;
    for (const auto& [digestText, records] : shared) {
        for (std::size_t index = 1; index < records.size(); ++index) {
            pairs.emplace_back(&records.front(), &records[index]);
        }
    }
    const auto compare = [](const FileRecord& a, const FileRecord& b, Buffers& buffers, const Cancellation& stop) {
        return sameBytes(a, b, {}, {}, buffers, stop, changedWhileCompared(), nullptr);
    };
    std::vector<char> same(pairs.size());
    run(
        pairs.size(),
        [&](std::size_t index, Buffers& buffers, const Cancellation& stop) {
            same[index] = compare(*pairs[index].first, *pairs[index].second, buffers, stop);
        },
        cancellation);

    Clusters clusters;
    std::size_t pair = 0;
    Buffers buffers;
    for (auto& [digestText, records] : shared) {
        std::vector<std::vector<FileRecord>>& found = clusters[digestText];
        found.push_back({records.front()});
        for (std::size_t index = 1; index < records.size(); ++index, ++pair) {
            const FileRecord& record = records[index];
            if (same[pair]) {
                found.front().push_back(record);
                continue;
            }
            const auto home = std::find_if(found.begin() + 1, found.end(), [&](const std::vector<FileRecord>& cluster) {
                return compare(cluster.front(), record, buffers, cancellation);
            });
            if (home == found.end()) {
                found.push_back({record});
            } else {
                home->push_back(record);
            }
        }
    }
    return clusters;
}

QString setTitle(std::size_t count) {
    return QString::number(count) + QStringLiteral(" tệp giống hệt");
}

// Every cluster of two or more files as a set, numbered by its place among its digest's clusters in
// the order of their first files, the sets sorted by id.
std::vector<FileGroup> setsOf(Clusters clusters) {
    std::vector<FileGroup> found;
    for (auto& [digestText, list] : clusters) {
        if (list.size() > 1) {
            UnicodeText::stableSortByPlainText(
                list, [](const std::vector<FileRecord>& cluster) { return cluster.front().id(); });
        }
        for (std::size_t index = 0; index < list.size(); ++index) {
            if (list[index].size() >= 2) {
                found.push_back(FileGroup{digestText + u'-' + QString::number(index), setTitle(list[index].size()),
                                          std::move(list[index])});
            }
        }
    }
    UnicodeText::stableSortByPlainText(found, [](const FileGroup& set) { return set.id; });
    return found;
}

} // namespace

void sequentialJobs(std::size_t count, const Job& job, const Cancellation& cancellation) {
    Buffers buffers;
    for (std::size_t index = 0; index < count; ++index) {
        job(index, buffers, cancellation);
    }
}

std::vector<FileGroup> groups(const std::vector<FileRecord>& files, const Cancellation& cancellation,
                              const JobRunner& runner) {
    checkCancellation(cancellation);
    const JobRunner run = runner ? runner : JobRunner(sequentialJobs);

    // Sizes in the order they are first met, so the files are read (and the first error is met) in
    // the order they were given. Only the records of files found in a set are copied.
    const std::vector<const FileRecord*> listed = FileInsights::uniqueInPlace(files);
    std::vector<const FileRecord*> candidates;
    std::vector<std::pair<std::size_t, std::size_t>> sizes;
    for (const std::vector<std::size_t>& sameSize :
         inOrderOfKeys(0, listed.size(), [&](std::size_t index) { return listed[index]->identity.size; })) {
        if (sameSize.size() >= 2) {
            sizes.emplace_back(candidates.size(), candidates.size() + sameSize.size());
            for (const std::size_t index : sameSize) candidates.push_back(listed[index]);
        }
    }

    // The first blocks, the files of one size in one job, so that those whose block is theirs alone
    // are closed as soon as that is known.
    std::vector<std::size_t> blocks(candidates.size());
    std::vector<sys::Descriptor> open(candidates.size());
    KeptDescriptors kept;
    run(
        sizes.size(),
        [&](std::size_t job, Buffers& buffers, const Cancellation& stop) {
            readFirstBlocks(candidates, sizes[job].first, sizes[job].second, blocks, open, kept, buffers.first, stop);
        },
        cancellation);

    // The files that share their size and their first block, read whole: two side by side, their
    // comparison settling them at once; three or more each for its digest, then compared with the
    // first file of each cluster of their digest. A file that a block shares with no other is done.
    struct WholeRead {
        std::size_t file;
        std::size_t other; // `file` again for a digest
    };
    std::vector<WholeRead> reads;
    for (const auto& [begin, end] : sizes) {
        for (const std::vector<std::size_t>& alike :
             inOrderOfKeys(begin, end, [&](std::size_t index) { return blocks[index]; })) {
            if (alike.size() == 2) {
                reads.push_back({alike[0], alike[1]});
            } else if (alike.size() > 2) {
                for (const std::size_t index : alike) reads.push_back({index, index});
            }
        }
    }
    std::vector<QString> digests(reads.size());
    run(
        reads.size(),
        [&](std::size_t job, Buffers& buffers, const Cancellation& stop) {
            const auto [file, other] = reads[job];
            if (file == other) {
                digests[job] = wholeDigest(*candidates[file], std::move(open[file]), buffers.first, stop);
                return;
            }
            checkCancellation(stop);
            Sha256 digest;
            if (sameBytes(*candidates[file], *candidates[other], std::move(open[file]), std::move(open[other]), buffers,
                          stop, changedWhileDigested(), &digest)) {
                digests[job] = digest.text();
            }
        },
        cancellation);

    Clusters clusters;
    std::map<QString, std::vector<FileRecord>> byDigest;
    for (std::size_t job = 0; job < reads.size(); ++job) {
        const auto [file, other] = reads[job];
        if (digests[job].isEmpty()) {
            continue;
        }
        if (file == other) {
            byDigest[digests[job]].push_back(*candidates[file]);
        } else {
            std::vector<FileRecord> pair{*candidates[file], *candidates[other]};
            sortByPath(pair);
            clusters[digests[job]].push_back(std::move(pair));
        }
    }
    for (auto& [digestText, found] : clustersOf(std::move(byDigest), cancellation, run)) {
        std::ranges::move(found, std::back_inserter(clusters[digestText]));
    }
    return setsOf(std::move(clusters));
}

std::vector<FileGroup> sets(std::map<QString, std::vector<FileRecord>> byDigest, const Cancellation& cancellation,
                            const JobRunner& runner) {
    return setsOf(clustersOf(std::move(byDigest), cancellation, runner ? runner : JobRunner(sequentialJobs)));
}

bool identical(const FileRecord& a, const FileRecord& b, const Cancellation& cancellation) {
    Buffers buffers;
    return sameBytes(a, b, {}, {}, buffers, cancellation, changedWhileCompared(), nullptr);
}

} // namespace kivo::DuplicateFinder
