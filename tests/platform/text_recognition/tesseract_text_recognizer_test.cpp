/*
 * Draws a poster of two lines, stores it in several picture formats and checks that the recogniser
 * gives the same two lines back. A test writes the bytes into a granted folder, takes a record of
 * the file, hands record and grants to the recogniser and waits on the future, and the lines are
 * then normalised and compared as one string. A failure has to arrive as one empty list, not as a
 * missing result. The tests about models and threads make their own recogniser, the others share
 * one.
 */
#include "platform/text_recognition/tesseract_text_recognizer.h"

#include "core/metadata/metadata.h"
#include "platform/heic_writer.h"
#include "platform/psd_writer.h"
#include "platform/scoped_environment.h"
#include "platform/test_pictures.h"
#include "platform/thumbnails/thumbnail_generator.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTransform>

#include <gtest/gtest.h>

#include <unistd.h>

namespace kivo {
namespace {

using testing::encoded;
using testing::PsdMode;
using testing::TempDir;
using testing::writeFile;

// The second line needs its Vietnamese marks to match, so English letters alone do not pass.
// printedText is these entries joined by a line break, the shape comparable() gives, so the two
// must change together.
const QStringList printed{"POSTER 12", "Khuyến mãi mùa hè"};
const std::string printedText = "POSTER 12\nKhuyến mãi mùa hè";

// The two lines in DejaVu Sans at 28 pixels, black on white, as a designer's export might hold them.
QImage poster(QSize size = QSize(640, 240)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font("DejaVu Sans");
    font.setPixelSize(28);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // The y given is the baseline, so the lines stand 80 pixels apart. A larger picture only adds
    // white to the right and below.
    painter.drawText(40, 80, printed[0]);
    painter.drawText(40, 160, printed[1]);
    return image;
}

// A JPEG whose pixels lie turned a quarter to the left, with an EXIF orientation (6) that tells
// readers to turn them a quarter to the right.
QByteArray sidewaysJpeg(const QImage& upright) {
    // Turned left, 640 × 240 becomes 240 × 640 with the lines running upwards, so the text reads
    // normally only if the orientation is applied.
    const QByteArray jpeg = encoded(upright.transformed(QTransform().rotate(-90)), "JPEG");
    // The lengths are spelled out because these literals hold zero bytes, where a QByteArray made
    // from a plain C string would end.
    QByteArray tiff("MM\x00\x2a\x00\x00\x00\x08", 8);                           // big-endian, first directory at 8
    tiff += QByteArray("\x00\x01", 2);                                          // one entry
    tiff += QByteArray("\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00", 12); // Orientation, SHORT, 6
    tiff += QByteArray(4, '\0');                                                // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    // The length field counts its own two bytes but not the marker: 6 bytes of "Exif" name and 26
    // of TIFF make 32, so 34 is written.
    testing::appendU16(segment, quint16(payload.size() + 2));
    // The segment goes straight after the JPEG's two-byte start marker, ahead of everything the
    // encoder wrote.
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

// An Illustrator file saved with PDF compatibility: a PDF with the two lines as text.
QByteArray pdfCompatibleAi() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The block destroys the painter first and the writer after it. Ending the painter is what
        // completes the PDF, so bytes must not be returned from inside.
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one unit is one point, so the poster's coordinates and its 28-pixel
        // font fit the 640 × 240 point page unchanged.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(640, 240), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        QFont font("DejaVu Sans");
        font.setPixelSize(28);
        painter.setFont(font);
        painter.drawText(40, 80, printed[0]);
        painter.drawText(40, 160, printed[1]);
    }
    return bytes;
}

// The lines composed, runs of white space as one space, one line each: how a person would compare
// what was read, and readable when a comparison fails.
std::string comparable(const QStringList& lines) {
    QStringList result;
    for (const QString& line : lines) result.append(line.normalized(QString::NormalizationForm_C).simplified());
    return result.join(u'\n').toStdString();
}

// Blocks until the future ends. A future that finished with no result, or with several, becomes a
// marker line, so that it cannot pass for the empty list the failure tests expect.
QStringList answer(QFuture<QStringList> future) {
    future.waitForFinished();
    return future.resultCount() == 1 ? future.result() : QStringList{"<no single result>"};
}

// The folder and grants are built anew for each test, while the recogniser outlives them. The
// members depend on their order: work is made from folder, and grants from work. Inside kivo,
// plain testing means kivo::testing, so GoogleTest's own names need the leading colons.
class TesseractTextRecognizerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared = new TesseractTextRecognizer; }
    static void TearDownTestSuite() { delete shared; }

    // A record of the file written at `name` inside the granted folder.
    FileRecord placed(const QString& name, const QByteArray& bytes) {
        // The record is taken after the write and so describes these very bytes; writing the file
        // again afterwards makes the record stale.
        writeFile(work / name, bytes);
        return Metadata::record(work / name, work);
    }
    QStringList read(const FileRecord& file) { return answer(shared->recognizeText(file, grants)); }

    // Made once for all tests: loading the models is what takes time.
    static TesseractTextRecognizer* shared;
    TempDir folder;
    FilePath work = folder / "Work";
    std::vector<FolderGrant> grants{testing::grantFor(work, FolderGrant::Role::watch)};
};

