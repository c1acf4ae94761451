/*
 * Builds small Photoshop documents, from drawn pictures or from fields set by hand, and checks the
 * pictures read from them. Most documents go through two entries that must agree:
 * ThumbnailReader::decode on bytes in memory, and fromFile, which writes a file and reads from it.
 * The first tests compare colours and sizes of valid documents, the later ones cover the thumbnail
 * that stands in for an unreadable composite, the unpacking of rows, and damage that must give no
 * picture.
 */
#include "platform/thumbnails/psd_composite.h"

#include "core/metadata/metadata.h"
#include "platform/psd_writer.h"
#include "platform/test_pictures.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

namespace kivo {
namespace {

using testing::near;
using testing::psdBytes;
using testing::PsdDocument;
using testing::PsdMode;
using testing::psdOf;

// Larger than each valid document here, so pictures come back at their own size and pixels can be
// compared one to one.
constexpr QSize bigBox(2048, 2048);

// The document read the way the model's previews read it: from the open file, never whole.
QImage fromFile(const QByteArray& bytes, QSize box = bigBox) {
    testing::TempDir folder;
    const FilePath file = folder / "document.psd";
    testing::writeFile(file, bytes);
    // The identity is taken after the write, so that it matches the file about to be opened.
    return ThumbnailReader::designPicture(file, Metadata::identity(file), box);
}

QByteArray jpegOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG does not keep colours exactly, so what comes from these bytes is compared with near()
    // and not for equality.
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// Four quadrants of different colours, with a stripe of single pixels that PackBits keeps literal.
QImage quadrants(int width, int height) {
    // A new QImage holds undefined pixels; the four rectangles cover all of it. Taking the right
    // and lower parts as the remainder keeps that true for odd sides: a width of 5 splits into 2
    // and 3.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(230, 120, 40));
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(20, 60, 200));
    painter.fillRect(0, height / 2, width / 2, height - height / 2, QColor(250, 250, 250));
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, QColor(10, 10, 10));
    // Only every other pixel of the top row is painted, so neighbours differ: red runs 0, 230, 2,
    // 230 from the left, which leaves no repeats to pack.
    for (int x = 0; x < width; x += 2) {
        painter.fillRect(x, 0, 1, 1, QColor(x % 256, 0, 255 - x % 256));
    }
    return image;
}

// Grey documents come back as the grey Qt computes, (11 × red + 16 × green + 5 × blue) / 32. The
// blue quadrant (20, 60, 200) gives 2180 / 32, so 68 in each channel.
QColor expected(const QImage& source, int x, int y, PsdMode mode) {
    const QColor colour = source.pixelColor(x, y);
    return mode == PsdMode::grey ? QColor(qGray(colour.rgb()), qGray(colour.rgb()), qGray(colour.rgb())) : colour;
}

TEST(PsdComposite, ReadsGreyRgbAndCmykRawOrPacked) {
    const QImage source = quadrants(64, 40);
    for (const PsdMode mode : {PsdMode::grey, PsdMode::rgb, PsdMode::cmyk}) {
        for (const bool packed : {false, true}) {
            for (const int extra : {0, 1}) {
                SCOPED_TRACE(::testing::Message()
                             << "mode " << int(mode) << " packed " << packed << " extra " << extra);
                const QByteArray bytes = psdBytes(psdOf(source, mode, packed, extra));
                // Nothing is scaled and no lossy format is involved, so the colours must match
                // exactly through both entries. The point (6, 0) lies on the stripe, the others
                // inside flat quadrants.
                for (const QImage& image : {ThumbnailReader::decode(bytes, bigBox), fromFile(bytes)}) {
                    ASSERT_EQ(image.size(), source.size());
                    for (const QPoint point :
                         {QPoint(10, 30), QPoint(50, 10), QPoint(5, 25), QPoint(60, 39), QPoint(6, 0)}) {
                        EXPECT_EQ(image.pixelColor(point), expected(source, point.x(), point.y(), mode))
                            << point.x() << ',' << point.y();
                    }
                }
            }
        }
    }
}

