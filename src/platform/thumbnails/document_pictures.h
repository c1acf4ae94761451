#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace kivo {

// What the document pictures module (Poppler and libheif) draws for the thumbnail reader. Each
// picture is as large as fits its box, never larger than the file holds it; a file that cannot be
// read draws a null picture.
class DocumentPictures {
public:
    virtual ~DocumentPictures() = default;
    // The first page of a PDF on white, read from the file at `fileName` or from `bytes`.
    virtual QImage pdfFirstPage(const QString& fileName, QSize box) = 0;
    virtual QImage pdfFirstPage(const QByteArray& bytes, QSize box) = 0;
    // Whether the first bytes of a file are those of a HEIF picture libheif reads.
    virtual bool isHeif(const QByteArray& head) = 0;
    // The primary picture of a HEIF file, with its rotation and mirroring applied; none when its pixels
    // would take more than `pixelBytesLimit` bytes.
    virtual QImage heifPicture(const QByteArray& bytes, QSize box, qint64 pixelBytesLimit) = 0;
};

// The module's one entry: its drawing, which lives as long as the process.
using DocumentPicturesEntry = DocumentPictures* (*)();
inline constexpr const char* documentPicturesModule = "kivo-document-pictures";
inline constexpr const char* documentPicturesSymbol = "kivo_document_pictures";

// The size of a picture of `size` in `box`: scaled to fit, keeping its shape, when it is larger or
// `mayGrow`, kept otherwise.
inline QSize fittedSize(QSize size, QSize box, bool mayGrow) {
    if (!mayGrow && size.width() <= box.width() && size.height() <= box.height()) {
        return size;
    }
    return size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// A picture that fits `box`: shrunk, smoothly, when it is larger, kept as it is otherwise.
inline QImage shrunkToFit(const QImage& image, QSize box) {
    if (image.isNull()) {
        return image;
    }
    const QSize size = fittedSize(image.size(), box, false);
    return size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace kivo
