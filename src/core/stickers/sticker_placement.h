#pragma once

#include "core/base/uuid.h"
#include "core/stickers/sticker_design.h"

#include <QPointF>

// Where a sticker stands on the studio's square canvas, and how a drag moves it. A sticker's x and y
// are units of the 512 × 512 design from its centre, x to the right and y downward; on a canvas of
// side s one unit is s ÷ 512 points, so the canvas shows the design exactly as the folder's icon will.
namespace kivo::StickerPlacement {

// A drag keeps each coordinate within ±dragLimit design units, well inside the folder.
inline constexpr double dragLimit = 220;

// Points per design unit on a canvas `canvasSize` points wide.
double canvasUnit(double canvasSize);
// The sticker's centre in points from the canvas centre (right, down), and back.
QPointF canvasOffset(QPointF design, double unit);
QPointF designPosition(QPointF canvasOffset, double unit);

// One change of the drag of sticker `id`, `translation` points from where the press began, measured
// along the canvas's axes: the sticker is selected; when it is still in the design, it stands at its
// start (taken on the drag's first change) plus the translation, each axis held to ±dragLimit. The
// limit applies to the value computed from the start each time, so a sticker pushed past the edge
// follows again as soon as the pointer is back at the limit. A sticker stored beyond the limit is
// pulled to it by the press alone.
StickerDesign dragChanged(StickerDesign design, const Uuid& id, QPointF translation, double canvasSize);

// The drag of `id` is over: its start is forgotten; the sticker stays where the last change put it.
StickerDesign dragEnded(StickerDesign design, const Uuid& id);

} // namespace kivo::StickerPlacement
