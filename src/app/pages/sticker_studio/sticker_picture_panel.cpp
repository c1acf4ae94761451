#include "app/pages/sticker_studio/sticker_picture_panel.h"

#include "app/pages/sticker_studio/sticker_studio.h"
#include "platform/thumbnails/thumbnail_reader.h"

#include <QFile>
#include <QImageReader>
#include <QStringList>

namespace kivo::StickerPicturePanel {

namespace {

constexpr int checkSide = 64;

} // namespace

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
    return QStringLiteral("⚠️ Không đọc được ảnh “") + fileName +
           QStringLiteral("”: tệp hỏng hoặc không phải ảnh.");
}

std::optional<PickedPicture> pick(StickerStudio& studio) {
    ImageChooser* chooser = studio.imageChooser();
    if (!chooser) {
        return std::nullopt;
    }
    const std::optional<FilePath> chosen = chooser->chooseImage(panel());
    if (!chosen) {
        return std::nullopt;
    }
    // Read here, at once and whole, as the user expects to see the picture the moment the panel
    // closes; the bytes are kept as the file holds them.
    QFile file(chosen->path());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    // Read as the cover and the stickers read it, at a thumbnail's size: a picture that decodes is
    // drawn at any size, and one that does not would be a sticker that draws nothing.
    if (ThumbnailReader::decode(bytes, QSize(checkSide, checkSide), ThumbnailReader::DecodeScope::picturesOnly)
            .isNull()) {
        studio.assign(&StickerDesign::feedbackNotice, std::optional(unreadableNotice(chosen->name())));
        return std::nullopt;
    }
    return PickedPicture{std::move(bytes), chosen->name()};
}

} // namespace kivo::StickerPicturePanel
