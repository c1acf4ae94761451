#pragma once

#include <QByteArray>
#include <QIODevice>

#include <optional>

namespace kivo {

// Where the bytes of a picture or a document come from: a buffer already read, or a file open at a
// descriptor and read piece by piece as it is decoded, so that a file of gigabytes is never held in
// memory and one that holds no picture is left after its first bytes.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual qint64 size() const = 0;
    // Exactly `length` bytes from `offset` into `data`, or false.
    virtual bool readAt(qint64 offset, char* data, qint64 length) const = 0;
    // Every byte, for the readers that take nothing less (WebP, SVG, HEIC, PDF): those of a buffer as
    // they are, however many; those of a file only when they are at most `largest`.
    virtual std::optional<QByteArray> whole(qint64 largest) const;

    // Up to `length` bytes from `offset`, fewer at the end; none when they cannot be read.
    std::optional<QByteArray> read(qint64 offset, qint64 length) const;
};

class BufferSource final : public ByteSource {
public:
    explicit BufferSource(const QByteArray& bytes) : bytes_(bytes) {}
    qint64 size() const override { return bytes_.size(); }
    bool readAt(qint64 offset, char* data, qint64 length) const override;
    std::optional<QByteArray> whole(qint64 largest) const override;

private:
    const QByteArray& bytes_;
};

// A file open at `fd`, `size` bytes as its status said, read with pread: the descriptor's offset is
// left alone. A file cut shorter meanwhile fails the read that reaches past its end.
class DescriptorSource final : public ByteSource {
public:
    DescriptorSource(int fd, qint64 size) : fd_(fd), size_(size) {}
    qint64 size() const override { return size_; }
    bool readAt(qint64 offset, char* data, qint64 length) const override;

private:
    int fd_;
    qint64 size_;
};

// A source as a device Qt's image readers read from, and seek in, as they decode: they ask for a few
// bytes at a time, so the source is read ahead in blocks. Open for reading once made.
class SourceDevice final : public QIODevice {
public:
    explicit SourceDevice(const ByteSource& source);
    bool isSequential() const override { return false; }
    qint64 size() const override { return source_.size(); }

protected:
    qint64 readData(char* data, qint64 length) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const ByteSource& source_;
    // The block read last, and where in the source it starts.
    QByteArray block_;
    qint64 blockStart_ = 0;
};

} // namespace kivo
