#include "platform/thumbnails/thumbnail_reader.h"

#include "platform/modules/program_module.h"
#include "platform/thumbnails/byte_source.h"
#include "platform/thumbnails/document_pictures.h"
#include "platform/thumbnails/png_scaled_reader.h"
#include "platform/thumbnails/psd_composite.h"

#include <QBuffer>
#include <QImageReader>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace kivo::ThumbnailReader {

namespace {

bool isPdf(const QByteArray& bytes) {
    // Readers accept the header anywhere in the first kilobyte; some writers put junk before it.
    return bytes.left(1024).contains("%PDF-");
}

// Poppler and libheif, from the module that holds them, opened the first time a document asks;
// none when the module is missing.
DocumentPictures* documentPictures() {
    static DocumentPictures* const pictures = [] {
        const auto entry = reinterpret_cast<DocumentPicturesEntry>(
            programModuleSymbol(documentPicturesModule, documentPicturesSymbol));
        return entry ? entry() : nullptr;
    }();
    return pictures;
}

// Every HEIF file opens with its file type box ("ftyp" after the box's length): a file that does not
// is none, without opening the module that would say which of them libheif reads.
bool isHeif(const QByteArray& bytes) {
    if (bytes.size() < 12 || bytes.mid(4, 4) != "ftyp") {
        return false;
    }
    DocumentPictures* pictures = documentPictures();
    return pictures && pictures->isHeif(bytes.left(headBytes));
}

QImage pdfPage(const QString& fileName, QSize box) {
    DocumentPictures* pictures = documentPictures();
    return pictures ? pictures->pdfFirstPage(fileName, box) : QImage();
}

QImage pdfPage(const QByteArray& bytes, QSize box) {
    DocumentPictures* pictures = documentPictures();
    return pictures ? pictures->pdfFirstPage(bytes, box) : QImage();
}

QImage heifImage(const QByteArray& bytes, QSize box) {
    DocumentPictures* pictures = documentPictures();
    return pictures ? pictures->heifPicture(bytes, box, pixelBytesLimit) : QImage();
}

// A PNG larger than this whole (4096 × 4096) is averaged down as it is read rather than decoded whole
// and then scaled: several thumbnails are made at once, and each would hold its whole picture.
constexpr qint64 streamedAbove = qint64(64) << 20;

qint64 pixelBytes(QSize size) {
    return qint64(size.width()) * size.height() * 4;
}

// Formats whose readers decode straight to a smaller size (libjpeg by its DCT scaling, libwebp by its
// own), so that only the smaller picture is ever held.
bool readsScaled(const QByteArray& format) {
    return format == "jpeg" || format == "jpg" || format == "webp";
}

// Qt's readers refuse to hold any one picture over their allocation limit, 128 MB by default in this
// Qt: less than the pixel ceiling of our own. Raised to it once, before the first picture is read.
void allowPixelCeiling() {
    static const bool raised = [] {
        const int megabytes = int(pixelBytesLimit >> 20);
        if (QImageReader::allocationLimit() != 0 && QImageReader::allocationLimit() < megabytes) {
            QImageReader::setAllocationLimit(megabytes);
        }
        return true;
    }();
    Q_UNUSED(raised);
}

// The format Qt's readers tell by the first bytes of a file; empty for none.
QByteArray formatOf(const QByteArray& head) {
    QBuffer buffer;
    buffer.setData(head);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer);
}

// Formats whose readers take the file's bytes as they decode, a few kilobytes at a time, and never ask
// for all of them at once. The others (WebP, SVG, the plug-ins' formats) read the whole file first.
bool readsAsItDecodes(const QByteArray& format) {
    return format == "png" || format == "jpeg" || format == "jpg" || format == "gif" || format == "bmp" ||
           format == "tiff" || format == "tif";
}

// Whether what follows a JPEG's or a GIF's signature can begin one: their readers pass over bytes
// they cannot place, looking for the next marker or block, and would read a file of a gigabyte to
// its end to find none. A JPEG's start of image is followed by another marker; a GIF's screen
// descriptor (and colour table) by an extension, an image or the trailer.
bool plausibleStart(const QByteArray& format, const QByteArray& head) {
    const auto at = [&](qsizetype index) { return index < head.size() ? uchar(head[index]) : -1; };
    if (format == "jpeg" || format == "jpg") {
        return at(2) == 0xff;
    }
    if (format == "gif") {
        constexpr qsizetype screenEnd = 13;
        const int flags = at(10);
        const qsizetype table = flags >= 0 && flags & 0x80 ? qsizetype(3) << ((flags & 7) + 1) : 0;
        const int next = at(screenEnd + table);
        return next == 0x21 || next == 0x2c || next == 0x3b;
    }
    return true;
}

