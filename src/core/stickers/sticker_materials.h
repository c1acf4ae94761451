#pragma once

#include "core/appearance/folder_colors.h"

#include <QString>

#include <optional>

// What a cover material means to the studio's folder: the texture picture it is printed with, the
// colour under it and the printed detail laid over the front pocket. Texture names ignore letter case;
// the colour and the detail compare the stored value exactly, so "Carton" keeps its texture but is
// tinted and left plain like any unknown material.
namespace kivo {

// A colour of the materials' table with its opacity.
struct MaterialColor {
    RgbColor rgb;
    double opacity = 1;

    bool operator==(const MaterialColor&) const = default;
};

// The printed details over a textured front pocket.
enum class MaterialDecoration { none, cartonStamp, denimStitch, leatherStitch, acrylicGloss, jellyGloss };

namespace StickerMaterials {

// "TextureKraft" … "TextureLinen" for the twelve textured materials, in any letter case; none for
// "classic", "custom" and every other text.
std::optional<QString> textureImageName(const QString& skin);

// The material's own colour; for "classic", "custom" and every value outside the table, `folderColor`.
MaterialColor skinBackgroundColor(const QString& skin, const RgbColor& folderColor);

// The detail of carton, denim, leather, acrylic and jelly (exact values); none for the rest.
MaterialDecoration decoration(const QString& skin);

} // namespace StickerMaterials
} // namespace kivo
