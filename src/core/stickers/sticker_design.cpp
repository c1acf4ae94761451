/*
 * Converts between a project and the design being edited, and derives new designs from an existing
 * one. `fromProject` loads the fields and keeps the project inside the design, `appeared` overlays
 * what a given project has set, and `designedProject` writes the fields back into a copy of the
 * kept project. These steps, like shuffling and clearing, return new values and leave the design
 * they are called on as it was.
 */
#include "core/stickers/sticker_design.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kivo {

StickerDesign StickerDesign::fromProject(Project project) {
    StickerDesign design;
    // A missing value keeps the design's own default, but an empty string replaces it, unlike in
    // `appeared`, which skips empty ones.
    design.folderColor = project.folderColor.value_or(design.folderColor);
    design.folderSkin = project.folderSkin.value_or(design.folderSkin);
    design.customSkinData = project.customSkinData;
    design.stickers = project.folderStickers.value_or(std::vector<FolderStickerItem>{});
    // The first alias wins over the name: an alias "web" gives the label input "WEB" and the
    // caption input "web".
    const QString labelText = project.aliases.isEmpty() ? project.name : project.aliases.front();
    // QString::toUpper maps by the Unicode tables alone, whatever the user's locale.
    design.dymoInput = labelText.toUpper();
    design.polaroidCaptionInput = labelText;
    // Moved last, because the lines above still read from `project`.
    design.project = std::move(project);
    return design;
}

StickerDesign StickerDesign::appeared(const Project& given) const {
    StickerDesign design = *this;
    if (given.folderColor && !given.folderColor->isEmpty()) {
        design.folderColor = *given.folderColor;
    }
    if (given.folderSkin && !given.folderSkin->isEmpty()) {
        design.folderSkin = *given.folderSkin;
    }
    if (given.customSkinData) {
        design.customSkinData = given.customSkinData;
    }
    // Stickers the user already placed are never replaced by the stored ones.
    if (design.stickers.empty() && given.folderStickers && !given.folderStickers->empty()) {
        design.stickers = *given.folderStickers;
    }
    return design;
}

Project StickerDesign::designedProject() const {
    Project designed = project;
    // Set even when the list is empty, so a project that had no sticker list comes back with an
    // empty one rather than none.
    designed.folderStickers = stickers;
    designed.folderColor = folderColor;
    designed.folderSkin = folderSkin;
    designed.customSkinData = customSkinData;
    return designed;
}

// Draws in a fixed order: colour, material, number of stickers, then emoji, x, y, tilt and scale
// for each sticker. Reordering these changes the result for a scripted source.
StickerDesign StickerDesign::randomized(RandomSource& random) const {
    using namespace StickerDesignRules;
    StickerDesign design = *this;

    const std::vector<ColorPreset>& swatches = StickerPresets::colorPresets();
    if (!swatches.empty()) {
        design.folderColor = swatches[random.index(swatches.size())].color;
    }

    // The custom skin is removed before the draw rather than rejected after it, so picking a
    // material costs exactly one draw.
    constexpr auto skins = StickerPresets::casesOf<FolderSkinOption>();
    std::vector<FolderSkinOption> materials;
    std::copy_if(skins.begin(), skins.end(), std::back_inserter(materials),
                 [](FolderSkinOption skin) { return skin != FolderSkinOption::custom; });
    design.folderSkin = json::rawValue(materials[random.index(materials.size())]);

    const QStringList& pool = StickerPresets::emojiPool();
    // `index(2)` is 0 or 1, so there are two or three stickers, and `randomSlots` must hold at
    // least three slots.
    const std::size_t count = 2 + random.index(2);
    design.stickers.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const Slot& slot = randomSlots[i];
        FolderStickerItem sticker;
        sticker.emoji = pool[qsizetype(random.index(std::size_t(pool.size())))];
        sticker.x = slot.x + random.uniform(-slotReach, slotReach);
        sticker.y = slot.y + random.uniform(-slotReach, slotReach);
        sticker.rotation = slot.rotation + random.uniform(-slotTilt, slotTilt);
        sticker.scale = random.uniform(minScale, maxScale);
        sticker.hasWhiteBorder = true;
        design.stickers.push_back(std::move(sticker));
    }
    // The count is at least 2, so a first sticker exists; the earlier selection may name a sticker
    // that was just removed.
    design.selectedStickerID = design.stickers.front().id;
    return design;
}

StickerDesign StickerDesign::cleared() const {
    StickerDesign design = *this;
    design.stickers.clear();
    // Reset together with the list, so the selection cannot name a sticker that is gone.
    design.selectedStickerID.reset();
    return design;
}

// Unset fields are copied too and erase what `onto` had. The two artwork fields travel along,
// which `designedProject` leaves as its project held them.
Project StickerDesignRules::carryDesign(const Project& from, Project onto) {
    onto.folderStickers = from.folderStickers;
    onto.folderColor = from.folderColor;
    onto.folderSkin = from.folderSkin;
    onto.customSkinData = from.customSkinData;
    onto.folderArtwork = from.folderArtwork;
    onto.folderArtworkFull = from.folderArtworkFull;
    return onto;
}

QString StickerDesignRules::pickedColorText(double red, double green, double blue) {
    const auto byte = [](double component) {
        // Held first, so that no value is too large to round; a NaN (no colour) counts as 0.
        const double scaled = component * 255;
        const double held = scaled > 255 ? 255 : (scaled >= 0 ? scaled : 0);
        // lround takes an exact half away from zero: 0.5 × 255 = 127.5 becomes 128.
        return int(std::lround(held));
    };
    // Each byte takes two digits padded with zero: 1, 0.5 and 0 become 255, 128 and 0, hence
    // "#FF8000".
    return QStringLiteral("#%1%2%3")
        .arg(byte(red), 2, 16, QLatin1Char('0'))
        .arg(byte(green), 2, 16, QLatin1Char('0'))
        .arg(byte(blue), 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool StickerDesignRules::swatchSelected(const QString& folderColor, const QString& swatch) {
    // Ignoring case lets a stored "#ff8000" match the swatch "#FF8000".
    return folderColor.toLower() == swatch.toLower();
}

} // namespace kivo
