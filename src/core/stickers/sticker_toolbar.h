#pragma once

#include "core/base/uuid.h"
#include "core/models/project.h"
#include "core/stickers/sticker_design.h"

#include <QString>

#include <optional>

// The commands of the selected sticker's toolbar: tilt, size, duplicate, bring to the top, delete.
// Each finds its sticker by id, never by a place in the list, since the list may have changed between
// the moment the bar was drawn and the moment it is used; an id that is gone changes nothing.
namespace kivo::StickerToolbar {

// The tilt slider's range and step in degrees, and the size slider's.
inline constexpr double minRotation = -45;
inline constexpr double maxRotation = 45;
inline constexpr double rotationStep = 1;
inline constexpr double minScale = 0.6;
inline constexpr double maxScale = 2.2;
inline constexpr double scaleStep = 0.05;
// A copy stands this many design units right of and below its original.
inline constexpr double duplicateShift = 20;

// The first sticker with the selected id; none when nothing (or nothing present) is selected.
std::optional<FolderStickerItem> selectedSticker(const StickerDesign& design);

// The tilt and size of sticker `id`: 0 and 1 when it is gone.
double rotation(const StickerDesign& design, const Uuid& id);
double scale(const StickerDesign& design, const Uuid& id);
// Writes them as given, neither held to the sliders' ranges nor rounded.
StickerDesign withRotation(StickerDesign design, const Uuid& id, double rotation);
StickerDesign withScale(StickerDesign design, const Uuid& id, double scale);

// A copy of `sticker` with every field, a new id, shifted by duplicateShift on both axes and tilted
// the other way, laid on top and selected.
StickerDesign duplicated(StickerDesign design, const FolderStickerItem& sticker);
// Every sticker with `sticker`'s id leaves its place and `sticker` is laid on top, selected.
StickerDesign broughtToFront(StickerDesign design, const FolderStickerItem& sticker);
// Every sticker with `id` goes and nothing is selected.
StickerDesign deleted(StickerDesign design, const Uuid& id);

// The tilt in whole degrees, the fraction cut off toward zero: "12°", "-3°", "0°". A tilt that is no
// number reads "0°".
QString rotationReadout(double rotation);

// How many values a slider from `from` to `to` in steps of `step` can take, both ends included.
int sliderPositions(double from, double to, double step);

} // namespace kivo::StickerToolbar
