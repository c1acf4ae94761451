/*
 * Writes picture and design files to a temporary folder, turns them into JPEG previews through
 * AIPreview, and decodes the JPEG again to compare its size and colours. Project files go through
 * AIPreview::make, whose call carries a future that outcomeOf waits on; exported pictures go
 * through AIPreview::attachment, which gives the bytes directly. Failures are compared by the
 * exact text of the KivoError, so rewording a message means changing it here too. Colours are
 * compared with a tolerance because JPEG is lossy.
 */
#include "platform/ai_preview/ai_preview.h"

#include "core/base/errors.h"
#include "core/metadata/metadata.h"
#include "platform/heic_writer.h"
#include "platform/psd_writer.h"
#include "platform/test_pictures.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <atomic>

namespace kivo {
namespace {

using testing::encoded;
using testing::filled;
using testing::near;
using testing::PsdMode;
using testing::TempDir;
using testing::writeFile;

// The JPEG with an EXIF block saying how the picture is to be turned (6: a quarter turn clockwise).
QByteArray withOrientation(const QByteArray& jpeg, quint16 orientation) {
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    // After "Exif" and two zeros comes the TIFF header: MM for big-endian, then 42, which is the
    // asterisk.
    QByteArray exif("Exif\0\0MM\0*", 10);
    // The offset of the first directory, counted from MM: byte order (2), the number 42 (2) and
    // this offset itself (4) make 8. The directory holds one entry.
    testing::appendU32(exif, 8);
    testing::appendU16(exif, 1);
    // The entry is tag 0x0112 (orientation), type 3 (a 16-bit number), count 1, and the value,
    // padded by a zero to the four bytes a value field takes. The last zero says that no further
    // directory follows.
    testing::appendU16(exif, 0x0112);
    testing::appendU16(exif, 3);
    testing::appendU32(exif, 1);
    testing::appendU16(exif, orientation);
    testing::appendU16(exif, 0);
    testing::appendU32(exif, 0);
    QByteArray segment("\xff\xe1", 2);
    // A JPEG segment's length counts its own two bytes but not the marker: the 32 bytes built
    // above give 34.
    testing::appendU16(segment, quint16(exif.size() + 2));
    // The first two bytes are the start-of-image marker, which must stay in front; the EXIF
    // segment goes straight after it.
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

// The preview's JPEG decoded, or the text it failed with.
struct Outcome {
    QImage picture;
    QString failure;
};

// Waits for the preview. result() rethrows what the work failed with, so a KivoError becomes the
// failure text, while another exception escapes and fails the test. The size limit and the JPEG
// marker are checked here, and so for each preview that succeeds through this helper.
Outcome outcomeOf(AIPreview::Call call) {
    try {
        const QByteArray jpeg = call.jpeg.result();
        EXPECT_LE(jpeg.size(), AIPreview::largestJpeg);
        EXPECT_TRUE(jpeg.startsWith("\xff\xd8"));
        return {QImage::fromData(jpeg, "JPEG"), {}};
    } catch (const KivoError& error) {
        return {{}, error.message()};
    }
}

// An empty text means that the work threw nothing, so comparing with a message also fails when the
// expected refusal does not come. Exceptions other than KivoError pass through.
template <typename Work>
QString failureOf(Work work) {
    try {
        work();
    } catch (const KivoError& error) {
        return error.message();
    }
    return {};
}

class AIPreviewTest : public ::testing::Test {
protected:
    FileRecord placed(const QString& name, const QByteArray& bytes) {
        // Written before the record is taken, so the record is made with the test's bytes already
        // in place.
        writeFile(folder / name, bytes);
        return Metadata::record(folder / name, folder.path());
    }

    TempDir folder;
};

// Counts its calls and answers a grey picture.
class CountingRenderer final : public DesignRenderer {
public:
    QImage render(const FilePath&) override {
        ++calls;
        // A size that no file in these tests has, so a 64 by 32 preview can only have come from
        // this renderer.
        return filled(64, 32, QColor(128, 128, 128));
    }
    // Atomic because a render may run on another thread than the one that reads the count.
    std::atomic_int calls = 0;
};

TEST_F(AIPreviewTest, RasterPicturesComeOutUprightOnWhiteAndNoLargerThanTheBox) {
    QImage clear(100, 100, QImage::Format_ARGB32);
    // JPEG has no transparency, so the clear corners must come out white; the red square covers 40
    // to 59 both ways and holds the point (50, 50).
    clear.fill(Qt::transparent);
    // The painter is a temporary that ends with this statement, so painting is finished before the
    // image is encoded.
    QPainter(&clear).fillRect(40, 40, 20, 20, QColor(200, 30, 30));
    // Stored sideways: red on top, blue below; shown turned a quarter clockwise, red is on the right.
    QImage sideways = filled(4000, 3000, QColor(220, 20, 20));
    QPainter(&sideways).fillRect(0, 1500, 4000, 1500, QColor(20, 20, 220));
    // The sideways picture is 3000 by 4000 once turned, and its longer side is brought to 1024:
    // 3000 × 1024 / 4000 = 768. There x = 700 lies in the red half and x = 60 in the blue one. The
    // 300 by 200 picture already fits and must not be enlarged.
    const struct {
        const char* name;
        QByteArray bytes;
        QSize size;
        std::vector<std::pair<QPoint, QColor>> pixels;
    } cases[] = {
        {"clear.png",
         encoded(clear, "PNG"),
         {100, 100},
         {{{0, 0}, Qt::white},
          {{99, 0}, Qt::white},
          {{0, 99}, Qt::white},
          {{99, 99}, Qt::white},
          {{50, 50}, QColor(200, 30, 30)}}},
        {"IMG_0042.JPG",
         withOrientation(encoded(sideways, "JPEG"), 6),
         {768, 1024},
         {{{700, 512}, QColor(220, 20, 20)}, {{60, 512}, QColor(20, 20, 220)}}},
        {"small.png",
         encoded(filled(300, 200, QColor(230, 120, 40)), "PNG"),
         {300, 200},
         {{{150, 100}, QColor(230, 120, 40)}}},
    };
    for (const auto& [name, bytes, size, pixels] : cases) {
        SCOPED_TRACE(name);
        const Outcome outcome = outcomeOf(AIPreview::make(placed(name, bytes)));
        // Fatal, since a failed preview has no picture whose pixels could be read.
        ASSERT_EQ(outcome.failure, "");
        EXPECT_EQ(outcome.picture.size(), size);
        for (const auto& [point, colour] : pixels) {
            EXPECT_TRUE(near(outcome.picture.pixelColor(point), colour, 14)) << point.x() << ',' << point.y();
        }
    }
}

TEST_F(AIPreviewTest, HeicBecomesAJpeg) {
    const QByteArray heic = testing::heicOf(filled(640, 480, QColor(40, 200, 60)));
    // An empty result means the encoder is missing on this machine, which says nothing about
    // reading HEIC, so the test is skipped and not failed.
    if (heic.isEmpty()) {
        GTEST_SKIP() << "this libheif cannot encode HEVC";
    }
    const Outcome outcome = outcomeOf(AIPreview::make(placed("IMG_0001.HEIC", heic)));
    ASSERT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.picture.size(), QSize(640, 480));
    EXPECT_TRUE(near(outcome.picture.pixelColor(320, 240), QColor(40, 200, 60), 14));
}

TEST(AIPreview, EncodesUpTo2048PixelsAndOneMebibyte) {
    // The largest size allowed on both sides at once; the next two calls go one pixel over on one
    // side each.
    EXPECT_FALSE(AIPreview::jpeg(filled(2048, 2048, Qt::darkCyan)).isEmpty());
    EXPECT_EQ(failureOf([] { AIPreview::jpeg(filled(2049, 10, Qt::darkCyan)); }),
              "Ảnh xem trước cho AI quá lớn hoặc không tạo được.");
    EXPECT_EQ(failureOf([] { AIPreview::jpeg(filled(10, 2049, Qt::darkCyan)); }),
              "Ảnh xem trước cho AI quá lớn hoặc không tạo được.");
    QImage noise(2048, 2048, QImage::Format_RGB32);
    // The fixed seed gives the same noise on every run. Noise hardly compresses, and one mebibyte
    // for 2048 × 2048 pixels leaves only 2 bits a pixel, so the size limit is sure to be passed
    // while the dimensions are still allowed.
    QRandomGenerator random(54);
    for (int y = 0; y < noise.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(noise.scanLine(y));
        // Format_RGB32 expects its unused top byte to be 0xff.
        for (int x = 0; x < noise.width(); ++x) line[x] = random.generate() | 0xff000000;
    }
    EXPECT_EQ(failureOf([&] { AIPreview::jpeg(noise); }), "Ảnh xem trước vượt 1 MB. Hãy đính kèm ảnh đã xuất nhỏ hơn.");
}

TEST_F(AIPreviewTest, EachKindOfFileTakesItsOwnWay) {
    const auto renderer = std::make_shared<CountingRenderer>();
    const AIPreview::DesignRendering counted{renderer, AIThumbnailJob::defaultTimeout};
    // The bytes carry the signature that PSD and PSB files share, yet the file is refused with the
    // general message and, as the count below shows, without a render.
    const Outcome psb = outcomeOf(AIPreview::make(placed("huge.psb", "8BPS"), counted));
    EXPECT_EQ(psb.failure, "Ảnh xem trước cho AI nhận ảnh thường đến 50 MB và tệp thiết kế PSD/AI đến 2 GB. Với tệp "
                           "PSB, tệp quá lớn hoặc không hỗ trợ, hãy đính kèm ảnh PNG/JPG đã xuất.");
    EXPECT_EQ(
        outcomeOf(AIPreview::make(placed("shot.png", encoded(filled(30, 20, Qt::red), "PNG")), counted)).picture.size(),
        QSize(30, 20));
    EXPECT_EQ(renderer->calls, 0) << "a picture is read, not rendered";
    // The renderer's picture, whatever the document holds.
    EXPECT_EQ(outcomeOf(AIPreview::make(placed("poster.psd", "not read by this renderer"), counted)).picture.size(),
              QSize(64, 32));
    // outcomeOf has waited for the result, so the count is settled by now.
    EXPECT_EQ(renderer->calls, 1);
    EXPECT_EQ(outcomeOf(AIPreview::make(placed("broken.png", "no picture"), counted)).failure,
              "Không tạo được ảnh xem trước.");
}

// The document with a layer section of `layerBytes` that is never written: a hole in the file, so that
// the file is large without the test writing it all.
void writeWithLayerHole(const FilePath& file, const testing::PsdDocument& document, qint64 layerBytes) {
    // A PSD is a 26-byte header, then colour mode data and resources, each behind a 4-byte length,
    // then the layer section's length. `layerLength` is the offset of that last length, which is
    // replaced here. The document's own layer section must be empty, or its bytes would end up
    // after the hole as if they were image data.
    const QByteArray bytes = psdBytes(document);
    const qsizetype layerLength = 26 + 4 + document.colourModeData.size() + 4 + document.resources.size();
    QByteArray head = bytes.left(layerLength);
    testing::appendU32(head, quint32(layerBytes));
    QFile out(file.path());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(head);
    // Seeking past the end and writing there leaves a gap that reads as zeros and, where the file
    // system supports it, takes no disk space.
    ASSERT_TRUE(out.seek(head.size() + layerBytes));
    out.write(bytes.mid(layerLength + 4));
}

TEST_F(AIPreviewTest, DesignFilesAreReadFromTheOpenFile) {
    const QImage thumbnail = filled(160, 80, QColor(40, 160, 90));
    // The document itself is 8 by 4 and black while its thumbnail is 160 by 80 and green, so size
    // and colour tell which of the two was used.
    testing::PsdDocument onlyThumbnail = testing::psdOf(filled(8, 4, Qt::black), PsdMode::rgb, false);
    onlyThumbnail.resources = testing::thumbnailResource(encoded(thumbnail, "JPEG"), 160, 80);
    // The case below cuts off the image data and the two-byte compression field before it, so the
    // embedded thumbnail is the only picture left in the file.
    const QByteArray thumbnailBytes = psdBytes(onlyThumbnail);

    QPdfWriter pdf((folder / "poster.ai").path());
    // A page twice as wide as high, so filling the 1024 box gives 1024 by 512. Without margins the
    // red rectangle reaches the edges.
    pdf.setPageSize(QPageSize(QSizeF(400, 200), QPageSize::Point));
    pdf.setPageMargins({});
    {
        // The inner scope ends the painter, which completes the PDF on disk before the preview
        // reads it.
        QPainter painter(&pdf);
        painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), QColor(200, 40, 40));
    }
    // 52 MiB, above the 50 MB that ordinary pictures may have but far below the 2 GB for design
    // files.
    writeWithLayerHole(folder / "large.psd", testing::psdOf(filled(300, 200, QColor(90, 30, 160)), PsdMode::rgb, true),
                       qint64(52) << 20);

