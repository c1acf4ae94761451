#pragma once

#include "platform/thumbnails/thumbnail_reader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <optional>

// ThumbnailReader::decode with a memory of the last pictures it made, shared by every thread: a
// picture the user picked is decoded once, on a worker, and the views that draw it, the folder it is
// rendered onto and the next opening of the studio find it made. A picture of many megapixels takes
// a second or more to decode whatever size it is read at, so no view may decode one itself.
namespace kivo::RememberedPictures {

// What ThumbnailReader::decode(bytes, box, scope) gives, remembered with the few made last (at most
// 24, and 96 MB of pictures and the bytes they were made of) and taken from there while it still is.
QImage decode(const QByteArray& bytes, QSize box,
              ThumbnailReader::DecodeScope scope = ThumbnailReader::DecodeScope::documents);

// decode over documents, in the drawing library's form (render/picture_decoder.h).
QImage decodeForDrawing(const QByteArray& bytes, QSize box);

// The picture decode would give, when it is remembered; never decodes.
std::optional<QImage> find(const QByteArray& bytes, QSize box,
                           ThumbnailReader::DecodeScope scope = ThumbnailReader::DecodeScope::documents);

// Forgets the pictures whose bytes and picture nothing else holds any more (a sticker removed, its
// sheet closed), so that what they took can go back to the system; the rest stay.
void forgetUnused();

} // namespace kivo::RememberedPictures
