#include "platform/thumbnails/psd_composite.h"

#include <cstdint>
#include <cstring>

namespace kivo::PsdComposite {

namespace {

enum class ColourMode : quint16 { grey = 1, rgb = 3, cmyk = 4 };
enum class Compression : quint16 { raw = 0, packBits = 1 };

// The format's own limits for version 1 documents.
constexpr quint32 largestSide = 30'000;
constexpr quint16 mostChannels = 56;

// A read position in the document that never moves past its end.
class Cursor {
public:
    explicit Cursor(const QByteArray& bytes)
        : data_(reinterpret_cast<const uchar*>(bytes.constData())), size_(bytes.size()) {}

    qsizetype position() const { return position_; }
    qsizetype remaining() const { return size_ - position_; }
    const uchar* at(qsizetype offset) const { return data_ + offset; }

    bool u16(quint16& value) {
        if (remaining() < 2) return false;
        value = quint16(data_[position_] << 8 | data_[position_ + 1]);
        position_ += 2;
        return true;
    }
    bool u32(quint32& value) {
        if (remaining() < 4) return false;
        value = quint32(data_[position_]) << 24 | quint32(data_[position_ + 1]) << 16 |
                quint32(data_[position_ + 2]) << 8 | quint32(data_[position_ + 3]);
        position_ += 4;
        return true;
    }
    bool skip(quint64 count) {
        if (count > quint64(remaining())) return false;
        position_ += qsizetype(count);
        return true;
    }
    // A section that starts with its length: skipped whole, or the document is damaged.
    bool skipSection() {
        quint32 length = 0;
        return u32(length) && skip(length);
    }

private:
    const uchar* data_;
    qsizetype size_;
    qsizetype position_ = 0;
};

// One PackBits-compressed row: `input` must unpack to exactly `output.size()` bytes, neither buffer
// being read or written past its end.
bool unpackRow(const uchar* input, qsizetype inputSize, uchar* output, qsizetype outputSize) {
    qsizetype in = 0;
    qsizetype out = 0;
    while (in < inputSize) {
        const int header = std::int8_t(input[in++]);
        if (header >= 0) {
            const qsizetype length = header + 1;
            if (length > inputSize - in || length > outputSize - out) return false;
            std::memcpy(output + out, input + in, size_t(length));
            in += length;
            out += length;
        } else if (header != -128) { // -128 is a no-op some writers pad with
            const qsizetype length = 1 - header;
            if (in >= inputSize || length > outputSize - out) return false;
            std::memset(output + out, input[in++], size_t(length));
            out += length;
        }
    }
    return out == outputSize;
}

// Puts one decoded row of channel `channel` into the picture. Photoshop stores CMYK as the paper
// left uncovered (255 = no ink); the colour is each of C, M, Y times K, which arrives last.
void placeRow(QImage& image, ColourMode mode, int channel, int y, const uchar* row) {
    const int width = image.width();
    if (mode == ColourMode::grey) {
        std::memcpy(image.scanLine(y), row, size_t(width));
        return;
    }
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
    if (channel == 3) {
        for (int x = 0; x < width; ++x) {
            const int k = row[x];
            const QRgb p = pixels[x];
            pixels[x] = qRgb(qRed(p) * k / 255, qGreen(p) * k / 255, qBlue(p) * k / 255);
        }
        return;
    }
    const int shift = 16 - 8 * channel; // red, green, blue
    for (int x = 0; x < width; ++x) {
        pixels[x] = (pixels[x] & ~(QRgb(0xff) << shift)) | QRgb(row[x]) << shift;
    }
}

} // namespace

bool hasSignature(const QByteArray& bytes) {
    return bytes.startsWith("8BPS");
}

QImage read(const QByteArray& bytes, qint64 pixelBytesLimit) {
    Cursor cursor(bytes);
    quint16 version = 0;
    quint16 channels = 0;
    quint32 height = 0;
    quint32 width = 0;
    quint16 depth = 0;
    quint16 modeValue = 0;
    if (!hasSignature(bytes) || !cursor.skip(4) || !cursor.u16(version) || !cursor.skip(6) || !cursor.u16(channels) ||
        !cursor.u32(height) || !cursor.u32(width) || !cursor.u16(depth) || !cursor.u16(modeValue)) {
        return {};
    }
    const auto mode = ColourMode(modeValue);
    const int used = mode == ColourMode::grey ? 1 : mode == ColourMode::rgb ? 3 : mode == ColourMode::cmyk ? 4 : 0;
    if (version != 1 || depth != 8 || used == 0 || channels < used || channels > mostChannels || width < 1 ||
        height < 1 || width > largestSide || height > largestSide || qint64(width) * height * 4 > pixelBytesLimit) {
        return {};
    }
    // Colour mode data, image resources, layers and masks: nothing here needs them.
    quint16 compressionValue = 0;
    if (!cursor.skipSection() || !cursor.skipSection() || !cursor.skipSection() || !cursor.u16(compressionValue)) {
        return {};
    }
    const auto compression = Compression(compressionValue);
    const qsizetype rowBytes = width;
    const qsizetype planeBytes = rowBytes * height;
    // Compressed, the row lengths of every channel come first, then the rows, channel after channel.
    const qsizetype tableBytes = compression == Compression::packBits ? qsizetype(channels) * height * 2 : 0;
    const bool complete = compression == Compression::raw        ? cursor.remaining() >= planeBytes * used
                          : compression == Compression::packBits ? cursor.remaining() >= tableBytes
                                                                 : false;
    if (!complete) {
        return {};
    }
    QImage image(int(width), int(height), mode == ColourMode::grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::white);
    QByteArray unpacked(rowBytes, Qt::Uninitialized);
    const qsizetype table = cursor.position();
    qsizetype next = table + tableBytes;
    for (int channel = 0; channel < used; ++channel) {
        for (int y = 0; y < int(height); ++y) {
            if (compression == Compression::raw) {
                placeRow(image, mode, channel, y, cursor.at(cursor.position() + channel * planeBytes + y * rowBytes));
                continue;
            }
            const uchar* entry = cursor.at(table + 2 * (qsizetype(channel) * height + y));
            const qsizetype length = entry[0] << 8 | entry[1];
            if (length > qsizetype(bytes.size()) - next ||
                !unpackRow(cursor.at(next), length, reinterpret_cast<uchar*>(unpacked.data()), rowBytes)) {
                return {};
            }
            next += length;
            placeRow(image, mode, channel, y, reinterpret_cast<const uchar*>(unpacked.constData()));
        }
    }
    return image;
}

} // namespace kivo::PsdComposite