    // For the first case 1000 × 1024 / 1500 = 682.67, and the fraction is dropped. The others
    // cover 16 bits a channel, run-length coding, grey, a thumbnail alone, a large file and a
    // PDF-based design.
    const struct {
        const char* name;
        QByteArray bytes; // none: already written
        QSize size;
        QColor centre;
    } cases[] = {
        {"rgb8-raw.psd",
         psdBytes(testing::psdOf(filled(1500, 1000, QColor(30, 120, 200)), PsdMode::rgb, false)),
         {1024, 682},
         QColor(30, 120, 200)},
        {"rgb16-rle.psd",
         psdBytes(testing::psd16Of(filled(400, 300, QColor(250, 200, 10)), PsdMode::rgb, true)),
         {400, 300},
         QColor(250, 200, 10)},
        {"grey16.psd",
         psdBytes(testing::psd16Of(filled(200, 100, QColor(77, 77, 77)), PsdMode::grey, false)),
         {200, 100},
         QColor(77, 77, 77)},
        {"thumbnail.psd",
         thumbnailBytes.left(thumbnailBytes.size() - 2 - onlyThumbnail.imageData.size()),
         {160, 80},
         QColor(40, 160, 90)},
        {"large.psd", {}, {300, 200}, QColor(90, 30, 160)},
        {"poster.ai", {}, {1024, 512}, QColor(200, 40, 40)},
    };
    for (const auto& [name, bytes, size, centre] : cases) {
        SCOPED_TRACE(name);
        // An empty array marks a file written above; writing it again would wipe that file.
        if (!bytes.isEmpty()) writeFile(folder / name, bytes);
        const FileRecord file = Metadata::record(folder / name, folder.path());
        const Outcome outcome = outcomeOf(AIPreview::make(file));
        ASSERT_EQ(outcome.failure, "");
        EXPECT_EQ(outcome.picture.size(), size);
        EXPECT_TRUE(near(outcome.picture.pixelColor(size.width() / 2, size.height() / 2), centre, 14));
    }
    // Confirms that the hole counts in the file's size, without which the large case would prove
    // nothing about the limit.
    EXPECT_GT(Metadata::identity(folder / "large.psd").size, std::uint64_t(50) << 20);

