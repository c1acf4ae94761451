#pragma once

#include "core/engine/image_chooser.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The image panel through which the sticker studio takes the user's own pictures: a custom sticker,
// a picked polaroid and the own cover alike.
namespace kivo::StickerPicturePanel {

// What the panel offers: PNG, JPEG, every picture the program decodes, WebP.
ImagePanel panel();

// The chosen file, read whole and unchanged, with its name.
struct PickedPicture {
    QByteArray bytes;
    QString fileName;
};

// The panel shown by `chooser` over the focused window (the sheet); none after a cancel, without a
// chooser or when the file cannot be read.
std::optional<PickedPicture> pick(ImageChooser* chooser);

} // namespace kivo::StickerPicturePanel
