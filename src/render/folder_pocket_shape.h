#pragma once

#include <QPainterPath>
#include <QSizeF>

namespace kivo {

// The outline of a folder with its tab at the top left, in a rectangle of `size` whose top-left
// corner is (0, 0), y downward: the one folder shape of the program, which the folder icon, the
// project illustration and the sticker studio all fill or mask with. Straight edges meet in quadratic
// curves; a zero size degenerates to the single point (0, 0).
QPainterPath folderPocketPath(QSizeF size);

} // namespace kivo