    for (const char* name : {"notes.ai", "damaged.psd"}) {
        // Sixty bytes keep the 26-byte header but stop before a whole thumbnail or any image data,
        // so the file starts as a valid PSD and has no picture to give.
        const QByteArray bytes =
            QByteArray(name) == "notes.ai" ? QByteArray("just words, not a PDF") : thumbnailBytes.left(60);
        EXPECT_EQ(outcomeOf(AIPreview::make(placed(name, bytes))).failure,
                  "Không tạo được ảnh xem trước của tệp thiết kế. Hãy xuất PNG/JPG rồi đính kèm.")
            << name;
    }
}

// A PNG made exactly `size` bytes long by padding after its end marker, which readers ignore.
QByteArray paddedPng(qsizetype size) {
    // `size` must be at least the length of the encoded picture; below that nothing is added and
    // the result is longer than asked for.
    QByteArray png = encoded(filled(64, 48, QColor(10, 90, 180)), "PNG");
    return png + QByteArray(size - png.size(), '\0');
}

TEST_F(AIPreviewTest, AnExportUpTo20MebibytesBecomesAPreview) {
    // 20 × 1,048,576 = 20,971,520 bytes is still accepted, and one byte more is refused, although
    // the message speaks only of 20 MB.
    writeFile(folder / "export.png", paddedPng(20'971'520));
    const QImage picture = QImage::fromData(AIPreview::attachment(folder / "export.png"), "JPEG");
    EXPECT_EQ(picture.size(), QSize(64, 48));

    writeFile(folder / "export.png", paddedPng(20'971'521));
    EXPECT_EQ(failureOf([&] { AIPreview::attachment(folder / "export.png"); }), "Hãy chọn ảnh PNG/JPG dưới 20 MB.");
}

