/*
 * Wraps a file descriptor or dropped bytes as a byte source, then sends either through one shared
 * decode and PNG encode in memory. The first check that fails ends the import with its text.
 */
#include "platform/artwork/artwork_importer.h"

#include "platform/pictures/picture_file.h"
#include "platform/thumbnails/thumbnail_reader.h"

#include <QBuffer>
#include <QImageWriter>

namespace kivo::ArtworkImporter {

namespace {

ImportedArtwork failed(const QString& text) {
    return ImportedArtwork{std::nullopt, text};
}

ImportedArtwork encoded(const ByteSource& source, qsizetype pngLimit) {
    const QImage picture =
        ThumbnailReader::decode(source, QSize(longestSide, longestSide), ThumbnailReader::DecodeScope::picturesOnly);
    if (picture.isNull()) {
        return failed(noImage);
    }
    // Checked before writing, so a missing PNG plugin gets its own text instead of the one below.
    if (!QImageWriter::supportedImageFormats().contains("png")) {
        return failed(noEncoder);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // The limit is inclusive: at the default, 2'097'152 bytes pass and one more is refused.
    if (!writer.write(picture) || png.size() > pngLimit) {
        return failed(tooLarge);
    }
    return ImportedArtwork{std::move(png), {}};
}

} // namespace

ImportedArtwork fromFile(const FilePath& file, qsizetype pngLimit) {
    const std::optional<PictureFile::Opened> opened = PictureFile::open(file);
    if (!opened || opened->size > largestFile) {
        return failed(cannotOpen);
    }
    // `opened` outlives this call, so the borrowed descriptor stays open while decoding reads it.
    return encoded(DescriptorSource(opened->fd.get(), opened->size), pngLimit);
}

ImportedArtwork fromBytes(const QByteArray& bytes, qsizetype pngLimit) {
    if (!ThumbnailReader::recognises(bytes, ThumbnailReader::DecodeScope::picturesOnly)) {
        return failed(unreadableData);
    }
    return encoded(BufferSource(bytes), pngLimit);
}

} // namespace kivo::ArtworkImporter
