#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QtEndian>

#include <vector>

namespace kivo::testing {

// Photoshop documents written byte by byte, so that tests can make good ones from a picture and then
// damage them where they choose.
struct PsdDocument {
    quint16 version = 1;
    quint16 channels = 3;
    quint32 height = 0;
    quint32 width = 0;
    quint16 depth = 8;
    quint16 mode = 3; // 1 grey, 3 RGB, 4 CMYK
    QByteArray colourModeData;
    QByteArray resources;
    QByteArray layers;
    quint16 compression = 0; // 0 raw, 1 PackBits
    QByteArray imageData;
};

inline void appendU16(QByteArray& bytes, quint16 value) {
    bytes.append(char(value >> 8)).append(char(value));
}
inline void appendU32(QByteArray& bytes, quint32 value) {
    appendU16(bytes, quint16(value >> 16));
    appendU16(bytes, quint16(value));
}

inline QByteArray psdBytes(const PsdDocument& document) {
    QByteArray bytes("8BPS");
    appendU16(bytes, document.version);
    bytes.append(6, '\0');
    appendU16(bytes, document.channels);
    appendU32(bytes, document.height);
    appendU32(bytes, document.width);
    appendU16(bytes, document.depth);
    appendU16(bytes, document.mode);
    for (const QByteArray* section : {&document.colourModeData, &document.resources, &document.layers}) {
        appendU32(bytes, quint32(section->size()));
        bytes += *section;
    }
    appendU16(bytes, document.compression);
    return bytes + document.imageData;
}

// PackBits as Photoshop writes it: runs of three or more equal bytes repeated, the rest literal.
inline QByteArray packBits(const QByteArray& row) {
    QByteArray packed;
    qsizetype i = 0;
    while (i < row.size()) {
        qsizetype run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i]) ++run;
        if (run >= 3) {
            packed.append(char(1 - run)).append(row[i]);
            i += run;
            continue;
        }
        qsizetype literal = 0;
        while (i + literal < row.size() && literal < 128 &&
               !(i + literal + 2 < row.size() && row[i + literal] == row[i + literal + 1] &&
                 row[i + literal] == row[i + literal + 2])) {
            ++literal;
        }
        packed.append(char(literal - 1)).append(row.mid(i, literal));
        i += literal;
    }
    return packed;
}

enum class PsdMode : quint16 { grey = 1, rgb = 3, cmyk = 4 };

// The picture as a document's composite image, with `extraChannels` more (an alpha channel, spot
// colours) filled with 255 after the colour ones.
inline PsdDocument psdOf(const QImage& picture, PsdMode mode, bool packed, int extraChannels = 0) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int colours = mode == PsdMode::grey ? 1 : mode == PsdMode::rgb ? 3 : 4;
    PsdDocument document;
    document.channels = quint16(colours + extraChannels);
    document.height = quint32(image.height());
    document.width = quint32(image.width());
    document.mode = quint16(mode);
    document.compression = packed ? 1 : 0;
    std::vector<QByteArray> rows; // channel after channel
    for (int channel = 0; channel < colours + extraChannels; ++channel) {
        for (int y = 0; y < image.height(); ++y) {
            QByteArray row(image.width(), char(255));
            for (int x = 0; x < image.width() && channel < colours; ++x) {
                const QColor colour = image.pixelColor(x, y);
                const int rgb[] = {colour.red(), colour.green(), colour.blue()};
                if (mode == PsdMode::grey) {
                    row[x] = char(qGray(colour.rgb()));
                } else if (mode == PsdMode::rgb) {
                    row[x] = char(rgb[channel]);
                } else {
                    // No black ink: the paper left uncovered by C, M and Y is the colour itself.
                    row[x] = char(channel < 3 ? rgb[channel] : 255);
                }
            }
            rows.push_back(packed ? packBits(row) : row);
        }
    }
    if (packed) {
        for (const QByteArray& row : rows) appendU16(document.imageData, quint16(row.size()));
    }
    for (const QByteArray& row : rows) document.imageData += row;
    return document;
}

// The picture as a 16-bit grey or RGB composite: each eight-bit value v stored as v × 257, big-endian.
inline PsdDocument psd16Of(const QImage& picture, PsdMode mode, bool packed) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const int colours = mode == PsdMode::grey ? 1 : 3;
    PsdDocument document;
    document.channels = quint16(colours);
    document.height = quint32(image.height());
    document.width = quint32(image.width());
    document.depth = 16;
    document.mode = quint16(mode);
    document.compression = packed ? 1 : 0;
    std::vector<QByteArray> rows;
    for (int channel = 0; channel < colours; ++channel) {
        for (int y = 0; y < image.height(); ++y) {
            QByteArray row;
            for (int x = 0; x < image.width(); ++x) {
                const QRgb rgb = image.pixel(x, y);
                const int value = mode == PsdMode::grey ? qGray(rgb)
                                  : channel == 0        ? qRed(rgb)
                                  : channel == 1        ? qGreen(rgb)
                                                        : qBlue(rgb);
                appendU16(row, quint16(value * 257));
            }
            rows.push_back(packed ? packBits(row) : row);
        }
    }
    if (packed) {
        for (const QByteArray& row : rows) appendU16(document.imageData, quint16(row.size()));
    }
    for (const QByteArray& row : rows) document.imageData += row;
    return document;
}

// One image resource block ("8BIM", id, empty name, length, data padded to an even size).
inline QByteArray resourceBlock(quint16 id, const QByteArray& data) {
    QByteArray block("8BIM");
    appendU16(block, id);
    block.append(2, '\0');
    appendU32(block, quint32(data.size()));
    block += data;
    if (data.size() % 2) block.append('\0');
    return block;
}

// The thumbnail resource (1036) around a JPEG of `width` × `height` pixels.
inline QByteArray thumbnailResource(const QByteArray& jpeg, int width, int height) {
    QByteArray data;
    appendU32(data, 1); // JPEG
    appendU32(data, quint32(width));
    appendU32(data, quint32(height));
    appendU32(data, quint32((width * 24 + 31) / 32 * 4));
    appendU32(data, quint32((width * 24 + 31) / 32 * 4 * height));
    appendU32(data, quint32(jpeg.size()));
    appendU16(data, 24);
    appendU16(data, 1);
    return resourceBlock(1036, data + jpeg);
}

} // namespace kivo::testing
