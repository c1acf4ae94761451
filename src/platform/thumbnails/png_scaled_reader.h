#pragma once

#include "platform/thumbnails/byte_source.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// A PNG read straight to a smaller size, row by row, as its bytes are read: each row of the file is
// averaged into the rows of the picture it falls on and then let go, so that only one row of the file
// and one of the picture are held, whatever the file's size. Qt's reader decodes the whole picture
// before it scales it, which a poster of 8000 × 8000 pixels (256 MB) or a large photograph cannot be
// allowed to take.
namespace kivo::PngScaledReader {

// The file's own size, told by its first 24 bytes; invalid when `bytes` start no PNG.
QSize size(const QByteArray& bytes);

// The picture in `source`, `size` pixels, premultiplied RGBA; null when the PNG is damaged, `size` is
// empty or larger than the file's own size, or the file holds more than `pixelLimit` pixels. An
// interlaced file is read from its last pass, which holds every other row whole.
QImage read(const ByteSource& source, QSize size, qint64 pixelLimit);

} // namespace kivo::PngScaledReader
