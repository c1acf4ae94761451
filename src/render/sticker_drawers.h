#pragma once

#include "core/models/project.h"
#include "render/picture_decoder.h"

class QPainter;

// The three stickers that are small drawings of their own: the embossed label-maker strip ("dymo"),
// the strip of washi tape with its printed pattern and torn ends ("washi") and the instant photo with
// its frame, caption and clip ("polaroid"). Each draws into the sticker's space as the composition
// (render/sticker_composition.h) has set it up, centre at (0, 0), every piece over the sticker's
// shadow, and leaves the painter as it found it. Nothing is reported: a photo that does not decode
// gives the placeholder, unknown pattern and clip names the grid and no clip.
namespace kivo::StickerDrawers {

// `badgeText` upper-cased ("LABEL" when absent) in heavy monospaced white, embossed on a strip of
// `badgeColor` ("#1C1C1E" when absent) at least 90 wide and 40 high, with a sheen and two notches.
void drawLabelTape(QPainter& painter, const FolderStickerItem& sticker);

// 160 × 36 of tape cut to a zigzag at both ends, printed with `washiPattern` ("grid" when absent or
// unknown; also "caution", "floral", "rainbow", "dots", "kraft") and `badgeText` when not empty.
void drawWashiTape(QPainter& painter, const FolderStickerItem& sticker);

// A 135 × 162 white frame with the photo `pictures` reads from `customImageData` covering its
// 117-square window (a blue-to-pink placeholder with "🌄" without one), `polaroidCaption` under it,
// and the clip of `polaroidClip` ("paperclip" when absent; "pin", "tape"; any other name none) on top.
void drawPolaroid(QPainter& painter, const FolderStickerItem& sticker, const PictureDecoder& pictures);

} // namespace kivo::StickerDrawers
