// The document pictures module: Poppler for PDFs, libheif for HEIF pictures (platform/thumbnails/
// document_pictures.h). The program opens it the first time a document's picture is asked for.

#include "platform/thumbnails/document_pictures.h"

#include <libheif/heif.h>
#include <poppler/qt6/poppler-qt6.h>

#include <memory>

namespace kivo {

namespace {

// The first page on white, as large as fits the box.
QImage pdfPage(const std::unique_ptr<Poppler::Document>& document, QSize box) {
    // A PDF still locked by its password counts as unreadable, as does one that failed to load or
    // has no pages.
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
    // Page sizes are in points, 72 to the inch, so a scale of 1 is 72 dpi. A 612 × 792 page in a
    // 256 × 256 box gets the smaller ratio, 0.323, and is drawn at about 23 dpi, roughly 198 × 256
    // pixels.
    const double scale = qMin(box.width() / points.width(), box.height() / points.height());
    return shrunkToFit(page->renderToImage(72 * scale, 72 * scale), box);
}

// One deleter serves all three libheif types: the pointer's type picks the release call.
struct HeifDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
    void operator()(const heif_image_handle* handle) const { heif_image_handle_release(handle); }
    void operator()(const heif_image* image) const { heif_image_release(image); }
};

class PopplerAndHeif final : public DocumentPictures {
public:
    PopplerAndHeif() {
        // A damaged PDF makes Poppler describe every fault it meets; the user sees the fallback
        // instead.
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
    }

    QImage pdfFirstPage(const QString& fileName, QSize box) override {
        return pdfPage(Poppler::Document::load(fileName), box);
    }

    QImage pdfFirstPage(const QByteArray& bytes, QSize box) override {
        return pdfPage(Poppler::Document::loadFromData(bytes), box);
    }

    bool isHeif(const QByteArray& head) override {
        // Only a definite yes counts; an undecided answer is taken as no.
        return heif_check_filetype(reinterpret_cast<const uint8_t*>(head.constData()), int(head.size())) ==
               heif_filetype_yes_supported;
    }

    QImage heifPicture(const QByteArray& bytes, QSize box, qint64 pixelBytesLimit) override {
        const std::unique_ptr<heif_context, HeifDeleter> context(heif_context_alloc());
        // The context reads straight from the caller's bytes, so they must stay unchanged until it
        // is freed on return.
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
        // Checked before decoding, so an oversized picture never gets its pixels allocated. The
        // product is 64-bit: 30,000 × 30,000 × 4 is 3.6 billion, too much for an int.
        if (width <= 0 || height <= 0 || width * height * 4 > pixelBytesLimit) {
            return {};
        }
        heif_image* rawImage = nullptr;
        // Null options mean libheif's defaults, which apply the file's rotation and mirroring.
        // Interleaved RGBA puts all channels in one plane, the layout Format_RGBA8888 expects.
        if (heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr)
                .code != heif_error_Ok) {
            return {};
        }
        const std::unique_ptr<const heif_image, HeifDeleter> image(rawImage);
        int stride = 0;
        const uint8_t* pixels = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
        // Measured on the decoded image, since these sizes describe the plane wrapped below; its
        // rows may be padded, hence the separate stride.
        const int planeWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
        const int planeHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
        if (!pixels || planeWidth <= 0 || planeHeight <= 0) {
            return {};
        }
        // The plane belongs to libheif's image: shrinking (or copying) makes a picture of our own.
        const QImage view(pixels, planeWidth, planeHeight, stride, QImage::Format_RGBA8888);
        const QImage picture = shrunkToFit(view, box);
        // A view that already fits comes back from shrunkToFit sharing libheif's pixels, which are
        // freed on return. Equal pointers reveal that case and force a deep copy; a scaled picture
        // already has its own memory.
        return picture.constBits() == view.constBits() ? view.copy() : picture;
    }
};

} // namespace

} // namespace kivo

// C linkage keeps the name unmangled, so it can be looked up as documentPicturesSymbol. The object
// is built on the first call, and later calls return the same one; it stays owned here, so callers
// must not delete it.
extern "C" Q_DECL_EXPORT kivo::DocumentPictures* kivo_document_pictures() {
    static kivo::PopplerAndHeif pictures;
    return &pictures;
}
