#pragma once

#include "core/engine/image_chooser.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The image panel through which the sticker studio takes the user's own pictures: a custom sticker,
// a picked polaroid and the own cover alike.
namespace kivo {
class StickerStudio;
}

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

// The panel shown by the studio's chooser over the focused window (the sheet); none after a cancel,
// without a chooser or when the file cannot be read. A file that holds no picture Kivo can draw is
// refused too, and the studio's notice says so: whatever is taken is drawn.
std::optional<PickedPicture> pick(StickerStudio& studio);

} // namespace kivo::StickerPicturePanel
