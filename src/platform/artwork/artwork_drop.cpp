#include "platform/artwork/artwork_drop.h"

#include <QStringList>
#include <QUrl>

namespace kivo::ArtworkDrop {

namespace {

// The offered picture bytes: the common types first, in this order, then any other image type.
QByteArray imageBytes(const QMimeData& data) {
    static const QStringList preferred{QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                                       QStringLiteral("image/tiff")};
    const QStringList formats = data.formats();
    for (const QString& type : preferred) {
        if (formats.contains(type)) {
            return data.data(type);
        }
    }
    for (const QString& type : formats) {
        if (type.startsWith(QLatin1String("image/"))) {
            return data.data(type);
        }
    }
    return {};
}

} // namespace

ArtworkDropChoice choose(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        // A file URL naming no absolute path is refused rather than guessed at.
        return ArtworkDropChoice{FilePath::fromPath(urls.front().toLocalFile()), {}};
    }
    return ArtworkDropChoice{std::nullopt, imageBytes(data)};
}

} // namespace kivo::ArtworkDrop
