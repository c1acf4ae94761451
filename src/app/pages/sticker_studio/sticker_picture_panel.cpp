#include "app/pages/sticker_studio/sticker_picture_panel.h"

#include <QFile>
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

std::optional<PickedPicture> pick(ImageChooser* chooser) {
    if (!chooser) {
        return std::nullopt;
    }
    const std::optional<FilePath> chosen = chooser->chooseImage(panel());
    if (!chosen) {
        return std::nullopt;
    }
    // Read here, at once and whole, as the user expects to see the picture the moment the panel
    // closes; the bytes are kept as the file holds them, decodable or not.
    QFile file(chosen->path());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return PickedPicture{std::move(bytes), chosen->name()};
}

} // namespace kivo::StickerPicturePanel
