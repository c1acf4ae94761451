#include "platform/thumbnails/png_scaled_reader.h"
#include "platform/thumbnails/thumbnail_reader.h"

#include "platform/test_pictures.h"
#include "support/large_png.h"

#include <QColor>

#include <gtest/gtest.h>

// Pictures of the size of a user's posters and photographs are read at the size they are drawn at,
// whatever their own: Qt's readers would refuse to hold them whole (and said so only in the log).
namespace kivo {
namespace {

using testing::encoded;
using testing::largePng;
using testing::near;

const QColor posterTop(230, 30, 30);
const QColor posterBottom(30, 60, 220);

// Red above, blue below, so that a picture read upside down or cut short shows.
std::function<QColor(int)> posterHalves(int height) {
    return [height](int y) { return y < height / 2 ? posterTop : posterBottom; };
}

// Each large PNG, as a user hands it over and as the drawing reads it: the size that fits the box, red
// at its top and blue at its foot, and nothing over the pixel ceiling held on the way.
TEST(LargePictures, APngOfAnySizeIsReadAtTheSizeItIsDrawnAt) {
    using Scope = ThumbnailReader::DecodeScope;
    struct Case {
        const char* name;
        int width;
        int height;
        bool interlaced;
        QSize box;
        QSize expected;
    };
    const Case cases[] = {
        {"8000 × 8000", 8000, 8000, false, QSize(1024, 1024), QSize(1024, 1024)},
        {"a panorama 17000 × 1100", 17000, 1100, false, QSize(512, 512), QSize(512, 33)},
        {"interlaced 4200 × 4200", 4200, 4200, true, QSize(300, 300), QSize(300, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = largePng(c.width, c.height, posterHalves(c.height), c.interlaced);
        for (const Scope scope : {Scope::picturesOnly, Scope::documents}) {
            const QImage picture = ThumbnailReader::decode(bytes, c.box, scope);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.size(), c.expected);
            EXPECT_TRUE(near(picture.pixelColor(picture.width() / 2, 0), posterTop));
            EXPECT_TRUE(near(picture.pixelColor(picture.width() / 2, picture.height() - 1), posterBottom));
        }
    }
}

// Averaged as the file is read: transparent pixels add no colour, half-transparent rows keep their
// share of alpha, and an edge between two colours falls on the picture's pixel it falls on.
TEST(LargePictures, TheRowsAreAveragedWithTheirAlpha) {
    const QByteArray bytes = largePng(4096, 4096, [](int y) {
        // Four bands a quarter high each: red, transparent, half-transparent blue, then a row-by-row
        // alternation of black and white.
        if (y < 1024) return QColor(255, 0, 0);
        if (y < 2048) return QColor(0, 255, 0, 0);
        if (y < 3072) return QColor(0, 0, 255, 128);
        return y % 2 ? QColor(Qt::white) : QColor(Qt::black);
    });
    const QImage picture = PngScaledReader::read(BufferSource(bytes), QSize(4, 4), ThumbnailReader::streamedPixelsLimit)
                               .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(4, 4));
    EXPECT_EQ(picture.pixelColor(1, 0), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(1, 2).alpha(), 128);
    EXPECT_EQ(picture.pixelColor(1, 2).blue(), 255);
    EXPECT_TRUE(near(picture.pixelColor(1, 3), QColor(128, 128, 128), 3));
}

// A damaged or cut file, one larger than the ceiling of pixels read row by row, and a size larger than
// the file's own give no picture, and never a crash.
TEST(LargePictures, WhatCannotBeReadGivesNoPicture) {
    const QByteArray whole = largePng(5000, 5000, posterHalves(5000));
    const QByteArray cut = whole.first(whole.size() / 2);
    QByteArray damaged = whole;
    for (qsizetype at = damaged.size() / 3; at < damaged.size() / 3 + 64; ++at) {
        damaged[at] = char(~damaged[at]);
    }
    const QSize box(256, 256);
    EXPECT_TRUE(ThumbnailReader::decode(cut, box).isNull());
    EXPECT_TRUE(ThumbnailReader::decode(damaged, box).isNull());
    EXPECT_TRUE(PngScaledReader::read(BufferSource(whole), box, 5000 * 4999).isNull());
    EXPECT_FALSE(PngScaledReader::read(BufferSource(whole), box, 5000 * 5000).isNull());
    EXPECT_TRUE(
        PngScaledReader::read(BufferSource(whole), QSize(5001, 10), ThumbnailReader::streamedPixelsLimit).isNull());
    EXPECT_TRUE(PngScaledReader::read(BufferSource(encoded(testing::filled(8, 8, posterTop), "JPEG")), QSize(4, 4),
                                      ThumbnailReader::streamedPixelsLimit)
                    .isNull());
}

// What Qt's readers hold whole is held to the pixel ceiling: over Qt's own default limit and under
// the ceiling, the picture is read; a picture kept whole (a box as large as the picture) is refused
// over the ceiling rather than taken whole.
TEST(LargePictures, APictureReadWholeIsHeldToTheCeiling) {
    // 6000 × 6000 of 32 bits is 137 MB: over Qt's default limit of 128 MB, under the ceiling.
    const QByteArray bmp = encoded(testing::filled(6000, 6000, posterTop), "BMP");
    const QImage read = ThumbnailReader::decode(bmp, QSize(200, 200));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(200, 200));
    EXPECT_TRUE(near(read.pixelColor(100, 100), posterTop));

    const QByteArray poster = largePng(8200, 8200, posterHalves(8200));
    EXPECT_TRUE(ThumbnailReader::decode(poster, QSize(8200, 8200)).isNull());
}

} // namespace
} // namespace kivo
