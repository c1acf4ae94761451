#include "platform/thumbnails/byte_source.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kivo {

namespace {

// A read of a few bytes costs a system call all the same: the device reads this much at a time.
constexpr qint64 blockBytes = qint64(64) << 10;

} // namespace

std::optional<QByteArray> ByteSource::whole(qint64 largest) const {
    if (size() > largest) return std::nullopt;
    return read(0, size());
}

std::optional<QByteArray> ByteSource::read(qint64 offset, qint64 length) const {
    if (offset < 0 || length < 0 || offset > size()) return std::nullopt;
    QByteArray bytes(qsizetype(qMin(length, size() - offset)), Qt::Uninitialized);
    if (!readAt(offset, bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

bool BufferSource::readAt(qint64 offset, char* data, qint64 length) const {
    if (offset < 0 || length < 0 || offset > size() || length > size() - offset) return false;
    if (length > 0) std::memcpy(data, bytes_.constData() + offset, size_t(length));
    return true;
}

std::optional<QByteArray> BufferSource::whole(qint64) const {
    return bytes_;
}

bool DescriptorSource::readAt(qint64 offset, char* data, qint64 length) const {
    if (offset < 0 || length < 0 || offset > size_ || length > size_ - offset) return false;
    while (length > 0) {
        const ssize_t got = ::pread(fd_, data, size_t(length), offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        data += got;
        offset += got;
        length -= got;
    }
    return true;
}

SourceDevice::SourceDevice(const ByteSource& source) : source_(source) {
    // Unbuffered, so that pos() is where each read starts: the device keeps its own block.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 SourceDevice::readData(char* data, qint64 length) {
    const qint64 start = pos();
    const qint64 wanted = qMin(length, source_.size() - start);
    if (wanted <= 0) return wanted < 0 ? -1 : 0;
    // A long read goes straight to the caller's memory; a short one through the block.
    if (wanted >= blockBytes) return source_.readAt(start, data, wanted) ? wanted : -1;
    if (start < blockStart_ || start + wanted > blockStart_ + block_.size()) {
        const std::optional<QByteArray> block = source_.read(start, blockBytes);
        if (!block) return -1;
        block_ = *block;
        blockStart_ = start;
    }
    std::memcpy(data, block_.constData() + (start - blockStart_), size_t(wanted));
    return wanted;
}

} // namespace kivo
