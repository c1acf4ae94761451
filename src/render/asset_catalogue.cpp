/*
 * Matches a name against the mascot drawings first, rendering those from SVG resources, and passes
 * any other name to the texture library.
 */
#include "render/asset_catalogue.h"

#include "render/texture_library.h"

#include <QImageReader>

#include <array>

namespace kivo::AssetCatalogue {
namespace {

// A drawing missing from this list is looked up as a texture instead.
const std::array<QString, 4> mascotPictures{u"KivoAlien"_qs, u"KivoAlienHappy"_qs, u"KivoAlienCurious"_qs,
                                            u"KivoAlienRest"_qs};

QImage drawing(const QString& name, QSize size) {
    QImageReader reader(u":/Kivo/assets/"_qs + name + u".svg"_qs);
    // QSize(0, 40) is valid yet empty, so it too keeps the drawing's own size.
    if (size.isValid() && !size.isEmpty()) reader.setScaledSize(size);
    QImage picture = reader.read();
    if (picture.isNull()) return {};
    return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage image(const QString& name, QSize size) {
    for (const QString& mascot : mascotPictures) {
        if (name == mascot) return drawing(name, size);
    }
    return TextureLibrary::image(name);
}

} // namespace kivo::AssetCatalogue
