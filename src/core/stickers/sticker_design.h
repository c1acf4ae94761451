#pragma once

#include "core/base/uuid.h"
#include "core/models/project.h"
#include "core/stickers/random_source.h"
#include "core/stickers/sticker_presets.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace kivo {

// What the sticker studio holds while its sheet is open: the working copy of the project, the design
// being dressed onto its folder and the small choices its panels share. A plain value; the studio
// object publishes it to the views, and the rules that change a whole design are here.
struct StickerDesign {
    // The working copy; only designedProject() and applying write into it.
    Project project;
    // In stacking order: the first lies lowest.
    std::vector<FolderStickerItem> stickers;
    std::optional<Uuid> selectedStickerID;
    // A colour value; an empty text is kept as it is, not read as the default.
    QString folderColor = QStringLiteral("sky");
    // The raw value of a FolderSkinOption, or any other text the project carried, which is kept.
    QString folderSkin = QStringLiteral("classic");
    std::optional<QByteArray> customSkinData;
    StickerTab activeTab = StickerTab::labels;
    std::optional<QString> feedbackNotice;
    bool isApplying = false;
    // Where each dragged sticker stood when its drag began, in design units.
    std::map<Uuid, QPointF> dragStartPositions;
    QString dymoInput;
    QString dymoColor = QStringLiteral("#1C1C1E");
    bool showCardSwap3D = false;
    // Raw values of the mascot's shape and mood; the studio object reads them as the mascot's types.
    QString selectedBotType = QStringLiteral("alien");
    QString selectedBotState = QStringLiteral("default");
    QString polaroidCaptionInput;
    QString polaroidClipType = QStringLiteral("paperclip");
    bool isScanningRecentImage = false;

    bool operator==(const StickerDesign&) const = default;

    // The studio as it opens on `project`: its colour (an empty one too, else "sky"), material (else
    // "classic"), own cover and stickers (else none); the first alias, else the name, as the next
    // label's text in upper case and unchanged as the next polaroid's caption.
    static StickerDesign fromProject(Project project);

    // The working copy with the design written in: the sticker list (an empty one as an empty list,
    // never as absent), colour, material and own cover (none takes the project's cover off). The
    // artwork stays as it is: only applying changes it.
    Project designedProject() const;

    // A new random design: a colour swatch, a material other than the user's own picture, and two or
    // three emoji stickers near the fixed slots, the first of them selected. Every earlier sticker
    // goes; the own cover stays. Draws, in this order: swatch, material, count, then per sticker the
    // emoji, x, y, tilt and scale.
    StickerDesign randomized(RandomSource& random) const;

    // No stickers and nothing selected.
    StickerDesign cleared() const;

    // The design as its sheet comes on screen for `project`: the project's colour and material when
    // it has a non-empty one, its own cover when it has one, and its stickers only while the design
    // has none and the project's list is not empty. An absent or empty value never overwrites.
    StickerDesign appeared(const Project& project) const;

    // Whether the own cover holds a picture: an empty one is offered for upload like none.
    bool hasCustomSkinBytes() const { return customSkinData && !customSkinData->isEmpty(); }
};

namespace StickerDesignRules {

// A sticker of a random design stands within this many design units of its slot on each axis, is
// tilted within `slotTilt` degrees of the slot's tilt and scaled within [minScale, maxScale].
inline constexpr double slotReach = 8;
inline constexpr double slotTilt = 6;
inline constexpr double minScale = 0.95;
inline constexpr double maxScale = 1.15;

// The places of a random design's stickers, in design units from the centre (y downward) and degrees.
struct Slot {
    double x;
    double y;
    double rotation;
};
inline constexpr std::array<Slot, 3> randomSlots{Slot{-65, 35, -14}, Slot{60, 20, 15}, Slot{0, -40, -6}};

// `onto` with the design fields of `from` (stickers, colour, material, own cover, artwork and its
// flag) and nothing else of it, so that a save of the design keeps whatever else changed meanwhile.
Project carryDesign(const Project& from, Project onto);

// A picked colour as the design writes it: "#RRGGBB" in upper case, each sRGB component × 255
// rounded half away from zero and held to 0…255. Opacity is never written.
QString pickedColorText(double red, double green, double blue);

// Whether a swatch of value `swatch` shows as chosen for `folderColor`: case does not matter, so a
// colour stored in lower case still finds its swatch.
bool swatchSelected(const QString& folderColor, const QString& swatch);

} // namespace StickerDesignRules

} // namespace kivo
