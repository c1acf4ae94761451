#pragma once

#include "platform/thumbnails/thumbnail_generator.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace kivo::ThumbnailReader {

// The bytes of the file at `file` when it is still the version `expected`: no symbolic link is
// followed on the way, and the identity is checked by path and on the open descriptor before and
// after reading, so that a file swapped or written to meanwhile yields none rather than a picture of
// something else. Files over the size limit are refused unread.
std::optional<QByteArray> readExpected(const FilePath& file, const FileIdentity& expected);

// The same ceiling as Qt's image readers apply to one picture: a small file must not be able to ask
// for gigabytes of pixels.
inline constexpr qint64 pixelBytesLimit = qint64(256) << 20;

// What decode reads. `documents`: PDF pages too. `picturesOnly`: pictures alone, for bytes a user hands
// over as a picture (a PDF is none there), with every raster picture's full size held to
// pixelBytesLimit before a single pixel is decoded, whatever smaller size it would be read at.
enum class DecodeScope { documents, picturesOnly };

// A picture of the document in `bytes`, fitting `box` pixels: a PDF's first page, a HEIC image, a
// Photoshop document's composite image, or whatever Qt's image readers know (PNG, JPEG, GIF, WebP,
// TIFF, BMP, SVG ...), turned upright by its EXIF orientation; of a file holding several, the first.
// Raster pictures are only ever made smaller; vector ones are drawn at the box's size. Null when
// nothing here can read it.
QImage decode(const QByteArray& bytes, QSize box, DecodeScope scope = DecodeScope::documents);

// decode over documents too, as a function of the bytes and the box alone: the form in which the
// application hands its reader to the drawing library (render/picture_decoder.h).
QImage decodeForDrawing(const QByteArray& bytes, QSize box);

// Whether `bytes` start like something decode reads in `scope`, without decoding any of it.
bool recognises(const QByteArray& bytes, DecodeScope scope = DecodeScope::documents);

// A picture of the design file open at `fd` (`size` bytes), fitting `box`, read piece by piece and
// never whole, never mapped: a Photoshop document's composite (or its thumbnail resource), or the
// first page of a file that is a PDF (as Illustrator's PDF-compatible files are). Null for anything
// else or anything damaged.
QImage decodeDesign(int fd, qint64 size, QSize box);

// The same for the design file at `file` while it is still the version `expected`, opened and checked
// as readExpected does, with no limit on its size since it is never held in memory. A file that
// changes while it is read gives no picture.
QImage designPicture(const FilePath& file, const FileIdentity& expected, QSize box);

// Both, for one request: what a thumbnail job does on its worker thread.
QImage thumbnail(const ThumbnailRequest& request);

} // namespace kivo::ThumbnailReader
