/*
 * Checks decoding through image cache keys: equal keys mean the same decoded image was handed
 * back, different keys a separate decoding. Pictures are encoded in memory, each test in its own
 * colours, because the decoder is reached through static calls and may remember what earlier tests
 * gave it.
 */
#include "ui/support/artwork_images.h"

#include <QBuffer>
#include <QColor>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

QByteArray png(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TEST(ArtworkImages, EachDistinctPictureIsDecodedOnce) {
    const QByteArray bytes = png(QSize(60, 40), Qt::red);
    const QImage first = ArtworkImages::decoded(bytes);
    ASSERT_EQ(first.size(), QSize(60, 40));
    // The same picture in bytes of another snapshot is the picture already decoded.
    const QByteArray copy(bytes.constData(), bytes.size());
    EXPECT_EQ(ArtworkImages::decoded(copy).cacheKey(), first.cacheKey());

    const QImage other = ArtworkImages::decoded(png(QSize(60, 40), Qt::blue));
    EXPECT_NE(other.cacheKey(), first.cacheKey());
    EXPECT_EQ(other.pixelColor(0, 0), QColor(Qt::blue));
}

TEST(ArtworkImages, BytesThatAreNoPictureAreNone) {
    EXPECT_TRUE(ArtworkImages::decoded({}).isNull());
    EXPECT_TRUE(ArtworkImages::decoded(QByteArrayLiteral("\x89PNG and nothing else")).isNull());
    // Forty bytes hold the PNG signature and the header chunk, 33 bytes together, but no complete
    // pixel data.
    EXPECT_TRUE(ArtworkImages::decoded(png(QSize(8, 8), Qt::green).left(40)).isNull());
}

TEST(ArtworkImages, OnlyTheLastFewDozenAreKept) {
    const QByteArray kept = png(QSize(4, 4), QColor(1, 2, 3));
    const qint64 key = ArtworkImages::decoded(kept).cacheKey();
    // The 64 fillers differ in red and all have green 100, so none equals the kept picture and
    // each needs a place of its own.
    for (int index = 0; index < 64; ++index) {
        ArtworkImages::decoded(png(QSize(4, 4), QColor(index, 100, 200)));
    }
    EXPECT_NE(ArtworkImages::decoded(kept).cacheKey(), key) << "decoded anew after it was dropped";
}