TEST_F(AIPreviewTest, AnExportRewrittenDuringItsPreviewOrReachedThroughALinkIsRefused) {
    const FilePath file = folder / "exports/final.png";
    writeFile(file, encoded(filled(64, 48, Qt::blue), "PNG"));
    EXPECT_EQ(failureOf([&] {
                  // The function passed in runs during the preview, after the file was read, and
                  // puts another picture in its place.
                  AIPreview::attachment(file, [&] { writeFile(file, encoded(filled(80, 60, Qt::red), "PNG")); });
              }),
              "Ảnh đã xuất bị thay đổi trong lúc tạo ảnh xem trước.");
    // Half written when it was read: still reported as changed, not as unreadable.
    EXPECT_EQ(failureOf([&] {
                  // The first read gets bytes that cannot be decoded, and the file is replaced
                  // before the outcome is decided. The change must take precedence over the
                  // decoding error, or the user would be told that a good export is broken.
                  writeFile(file, "half a picture");
                  AIPreview::attachment(file, [&] { writeFile(file, encoded(filled(64, 48, Qt::blue), "PNG")); });
              }),
              "Ảnh đã xuất bị thay đổi trong lúc tạo ảnh xem trước.");

    // The link is a folder on the way to the file and not the file itself, so checking the last
    // part of the path alone would not catch it.
    testing::makeSymlink((folder / "exports").path(), folder / "linked");
    EXPECT_THROW(AIPreview::attachment(folder / "linked/final.png"), KivoError);
    // Any standard exception will do here, because a missing file need not be reported as a
    // KivoError.
    EXPECT_THROW(AIPreview::attachment(folder / "missing.png"), std::exception);
}

} // namespace
} // namespace kivo