TesseractTextRecognizer* TesseractTextRecognizerTest::shared = nullptr;

TEST_F(TesseractTextRecognizerTest, ReadsBothLinesFromEveryKindOfPicture) {
    const QImage upright = poster();
    // The upper-case endings check that the case of a name does not matter. The Photoshop entries
    // cover packed and raw rows, in colour and in grey.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"poster.png", encoded(upright, "PNG")},
        {"poster.JPG", encoded(upright, "JPEG")},
        {"poster.tiff", encoded(upright, "TIFF")},
        {"poster.webp", encoded(upright, "WEBP")},
        {"sideways.jpeg", sidewaysJpeg(upright)},
        {"poster-rle.psd", psdBytes(psdOf(upright, PsdMode::rgb, true))},
        {"poster-raw.psd", psdBytes(psdOf(upright, PsdMode::rgb, false))},
        {"grey-rle.PSD", psdBytes(psdOf(upright, PsdMode::grey, true))},
        {"grey-raw.psd", psdBytes(psdOf(upright, PsdMode::grey, false))},
        {"poster.ai", pdfCompatibleAi()},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_EQ(comparable(read(placed(name, bytes))), printedText) << name;
    }
}

TEST_F(TesseractTextRecognizerTest, ReadsHeic) {
    const QByteArray heic = testing::heicOf(poster());
    // An empty array means the encoder is not there, which says nothing about reading, so the test
    // is skipped rather than failed.
    if (heic.isEmpty()) {
        GTEST_SKIP() << "this libheif cannot encode HEVC";
    }
    EXPECT_EQ(comparable(read(placed("IMG_0042.HEIC", heic))), printedText);
}

TEST_F(TesseractTextRecognizerTest, UnsupportedFilesAnswerAtOnceWithoutBeingRead) {
    // Pictures that would read well under another name: the name alone decides.
    for (const char* name : {"poster.gif", "poster.pdf", "poster"}) {
        const FileRecord file = placed(name, encoded(poster(), "PNG"));
        const QFuture<QStringList> future = shared->recognizeText(file, grants);
        // Checked before answer(), which waits and would leave any future finished.
        EXPECT_TRUE(future.isFinished()) << name;
        EXPECT_EQ(comparable(answer(future)), "") << name;
    }
}