// A picture of `format` read from `device`. Vector pictures (SVG) are drawn at the box's size; raster
// ones are read at a reduced size where the format allows (JPEG and WebP decode straight to it), and
// a large PNG from `source` is averaged down row by row as it is read. Whatever the format, no picture
// over the pixel ceiling is held.
QImage qtImage(QIODevice& device, const QByteArray& format, const ByteSource* source, QSize box, DecodeScope scope) {
    QImageReader reader(&device, format);
    reader.setAutoTransform(true);
    if (!reader.canRead()) {
        return {};
    }
    const bool vector = format.startsWith("svg");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        return scope == DecodeScope::picturesOnly && !vector ? QImage() : shrunkToFit(reader.read(), box);
    }
    const QSize target = fittedSize(size, box, vector);
    if (!vector && pixelBytes(target) > pixelBytesLimit) {
        return {};
    }
    // At half the height or less, so that even an interlaced file's last pass fills the picture.
    if (source && format == "png" && pixelBytes(size) > streamedAbove && target.height() * 2 <= size.height()) {
        return PngScaledReader::read(*source, target, streamedPixelsLimit);
    }
    if (!vector && pixelBytes(size) > pixelBytesLimit && !readsScaled(format)) {
        return {};
    }
    reader.setScaledSize(target);
    return shrunkToFit(reader.read(), box);
}

// Anything Qt's readers recognise by the first bytes of `source`: read through the source as it is
// decoded, or, for a format whose reader takes the whole file, read whole when it is not too large.
QImage qtImage(const ByteSource& source, const QByteArray& head, QSize box, DecodeScope scope) {
    allowPixelCeiling();
    const QByteArray format = formatOf(head);
    if (format.isEmpty() || !plausibleStart(format, head)) {
        return {};
    }
    if (readsAsItDecodes(format)) {
        SourceDevice device(source);
        return qtImage(device, format, &source, box, scope);
    }
    const std::optional<QByteArray> bytes = source.whole(wholeReadLimit);
    if (!bytes) {
        return {};
    }
    QBuffer buffer;
    buffer.setData(*bytes);
    buffer.open(QIODevice::ReadOnly);
    return qtImage(buffer, format, nullptr, box, scope);
}

} // namespace

QImage decodeDesign(int fd, qint64 size, QSize box) {
    if (box.isEmpty()) {
        return {};
    }
    const DescriptorSource source(fd, size);
    char start[5];
    if (!source.readAt(0, start, 4)) {
        return {};
    }
    if (std::memcmp(start, "8BPS", 4) == 0) {
        return PsdComposite::read(source, box);
    }
    if (!source.readAt(0, start, 5) || std::memcmp(start, "%PDF-", 5) != 0) {
        return {};
    }
    // Poppler opens the file again through the descriptor's own link, so it reads the very version
    // that was checked, whatever is at the path now; it reads with pread and maps nothing, so a file
    // cut short meanwhile fails the render instead of the process.
    return pdfPage(QStringLiteral("/proc/self/fd/%1").arg(fd), box);
}

QImage decode(const ByteSource& source, QSize box, DecodeScope scope) {
    if (source.size() <= 0 || box.isEmpty()) {
        return {};
    }
    // What the file is, told by its first bytes: a file that holds nothing read here is left there.
    const std::optional<QByteArray> head = source.read(0, headBytes);
    if (!head) {
        return {};
    }
    if (isPdf(*head)) {
        const std::optional<QByteArray> bytes =
            scope == DecodeScope::documents ? source.whole(wholeReadLimit) : std::nullopt;
        if (!bytes) {
            return {};
        }
        return pdfPage(*bytes, box);
    }
    if (isHeif(*head)) {
        const std::optional<QByteArray> bytes = source.whole(wholeReadLimit);
        return bytes ? heifImage(*bytes, box) : QImage();
    }
    if (PsdComposite::hasSignature(*head)) {
        return shrunkToFit(PsdComposite::read(source, pixelBytesLimit), box);
    }
    return qtImage(source, *head, box, scope);
}

QImage decode(const QByteArray& bytes, QSize box, DecodeScope scope) {
    return decode(BufferSource(bytes), box, scope);
}

QImage decodeForDrawing(const QByteArray& bytes, QSize box) {
    return decode(bytes, box);
}

bool recognises(const QByteArray& bytes, DecodeScope scope) {
    if (bytes.isEmpty()) {
        return false;
    }
    if (isPdf(bytes)) {
        return scope == DecodeScope::documents;
    }
    if (isHeif(bytes) || PsdComposite::hasSignature(bytes)) {
        return true;
    }
    return !formatOf(bytes).isEmpty();
}

} // namespace kivo::ThumbnailReader