TEST(PsdComposite, MultipliesCmykByItsBlackAndShrinksIntoTheBox) {
    // Stored as paper left uncovered: C full (0), no M (255), Y full (0), K at half.
    PsdDocument cmyk;
    cmyk.channels = 4;
    cmyk.mode = 4;
    cmyk.width = 1;
    cmyk.height = 1;
    // Each channel is stored as a plane of its own, and with a single pixel that is one byte each.
    // Green is 255 × 128 / 255 = 128; red and blue are 0 whatever the black is.
    cmyk.imageData = QByteArray("\x00\xff\x00\x80", 4);
    const QImage dot = ThumbnailReader::decode(psdBytes(cmyk), bigBox);
    ASSERT_FALSE(dot.isNull());
    EXPECT_EQ(dot.pixelColor(0, 0), QColor(0, 128, 0));

    // The longer side decides the scale: 400 into 100 is a quarter, so the height of 200 becomes
    // 50.
    const QImage large =
        ThumbnailReader::decode(psdBytes(psdOf(quadrants(400, 200), PsdMode::rgb, true)), QSize(100, 100));
    EXPECT_EQ(large.size(), QSize(100, 50));
}

TEST(PsdComposite, ReadsSixteenBitGreyAndRgbFromBothEntries) {
    const QImage source = quadrants(64, 40);
    // CMYK is left out because at 16 bits its composite is not read; a later test expects the
    // thumbnail in its place.
    for (const PsdMode mode : {PsdMode::grey, PsdMode::rgb}) {
        for (const bool packed : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "mode " << int(mode) << " packed " << packed);
            const QByteArray bytes = psdBytes(testing::psd16Of(source, mode, packed));
            for (const QImage& image : {ThumbnailReader::decode(bytes, bigBox), fromFile(bytes)}) {
                ASSERT_EQ(image.size(), source.size());
                for (const QPoint point : {QPoint(10, 30), QPoint(50, 10), QPoint(60, 39), QPoint(6, 0)}) {
                    // The 16-bit samples have to come down to exactly the 8-bit colours they were
                    // made from.
                    EXPECT_EQ(image.pixelColor(point), expected(source, point.x(), point.y(), mode))
                        << point.x() << ',' << point.y();
                }
            }
        }
    }
}

TEST(PsdComposite, FromTheFileRowsAreSampledStraightIntoTheBox) {
    const QImage source = quadrants(400, 200);
    for (const bool packed : {false, true}) {
        const QImage image = fromFile(psdBytes(psdOf(source, PsdMode::rgb, packed)), QSize(100, 100));
        ASSERT_EQ(image.size(), QSize(100, 50)) << packed;
        // Each pixel of the result stands for 4 × 4 of the source, so (10, 40) lies around (40,
        // 160). The points keep clear of the stripe and the quadrant edges, so the colours are
        // exact whichever source pixel is taken.
        EXPECT_EQ(image.pixelColor(10, 40), QColor(250, 250, 250));
        EXPECT_EQ(image.pixelColor(90, 10), QColor(20, 60, 200));
        EXPECT_EQ(image.pixelColor(90, 40), QColor(10, 10, 10));
    }
}

TEST(PsdComposite, WithoutAReadableCompositeTheThumbnailResourceStandsIn) {
    // The thumbnail is 160 × 80 and the composite 8 × 4, so the size alone tells which of them was
    // read.
    QImage small(160, 80, QImage::Format_RGB32);
    small.fill(QColor(40, 160, 90));
    // The other resource comes first, so the reader has to step over a block to reach the
    // thumbnail.
    const QByteArray resources =
        testing::resourceBlock(1005, QByteArray(16, 'r')) + testing::thumbnailResource(jpegOf(small), 160, 80);
    PsdDocument withoutComposite = psdOf(quadrants(8, 4), PsdMode::rgb, false);
    withoutComposite.resources = resources;
    // Header, empty colour mode data, resources with their length, and the length of the layers:
    // the file ends before the compression field, so it has no composite at all.
    const QByteArray cut = psdBytes(withoutComposite).left(26 + 4 + 4 + resources.size() + 4);
    // These two are complete files. Only header fields change, to a mode or a depth whose
    // composite is not read.
    PsdDocument lab = withoutComposite;
    lab.mode = 9;
    PsdDocument cmyk16 = withoutComposite;
    cmyk16.mode = 4;
    cmyk16.channels = 4;
    cmyk16.depth = 16;
    for (const QByteArray& bytes : {cut, psdBytes(lab), psdBytes(cmyk16)}) {
        SCOPED_TRACE(bytes.size());
        for (const QImage& image : {ThumbnailReader::decode(bytes, bigBox), fromFile(bytes)}) {
            ASSERT_EQ(image.size(), QSize(160, 80));
            EXPECT_TRUE(near(image.pixelColor(80, 40), QColor(40, 160, 90)));
        }
    }
    EXPECT_EQ(fromFile(cut, QSize(40, 40)).size(), QSize(40, 20)) << "fitted into the box";
}

