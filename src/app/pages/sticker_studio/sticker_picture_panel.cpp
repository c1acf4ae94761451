#include "app/pages/sticker_studio/sticker_picture_panel.h"

#include "platform/pictures/picture_file.h"
#include "platform/pictures/remembered_pictures.h"
#include "render/folder_styling.h"
#include "render/sticker_space.h"

#include <QImageReader>
#include <QStringList>

namespace kivo::StickerPicturePanel {

ImagePanel panel() {
    // Both cases of every extension: the panel matches names exactly, and cameras write "IMG_1.JPG".
    const auto patterns = [](const QList<QByteArray>& extensions) {
        QStringList names;
        for (const QByteArray& extension : extensions) {
            const QString lower = QString::fromLatin1(extension).toLower();
            names << QStringLiteral("*.") + lower << QStringLiteral("*.") + lower.toUpper();
        }
        names.removeDuplicates();
        return names.join(QLatin1Char(' '));
    };
    static const ImagePanel panel{{},
                                  {},
                                  {QStringLiteral("PNG (%1)").arg(patterns({"png"})),
                                   QStringLiteral("JPEG (%1)").arg(patterns({"jpg", "jpeg"})),
                                   QStringLiteral("Ảnh (%1)").arg(patterns(QImageReader::supportedImageFormats())),
                                   QStringLiteral("WebP (%1)").arg(patterns({"webp"}))}};
    return panel;
}

QString unreadableNotice(const QString& fileName) {
    // The footer's orange mark already says it went wrong.
    return QStringLiteral("Không đọc được ảnh “") + fileName + QStringLiteral("”: tệp hỏng hoặc không phải ảnh.");
}

Reading read(const FilePath& file) {
    const std::optional<PictureFile::Opened> opened = PictureFile::open(file);
    if (!opened) {
        return {};
    }
    // Read as the canvas draws stickers and the cover: a picture that decodes is drawn at any size,
    // and one that does not would be a sticker that draws nothing.
    constexpr int side = StickerSpace::pictureSide;
    const QSize box(side, side);
    constexpr auto scope = ThumbnailReader::DecodeScope::picturesOnly;
    const DescriptorSource source(opened->fd.get(), opened->size);
    if (opened->size > largestKeptWhole) {
        std::optional<QByteArray> png =
            FolderStyling::pngData(ThumbnailReader::decode(source, box, scope), keptPngQuality);
        if (!png) {
            return {std::nullopt, unreadableNotice(file.name())};
        }
        RememberedPictures::decode(*png, box, scope);
        return {PickedPicture{std::move(*png), file.name()}, std::nullopt};
    }
    // A file that holds no picture is read no further than the bytes that say so.
    const std::optional<QByteArray> head = source.read(0, ThumbnailReader::headBytes);
    if (!head) {
        return {};
    }
    if (!ThumbnailReader::recognises(*head, scope)) {
        return {std::nullopt, unreadableNotice(file.name())};
    }
    std::optional<QByteArray> bytes = PictureFile::read(*opened, largestKeptWhole);
    if (!bytes) {
        return {};
    }
    if (RememberedPictures::decode(*bytes, box, scope).isNull()) {
        return {std::nullopt, unreadableNotice(file.name())};
    }
    return {PickedPicture{std::move(*bytes), file.name()}, std::nullopt};
}

} // namespace kivo::StickerPicturePanel
