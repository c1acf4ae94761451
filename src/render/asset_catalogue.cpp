#include "render/asset_catalogue.h"

#include "render/texture_library.h"

namespace kivo::AssetCatalogue {

QImage image(const QString& name) {
    return TextureLibrary::image(name);
}

} // namespace kivo::AssetCatalogue
