#include "core/studio/duplicate_finder.h"

#include "core/base/errors.h"
#include "core/base/unicode_text.h"
#include "core/metadata/metadata.h"
#include "core/metadata/open_without_links.h"
#include "core/operations/path_safety.h"
#include "core/studio/file_insights.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>

namespace kivo::DuplicateFinder {

namespace {

void checkCancellation(const Cancellation& cancellation) {
    if (cancellation && cancellation()) {
        throw Cancelled();
    }
}

// A descriptor on the very version of the file the record describes, or an error saying why not.
sys::Descriptor handle(const FileRecord& record) {
    PathSafety::noSymbolicComponents(record.url);
    if (Metadata::identity(record.url) != record.identity) {
        throw KivoError(QStringLiteral("Tệp đã thay đổi; làm mới trước khi tìm trùng."));
    }
    sys::Descriptor fd = Metadata::openWithoutLinks(record.url);
    if (!fd.valid()) {
        throw KivoError(QStringLiteral("Không đọc được tệp để so sánh."));
    }
    // The path may have been pointed at another file between the identity read and the open.
    const std::optional<FileIdentity> opened = Metadata::identityOf(fd.get());
    if (!opened || opened->device != record.identity.device || opened->inode != record.identity.inode ||
        opened->size != record.identity.size) {
        throw KivoError(QStringLiteral("Tệp đã bị thay thế khi so sánh."));
    }
    return fd;
}

// Only advice, for a file about to be read to its end: a kernel that ignores it reads it all the same.
void readingAhead(const sys::Descriptor& fd) {
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

// Fills `buffer` with up to `limit` bytes (at most one chunk) until it holds them or the file ends, and
// answers how many it holds. The buffer is grown to a chunk once and reused from then on. A network
// file system may hand over less than was asked before the end; were a short read taken as a chunk,
// two equal files could be cut at different places and compare unequal.
std::size_t readChunk(int fd, std::vector<char>& buffer, std::size_t limit = chunkSize) {
    if (buffer.size() < chunkSize) {
        buffer.resize(chunkSize);
    }
    limit = std::min(limit, chunkSize);
    std::size_t filled = 0;
    while (filled < limit) {
        const ssize_t got = ::read(fd, buffer.data() + filled, limit - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throwSystemError();
        }
        if (got == 0) {
            break;
        }
        filled += std::size_t(got);
    }
    return filled;
}

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// The SHA-256 of the record's first `limit` bytes, or of all of them when the file is no longer.
QString readDigest(const FileRecord& record, std::uint64_t limit, std::vector<char>& buffer,
                   const Cancellation& cancellation) {
    checkCancellation(cancellation);
    const sys::Descriptor fd = handle(record);
    // A digest of the first block of a longer file only rules files out: one that survives it is
    // read again whole, through every check, before it can be called a duplicate.
    const bool whole = limit >= record.identity.size;
    if (whole) {
        readingAhead(fd);
    }
    const std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context) {
        throw std::bad_alloc();
    }
    if (EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is unavailable.");
    }
    checkCancellation(cancellation);
    std::uint64_t left = limit;
    while (left > 0) {
        const std::size_t filled = readChunk(fd.get(), buffer, std::size_t(std::min<std::uint64_t>(left, chunkSize)));
        if (filled == 0) {
            break;
        }
        if (EVP_DigestUpdate(context.get(), buffer.data(), filled) != 1) {
            throw std::runtime_error("SHA-256 failed.");
        }
        left -= filled;
        checkCancellation(cancellation);
    }
    if (whole && Metadata::identity(record.url) != record.identity) {
        throw KivoError(QStringLiteral("Tệp đổi trong lúc so sánh; chưa kết luận trùng."));
    }
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), bytes, &length) != 1) {
        throw std::runtime_error("SHA-256 failed.");
    }
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), int(length)).toHex());
}

// A file that cannot be read ends the search; the notice says which one it was.
QString digest(const FileRecord& record, std::uint64_t limit, std::vector<char>& buffer,
               const Cancellation& cancellation) {
    return namingFailures(record.filename(), [&] { return readDigest(record, limit, buffer, cancellation); });
}

bool compare(const FileRecord& a, const FileRecord& b, Buffers& buffers, const Cancellation& cancellation) {
    if (a.identity.size != b.identity.size) {
        return false;
    }
    const sys::Descriptor first = handle(a);
    const sys::Descriptor second = handle(b);
    readingAhead(first);
    readingAhead(second);
    checkCancellation(cancellation);
    bool same = false;
    while (true) {
        const std::size_t filledA = readChunk(first.get(), buffers.first);
        const std::size_t filledB = readChunk(second.get(), buffers.second);
        if (filledA != filledB || std::memcmp(buffers.first.data(), buffers.second.data(), filledA) != 0) {
            break;
        }
        if (filledA == 0) {
            same = true;
            break;
        }
        checkCancellation(cancellation);
    }
    if (Metadata::identity(a.url) != a.identity || Metadata::identity(b.url) != b.identity) {
        throw KivoError(QStringLiteral("Tệp đã thay đổi; so sánh lại trước khi xóa bản trùng."));
    }
    return same;
}

