#pragma once

#include <QByteArray>

namespace kivo::SamplePictures {

// Pictures made in code for the gallery sheets and the preview scenes, as the PNG bytes a sticker or
// a cover holds; the running application never asks for one.

// A red heart on a transparent 200-pixel square, so that a rim shows it follows the heart.
QByteArray heart();
// A 300 × 200 landscape: sky, sun and a green hill.
QByteArray landscape();

} // namespace kivo::SamplePictures
