/*
 * Pins how a folder skin's raw text picks a texture image, a background colour and a decoration.
 * Both tests walk a table and print the skin text on failure. The two lookups treat letter case
 * differently: the texture name ignores it, while colour and decoration compare the text exactly.
 * So "Carton" still gets "TextureCarton", yet takes the caller's fallback colour and no
 * decoration.
 */
#include "core/stickers/sticker_materials.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The fallback handed to skinBackgroundColor. It equals none of the material colours in the table,
// so a row that yields mint shows that no material matched.
const RgbColor mint{0.40, 0.85, 0.70};

} // namespace

TEST(StickerMaterials, NamesTexturesInAnyLetterCase) {
    struct Case {
        const char* skin;
        std::optional<QString> texture;
    };
    // No texture is the answer for "classic" and "custom" as well as for unknown or empty text.
    // Spaces are not trimmed, so " kraft" finds nothing although "kraft" does.
    const Case cases[] = {
        {"kraft", "TextureKraft"},     {"acrylic", "TextureAcrylic"},
        {"Carton", "TextureCarton"},   {"HOLOGRAM", "TextureHologram"},
        {"leather", "TextureLeather"}, {"denim", "TextureDenim"},
        {"wood", "TextureWood"},       {"galaxy", "TextureGalaxy"},
        {"marble", "TextureMarble"},   {"metal", "TextureMetal"},
        {"jelly", "TextureJelly"},     {"linen", "TextureLinen"},
        {"classic", std::nullopt},     {"custom", std::nullopt},
        {"velvet", std::nullopt},      {"", std::nullopt},
        {" kraft", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StickerMaterials::textureImageName(QString::fromUtf8(c.skin)), c.texture) << c.skin;
    }
}

TEST(StickerMaterials, ColoursAndDetailsCompareExactly) {
    struct Case {
        const char* skin;
        MaterialColor color;
        MaterialDecoration decoration;
    };
    // A material can have a colour without a decoration, as "kraft" and "metal" do, so the two
    // results are checked separately.
    const Case cases[] = {
        {"classic", {mint}, MaterialDecoration::none},
        {"custom", {mint}, MaterialDecoration::none},
        {"velvet", {mint}, MaterialDecoration::none},
        {"Carton", {mint}, MaterialDecoration::none},
        {"kraft", {{0.77, 0.60, 0.42}}, MaterialDecoration::none},
        {"acrylic", {{0.88, 0.95, 1.0}, 0.85}, MaterialDecoration::acrylicGloss},
        {"carton", {{0.78, 0.59, 0.38}}, MaterialDecoration::cartonStamp},
        {"leather", {{0.52, 0.32, 0.18}}, MaterialDecoration::leatherStitch},
        {"denim", {{0.14, 0.24, 0.42}}, MaterialDecoration::denimStitch},
        {"jelly", {{0.0, 0.65, 0.85}, 0.85}, MaterialDecoration::jellyGloss},
        {"Jelly", {mint}, MaterialDecoration::none},
        {"metal", {{0.14, 0.15, 0.17}}, MaterialDecoration::none},
        {"linen", {{0.86, 0.82, 0.76}}, MaterialDecoration::none},
    };
    for (const Case& c : cases) {
        const QString skin = QString::fromUtf8(c.skin);
        EXPECT_EQ(StickerMaterials::skinBackgroundColor(skin, mint), c.color) << c.skin;
        EXPECT_EQ(StickerMaterials::decoration(skin), c.decoration) << c.skin;
    }
}
