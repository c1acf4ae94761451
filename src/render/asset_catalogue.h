#pragma once

#include <QImage>
#include <QString>

// The named pictures the drawing code asks for: the one place a picture is looked up by name, so
// that whatever draws a folder cover or a sticker finds them all in the same way, whichever of the
// program's own drawers makes them.
namespace kivo::AssetCatalogue {

// The picture called `name` (the cover materials' textures, "TextureKraft" …); null for a name the
// catalogue does not hold. Safe to call from any thread.
QImage image(const QString& name);

} // namespace kivo::AssetCatalogue
