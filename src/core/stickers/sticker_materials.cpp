/*
 * Answers three separate questions about a cover material from its stored text: which texture it
 * uses, which colour lies under it and which detail is printed over it. Texture and colour come
 * from one constant table searched from the top, while the detail is its own chain of comparisons,
 * so a new material may need both. A text that matches nothing falls back to no texture, the
 * folder's colour and no detail.
 */
#include "core/stickers/sticker_materials.h"

#include <array>

namespace kivo::StickerMaterials {
namespace {

struct Material {
    // Must be lower case, because textureImageName lowers the requested text before comparing it
    // with this key.
    const char* skin;
    const char* texture;
    MaterialColor color;
};

// The see-through materials keep part of the folder's light behind them.
constexpr double translucent = 0.85;

const std::array<Material, 12>& materials() {
    // The size is written by hand and has to change with the rows. A row that gives no second
    // colour value takes opacity 1.
    static const std::array<Material, 12> table{{
        {"kraft", "TextureKraft", {{0.77, 0.60, 0.42}}},
        {"acrylic", "TextureAcrylic", {{0.88, 0.95, 1.0}, translucent}},
        {"carton", "TextureCarton", {{0.78, 0.59, 0.38}}},
        {"hologram", "TextureHologram", {{0.78, 0.70, 0.98}}},
        {"leather", "TextureLeather", {{0.52, 0.32, 0.18}}},
        {"denim", "TextureDenim", {{0.14, 0.24, 0.42}}},
        {"wood", "TextureWood", {{0.72, 0.48, 0.26}}},
        {"galaxy", "TextureGalaxy", {{0.05, 0.04, 0.14}}},
        {"marble", "TextureMarble", {{0.96, 0.96, 0.97}}},
        {"metal", "TextureMetal", {{0.14, 0.15, 0.17}}},
        {"jelly", "TextureJelly", {{0.0, 0.65, 0.85}, translucent}},
        {"linen", "TextureLinen", {{0.86, 0.82, 0.76}}},
    }};
    return table;
}

} // namespace

std::optional<QString> textureImageName(const QString& skin) {
    const QString lowered = skin.toLower();
    for (const Material& material : materials()) {
        if (lowered == QLatin1String(material.skin)) return QString::fromLatin1(material.texture);
    }
    return std::nullopt;
}

MaterialColor skinBackgroundColor(const QString& skin, const RgbColor& folderColor) {
    for (const Material& material : materials()) {
        if (skin == QLatin1String(material.skin)) return material.color;
    }
    return {folderColor};
}

MaterialDecoration decoration(const QString& skin) {
    if (skin == QLatin1String("carton")) return MaterialDecoration::cartonStamp;
    if (skin == QLatin1String("denim")) return MaterialDecoration::denimStitch;
    if (skin == QLatin1String("leather")) return MaterialDecoration::leatherStitch;
    if (skin == QLatin1String("acrylic")) return MaterialDecoration::acrylicGloss;
    if (skin == QLatin1String("jelly")) return MaterialDecoration::jellyGloss;
    return MaterialDecoration::none;
}

} // namespace kivo::StickerMaterials
