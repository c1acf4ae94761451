#include "app/pages/sticker_studio/sticker_custom.h"

#include "app/pages/sticker_studio/sticker_picture_panel.h"
#include "app/pages/sticker_studio/sticker_studio.h"
#include "core/stickers/sticker_commands.h"

namespace kivo {

StickerCustom::StickerCustom(StickerStudio& studio) : QObject(&studio), studio_(studio) {}

void StickerCustom::chooseCustomSticker() {
    if (const auto picked = StickerPicturePanel::pick(studio_)) {
        studio_.add(StickerCommands::customPicture(studio_.random(), picked->bytes));
    }
}

} // namespace kivo

#include "moc_sticker_custom.cpp"
