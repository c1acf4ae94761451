#pragma once

#include <QByteArray>
#include <QImage>

// The picture Photoshop stores beside the layers of a document: the composite ("merged") image that
// it keeps so that other programs can show the file without compositing it. Read for grey, RGB and
// CMYK documents at 8 bits per channel, raw or PackBits-compressed; large documents (version 2),
// other colour modes and other depths give no picture.
namespace kivo::PsdComposite {

// Whether the bytes open with the signature of a Photoshop document, of any version.
bool hasSignature(const QByteArray& bytes);

// The composite image at its full size (RGB32 or Grayscale8), or a null image when the document is
// not one of the kinds above, is damaged, or would take more than `pixelBytesLimit` bytes of pixels.
// The bytes are outside input: every length, offset and run is checked against them before use.
QImage read(const QByteArray& bytes, qint64 pixelBytesLimit);

} // namespace kivo::PsdComposite
