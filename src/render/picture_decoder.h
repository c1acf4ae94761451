#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

namespace kivo {

// How the drawing reads the pictures it is handed as bytes (a project's artwork, a cover picture, a
// sticker's photo): a picture of `bytes` fitting `box` pixels, null when they hold none. The drawing
// library decodes nothing itself: its caller supplies the reader, the program the platform layer's
// (ThumbnailReader::decodeForDrawing), which knows HEIC, PDF and Photoshop documents, turns pictures
// upright and holds them to a pixel ceiling.
using PictureDecoder = std::function<QImage(const QByteArray& bytes, QSize box)>;

} // namespace kivo