TEST_F(TesseractTextRecognizerTest, EveryFailureAnswersAnEmptyList) {
    const QByteArray png = encoded(poster(), "PNG");
    // The control shows that these bytes are readable, so each empty answer below comes from the
    // one thing changed there.
    ASSERT_EQ(comparable(read(placed("control.png", png))), printedText);
    QImage white(640, 240, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(comparable(read(placed("white.png", encoded(white, "PNG")))), "") << "no text";

    writeFile(folder / "Elsewhere/poster.png", png);
    // The record is valid for its own folder; only the grants, which cover Work alone, keep the
    // file from being read.
    const FileRecord outside = Metadata::record(folder / "Elsewhere/poster.png", folder / "Elsewhere");
    EXPECT_EQ(comparable(read(outside)), "") << "outside every grant";

    const FileRecord changed = placed("changed.png", png);
    writeFile(work / "changed.png", png + QByteArray(16, '\0'));
    EXPECT_EQ(comparable(read(changed)), "") << "changed since its record";

    // Readers ignore what follows the picture, so only the size limit keeps this one unread.
    writeFile(work / "huge.png", png);
    // Here truncate lengthens the file with zeros to one byte over the limit. The record is taken
    // afterwards, so the file does not count as changed.
    ASSERT_EQ(::truncate((work / "huge.png").nativeBytes().c_str(), off_t(thumbnailSizeLimit + 1)), 0);
    EXPECT_EQ(comparable(read(Metadata::record(work / "huge.png", work))), "") << "over the size limit";

    const QByteArray postScript = "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 8.0\n%%EndComments\n";
    EXPECT_EQ(comparable(read(placed("print.ai", postScript))), "") << "PostScript only";
    EXPECT_EQ(comparable(read(placed("renamed.ai", png.left(png.size() / 2)))), "") << "no design picture";
}

TEST_F(TesseractTextRecognizerTest, BrokenPhotoshopDocumentsAnswerAnEmptyList) {
    const QByteArray good = psdBytes(psdOf(poster(), PsdMode::rgb, true));
    ASSERT_EQ(comparable(read(placed("good.psd", good))), printedText);
    QByteArray lengthPastTheEnd = good;
    // Byte 30 holds the length of the resources: 26 bytes of header, then the 4-byte length of the
    // colour mode data, which is empty.
    qToBigEndian(quint32(0x7fffffff), lengthPastTheEnd.data() + 30);
    QByteArray overrun = good;
    // Header, three section lengths, compression field and a table of 3 × 240 two-byte row lengths
    // come to 1480, where the first packed row starts. This holds only while the three sections
    // are empty.
    overrun[26 + 12 + 2 + 3 * 240 * 2] = char(0x7f); // the first run: 128 literal bytes, past its row
    // In the header the height is at byte 14 and the width at 18. Sides of 30,000 are within the
    // format, but together make 900 million pixels.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"header.psd", good.left(20)},
        {"sections.psd", lengthPastTheEnd},
        {"zero.psd",
         [&] {
             QByteArray zero = good;
             qToBigEndian(quint32(0), zero.data() + 14);
             return zero;
         }()},
        {"huge.psd",
         [&] {
             QByteArray huge = good;
             qToBigEndian(quint32(30'000), huge.data() + 14);
             qToBigEndian(quint32(30'000), huge.data() + 18);
             return huge;
         }()},
        {"overrun.psd", overrun},
        {"cut.psd", good.left(good.size() / 2)},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_EQ(comparable(read(placed(name, bytes))), "") << name;
    }
}

TEST_F(TesseractTextRecognizerTest, WithoutItsModelsEveryCallAnswersAnEmptyList) {
    const FileRecord file = placed("poster.png", encoded(poster(), "PNG"));
    // English alone would read the picture, but without the marks of its Vietnamese words.
    testing::makeFolder(folder / "no-models");
    testing::makeFolder(folder / "english-only");
    testing::makeSymlink("/usr/share/tesseract-ocr/5/tessdata/eng.traineddata",
                         folder / "english-only/eng.traineddata");
    for (const char* models : {"no-models", "english-only"}) {
        // Set before the recogniser is made and, being declared first, restored after it is gone.
        // The shared recogniser would not do, as it may already hold its models.
        const testing::ScopedEnvironment modelFolder("TESSDATA_PREFIX", (folder / models).nativeBytes().c_str());
        TesseractTextRecognizer recognizer;
        // The second call checks that a failed first one leaves the recogniser answering, not
        // hanging or giving no result.
        for (int call = 0; call < 2; ++call) {
            EXPECT_EQ(comparable(answer(recognizer.recognizeText(file, grants))), "") << models << " call " << call;
        }
    }
}

// Linux lists each thread of the process as a folder under /proc/self/task.
int threadCount() {
    return int(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

TEST_F(TesseractTextRecognizerTest, RecognisesOnOneThreadBesideTheCaller) {
    const FileRecord file = placed("poster.png", encoded(poster(QSize(2048, 1536)), "PNG"));
    TesseractTextRecognizer recognizer;
    // Counted once the recogniser exists but before its first call, so a thread started for the
    // work shows as the one extra. The upper bound also allows that thread to have ended already.
    const int before = threadCount();
    const QFuture<QStringList> future = recognizer.recognizeText(file, grants);
    EXPECT_EQ(comparable(answer(future)), printedText);
    EXPECT_LE(threadCount(), before + 1) << "the pool's one thread and no team of helpers";
}

} // namespace
} // namespace kivo
