#include "platform/thumbnails/thumbnail_reader.h"

#include "platform/test_pictures.h"

#include "core/metadata/metadata.h"
#include "platform/heic_writer.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QColor>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace kivo {
namespace {

using testing::encoded;
using testing::near;
using testing::TempDir;
using testing::writeFile;

QByteArray picture(int width, int height, const char* format, QColor color = QColor(230, 120, 40)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return encoded(image, format);
}

// A one-page PDF of `width` × `height` points, filled red, with a correct cross-reference table.
QByteArray redPdf(int width, int height) {
    const QByteArray content = "1 0 0 rg 0 0 " + QByteArray::number(width) + ' ' + QByteArray::number(height) + " re f";
    const QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + QByteArray::number(width) + ' ' + QByteArray::number(height) +
            "] /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets) {
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

// A HEIC picture, filled green; empty when this libheif cannot encode.
QByteArray greenHeic(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 200, 60));
    return testing::heicOf(image);
}

QImage thumbnailOf(const FilePath& file, int pixelSize) {
    return ThumbnailReader::thumbnail({file, Metadata::identity(file), pixelSize});
}

struct FormatCase {
    const char* name;
    QByteArray bytes;
    int pixelSize;
    QSize size;
    QColor centre;
};

TEST(ThumbnailReader, DrawsEachReadableFormatInsideTwiceItsPixelSize) {
    const QColor orange(230, 120, 40);
    const FormatCase cases[] = {
        {"shot.png", picture(300, 200, "PNG"), 100, {200, 133}, orange},
        {"tiny.png", picture(40, 30, "PNG"), 100, {40, 30}, orange}, // never enlarged
        {"photo.jpg", picture(1600, 1200, "JPEG"), 50, {100, 75}, orange},
        {"still.webp", picture(500, 250, "WEBP"), 100, {200, 100}, orange},
        {"scan.tif", picture(300, 600, "TIFF"), 100, {100, 200}, orange},
        {"old.bmp", picture(640, 480, "BMP"), 100, {200, 150}, orange},
        {"logo.svg",
         "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20'><rect width='10' height='20' "
         "fill='#e67828'/></svg>",
         100,
         {100, 200},
         orange}, // vector: drawn at the box's size
        {"brief.pdf", redPdf(400, 200), 100, {200, 100}, QColor(255, 0, 0)},
    };
    TempDir folder;
    for (const auto& [name, bytes, pixelSize, size, centre] : cases) {
        SCOPED_TRACE(name);
        writeFile(folder / name, bytes);
        const QImage image = thumbnailOf(folder / name, pixelSize);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), size);
        EXPECT_TRUE(near(image.pixelColor(image.width() / 2, image.height() / 2), centre));
    }
}

TEST(ThumbnailReader, DrawsHeic) {
    const QByteArray heic = greenHeic(640, 480);
    if (heic.isEmpty()) {
        GTEST_SKIP() << "this libheif cannot encode HEVC";
    }
    TempDir folder;
    writeFile(folder / "IMG_0001.HEIC", heic);
    const QImage image = thumbnailOf(folder / "IMG_0001.HEIC", 100);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(200, 150));
    EXPECT_TRUE(near(image.pixelColor(100, 75), QColor(40, 200, 60)));
}

