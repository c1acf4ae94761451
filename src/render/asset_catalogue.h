#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// The named pictures the drawing code asks for: the one place a picture is looked up by name, so
// that whatever draws a folder cover or a sticker finds them all in the same way, whichever of the
// program's own drawers makes them.
namespace kivo::AssetCatalogue {

// The picture called `name`; null for a name the catalogue does not hold or a picture that cannot be
// read. The cover materials' textures ("TextureKraft" …) come from the texture library at their own
// size, whatever `size` says. The mascot's 2D pictures ("KivoAlien", "KivoAlienHappy", "KivoAlienCurious",
// "KivoAlienRest") are drawings in the interface's resources (qrc:/Kivo/assets/NAME.svg), drawn at
// `size`, or at their own size when `size` is not valid; a program that does not carry the
// interface's resources gets null for them. Safe to call from any thread.
QImage image(const QString& name, QSize size = QSize());

} // namespace kivo::AssetCatalogue

namespace kivo {

// Where a drawing finds its named pictures: AssetCatalogue::image in the program, pictures of their
// own in tests.
using AssetPictures = std::function<QImage(const QString& name, QSize size)>;

} // namespace kivo
