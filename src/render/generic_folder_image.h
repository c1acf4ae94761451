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

// The same folder with its front pocket at `pocketLuminosity` (as the blend modes weigh it) and its
// shading kept around it. Tinting keeps the luminosity of what it tints, so a project's folder drawn
// at its colour's own luminosity comes out in that colour: the stock light blue made a dark green
// the user chose a pale one.
QImage genericFolderImage(double pocketLuminosity);

} // namespace kivo