TEST(ThumbnailReader, FilesWithoutAReaderGiveNoPicture) {
    TempDir folder;
    writeFile(folder / "poster.psd", QByteArray("8BPS\x00\x01", 6) + QByteArray(200, '\0'));
    writeFile(folder / "notes.txt", "just some words, not a picture");
    writeFile(folder / "empty.png");
    writeFile(folder / "broken.pdf", "%PDF-1.4\nnothing of a document follows");
    for (const char* name : {"poster.psd", "notes.txt", "empty.png", "broken.pdf"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(thumbnailOf(folder / name, 100).isNull());
    }
}

// A file of a gigabyte that opens with `start` and holds zeros after it, made up as it is read, which
// tells how far into it the reads reached.
class MadeUpFile final : public ByteSource {
public:
    explicit MadeUpFile(QByteArray start) : start_(std::move(start)) {}
    qint64 size() const override { return qint64(1) << 30; }
    bool readAt(qint64 offset, char* data, qint64 length) const override {
        if (offset < 0 || length < 0 || length > size() - offset) return false;
        std::memset(data, 0, size_t(length));
        if (offset < start_.size()) {
            std::memcpy(data, start_.constData() + offset, size_t(qMin(length, start_.size() - offset)));
        }
        furthest_ = qMax(furthest_, offset + length);
        return true;
    }
    qint64 furthest() const { return furthest_; }

private:
    QByteArray start_;
    mutable qint64 furthest_ = 0;
};

// A file that starts like a picture or a document and then holds nothing of one is refused having
// been read no further than its first block, whatever its size: the reader that takes its bytes as
// it decodes stops at the first thing that cannot be, and one that takes the whole file is never
// handed a gigabyte.
TEST(ThumbnailReader, AFileThatHoldsNoPictureIsReadNoFurtherThanItsStart) {
    const QByteArray png = picture(8, 8, "PNG");
    const QByteArray webpStart = QByteArray("RIFF\xff\xff\xff\x3fWEBPVP8 ", 16);
    const struct {
        const char* name;
        QByteArray start;
    } cases[] = {
        {"no signature", "just some words, then nothing"},
        {"a PNG's signature", png.first(8)},
        {"a PNG's header chunk", png.first(33)},
        {"a JPEG's start of image", QByteArray("\xff\xd8", 2)},
        {"a GIF's header", "GIF89a"},
        {"a TIFF's header", QByteArray("II*\0\x08\0\0\0", 8)},
        {"a BMP's header", "BM"},
        {"a WebP's header", webpStart},
        {"a Photoshop document's signature", QByteArray("8BPS\0\x01", 6)},
        {"a PDF's header", "%PDF-1.7\n"},
    };
    constexpr qint64 firstBlock = qint64(64) << 10;
    for (const auto& [name, start] : cases) {
        for (const auto scope : {ThumbnailReader::DecodeScope::documents, ThumbnailReader::DecodeScope::picturesOnly}) {
            SCOPED_TRACE(std::string(name) + (scope == ThumbnailReader::DecodeScope::documents ? ", documents" : ""));
            const MadeUpFile file(start);
            EXPECT_TRUE(ThumbnailReader::decode(file, QSize(1024, 1024), scope).isNull());
            EXPECT_LE(file.furthest(), firstBlock);
        }
    }
}

TEST(ThumbnailReader, ReadsOnlyTheExpectedVersionWithoutFollowingLinks) {
    TempDir folder;
    const QByteArray png = picture(20, 20, "PNG");
    writeFile(folder / "real/shot.png", png);
    const FileIdentity identity = Metadata::identity(folder / "real/shot.png");
    const QSize box(40, 40);
    const auto pictureOf = [&](const FilePath& file, const FileIdentity& expected) {
        return ThumbnailReader::picture(file, expected, box);
    };
    ASSERT_EQ(pictureOf(folder / "real/shot.png", identity).size(), QSize(20, 20));

    // A link to the very same file, as the last component or as a folder on the way.
    testing::makeSymlink((folder / "real/shot.png").path(), folder / "link.png");
    testing::makeSymlink((folder / "real").path(), folder / "linked");
    EXPECT_TRUE(pictureOf(folder / "link.png", identity).isNull());
    EXPECT_TRUE(pictureOf(folder / "linked/shot.png", identity).isNull());

    // The same bytes under a new inode are another version.
    writeFile(folder / "real/copy.png", png);
    ASSERT_EQ(
        ::rename((folder / "real/copy.png").nativeBytes().c_str(), (folder / "real/shot.png").nativeBytes().c_str()),
        0);
    EXPECT_TRUE(pictureOf(folder / "real/shot.png", identity).isNull());

    // Written to in place: same inode, new size and time.
    const FileIdentity replaced = Metadata::identity(folder / "real/shot.png");
    const int fd = ::open((folder / "real/shot.png").nativeBytes().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
    EXPECT_TRUE(pictureOf(folder / "real/shot.png", replaced).isNull());

    EXPECT_TRUE(pictureOf(folder / "real/gone.png", identity).isNull());
}

TEST(ThumbnailReader, ReadsUpToTheSizeLimitAndNotAByteMore) {
    TempDir folder;
    for (const std::uint64_t size : {thumbnailSizeLimit, thumbnailSizeLimit + 1}) {
        SCOPED_TRACE(size);
        // A picture and then zeros, which its reader never comes to: sparse, so the size is real and
        // the disk stays empty.
        writeFile(folder / "big.png", picture(20, 20, "PNG"));
        ASSERT_EQ(::truncate((folder / "big.png").nativeBytes().c_str(), off_t(size)), 0);
        const QImage read =
            ThumbnailReader::picture(folder / "big.png", Metadata::identity(folder / "big.png"), QSize(40, 40));
        EXPECT_EQ(!read.isNull(), size <= thumbnailSizeLimit);
    }
}

} // namespace
} // namespace kivo
