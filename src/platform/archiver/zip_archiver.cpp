#include "platform/archiver/zip_archiver.h"

#include "core/base/sys_calls.h"

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace kivo {

namespace {

struct WriterFree {
    void operator()(struct archive* writer) const { archive_write_free(writer); }
};
struct ReaderFree {
    void operator()(struct archive* reader) const { archive_read_free(reader); }
};
struct EntryFree {
    void operator()(struct archive_entry* entry) const { archive_entry_free(entry); }
};

// Deflate at zlib's fastest level. Documents are the part of a project that takes compression time at
// all, and on text level 1 deflates about twice as fast as the default 6 for an output a fifth larger
// (about 23 % of the text against 19 %); a project whose bulk is pictures and video, stored as they
// are, grows by a percent or two.
constexpr const char* deflateLevel = "1";
// What libarchive hands to write() at a time: its default of 10 KiB made ten thousand calls of a
// 100 MB archive.
constexpr int writeBlockBytes = 1 << 20;

// Hands what the archive holds so far to the disk as it grows, a few megabytes at a time, so that its
// writing overlaps the compression of the rest: flushing the archive before it is published then
// waits for the last few megabytes instead of the whole of it. Only a hint: where the kernel
// declines, the flush does it all.
class EarlyWriteback {
public:
    explicit EarlyWriteback(int archive) : archive_(archive) {}

    void written(std::size_t bytes) {
        pending_ += bytes;
        if (pending_ >= step) {
            ::sync_file_range(archive_, 0, 0, SYNC_FILE_RANGE_WRITE);
            pending_ = 0;
        }
    }

private:
    static constexpr std::size_t step = std::size_t(8) << 20;
    int archive_;
    std::size_t pending_ = 0;
};

// libarchive reads names in the calling thread's locale and marks them in the ZIP as UTF-8 only when
// that locale is a UTF-8 one; under a C locale, as some service managers start programs, other
// systems would show Vietnamese names garbled. This thread archives under C.UTF-8, whatever the
// program's own locale.
class Utf8ThreadLocale {
public:
    Utf8ThreadLocale() : utf8_(::newlocale(LC_ALL_MASK, "C.UTF-8", locale_t(nullptr))) {
        if (utf8_) {
            previous_ = ::uselocale(utf8_);
        }
    }
    ~Utf8ThreadLocale() {
        if (utf8_) {
            ::uselocale(previous_);
            ::freelocale(utf8_);
        }
    }
    Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
    Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;

private:
    locale_t utf8_;
    locale_t previous_ = LC_GLOBAL_LOCALE;
};

// The archive as the writer fills it: opened and written through the fault seam like every file Kivo
// writes, so that what the disk refused is known by its errno and a test can end the process after
// any block.
struct ArchiveFile {
    sys::Descriptor descriptor;
    std::optional<SystemError> failure;
};

la_ssize_t writeBlock(struct archive*, void* client, const void* buffer, size_t length) {
    auto* file = static_cast<ArchiveFile*>(client);
    ssize_t written = 0;
    do {
        written = sys::write(file->descriptor.get(), buffer, length);
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        file->failure = SystemError(errno);
        return -1;
    }
    return written;
}

// The descriptor closes with the file; flushing it is the run's last step, after the writer closed.
int keepOpen(struct archive*, void*) {
    return ARCHIVE_OK;
}

// An unsuccessful run and the system's reason for it: what the archive file's own writes met, else
// the errno libarchive passed on about `subject` (an entry of the project; none for the archive).
// libarchive's own messages are English, and its EINVAL says it was misused, nothing the user can
// act on: without a system reason, the run says only that libarchive failed.
ArchiverRun failedRun(struct archive* archive, const ArchiveFile& file, const QString& subject = {}) {
    if (file.failure) {
        return ArchiverRun{1, {}, file.failure};
    }
    const int code = archive_errno(archive);
    if (code > 0 && code != EINVAL) {
        return ArchiverRun{1, {}, SystemError(code, subject)};
    }
    return ArchiverRun{1, QByteArray("libarchive failed without a system reason"), std::nullopt};
}

} // namespace

bool ZipArchiver::storesUncompressed(QByteArrayView fileName) {
    static constexpr std::array<std::string_view, 13> compressed{"jpg", "jpeg", "png", "heic", "webp", "gif", "mp4",
                                                                 "mov", "m4a",  "mp3", "zip",  "rar",  "7z"};
    const qsizetype dot = fileName.lastIndexOf('.');
    const qsizetype slash = fileName.lastIndexOf('/');
    if (dot < 0 || dot < slash) {
        return false;
    }
    const QByteArray extension = fileName.sliced(dot + 1).toByteArray().toLower();
    return std::ranges::find(compressed, std::string_view(extension.constData(), std::size_t(extension.size()))) !=
           compressed.end();
}

ArchiverRun ZipArchiver::archive(const FilePath& projectFolder, const FilePath& stagedArchive) {
    const Utf8ThreadLocale utf8;
    // Before the writer, which may still write a block while it is freed.
    ArchiveFile file;
    const std::unique_ptr<struct archive, WriterFree> writer(archive_write_new());
    const std::unique_ptr<struct archive, ReaderFree> disk(archive_read_disk_new());
    const std::unique_ptr<struct archive_entry, EntryFree> entry(archive_entry_new());
    if (!writer || !disk || !entry) {
        throw std::bad_alloc();
    }
    // A new file in a new stage: never one already there, nor one a link points at.
    file.descriptor.reset(
        sys::openAt(AT_FDCWD, stagedArchive.nativeBytes().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666));
    if (!file.descriptor.valid()) {
        return ArchiverRun{1, {}, SystemError(errno)};
    }
    // The last block is written as long as it is, not padded as for a tape.
    if (archive_write_set_format_zip(writer.get()) != ARCHIVE_OK ||
        archive_write_set_format_option(writer.get(), "zip", "compression-level", deflateLevel) != ARCHIVE_OK ||
        archive_write_set_bytes_per_block(writer.get(), writeBlockBytes) != ARCHIVE_OK ||
        archive_write_set_bytes_in_last_block(writer.get(), 1) != ARCHIVE_OK ||
        archive_write_open2(writer.get(), &file, nullptr, writeBlock, keepOpen, nullptr) != ARCHIVE_OK) {
        return failedRun(writer.get(), file);
    }
    // Links are archived as links (the inventory has refused them before); a ZIP keeps no extended
    // attributes, access lists or file flags, so none are read; holes read as the zeros they hold.
    archive_read_disk_set_symlink_physical(disk.get());
    archive_read_disk_set_standard_lookup(disk.get());
    archive_read_disk_set_behavior(disk.get(), ARCHIVE_READDISK_NO_XATTR | ARCHIVE_READDISK_NO_ACL |
                                                   ARCHIVE_READDISK_NO_FFLAGS | ARCHIVE_READDISK_NO_SPARSE);
    const std::string root = projectFolder.nativeBytes();
    // Entry names start at the project folder's own name.
    const std::size_t parentLength = root.size() - projectFolder.name().toUtf8().size();
    if (archive_read_disk_open(disk.get(), root.c_str()) != ARCHIVE_OK) {
        return failedRun(disk.get(), file, projectFolder.name());
    }
    EarlyWriteback writeback(file.descriptor.get());
    while (true) {
        archive_entry_clear(entry.get());
        const int next = archive_read_next_header2(disk.get(), entry.get());
        if (next == ARCHIVE_EOF) {
            break;
        }
        const char* path = archive_entry_pathname(entry.get());
        const std::string name = path && std::strlen(path) > parentLength ? std::string(path).substr(parentLength)
                                                                          : projectFolder.name().toStdString();
        const QString subject = QString::fromStdString(name);
        // A warning means something of the entry could not be read: the archive would not be whole.
        if (next != ARCHIVE_OK) {
            return failedRun(disk.get(), file, subject);
        }
        archive_read_disk_descend(disk.get());
        archive_entry_copy_pathname(entry.get(), name.c_str());
        const bool regular = archive_entry_filetype(entry.get()) == AE_IFREG;
        const int chosen = regular && storesUncompressed(QByteArrayView(name.data(), qsizetype(name.size())))
                               ? archive_write_zip_set_compression_store(writer.get())
                               : archive_write_zip_set_compression_deflate(writer.get());
        if (chosen != ARCHIVE_OK || archive_write_header(writer.get(), entry.get()) != ARCHIVE_OK) {
            return failedRun(writer.get(), file, subject);
        }
        if (regular) {
            const void* block = nullptr;
            std::size_t size = 0;
            la_int64_t offset = 0;
            int read = ARCHIVE_OK;
            while ((read = archive_read_data_block(disk.get(), &block, &size, &offset)) == ARCHIVE_OK) {
                if (archive_write_data(writer.get(), block, size) != la_ssize_t(size)) {
                    return failedRun(writer.get(), file, subject);
                }
                writeback.written(size);
            }
            if (read != ARCHIVE_EOF) {
                return failedRun(disk.get(), file, subject);
            }
        }
        if (archive_write_finish_entry(writer.get()) != ARCHIVE_OK) {
            return failedRun(writer.get(), file, subject);
        }
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK) {
        return failedRun(writer.get(), file);
    }
    // On stable storage before it is recorded and published: a crash after publication must not leave
    // an archive with nothing in it at the export folder. A disk that fills only when the written
    // blocks are given their place says so here.
    if (sys::fsync(file.descriptor.get()) != 0) {
        return ArchiverRun{1, {}, SystemError(errno)};
    }
    return ArchiverRun{};
}

} // namespace kivo
