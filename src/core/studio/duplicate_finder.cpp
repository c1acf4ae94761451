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
    // Only advice: a kernel that ignores it reads the file all the same.
    ::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return fd;
}

// Fills `buffer` (resized to one chunk) until it is full or the file ends, and answers how much it
// holds. A network file system may hand over less than was asked before the end; were a short read
// taken as a chunk, two equal files could be cut at different places and compare unequal.
std::size_t readChunk(int fd, std::vector<char>& buffer) {
    buffer.resize(chunkSize);
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + filled, buffer.size() - filled);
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

QString readDigest(const FileRecord& record, std::vector<char>& buffer, const Cancellation& cancellation) {
    checkCancellation(cancellation);
    const sys::Descriptor fd = handle(record);
    const std::unique_ptr<EVP_MD_CTX, DigestContextFree> context(EVP_MD_CTX_new());
    if (!context) {
        throw std::bad_alloc();
    }
    if (EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 is unavailable.");
    }
    checkCancellation(cancellation);
    while (const std::size_t filled = readChunk(fd.get(), buffer)) {
        if (EVP_DigestUpdate(context.get(), buffer.data(), filled) != 1) {
            throw std::runtime_error("SHA-256 failed.");
        }
        checkCancellation(cancellation);
    }
    if (Metadata::identity(record.url) != record.identity) {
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
QString digest(const FileRecord& record, std::vector<char>& buffer, const Cancellation& cancellation) {
    return namingFailures(record.filename(), [&] { return readDigest(record, buffer, cancellation); });
}

QString setTitle(std::size_t count) {
    return QString::number(count) + QStringLiteral(" tệp giống hệt");
}

} // namespace

std::vector<QString> sequentialDigests(const std::vector<FileRecord>& records, const DigestOne& digestOne,
                                       const Cancellation& cancellation) {
    std::vector<char> buffer;
    std::vector<QString> digests;
    digests.reserve(records.size());
    for (const FileRecord& record : records) {
        digests.push_back(digestOne(record, buffer, cancellation));
    }
    return digests;
}

std::vector<FileGroup> groups(const std::vector<FileRecord>& files, const Cancellation& cancellation,
                              const DigestRunner& runner) {
    checkCancellation(cancellation);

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

    const std::vector<QString> digests = (runner ? runner : DigestRunner(sequentialDigests))(candidates, digest, cancellation);
    std::map<QString, std::vector<FileRecord>> byDigest;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        byDigest[digests.at(i)].push_back(candidates[i]);
    }

    std::vector<FileGroup> sets;
    for (auto& [digestText, records] : byDigest) {
        if (records.size() < 2) {
            continue;
        }
        UnicodeText::stableSortByPlainText(records, [](const FileRecord& record) { return record.id(); });
        // Equal digests are not yet proof: each file joins the first cluster whose first file has its
        // very bytes, and starts a cluster of its own otherwise.
        std::vector<std::vector<FileRecord>> clusters;
        for (const FileRecord& record : records) {
            const auto home = std::ranges::find_if(clusters, [&](const std::vector<FileRecord>& cluster) {
                return identical(cluster.front(), record, cancellation);
            });
            if (home == clusters.end()) {
                clusters.push_back({record});
            } else {
                home->push_back(record);
            }
        }
        for (std::size_t index = 0; index < clusters.size(); ++index) {
            if (clusters[index].size() >= 2) {
                sets.push_back(FileGroup{digestText + u'-' + QString::number(index), setTitle(clusters[index].size()),
                                         std::move(clusters[index])});
            }
        }
    }
    UnicodeText::stableSortByPlainText(sets, [](const FileGroup& set) { return set.id; });
    return sets;
}

bool identical(const FileRecord& a, const FileRecord& b, const Cancellation& cancellation) {
    if (a.identity.size != b.identity.size) {
        return false;
    }
    const sys::Descriptor first = handle(a);
    const sys::Descriptor second = handle(b);
    checkCancellation(cancellation);
    std::vector<char> chunkA;
    std::vector<char> chunkB;
    bool same = false;
    while (true) {
        const std::size_t filledA = readChunk(first.get(), chunkA);
        const std::size_t filledB = readChunk(second.get(), chunkB);
        if (filledA != filledB || std::memcmp(chunkA.data(), chunkB.data(), filledA) != 0) {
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

} // namespace kivo::DuplicateFinder
