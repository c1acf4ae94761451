/*
 * Turns a picture picked through the studio's shared loader into a sticker, built with the
 * studio's random source only once the file has been read successfully.
 */
#include "app/pages/sticker_studio/sticker_custom.h"

#include "app/pages/sticker_studio/sticker_studio.h"
#include "core/stickers/sticker_commands.h"

namespace kivo {

StickerCustom::StickerCustom(StickerStudio& studio) : QObject(&studio), studio_(studio) {}

void StickerCustom::chooseCustomSticker() {
    studio_.pictureLoad()->pick([this](const StickerPicturePanel::PickedPicture& picked) {
        studio_.add(StickerCommands::customPicture(studio_.random(), picked.bytes));
    });
}

} // namespace kivo

#include "moc_sticker_custom.cpp"
