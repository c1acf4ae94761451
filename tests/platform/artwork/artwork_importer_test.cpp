#include "platform/artwork/artwork_importer.h"

#include "platform/heic_writer.h"
#include "platform/test_pictures.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zlib.h>

namespace kivo {
namespace {

using testing::encoded;
using testing::filled;
using testing::makeFolder;
using testing::TempDir;
using testing::writeFile;

// The colour of the pictures whose colour does not matter.
const QColor anyColour(230, 120, 40);

QImage pictureOf(const ImportedArtwork& artwork) {
    EXPECT_TRUE(artwork.png) << artwork.failure.toStdString();
    EXPECT_TRUE(artwork.failure.isEmpty());
    QImage image;
    if (artwork.png) {
        EXPECT_TRUE(artwork.png->startsWith("\x89PNG"));
        image.loadFromData(*artwork.png, "png");
    }
    return image;
}

// An animated GIF of one-pixel frames in the given palette indices of red, blue. Every code is sent
// right after a clear code, so the codes stay 3 bits wide and no compression table is needed.
QByteArray gifFrames(const std::vector<int>& frames) {
    QByteArray gif("GIF89a");
    gif += QByteArray("\x01\x00\x01\x00\x80\x00\x00", 7); // 1 × 1, a two-colour table
    gif += QByteArray("\xff\x00\x00\x00\x00\xff", 6);     // red, blue
    for (const int index : frames) {
        gif += QByteArray("\x21\xf9\x04\x00\x0a\x00\x00\x00", 8); // 0.1 s each
        gif += QByteArray("\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00", 10);
        gif += char(2);                                             // the smallest code size
        const unsigned codes = 4u | unsigned(index) << 3 | 5u << 6; // clear, the pixel, end
        gif += QByteArray("\x02", 1) + char(codes & 0xff) + char(codes >> 8) + char(0);
    }
    gif += ';';
    return gif;
}

// A grey TIFF of one-pixel pages with the given values, uncompressed, one directory per page.
QByteArray tiffPages(const std::vector<quint8>& pages) {
    QByteArray tiff("II*\0", 4);
    auto u16 = [](QByteArray& out, quint16 v) { out += char(v & 0xff), out += char(v >> 8); };
    auto u32 = [&](QByteArray& out, quint32 v) { u16(out, quint16(v & 0xffff)), u16(out, quint16(v >> 16)); };
    const quint32 entries = 9;
    const quint32 directorySize = 2 + entries * 12 + 4;
    u32(tiff, 8);
    for (size_t page = 0; page < pages.size(); ++page) {
        const quint32 start = quint32(tiff.size());
        const quint32 pixel = start + directorySize;
        const quint32 next = page + 1 < pages.size() ? pixel + 4 : 0;
        u16(tiff, quint16(entries));
        const quint32 fields[][2] = {{256, 1},     {257, 1}, {258, 8}, {259, 1}, {262, 1},
                                     {273, pixel}, {277, 1}, {278, 1}, {279, 1}};
        for (const auto& field : fields) {
            u16(tiff, quint16(field[0]));
            u16(tiff, field[0] == 273 || field[0] == 279 ? 4 : 3); // LONG or SHORT
            u32(tiff, 1);
            u32(tiff, field[1]);
        }
        u32(tiff, next);
        tiff += char(pages[page]);
        tiff += QByteArray(3, '\0'); // keeps the next directory on a word boundary
    }
    return tiff;
}

TEST(ArtworkImporter, ShrinksToTheLongerSideKeepingTheAspectAndNeverEnlarges) {
    const struct {
        int width, height;
        QSize expected;
    } cases[] = {{4000, 3000, {512, 384}}, {3000, 4000, {384, 512}}, {300, 200, {300, 200}}, {512, 100, {512, 100}}};
    for (const auto& c : cases) {
        const QImage image =
            pictureOf(ArtworkImporter::fromBytes(encoded(filled(c.width, c.height, anyColour), "jpeg")));
        EXPECT_EQ(image.size(), c.expected) << c.width << " × " << c.height;
    }
}

TEST(ArtworkImporter, TurnsAPhotoUprightByItsOrientation) {
    // The marked corner is top left as stored; a quarter turn clockwise brings it to the top right.
    QImage stored = filled(200, 100, Qt::white);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) stored.setPixelColor(x, y, Qt::red);
    }
    const QImage image =
        pictureOf(ArtworkImporter::fromBytes(encoded(stored, "jpeg", QImageIOHandler::TransformationRotate90)));
    ASSERT_EQ(image.size(), QSize(100, 200));
    EXPECT_GT(image.pixelColor(90, 10).red(), 200);
    EXPECT_LT(image.pixelColor(90, 10).green(), 80);
    EXPECT_GT(image.pixelColor(10, 10).green(), 200) << "the top left is white now";
}

TEST(ArtworkImporter, TakesTheFirstImageOfAFileHoldingSeveral) {
    const QImage gif = pictureOf(ArtworkImporter::fromBytes(gifFrames({0, 1})));
    ASSERT_EQ(gif.size(), QSize(1, 1));
    EXPECT_EQ(gif.pixelColor(0, 0), QColor(Qt::red));

    const QImage tiff = pictureOf(ArtworkImporter::fromBytes(tiffPages({255, 0})));
    ASSERT_EQ(tiff.size(), QSize(1, 1));
    EXPECT_EQ(tiff.pixelColor(0, 0), QColor(Qt::white));
}

