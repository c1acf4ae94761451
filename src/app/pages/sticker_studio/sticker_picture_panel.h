#pragma once

#include "core/base/file_path.h"
#include "core/engine/image_chooser.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The image panel through which the sticker studio takes the user's own pictures (a custom sticker,
// a picked polaroid and the own cover alike), and the reading of the file chosen there.
namespace kivo::StickerPicturePanel {

// What the panel offers: PNG, JPEG, every picture the program decodes, WebP.
ImagePanel panel();

// The largest picked file kept as it is. A larger one is kept as the PNG of its picture at the
// largest size the studio and the folder ever draw it (StickerSpace::pictureSide): a poster of a
// gigabyte would otherwise be held in memory for as long as the sticker is, and be written into the
// projects' document with it.
inline constexpr qint64 largestKeptWhole = qint64(16) << 20;

// The quality at which a picture the studio keeps as PNG is encoded: Qt's PNG writer at its default
// takes a third of a second over a megapixel photograph, at this a fifth of that, for a file a third
// larger.
inline constexpr int keptPngQuality = 80;

// The chosen picture with its file's name: the file's bytes unchanged, or, over largestKeptWhole,
// its PNG at the size it is drawn.
struct PickedPicture {
    QByteArray bytes;
    QString fileName;
};

// The studio's notice for a chosen file that holds no picture Kivo can read, named by `fileName`.
QString unreadableNotice(const QString& fileName);

// What reading a chosen file gives: the picture; or, for a file that holds no picture Kivo can draw,
// the refusal to show; or neither, for a file that cannot be read at all (gone, not a regular file).
struct Reading {
    std::optional<PickedPicture> picture;
    std::optional<QString> refusal;
};

// Reads `file` and decodes it at the size the studio draws it: whatever is taken is drawn, and its
// picture is remembered (platform/pictures/remembered_pictures.h), so no view decodes it again. A
// file is read no further than its first bytes when they say it holds no picture, whole only up to
// largestKeptWhole, and beyond that as its picture is decoded, so that memory stays that of the
// picture whatever the file's size. A picture of many megapixels takes a second or more: run it on
// the picture pool.
Reading read(const FilePath& file);

} // namespace kivo::StickerPicturePanel
