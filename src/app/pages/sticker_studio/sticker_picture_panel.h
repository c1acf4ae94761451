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

// The chosen file, read whole and unchanged, with its name.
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

// Reads `file` whole and decodes it at the size the studio draws it: whatever is taken is drawn, and
// its picture is remembered (platform/pictures/remembered_pictures.h), so no view decodes it again.
// A picture of many megapixels takes a second or more: run it on the picture pool.
Reading read(const FilePath& file);

} // namespace kivo::StickerPicturePanel