QString setTitle(std::size_t count) {
    return QString::number(count) + QStringLiteral(" tệp giống hệt");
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
    // the order they were given.
    std::vector<std::vector<FileRecord>> sizeGroups;
    std::map<std::uint64_t, std::size_t> sizeIndex;
    for (FileRecord& record : FileInsights::unique(files)) {
        const auto [found, added] = sizeIndex.try_emplace(record.identity.size, sizeGroups.size());
        if (added) {
            sizeGroups.emplace_back();
        }
        sizeGroups[found->second].push_back(std::move(record));
    }
    std::vector<FileRecord> candidates;
    for (std::vector<FileRecord>& group : sizeGroups) {
        if (group.size() >= 2) {
            std::ranges::move(group, std::back_inserter(candidates));
        }
    }

    std::vector<QString> firstBlocks(candidates.size());
    run(
        candidates.size(),
        [&](std::size_t index, Buffers& buffers, const Cancellation& stop) {
            firstBlocks[index] = digest(candidates[index], firstBlockSize, buffers.first, stop);
        },
        cancellation);

    // Only files that share their size and their first block are read whole; a file no longer than
    // the block already has its content's digest.
    std::map<std::pair<std::uint64_t, QString>, std::size_t> sharing;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        ++sharing[{candidates[index].identity.size, firstBlocks[index]}];
    }
    std::vector<std::size_t> wholeReads;
    std::vector<QString> digests(candidates.size());
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        if (sharing[{candidates[index].identity.size, firstBlocks[index]}] < 2) {
            continue;
        }
        if (candidates[index].identity.size <= firstBlockSize) {
            digests[index] = firstBlocks[index];
        } else {
            wholeReads.push_back(index);
        }
    }
    run(
        wholeReads.size(),
        [&](std::size_t job, Buffers& buffers, const Cancellation& stop) {
            const std::size_t index = wholeReads[job];
            digests[index] = digest(candidates[index], candidates[index].identity.size, buffers.first, stop);
        },
        cancellation);

    std::map<QString, std::vector<FileRecord>> byDigest;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        if (!digests[index].isEmpty()) {
            byDigest[digests[index]].push_back(std::move(candidates[index]));
        }
    }
    return sets(std::move(byDigest), cancellation, run);
}

std::vector<FileGroup> sets(std::map<QString, std::vector<FileRecord>> byDigest, const Cancellation& cancellation,
                            const JobRunner& runner) {
    const JobRunner run = runner ? runner : JobRunner(sequentialJobs);
    std::vector<std::pair<QString, std::vector<FileRecord>>> shared;
    for (auto& [digestText, records] : byDigest) {
        if (records.size() >= 2) {
            UnicodeText::stableSortByPlainText(records, [](const FileRecord& record) { return record.id(); });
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
    std::vector<char> same(pairs.size());
    run(
        pairs.size(),
        [&](std::size_t index, Buffers& buffers, const Cancellation& stop) {
            same[index] = compare(*pairs[index].first, *pairs[index].second, buffers, stop);
        },
        cancellation);

    std::vector<FileGroup> found;
    std::size_t pair = 0;
    Buffers buffers;
    for (auto& [digestText, records] : shared) {
        std::vector<std::vector<FileRecord>> clusters{{records.front()}};
        for (std::size_t index = 1; index < records.size(); ++index, ++pair) {
            const FileRecord& record = records[index];
            if (same[pair]) {
                clusters.front().push_back(record);
                continue;
            }
            const auto home =
                std::find_if(clusters.begin() + 1, clusters.end(), [&](const std::vector<FileRecord>& cluster) {
                    return compare(cluster.front(), record, buffers, cancellation);
                });
            if (home == clusters.end()) {
                clusters.push_back({record});
            } else {
                home->push_back(record);
            }
        }
        for (std::size_t index = 0; index < clusters.size(); ++index) {
            if (clusters[index].size() >= 2) {
                found.push_back(FileGroup{digestText + u'-' + QString::number(index), setTitle(clusters[index].size()),
                                          std::move(clusters[index])});
            }
        }
    }
    UnicodeText::stableSortByPlainText(found, [](const FileGroup& set) { return set.id; });
    return found;
}

bool identical(const FileRecord& a, const FileRecord& b, const Cancellation& cancellation) {
    Buffers buffers;
    return compare(a, b, buffers, cancellation);
}

} // namespace kivo::DuplicateFinder