// A valid grey document of one row of four pixels, packed as `row` says.
QByteArray greyRow(const QByteArray& row) {
    PsdDocument document;
    document.channels = 1;
    document.mode = 1;
    document.width = 4;
    document.height = 1;
    document.compression = 1;
    // Packed image data starts with a table of two-byte row lengths. With one channel and one row
    // it has a single entry, and a five-byte row is stored as 00 05 and then its bytes.
    testing::appendU16(document.imageData, quint16(row.size()));
    document.imageData += row;
    return psdBytes(document);
}

// In PackBits a count byte n up to 127 is followed by n + 1 literal bytes, 128 does nothing, and
// above that the next byte is repeated 257 - n times. So 0xfd gives 4 copies, which fills the row,
// and 0xf9 gives 8, which does not fit. A row counts as read only if it yields exactly four bytes
// from its own.
TEST(PsdComposite, UnpacksRowsExactly) {
    // The literal "\x07" stands apart from "abcdefgh" because a hex escape takes in every hex
    // digit that follows, and a to f are such digits.
    const struct {
        const char* why;
        QByteArray row;
        bool read;
    } cases[] = {
        {"four literal bytes", QByteArray("\x03\x01\x02\x03\x04", 5), true},
        {"one byte repeated four times", QByteArray("\xfd\x07", 2), true},
        {"a no-op first", QByteArray("\x80\xfd\x07", 3), true},
        {"a literal past the row",
         QByteArray("\x07"
                    "abcdefgh",
                    9),
         false},
        {"a repeat past the row", QByteArray("\xf9\x07", 2), false},
        {"a row left short", QByteArray("\x01\x01\x02", 3), false},
        {"a literal past the row's bytes", QByteArray("\x03\x01\x02", 3), false},
        {"a repeat without its byte", QByteArray("\x01\x01\x02\xff", 4), false},
        {"nothing", QByteArray(), false},
    };
    for (const auto& [why, row, read] : cases) {
        EXPECT_EQ(!ThumbnailReader::decode(greyRow(row), bigBox).isNull(), read) << why;
    }
}

