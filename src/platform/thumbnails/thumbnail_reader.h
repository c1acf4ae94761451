#pragma once

#include "platform/thumbnails/byte_source.h"
#include "platform/thumbnails/thumbnail_generator.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

namespace kivo::ThumbnailReader {

// The most one picture may hold, whole while it is decoded or as decoded: a small file must not be
// able to ask for gigabytes of pixels.
inline constexpr qint64 pixelBytesLimit = qint64(256) << 20;
// The most pixels a picture read row by row may have (a PNG over pixelBytesLimit, averaged down as it
// is read): it takes little memory then, but its time grows with every pixel. 32768 × 32768, a poster
// of more than a metre at 600 dots an inch.
inline constexpr qint64 streamedPixelsLimit = qint64(1) << 30;
// The most bytes of a file handed whole to a reader that takes nothing less (WebP, SVG, HEIC, PDF and
// the plug-ins' formats); every other reader is given a file's bytes as it decodes them.
inline constexpr qint64 wholeReadLimit = qint64(64) << 20;

// What decode reads. `documents`: PDF pages too. `picturesOnly`: pictures alone, for bytes a user hands
// over as a picture (a PDF is none there), and only pictures whose size can be read before a single
// pixel is decoded.
enum class DecodeScope { documents, picturesOnly };

// A picture of the document in `bytes`, fitting `box` pixels: a PDF's first page, a HEIC image, a
// Photoshop document's composite image, or whatever Qt's image readers know (PNG, JPEG, GIF, WebP,
// TIFF, BMP, SVG ...), turned upright by its EXIF orientation; of a file holding several, the first.
// Raster pictures are only ever made smaller, read at the smaller size where their format allows and
// never held whole over pixelBytesLimit; vector ones are drawn at the box's size. Null when nothing
// here can read it.
QImage decode(const QByteArray& bytes, QSize box, DecodeScope scope = DecodeScope::documents);

// The same of a file's bytes, read as they are decoded: its first bytes say what it holds, and one
// that holds nothing read here is read no further; the rest is read a block at a time (PNG, JPEG,
// GIF, BMP, TIFF, Photoshop), or whole up to wholeReadLimit for the readers that take nothing less,
// so that memory stays that of the picture, whatever the file's size.
QImage decode(const ByteSource& source, QSize box, DecodeScope scope = DecodeScope::documents);

// decode over documents too, as a function of the bytes and the box alone: the form in which the
// application hands its reader to the drawing library (render/picture_decoder.h).
QImage decodeForDrawing(const QByteArray& bytes, QSize box);

// The first bytes of a file, which tell what it holds: enough for every signature read here.
inline constexpr qint64 headBytes = 4096;

// Whether `bytes` start like something decode reads in `scope`, without decoding any of it: the
// file's first headBytes are enough to tell.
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

// What decode gives of the file at `file` while it is still the version `expected`: no symbolic link
// is followed on the way, and the identity is checked by path and on the open descriptor before and
// after reading, so that a file swapped or written to meanwhile gives no picture rather than one of
// something else. Files over the thumbnails' size limit are refused unread.
QImage picture(const FilePath& file, const FileIdentity& expected, QSize box,
               DecodeScope scope = DecodeScope::documents);

// What a thumbnail job does on its worker thread: the picture at twice the request's size.
QImage thumbnail(const ThumbnailRequest& request);

} // namespace kivo::ThumbnailReader
