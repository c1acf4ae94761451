/*
 * Converts sticker positions between design units and canvas points, and turns a drag into new
 * positions. The only memory of a drag is the design's dragStartPositions: dragChanged fills it
 * and dragEnded clears it, so the caller must pass each returned design on to the next call.
 */
#include "core/stickers/sticker_placement.h"

#include <algorithm>

namespace kivo::StickerPlacement {
namespace {

// At most the limit first, then at least its negative: a NaN stays NaN rather than becoming a limit.
double limited(double value) {
    return std::max(std::min(value, dragLimit), -dragLimit);
}

} // namespace

double canvasUnit(double canvasSize) {
    return canvasSize * 0.001953125;
}

QPointF canvasOffset(QPointF design, double unit) {
    return design * unit;
}

QPointF designPosition(QPointF canvasOffset, double unit) {
    return canvasOffset / unit;
}

StickerDesign dragChanged(StickerDesign design, const Uuid& id, QPointF translation, double canvasSize) {
    design.selectedStickerID = id;
    const auto sticker = std::find_if(design.stickers.begin(), design.stickers.end(),
                                      [&](const FolderStickerItem& item) { return item.id == id; });
    if (sticker == design.stickers.end()) return design;
    // try_emplace leaves an existing entry alone, so later changes still measure from the first
    // position. Without dragEnded, the next drag would start from there too.
    const auto [entry, fresh] = design.dragStartPositions.try_emplace(id, QPointF(sticker->x, sticker->y));
    const QPointF start = entry->second;
    const double unit = canvasUnit(canvasSize);
    // On a 256-point canvas the unit is 0.5, so a start of 65 and 100 points of travel give 265,
    // held to 220.
    sticker->x = limited(start.x() + translation.x() / unit);
    sticker->y = limited(start.y() + translation.y() / unit);
    return design;
}

StickerDesign dragEnded(StickerDesign design, const Uuid& id) {
    design.dragStartPositions.erase(id);
    return design;
}

} // namespace kivo::StickerPlacement
