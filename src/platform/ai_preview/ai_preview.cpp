#include "platform/ai_preview/ai_preview.h"

#include "core/ai/ai_eligibility.h"
#include "core/ai/ai_preview_texts.h"
#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/metadata/metadata.h"
#include "platform/thumbnails/thumbnail_reader.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <optional>

namespace kivo::AIPreview {

namespace {

constexpr int jpegQuality = 70;

// Runs `work` on the pool, its answer or its error in the future.
QFuture<QByteArray> onPool(std::function<QByteArray()> work) {
    auto promise = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> future = promise->future();
    promise->start();
    pool().start([promise, work = std::move(work)] {
        if (promise->isCanceled()) {
            promise->finish();
            return;
        }
        try {
            promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

QFuture<QByteArray> failed(const QString& message) {
    QPromise<QByteArray> promise;
    promise.start();
    promise.setException(std::make_exception_ptr(KivoError(message)));
    promise.finish();
    return promise.future();
}

} // namespace

QThreadPool& pool() {
    struct PreviewPool : QThreadPool {
        PreviewPool() { setMaxThreadCount(2); }
    };
    // Waits, when the program ends, for the renders still running.
    static PreviewPool previews;
    return previews;
}

Call make(const FileRecord& file, const DesignRendering& design) {
    if (!AIEligibility::previewSupported(file)) {
        return {failed(AIPreviewTexts::unsupportedFile()), [] {}};
    }
    const QString extension = file.fileExtension();
    if (extension == u"psd" || extension == u"ai") {
        const auto job = std::make_shared<AIThumbnailJob>(file.url, design.renderer, pool(), design.timeout);
        QFuture<QByteArray> encoded =
            job->image().then(QtFuture::Launch::Sync, [](const QImage& picture) { return jpeg(picture); });
        return {encoded, [job] { job->cancel(); }};
    }
    QFuture<QByteArray> encoded = onPool([path = file.url] { return raster(path); });
    return {encoded, [encoded]() mutable { encoded.cancel(); }};
}

QByteArray raster(const FilePath& path) {
    QImage picture;
    try {
        picture = ThumbnailReader::picture(path, Metadata::identity(path), aiPreviewBox);
    } catch (const std::exception&) {
        // Gone, unreadable or a link: there is no picture to make.
    }
    if (picture.isNull()) {
        throw KivoError(AIPreviewTexts::noImagePreview());
    }
    return jpeg(picture);
}

QByteArray jpeg(const QImage& image) {
    if (image.width() > largestSide || image.height() > largestSide) {
        throw KivoError(AIPreviewTexts::tooLargeOrUnavailable());
    }
    QImage canvas(image.size(), QImage::Format_RGB32);
    if (image.isNull() || canvas.isNull()) {
        throw KivoError(AIPreviewTexts::noPixels());
    }
    // Transparent areas become white, as they look on a page.
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.drawImage(0, 0, image);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    if (!writer.canWrite()) {
        throw KivoError(AIPreviewTexts::tooLargeOrUnavailable());
    }
    writer.setQuality(jpegQuality);
    if (!writer.write(canvas) || bytes.size() > largestJpeg) {
        throw KivoError(AIPreviewTexts::overOneMegabyte());
    }
    return bytes;
}

QByteArray attachment(const FilePath& path, const std::function<void()>& afterPreview) {
    PathSafety::noSymbolicComponents(path);
    const FileIdentity before = Metadata::identity(path);
    if (before.size > largestExport) {
        throw KivoError(AIPreviewTexts::exportTooLarge());
    }
    std::optional<QByteArray> bytes;
    std::exception_ptr failure;
    try {
        bytes = raster(path);
    } catch (...) {
        failure = std::current_exception();
    }
    if (afterPreview) {
        afterPreview();
    }
    // Looked at whether the preview worked or not: a file rewritten while it was read is reported as
    // changed, not as a picture that cannot be read. A file gone meanwhile has changed too.
    std::optional<FileIdentity> after;
    try {
        after = Metadata::identity(path);
    } catch (const std::exception&) {
    }
    if (after != before) {
        throw KivoError(AIPreviewTexts::exportChanged());
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return *bytes;
}

ImagePanel exportPanel() {
    // The desktop's file panels match names case-sensitively, and cameras name their files ".JPG".
    return {AIPreviewTexts::exportPanelPrompt(),
            AIPreviewTexts::exportPanelMessage(),
            {QStringLiteral("PNG/JPEG (*.png *.PNG *.jpg *.JPG *.jpeg *.JPEG)")}};
}

} // namespace kivo::AIPreview