TEST(ArtworkImporter, ReadsAFileWithTheSameRules) {
    TempDir dir;
    writeFile(dir / "photo.JPG", encoded(filled(4000, 3000, anyColour), "jpeg"));
    EXPECT_EQ(pictureOf(ArtworkImporter::fromFile(dir / "photo.JPG")).size(), QSize(512, 384));

    const QByteArray heic = testing::heicOf(filled(640, 320, anyColour));
    if (heic.isEmpty()) {
        GTEST_SKIP() << "this libheif has no HEVC encoder";
    }
    writeFile(dir / "phone.heic", heic);
    EXPECT_EQ(pictureOf(ArtworkImporter::fromFile(dir / "phone.heic")).size(), QSize(512, 256));
}

TEST(ArtworkImporter, EachFailureHasItsText) {
    TempDir dir;
    writeFile(dir / "notes.txt", "not a picture at all\n");
    writeFile(dir / "broken.png", encoded(filled(50, 50, anyColour), "png").left(60));
    makeFolder(dir / "folder");
    const struct {
        const char* what;
        ImportedArtwork artwork;
        QString text;
    } cases[] = {
        {"a missing file", ArtworkImporter::fromFile(dir / "missing.png"), ArtworkImporter::cannotOpen},
        {"a folder", ArtworkImporter::fromFile(dir / "folder"), ArtworkImporter::cannotOpen},
        {"a text file", ArtworkImporter::fromFile(dir / "notes.txt"), ArtworkImporter::noImage},
        {"a damaged picture", ArtworkImporter::fromFile(dir / "broken.png"), ArtworkImporter::noImage},
        {"garbage bytes", ArtworkImporter::fromBytes(QByteArray(300, '\x07')), ArtworkImporter::unreadableData},
        {"no bytes", ArtworkImporter::fromBytes({}), ArtworkImporter::unreadableData},
        {"a PDF, which is no picture here", ArtworkImporter::fromBytes("%PDF-1.4\n%%EOF\n"),
         ArtworkImporter::unreadableData},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.artwork.png) << c.what;
        EXPECT_EQ(c.artwork.failure, c.text) << c.what;
    }
}

// A poster of 9000 × 9000 pixels (more than Qt's reader holds whole, although the file is small) is
// read at the artwork's size; a file that says it holds 40000 × 40000 pixels, more than are ever read,
// is refused without a pixel decoded: its header is all it has.
TEST(ArtworkImporter, APictureOverThePixelCeilingIsNotDecoded) {
    QImage poster(9000, 9000, QImage::Format_Mono);
    poster.fill(0);
    const QImage read = pictureOf(ArtworkImporter::fromBytes(encoded(poster, "png")));
    EXPECT_EQ(read.size(), QSize(ArtworkImporter::longestSide, ArtworkImporter::longestSide));

    const auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray body = QByteArray(type, 4) + data;
        QByteArray bytes;
        bytes.append(char(data.size() >> 24)).append(char(data.size() >> 16)).append(char(data.size() >> 8));
        bytes.append(char(data.size()));
        const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()));
        return bytes + body + QByteArray(1, char(crc >> 24)) + char(crc >> 16) + char(crc >> 8) + char(crc);
    };
    QByteArray header;
    for (const quint32 side : {40000u, 40000u}) {
        header.append(char(side >> 24)).append(char(side >> 16)).append(char(side >> 8)).append(char(side));
    }
    header.append(QByteArray("\x01\x00\x00\x00\x00", 5)); // 1 bit of grey, not interlaced
    const QByteArray huge = QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IEND", {});
    const ImportedArtwork artwork = ArtworkImporter::fromBytes(huge);
    EXPECT_FALSE(artwork.png);
    EXPECT_EQ(artwork.failure, ArtworkImporter::noImage);
}

TEST(ArtworkImporter, ThePngLimitIsInclusive) {
    QImage noise(300, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
    }
    const QByteArray source = encoded(noise, "png");
    const ImportedArtwork unbounded = ArtworkImporter::fromBytes(source);
    ASSERT_TRUE(unbounded.png);
    const qsizetype size = unbounded.png->size();

    const ImportedArtwork exact = ArtworkImporter::fromBytes(source, size);
    ASSERT_TRUE(exact.png) << "exactly at the limit is accepted";
    EXPECT_EQ(exact.png->size(), size);

    const ImportedArtwork over = ArtworkImporter::fromBytes(source, size - 1);
    EXPECT_FALSE(over.png);
    EXPECT_EQ(over.failure, ArtworkImporter::tooLarge);
}

TEST(ArtworkImporter, AFifoIsRefusedWithoutWaitingForAWriter) {
    TempDir dir;
    const FilePath fifo = dir / "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.path().toLocal8Bit().constData(), 0600), 0);
    // Blocking here would hang the test: no writer ever opens the other end.
    const ImportedArtwork artwork = ArtworkImporter::fromFile(fifo);
    EXPECT_FALSE(artwork.png);
    EXPECT_EQ(artwork.failure, ArtworkImporter::cannotOpen);
}

} // namespace
} // namespace kivo
