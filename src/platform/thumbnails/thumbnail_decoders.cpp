#include "platform/thumbnails/thumbnail_reader.h"

#include "platform/thumbnails/byte_source.h"
#include "platform/thumbnails/png_scaled_reader.h"
#include "platform/thumbnails/psd_composite.h"

#include <QBuffer>
#include <QImageReader>

#include <libheif/heif.h>
#include <poppler/qt6/poppler-qt6.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace kivo::ThumbnailReader {

namespace {

QSize fitted(QSize size, QSize box, bool mayGrow) {
    if (!mayGrow && size.width() <= box.width() && size.height() <= box.height()) {
        return size;
    }
    return size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage shrunk(const QImage& image, QSize box) {
    if (image.isNull()) {
        return image;
    }
    const QSize size = fitted(image.size(), box, false);
    return size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool isPdf(const QByteArray& bytes) {
    // Readers accept the header anywhere in the first kilobyte; some writers put junk before it.
    return bytes.left(1024).contains("%PDF-");
}

bool isHeif(const QByteArray& bytes) {
    const int length = int(qMin<qsizetype>(bytes.size(), headBytes));
    return heif_check_filetype(reinterpret_cast<const uint8_t*>(bytes.constData()), length) ==
           heif_filetype_yes_supported;
}

// A damaged PDF makes Poppler describe every fault it meets; the user sees the fallback instead.
void quietPoppler() {
    static const bool quiet = [] {
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
        return true;
    }();
    Q_UNUSED(quiet);
}

// The first page on white, as large as fits the box.
QImage pdfPage(const std::unique_ptr<Poppler::Document>& document, QSize box) {
    if (!document || document->isLocked() || document->numPages() < 1) {
        return {};
    }
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    if (!page) {
        return {};
    }
    const QSizeF points = page->pageSizeF();
    if (points.width() <= 0 || points.height() <= 0) {
        return {};
    }
    const double scale = qMin(box.width() / points.width(), box.height() / points.height());
    return shrunk(page->renderToImage(72 * scale, 72 * scale), box);
}

struct HeifDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
    void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
    void operator()(const heif_image* image) const { heif_image_release(image); }
};

// The primary image, decoded to RGBA with its rotation and mirroring applied.
QImage heifImage(const QByteArray& bytes, QSize box) {
    const std::unique_ptr<heif_context, HeifDeleter> context(heif_context_alloc());
    if (!context ||
        heif_context_read_from_memory_without_copy(context.get(), bytes.constData(), size_t(bytes.size()), nullptr)
                .code != heif_error_Ok) {
        return {};
    }
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok) {
        return {};
    }
    const std::unique_ptr<const heif_image_handle, HeifDeleter> handle(rawHandle);
    const qint64 width = heif_image_handle_get_width(handle.get());
    const qint64 height = heif_image_handle_get_height(handle.get());
    if (width <= 0 || height <= 0 || width * height * 4 > pixelBytesLimit) {
        return {};
    }
    heif_image* rawImage = nullptr;
    if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code !=
        heif_error_Ok) {
        return {};
    }
    const std::unique_ptr<const heif_image, HeifDeleter> image(rawImage);
    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int planeWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int planeHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!pixels || planeWidth <= 0 || planeHeight <= 0) {
        return {};
    }
    // The plane belongs to libheif's image: shrinking (or copying) makes a picture of our own.
    const QImage view(pixels, planeWidth, planeHeight, stride, QImage::Format_RGBA8888);
    const QImage picture = shrunk(view, box);
    return picture.constBits() == view.constBits() ? view.copy() : picture;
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
        return scope == DecodeScope::picturesOnly && !vector ? QImage() : shrunk(reader.read(), box);
    }
    const QSize target = fitted(size, box, vector);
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
    return shrunk(reader.read(), box);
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
    quietPoppler();
    return pdfPage(Poppler::Document::load(QStringLiteral("/proc/self/fd/%1").arg(fd)), box);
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
        quietPoppler();
        return pdfPage(Poppler::Document::loadFromData(*bytes), box);
    }
    if (isHeif(*head)) {
        const std::optional<QByteArray> bytes = source.whole(wholeReadLimit);
        return bytes ? heifImage(*bytes, box) : QImage();
    }
    if (PsdComposite::hasSignature(*head)) {
        return shrunk(PsdComposite::read(source, pixelBytesLimit), box);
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