TEST(PsdComposite, ADamagedOrUnsupportedDocumentGivesNoPicture) {
    const PsdDocument good = psdOf(quadrants(8, 4), PsdMode::rgb, true);
    const QByteArray bytes = psdBytes(good);
    // Shows that the undamaged document reads, so that a null picture below can be put down to the
    // damage.
    ASSERT_FALSE(ThumbnailReader::decode(bytes, bigBox).isNull());
    // Edits a copy of the fields before the bytes are written, so one case does not carry over
    // into the next.
    const auto changed = [&](auto change) {
        PsdDocument document = good;
        change(document);
        return psdBytes(document);
    };
    // Overwrites four bytes of the finished file, whatever fields they belong to. A patch on the
    // row table therefore changes two lengths at once: 0xffff0000 makes the first 65,535 and the
    // second 0.
    const auto patched = [&](qsizetype offset, quint32 value) {
        QByteArray damaged = bytes;
        qToBigEndian(value, damaged.data() + offset);
        return damaged;
    };
    // With three channels of four rows this is 26 + 12 + 2 + 24 = 64, the first byte of packed
    // data. The sum counts on the three sections being empty.
    const qsizetype tableEnd = 26 + 3 * 4 + 2 + qsizetype(good.channels) * good.height * 2;
    // No composite, and a thumbnail whose length runs past the end of the resources and the file.
    PsdDocument onlyThumbnail = good;
    onlyThumbnail.mode = 9;
    onlyThumbnail.resources = testing::thumbnailResource(jpegOf(quadrants(16, 16)), 16, 16);
    QByteArray thumbnailPastTheEnd = psdBytes(onlyThumbnail);
    // The resources start at byte 34. Past the block's signature (4), number (2) and empty name
    // (2) comes the length of its data, at 42.
    qToBigEndian(quint32(0x7ffffff0), thumbnailPastTheEnd.data() + 26 + 4 + 4 + 4 + 2 + 2);
    QByteArray otherThumbnail = psdBytes(onlyThumbnail);
    // Byte 46 is where the thumbnail's own data begins, and its first four bytes name the format
    // of the picture.
    qToBigEndian(quint32(0), otherThumbnail.data() + 26 + 4 + 4 + 12);
    // A large layer section skipped on the way, then the last row's length past the end.
    PsdDocument layered = good;
    layered.layers = QByteArray(100'000, '\x55');
    QByteArray lastRowPastTheEnd = psdBytes(layered);
    // The layers move the table on by 100,000 bytes, so its last two-byte entry is at 100,062. The
    // reader must count the skipped section in when it checks this row against the end of the
    // file.
    qToBigEndian(quint16(0xfff0), lastRowPastTheEnd.data() + tableEnd + layered.layers.size() - 2);
    // Limits are tried one at a time where possible: 30,001 × 1 breaks only the limit on a side,
    // while 30,000 × 30,000 keeps to it and breaks the one on pixels. The largest sides multiply
    // to more than a signed 64-bit number holds, so a size check must not overflow.
    const struct {
        const char* why;
        QByteArray bytes;
    } cases[] = {
        {"a header cut short", bytes.left(20)},
        {"no compression field", bytes.left(26 + 3 * 4)},
        {"colour mode data past the end", patched(26, 0xfffffff0)},
        {"resources past the end", patched(30, quint32(bytes.size()))},
        {"layers past the end", patched(34, 0x7fffffff)},
        {"zero width", changed([](PsdDocument& d) { d.width = 0; })},
        {"zero height", changed([](PsdDocument& d) { d.height = 0; })},
        {"wider than the format allows", changed([](PsdDocument& d) { d.width = 30'001, d.height = 1; })},
        {"huge: past the pixel limit", changed([](PsdDocument& d) { d.width = 30'000, d.height = 30'000; })},
        {"the largest sides", changed([](PsdDocument& d) { d.width = 0xffffffff, d.height = 0xffffffff; })},
        {"no channels", changed([](PsdDocument& d) { d.channels = 0; })},
        {"too few channels for RGB", changed([](PsdDocument& d) { d.channels = 2; })},
        {"more channels than the format has", changed([](PsdDocument& d) { d.channels = 57; })},
        {"16 bits per channel", changed([](PsdDocument& d) { d.depth = 16; })},
        {"bitmap mode", changed([](PsdDocument& d) { d.mode = 0; })},
        {"indexed colours", changed([](PsdDocument& d) { d.mode = 2; })},
        {"Lab colours", changed([](PsdDocument& d) { d.mode = 9; })},
        {"a large document", changed([](PsdDocument& d) { d.version = 2; })},
        {"ZIP compression", changed([](PsdDocument& d) { d.compression = 2; })},
        {"raw data one byte short", psdBytes(psdOf(quadrants(8, 4), PsdMode::rgb, false)).chopped(1)},
        {"the row table cut short", bytes.left(tableEnd - 1)},
        {"a row length past the end", patched(tableEnd - 2 * good.channels * good.height, 0xffff0000)},
        {"the last row cut short", bytes.chopped(1)},
        {"another signature", QByteArray("8BPX") + bytes.mid(4)},
        {"16-bit raw rows cut short", psdBytes(testing::psd16Of(quadrants(8, 4), PsdMode::rgb, false)).chopped(3)},
        {"16-bit packed rows cut short", psdBytes(testing::psd16Of(quadrants(8, 4), PsdMode::grey, true)).chopped(1)},
        {"16-bit CMYK", changed([](PsdDocument& d) { d.mode = 4, d.channels = 4, d.depth = 16; })},
        {"a thumbnail resource past the end", thumbnailPastTheEnd},
        {"a thumbnail resource of another format", otherThumbnail},
        {"a resource that is not one", changed([](PsdDocument& d) {
             d.resources = "8BIX" + d.resources.mid(4);
             d.mode = 9;
         })},
        {"a row length past the end after a skipped section", lastRowPastTheEnd},
    };
    // Each case must fail through all three entries: from memory, from the composite reader alone
    // and from a file. The first and last may also fall back on a thumbnail, so a damaged one must
    // not give a picture either.
    for (const auto& [why, damaged] : cases) {
        EXPECT_TRUE(ThumbnailReader::decode(damaged, bigBox).isNull()) << why;
        EXPECT_TRUE(PsdComposite::read(BufferSource(damaged), ThumbnailReader::pixelBytesLimit).isNull()) << why;
        EXPECT_TRUE(fromFile(damaged).isNull()) << why;
    }
}

} // namespace
} // namespace kivo
