#pragma once

#include <QImage>

namespace kivo {

// The plain folder every project icon is tinted from: our own drawing, not the desktop's icon theme,
// which differs from machine to machine and would make the icons (and their tests) differ with it.
// A darker back panel with its tab at the top left, a lighter front pocket and a soft shading from
// top to bottom, in a stock folder's light blue so that a colour laid over it keeps that shading.
// 512 × 512 pixels, transparent outside the folder; the front pocket spans x 36 to 476 and y 138 to
// 448, so it holds the badge, the symbol and everything a cover draws on the pocket.
const QImage& genericFolderImage();

} // namespace kivo
