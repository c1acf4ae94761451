#include "core/persistence/record_log.h"

#include "core/base/crc32c.h"
#include "core/base/errors.h"
#include "core/base/item_exists.h"
#include "core/base/json_codec.h"
#include "core/persistence/local_store.h"

#include <QtEndian>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>

namespace kivo {

namespace {

// A record on disk: its length, the checksum of its bytes and the checksum of those first eight header
// bytes, each a little-endian 32-bit number, then the bytes. The header's own checksum keeps a damaged
// length from passing for a torn record and silently hiding every record after it.
constexpr qsizetype headerSize = 12;

std::uint32_t numberAt(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<std::uint32_t>(bytes.data() + at);
}

void appendNumber(QByteArray& bytes, std::uint32_t number) {
    char little[4];
    qToLittleEndian(number, little);
    bytes.append(little, 4);
}

void appendFramed(QByteArray& bytes, const QByteArray& record) {
    const qsizetype start = bytes.size();
    appendNumber(bytes, static_cast<std::uint32_t>(record.size()));
    appendNumber(bytes, crc32c(record));
    appendNumber(bytes, crc32c(QByteArrayView(bytes).sliced(start, 8)));
    bytes += record;
}

bool allZeros(QByteArrayView bytes) {
    return std::ranges::all_of(bytes, [](char byte) { return byte == 0; });
}

[[noreturn]] void damaged(const FilePath& path, qsizetype at) {
    throw json::DecodeError("bản ghi bị hỏng (mã kiểm tra không khớp)",
                            path.name().toStdString() + ", byte thứ " + std::to_string(at));
}

} // namespace

std::vector<QByteArray> RecordLog::read() {
    const std::optional<QByteArray> bytes = store_io::read(path_, largest_);
    std::vector<QByteArray> records;
    qsizetype at = 0;
    while (bytes && at < bytes->size()) {
        const QByteArrayView rest = QByteArrayView(*bytes).sliced(at);
        // A torn header, or zeros where a crash kept the new length of the file but not its bytes.
        if (rest.size() < headerSize || allZeros(rest)) {
            break;
        }
        if (crc32c(rest.first(8)) != numberAt(rest, 8)) {
            damaged(path_, at);
        }
        const qsizetype length = numberAt(rest, 0);
        if (rest.size() - headerSize < length) {
            break; // torn: the append ended before all of its bytes were written
        }
        const QByteArrayView record = rest.sliced(headerSize, length);
        if (crc32c(record) != numberAt(rest, 4)) {
            damaged(path_, at);
        }
        records.push_back(record.toByteArray());
        at += headerSize + length;
    }
    end_ = at;
    tail_ = bytes && at < bytes->size();
    // A crash that kept the file's new length but not its bytes leaves zeros as long as the whole
    // append, a header at least. Anything else, even a few zeros, is a cut: the start of a record whose
    // length happens to begin with zero bytes is zeros too.
    const QByteArrayView rest = tail_ ? QByteArrayView(*bytes).sliced(at) : QByteArrayView();
    foundUnread_ = tail_ && (rest.size() < headerSize || !allZeros(rest));
    unread_ = foundUnread_ ? *bytes : QByteArray();
    return records;
}

int RecordLog::descriptor() {
    if (!file_.valid()) {
        const std::string native = path_.nativeBytes();
        // Not blocking: a FIFO put in the file's place refuses at once (ENXIO) instead of waiting for a
        // reader. On a regular file the flag changes nothing.
        constexpr int flags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        sys::Descriptor file(sys::openAt(AT_FDCWD, native.c_str(), flags));
        if (!file.valid() && errno == ENOENT) {
            store_io::createFolders(path_.parent());
            file = sys::Descriptor(sys::openAt(AT_FDCWD, native.c_str(), flags | O_CREAT | O_EXCL, 0600));
            unflushedName_ = file.valid();
        }
        if (!file.valid()) {
            throwSystemError();
        }
        file_ = std::move(file);
    }
    // A record flushed into a file whose name is not yet on stable storage could vanish with the name.
    if (unflushedName_) {
        const sys::Descriptor folder(
            sys::openAt(AT_FDCWD, path_.parent().nativeBytes().c_str(), O_RDONLY | O_DIRECTORY));
        if (!folder.valid() || sys::fsync(folder.get()) != 0) {
            throwSystemError();
        }
        unflushedName_ = false;
    }
    return file_.get();
}

void RecordLog::keepUnread() {
    if (unread_.isEmpty()) {
        return;
    }
    FilePath copy = path_.parent().appending(path_.name() + QStringLiteral(".unread"));
    for (int number = 2; itemExists(copy); ++number) {
        copy = path_.parent().appending(path_.name() + QStringLiteral(".unread-") + QString::number(number));
    }
    store_io::write(copy, unread_);
    if (onSetAside_) {
        onSetAside_(copy);
    }
    unread_.clear();
    setAside_ = std::move(copy);
}

void RecordLog::cutBack(int fd) {
    keepUnread();
    if (sys::ftruncate(fd, end_) != 0) {
        throwSystemError();
    }
    tail_ = false;
}

void RecordLog::append(const std::vector<QByteArray>& records) {
    write(records, true);
}

void RecordLog::appendUnflushed(const std::vector<QByteArray>& records) {
    write(records, false);
}

void RecordLog::write(const std::vector<QByteArray>& records, bool flush) {
    QByteArray bytes;
    qsizetype size = 0;
    for (const QByteArray& record : records) size += headerSize + record.size();
    bytes.reserve(size);
    for (const QByteArray& record : records) appendFramed(bytes, record);

    const int fd = descriptor();
    if (tail_) {
        cutBack(fd);
    }
    if (!sys::append(fd, bytes.constData(), static_cast<size_t>(bytes.size())) || (flush && sys::fdatasync(fd) != 0)) {
        const int error = errno;
        // Whatever part of the append reached the file goes now, or before the next append when even
        // that fails: a record its owner was told had failed must never be read back.
        tail_ = true;
        if (sys::ftruncate(fd, end_) == 0) {
            tail_ = false;
        }
        throw SystemError(error);
    }
    end_ += bytes.size();
}

void RecordLog::clear() {
    if (end_ == 0 && !tail_) {
        return;
    }
    const int fd = descriptor();
    keepUnread();
    if (sys::ftruncate(fd, 0) != 0) {
        throwSystemError();
    }
    end_ = 0;
    tail_ = false;
    if (sys::fdatasync(fd) != 0) {
        throwSystemError();
    }
}

} // namespace kivo
