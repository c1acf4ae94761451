#pragma once

#include "platform/thumbnails/byte_source.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// The picture Photoshop stores beside the layers of a document: the composite ("merged") image that
// it keeps so that other programs can show the file without compositing it. Read for grey and RGB
// documents at 8 or 16 bits per channel and CMYK ones at 8, raw or PackBits-compressed. When the
// composite is missing or of another kind, the small JPEG thumbnail among the image resources stands
// in. Large documents (version 2) give no picture.
namespace kivo::PsdComposite {

// Whether the bytes open with the signature of a Photoshop document, of any version.
bool hasSignature(const QByteArray& bytes);

// The composite image at its full size (RGB32 or Grayscale8), or a null image when the document is
// not one of the kinds above, is damaged, or would take more than `pixelBytesLimit` bytes of pixels.
// The bytes are outside input: every length, offset and run is checked against them before use; a
// document read from a file is read piece by piece, never whole.
QImage read(const ByteSource& source, qint64 pixelBytesLimit);

// The picture fitting `box`, read from `source` with the same checks. The composite's rows are read
// one at a time and only those the picture samples are decoded, so memory stays that of the picture.
QImage read(const ByteSource& source, QSize box);

} // namespace kivo::PsdComposite
