#include "core/stickers/sticker_commands.h"

#include <utility>

namespace kivo::StickerCommands {

namespace {

// A sticker at a random place and tilt, drawn in the order x, y, tilt.
FolderStickerItem placed(RandomSource& random, double reachX, double lowY, double highY, double tilt) {
    FolderStickerItem sticker;
    sticker.x = random.uniform(-reachX, reachX);
    sticker.y = random.uniform(lowY, highY);
    sticker.rotation = random.uniform(-tilt, tilt);
    sticker.scale = 1.0;
    return sticker;
}

} // namespace

FolderStickerItem dymoLabel(RandomSource& random, const QString& text, const QString& colorHex) {
    FolderStickerItem sticker = placed(random, 20, -10, 30, 8);
    sticker.badgeText = text;
    sticker.badgeColor = colorHex;
    sticker.hasWhiteBorder = false;
    sticker.stickerKind = QStringLiteral("dymo");
    return sticker;
}

FolderStickerItem washiTape(RandomSource& random, const QString& pattern, const QString& text) {
    FolderStickerItem sticker = placed(random, 30, -20, 20, 14);
    sticker.badgeText = text;
    sticker.hasWhiteBorder = false;
    sticker.stickerKind = QStringLiteral("washi");
    sticker.washiPattern = pattern;
    return sticker;
}

FolderStickerItem badge(RandomSource& random, const QString& text, const QString& color) {
    FolderStickerItem sticker = placed(random, 25, -10, 30, 10);
    sticker.badgeText = text;
    sticker.badgeColor = color;
    sticker.hasWhiteBorder = true;
    return sticker;
}

FolderStickerItem emoji(RandomSource& random, const QString& emoji) {
    FolderStickerItem sticker;
    sticker.emoji = emoji;
    // An emoji draws its tilt before its height, unlike the text stickers.
    sticker.x = random.uniform(-30, 30);
    sticker.rotation = random.uniform(-16, 16);
    sticker.y = random.uniform(-10, 40);
    sticker.scale = 1.0;
    sticker.hasWhiteBorder = true;
    return sticker;
}

FolderStickerItem customPicture(RandomSource& random, const QByteArray& bytes) {
    FolderStickerItem sticker;
    sticker.customImageData = bytes;
    sticker.x = 0;
    sticker.y = 10;
    sticker.rotation = random.uniform(-8, 8);
    sticker.scale = 1.0;
    sticker.hasWhiteBorder = true;
    return sticker;
}

QString dymoLabelText(const QString& input, const QString& projectName) {
    return input.isEmpty() ? projectName : input;
}

StickerDesign adding(StickerDesign design, FolderStickerItem sticker) {
    design.selectedStickerID = sticker.id;
    design.stickers.push_back(std::move(sticker));
    return design;
}

} // namespace kivo::StickerCommands
