#include "platform/thumbnails/psd_composite.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace kivo::PsdComposite {

namespace {

enum class ColourMode : quint16 { grey = 1, rgb = 3, cmyk = 4 };
enum class Compression : quint16 { raw = 0, packBits = 1 };

// The format's own limits for version 1 documents.
constexpr int largestSide = 30'000;
constexpr quint16 mostChannels = 56;
// The image resource that holds a small JPEG of the document, and the header before its JPEG.
constexpr quint16 thumbnailResource = 1036;
constexpr qint64 thumbnailHeaderBytes = 28;
constexpr quint32 thumbnailIsJpeg = 1;
// Photoshop's thumbnails are at most a few hundred pixels; a resource claiming more is not one.
constexpr qint64 largestThumbnail = qint64(8) << 20;

// A read position in the document that never moves past its end.
class Cursor {
public:
    explicit Cursor(const ByteSource& source) : source_(source), size_(source.size()) {}

    qint64 position() const { return position_; }
    qint64 remaining() const { return size_ - position_; }

    bool u16(quint16& value) {
        uchar bytes[2];
        if (!source_.readAt(position_, reinterpret_cast<char*>(bytes), 2)) return false;
        value = quint16(bytes[0] << 8 | bytes[1]);
        position_ += 2;
        return true;
    }
    bool u32(quint32& value) {
        uchar bytes[4];
        if (!source_.readAt(position_, reinterpret_cast<char*>(bytes), 4)) return false;
        value = quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | quint32(bytes[3]);
        position_ += 4;
        return true;
    }
    bool skip(quint64 count) {
        if (count > quint64(remaining())) return false;
        position_ += qint64(count);
        return true;
    }

private:
    const ByteSource& source_;
    qint64 size_;
    qint64 position_ = 0;
};

struct Header {
    quint16 channels = 0;
    quint32 height = 0;
    quint32 width = 0;
    quint16 depth = 0;
    ColourMode mode{};
};

// Where the document's parts lie, every one checked to end inside it.
struct Layout {
    Header header;
    qint64 resources = 0;
    qint64 resourcesEnd = 0;
    // The composite: its compression field onwards. None when the document stops before it.
    std::optional<qint64> composite;
};

std::optional<Layout> layoutOf(const ByteSource& source) {
    Cursor cursor(source);
    char signature[4];
    Layout layout;
    Header& header = layout.header;
    quint16 version = 0;
    quint16 mode = 0;
    quint32 colourModeBytes = 0;
    quint32 resourceBytes = 0;
    if (!source.readAt(0, signature, 4) || std::memcmp(signature, "8BPS", 4) != 0 || !cursor.skip(4) ||
        !cursor.u16(version) || !cursor.skip(6) || !cursor.u16(header.channels) || !cursor.u32(header.height) ||
        !cursor.u32(header.width) || !cursor.u16(header.depth) || !cursor.u16(mode) || version != 1 ||
        header.channels < 1 || header.channels > mostChannels || header.width < 1 || header.height < 1 ||
        header.width > quint32(largestSide) || header.height > quint32(largestSide)) {
        return std::nullopt;
    }
    header.mode = ColourMode(mode);
    // Colour mode data and layers are of no use here; the resources may hold the thumbnail.
    if (!cursor.u32(colourModeBytes) || !cursor.skip(colourModeBytes) || !cursor.u32(resourceBytes)) {
        return std::nullopt;
    }
    layout.resources = cursor.position();
    quint32 layerBytes = 0;
    if (!cursor.skip(resourceBytes) || !cursor.u32(layerBytes) || !cursor.skip(layerBytes)) {
        return std::nullopt;
    }
    layout.resourcesEnd = layout.resources + resourceBytes;
    if (cursor.remaining() > 0) {
        layout.composite = cursor.position();
    }
    return layout;
}

QSize fitted(QSize size, QSize box) {
    if (size.width() <= box.width() && size.height() <= box.height()) {
        return size;
    }
    return size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The JPEG of the thumbnail resource, fitting `box`; null when there is none or it cannot be read.
QImage thumbnail(const ByteSource& source, const Layout& layout, QSize box) {
    Cursor cursor(source);
    if (!cursor.skip(quint64(layout.resources))) return {};
    while (cursor.position() < layout.resourcesEnd) {
        char signature[4];
        quint16 id = 0;
        uchar nameLength = 0;
        quint32 length = 0;
        if (!source.readAt(cursor.position(), signature, 4) || !cursor.skip(4) || !cursor.u16(id) ||
            !source.readAt(cursor.position(), reinterpret_cast<char*>(&nameLength), 1) ||
            // The name is a Pascal string, its length byte included, padded to an even size.
            !cursor.skip((nameLength + 2u) & ~1u) || !cursor.u32(length) ||
            qint64(length) > layout.resourcesEnd - cursor.position()) {
            return {};
        }
        if (std::memcmp(signature, "8BIM", 4) != 0) return {};
        if (id == thumbnailResource) {
            Cursor data = cursor;
            quint32 format = 0;
            if (length < thumbnailHeaderBytes || length - thumbnailHeaderBytes > largestThumbnail ||
                !data.u32(format) || format != thumbnailIsJpeg) {
                return {};
            }
            QByteArray jpeg(qsizetype(length - thumbnailHeaderBytes), Qt::Uninitialized);
            if (!source.readAt(cursor.position() + thumbnailHeaderBytes, jpeg.data(), jpeg.size())) return {};
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "jpeg");
            const QSize size = reader.size();
            if (!size.isValid() || size.isEmpty()) return {};
            reader.setScaledSize(fitted(size, box));
            return reader.read().convertToFormat(QImage::Format_RGB32);
        }
        if (!cursor.skip((quint64(length) + 1) & ~quint64(1))) return {};
    }
    return {};
}

// One PackBits-compressed row: `input` must unpack to exactly `outputSize` bytes, neither buffer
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

// Puts one row of channel `channel`, already sampled to the picture's width, into the picture.
// Photoshop stores CMYK as the paper left uncovered (255 = no ink); the colour is each of C, M, Y
// times K, which arrives last.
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

int colourChannels(const Header& header) {
    switch (header.mode) {
    case ColourMode::grey:
        return header.depth == 8 || header.depth == 16 ? 1 : 0;
    case ColourMode::rgb:
        return header.depth == 8 || header.depth == 16 ? 3 : 0;
    case ColourMode::cmyk:
        return header.depth == 8 ? 4 : 0;
    }
    return 0;
}

// Which of `count` source positions each of `samples` picture positions shows: the one under its
// centre. With as many samples as positions, each shows its own.
std::vector<qint64> samplePositions(qint64 count, int samples) {
    std::vector<qint64> positions(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) positions[size_t(i)] = (2 * qint64(i) + 1) * count / (2 * qint64(samples));
    return positions;
}

// The composite, sampled to `size`; null when it is damaged. `used` colour channels are read of the
// header's channels, which are stored one after the other.
QImage composite(const ByteSource& source, const Layout& layout, int used, QSize size) {
    const Header& header = layout.header;
    Cursor cursor(source);
    quint16 compressionValue = 0;
    if (!cursor.skip(quint64(*layout.composite)) || !cursor.u16(compressionValue)) return {};
    const auto compression = Compression(compressionValue);
    const qint64 sampleBytes = header.depth / 8;
    const qint64 rowBytes = qint64(header.width) * sampleBytes;
    const qint64 height = header.height;
    const qint64 start = cursor.position();
    // Compressed, the row lengths of every channel come first, then the rows, channel after channel.
    std::vector<uchar> table;
    qint64 rows = start;
    if (compression == Compression::raw) {
        if (used * height * rowBytes > cursor.remaining()) return {};
    } else if (compression == Compression::packBits) {
        const qint64 tableBytes = qint64(header.channels) * height * 2;
        if (tableBytes > cursor.remaining()) return {};
        table.resize(size_t(used * height * 2));
        if (!source.readAt(start, reinterpret_cast<char*>(table.data()), qint64(table.size()))) return {};
        rows = start + tableBytes;
    } else {
        return {};
    }

    QImage image(size, header.mode == ColourMode::grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull()) return {};
    image.fill(Qt::white);
    const std::vector<qint64> columns = samplePositions(header.width, size.width());
    const std::vector<qint64> lines = samplePositions(height, size.height());
    std::vector<uchar> packed;
    std::vector<uchar> row(static_cast<size_t>(rowBytes));
    std::vector<uchar> sampled(static_cast<size_t>(size.width()));
    qint64 next = rows;
    for (int channel = 0; channel < used; ++channel) {
        size_t line = 0;
        for (qint64 y = 0; y < height; ++y) {
            const bool shown = line < lines.size() && lines[line] == y;
            if (compression == Compression::raw) {
                if (!shown) continue;
                const qint64 offset = start + (channel * height + y) * rowBytes;
                if (!source.readAt(offset, reinterpret_cast<char*>(row.data()), rowBytes)) return {};
            } else {
                const uchar* entry = table.data() + 2 * (channel * height + y);
                const qint64 length = entry[0] << 8 | entry[1];
                if (length > source.size() - next) return {};
                if (shown) {
                    packed.resize(size_t(length));
                    if (!source.readAt(next, reinterpret_cast<char*>(packed.data()), length) ||
                        !unpackRow(packed.data(), length, row.data(), rowBytes)) {
                        return {};
                    }
                }
                next += length;
                if (!shown) continue;
            }
            // Sixteen-bit samples are big-endian: their first byte is the eight-bit value.
            for (size_t x = 0; x < columns.size(); ++x) sampled[x] = row[size_t(columns[x] * sampleBytes)];
            placeRow(image, header.mode, channel, int(line), sampled.data());
            ++line;
        }
    }
    return image;
}

// The composite when it is there and of a kind read here, else the thumbnail resource.
QImage picture(const ByteSource& source, const Layout& layout, QSize size, QSize box) {
    const int used = colourChannels(layout.header);
    if (layout.composite && used > 0 && layout.header.channels >= used) {
        return composite(source, layout, used, size);
    }
    return thumbnail(source, layout, box);
}

} // namespace

bool hasSignature(const QByteArray& bytes) {
    return bytes.startsWith("8BPS");
}

QImage read(const ByteSource& source, qint64 pixelBytesLimit) {
    const auto layout = layoutOf(source);
    if (!layout) return {};
    const QSize size(int(layout->header.width), int(layout->header.height));
    if (qint64(size.width()) * size.height() * 4 > pixelBytesLimit) return {};
    // The thumbnail, when it stands in, is small: it comes at its own size.
    return picture(source, *layout, size, QSize(largestSide, largestSide));
}

QImage read(const ByteSource& source, QSize box) {
    const auto layout = layoutOf(source);
    if (!layout || box.isEmpty()) return {};
    return picture(source, *layout, fitted(QSize(int(layout->header.width), int(layout->header.height)), box), box);
}

} // namespace kivo::PsdComposite
