/*
 * Turns a clicked emoji into a sticker, built by `StickerCommands` with the studio's random source
 * and handed to the studio to add. The four sets are passed on from `StickerPresets` as they are.
 */
#include "app/pages/sticker_studio/sticker_emoji.h"

#include "app/pages/sticker_studio/sticker_studio.h"
#include "core/stickers/sticker_commands.h"

namespace kivo {

StickerEmoji::StickerEmoji(StickerStudio& studio) : QObject(&studio), studio_(studio) {}

void StickerEmoji::addEmojiSticker(const QString& emoji) {
    studio_.add(StickerCommands::emoji(studio_.random(), emoji));
}

QStringList StickerEmoji::expressionEmojis() {
    return StickerPresets::expressionEmojis();
}

QStringList StickerEmoji::vibeEmojis() {
    return StickerPresets::vibeEmojis();
}

QStringList StickerEmoji::foodEmojis() {
    return StickerPresets::foodEmojis();
}

QStringList StickerEmoji::techEmojis() {
    return StickerPresets::techEmojis();
}

} // namespace kivo

#include "moc_sticker_emoji.cpp"
