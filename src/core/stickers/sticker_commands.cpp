/*
 * Builds single stickers as plain values and lays them into a design. Most of the scattered ones
 * start from `placed`, which sets position, tilt and size, and then fill in what makes their kind;
 * the perched ones use no randomness at all. A new sticker belongs to no design until `adding`
 * appends and selects it, and `snappedToPerch` changes one already there. Nothing is remembered
 * between calls except what the random source itself keeps, so the number and order of draws are
 * part of each function's behaviour.
 */
#include "core/stickers/sticker_commands.h"

#include <utility>

namespace kivo::StickerCommands {

namespace {

// A sticker at a random place and tilt, drawn in the order x, y, tilt.
FolderStickerItem placed(RandomSource& random, double reachX, double lowY, double highY, double tilt) {
    // Three separate statements fix the order of the draws; as arguments of one call they could be
    // evaluated in any order. Arguments 20, −10, 30, 8 give x in [−20, 20], y in [−10, 30] and
    // tilt in [−8, 8].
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
    // With a source that returns 5, −3 and 12 in turn, the sticker gets x 5, rotation −3 and y 12;
    // going through `placed` would swap the last two.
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
    // The only draw here: the position is fixed, so pictures added one after another land on the
    // same spot and differ only in tilt.
    sticker.rotation = random.uniform(-8, 8);
    sticker.scale = 1.0;
    sticker.hasWhiteBorder = true;
    return sticker;
}

FolderStickerItem recentPolaroid(RandomSource& random, const QByteArray& png, const QString& caption,
                                 const QString& clip) {
    FolderStickerItem sticker = placed(random, 30, -10, 20, 10);
    sticker.customImageData = png;
    sticker.hasWhiteBorder = true;
    sticker.stickerKind = QStringLiteral("polaroid");
    sticker.polaroidCaption = caption;
    sticker.polaroidClip = clip;
    return sticker;
}

FolderStickerItem pickedPolaroid(RandomSource& random, const QByteArray& bytes, const QString& caption,
                                 const QString& clip) {
    // Takes one draw through `customPicture`, where `recentPolaroid` takes three, so the two are
    // not interchangeable for a scripted source.
    FolderStickerItem sticker = customPicture(random, bytes);
    sticker.stickerKind = QStringLiteral("polaroid");
    sticker.polaroidCaption = caption;
    sticker.polaroidClip = clip;
    return sticker;
}

QString polaroidCaption(const QString& input, const QString& fileName) {
    if (!input.isEmpty()) {
        return input;
    }
    // "photo.png" has its dot at 5 and becomes "photo"; "README" gives −1 and ".png" gives 0, and
    // both are kept whole.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? fileName.left(dot) : fileName;
}

namespace {

// Uses the perch's position but leaves the scale at 1.0; `perchScale` is applied only by
// `snappedToPerch`.
FolderStickerItem perched(const QString& buddyID, double rotation) {
    FolderStickerItem sticker;
    sticker.x = perchX;
    sticker.y = perchY;
    sticker.rotation = rotation;
    sticker.scale = 1.0;
    sticker.hasWhiteBorder = true;
    sticker.stickerKind = QStringLiteral("buddy");
    sticker.buddyID = buddyID;
    return sticker;
}

} // namespace

FolderStickerItem avatarBuddy(const QString& type) {
    return perched(QStringLiteral("bot_") + type, 0);
}

FolderStickerItem mascotBuddy(const QString& id) {
    return perched(id, -4);
}

FolderStickerItem companionBuddy(RandomSource& random, const QString& id, const QString& emoji) {
    FolderStickerItem sticker = placed(random, 50, 30, 90, 8);
    sticker.emoji = emoji;
    // Replaces the 1.0 that `placed` set, without a further draw.
    sticker.scale = 1.05;
    sticker.hasWhiteBorder = true;
    sticker.stickerKind = QStringLiteral("buddy");
    sticker.buddyID = id;
    return sticker;
}

StickerDesign snappedToPerch(StickerDesign design) {
    if (!design.selectedStickerID) {
        return design;
    }
    // A selected id that matches no sticker leaves the design unchanged. `design` is the
    // function's own copy, so the caller's is not touched.
    for (FolderStickerItem& sticker : design.stickers) {
        if (sticker.id == *design.selectedStickerID) {
            sticker.x = perchX;
            sticker.y = perchY;
            sticker.rotation = 0;
            sticker.scale = perchScale;
            break;
        }
    }
    return design;
}

QString dymoLabelText(const QString& input, const QString& projectName) {
    // Only an empty input falls back to the name; one made of spaces is kept as typed.
    return input.isEmpty() ? projectName : input;
}

StickerDesign adding(StickerDesign design, FolderStickerItem sticker) {
    // The id has to be read before the next line moves the sticker away.
    design.selectedStickerID = sticker.id;
    design.stickers.push_back(std::move(sticker));
    return design;
}

} // namespace kivo::StickerCommands
