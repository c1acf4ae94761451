#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

// The folder of the sticker studio's canvas: a back panel and a front pocket, each the program's
// folder outline, dressed in the design's cover material (a texture, the user's own picture or the
// plain colour) with the material's printed details over the pocket. The same folder at any size;
// the studio shows it on its square card. Drawn on the interface's thread or the scene graph's.
namespace kivo::StudioFolderPainter {

struct Look {
    // The folder's drawing colour.
    QColor folderColor;
    // The material's stored value ("classic", "kraft" … "custom", or any other text, drawn as classic).
    QString skin;
    // The user's own cover, decoded; null when there is none or it is no picture.
    QImage customPicture;
};

// How far the pocket's shadow reaches below and beside the folder, in points.
double bleed();

// The folder `size` points wide and high at `pixelRatio` pixels per point, with bleed() points of
// room on every side for the shadow: a picture of (size + 2 · bleed) · pixelRatio pixels whose device
// pixel ratio is `pixelRatio`. Null for an empty size.
QImage render(QSizeF size, qreal pixelRatio, const Look& look);

} // namespace kivo::StudioFolderPainter
