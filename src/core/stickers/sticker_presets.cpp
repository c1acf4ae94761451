/*
 * Holds the studio's fixed choices as constant tables and looks up titles and symbols in them. The
 * lists are built inside their functions and handed out by const reference, so callers share one
 * copy that lasts until the program ends. Titles and symbols sit in compile-time arrays that the
 * lookups scan by enumeration value, giving an empty text when no row matches. The emoji pool is
 * joined from the four sets, so their order carries over into it.
 */
#include "core/stickers/sticker_presets.h"

namespace kivo::StickerPresets {

namespace {

// Ties a material to its picker title and symbol. The texts are plain literals, which lets the
// table be constexpr; title and icon turn them into a QString on each call.
struct SkinLook {
    FolderSkinOption skin;
    const char* title;
    const char* icon;
};

// One row for each FolderSkinOption. The array takes its length from the rows, so the compiler
// does not notice an option left out here; title and icon would then return an empty text for it.
// Lookups go by value, so the order of the rows has no effect on them.
constexpr std::array skinLooks{
    SkinLook{FolderSkinOption::classic, "Cổ điển", "folder.fill"},
    SkinLook{FolderSkinOption::kraft, "Giấy Kraft", "doc.text.fill"},
    SkinLook{FolderSkinOption::acrylic, "Kính mờ", "macwindow.on.rectangle"},
    SkinLook{FolderSkinOption::carton, "Thùng carton", "shippingbox.fill"},
    SkinLook{FolderSkinOption::hologram, "Hologram", "sparkles"},
    SkinLook{FolderSkinOption::leather, "Bìa da", "bag.fill"},
    SkinLook{FolderSkinOption::denim, "Vải Denim", "scissors"},
    SkinLook{FolderSkinOption::wood, "Gỗ sồi", "leaf.fill"},
    SkinLook{FolderSkinOption::galaxy, "Vũ trụ", "moon.stars.fill"},
    SkinLook{FolderSkinOption::marble, "Đá Marble", "square.grid.2x2.fill"},
    SkinLook{FolderSkinOption::metal, "Nhôm xước", "shield.fill"},
    SkinLook{FolderSkinOption::jelly, "Nhựa Jelly", "drop.fill"},
    SkinLook{FolderSkinOption::linen, "Vải Linen", "aqi.medium"},
    SkinLook{FolderSkinOption::custom, "Ảnh riêng", "photo.badge.plus"},
};

// Only the symbols are kept here; the tab labels are the raw values declared with the enumeration.
// A new StickerTab therefore needs a row in both places.
constexpr std::array tabIcons{
    std::pair{StickerTab::labels, "tag.fill"},          std::pair{StickerTab::polaroid, "photo.on.rectangle.angled"},
    std::pair{StickerTab::buddies, "pawprint.fill"},    std::pair{StickerTab::expressions, "face.smiling.fill"},
    std::pair{StickerTab::vibes, "sparkles"},           std::pair{StickerTab::food, "cup.and.saucer.fill"},
    std::pair{StickerTab::tech, "gamecontroller.fill"}, std::pair{StickerTab::custom, "photo.badge.plus"},
};

} // namespace

const std::vector<ColorPreset>& colorPresets() {
    // Two kinds of colour value appear: the first five are colour names, the other six are #RRGGBB
    // texts. The value sky is also what StickerDesign starts with, so changing it here alone would
    // leave a fresh design with no equal value in this list.
    static const std::vector<ColorPreset> table{
        {QStringLiteral("Sky"), QStringLiteral("sky")},        {QStringLiteral("Mint"), QStringLiteral("mint")},
        {QStringLiteral("Peach"), QStringLiteral("peach")},    {QStringLiteral("Violet"), QStringLiteral("violet")},
        {QStringLiteral("Pink"), QStringLiteral("pink")},      {QStringLiteral("Butter"), QStringLiteral("#FFE066")},
        {QStringLiteral("Matcha"), QStringLiteral("#95D5B2")}, {QStringLiteral("Coral"), QStringLiteral("#FF8FA3")},
        {QStringLiteral("Lilac"), QStringLiteral("#D8B4E2")},  {QStringLiteral("Slate"), QStringLiteral("#64748B")},
        {QStringLiteral("Choco"), QStringLiteral("#795548")},
    };
    return table;
}

const std::vector<DymoColor>& dymoColors() {
    // The first value equals the initial dymoColor of StickerDesign; change both together if the
    // starting tape is to stay one of these.
    static const std::vector<DymoColor> table{
        {QStringLiteral("Đen"), QStringLiteral("#1C1C1E")},   {QStringLiteral("Đỏ"), QStringLiteral("#B71C1C")},
        {QStringLiteral("Navy"), QStringLiteral("#0D47A1")},  {QStringLiteral("Rêu"), QStringLiteral("#1B5E20")},
        {QStringLiteral("Kraft"), QStringLiteral("#8D6E63")}, {QStringLiteral("Hồng"), QStringLiteral("#D81B60")},
    };
    return table;
}

// Each row follows the order of WashiPreset's fields: name, pattern, text, ground colour. All four
// are QString, so two swapped values still compile. The pattern is a key for the drawing, not a
// text to show.
const std::vector<WashiPreset>& washiPresets() {
    // Untranslated: the washi tapes' names and printed words belong to their designs.
    static const std::vector<WashiPreset> table{
        {QStringLiteral("Caro Pastel"), QStringLiteral("grid"), QStringLiteral("POST 15"), QStringLiteral("#E3F2FD")},
        {QStringLiteral("Sọc Hazard"), QStringLiteral("caution"), QStringLiteral("DO NOT TOUCH"),
         QStringLiteral("#FFD54F")},
        {QStringLiteral("Hoa Nhí"), QStringLiteral("floral"), QStringLiteral("CUTE"), QStringLiteral("#FCE4EC")},
        {QStringLiteral("Cầu Vồng"), QStringLiteral("rainbow"), QStringLiteral("HAPPY"), QStringLiteral("#FFF3E0")},
        {QStringLiteral("Chấm Bi Mint"), QStringLiteral("dots"), QStringLiteral("DRAFT"), QStringLiteral("#E8F5E9")},
        {QStringLiteral("Giấy Kraft"), QStringLiteral("kraft"), QStringLiteral("STUDIO"), QStringLiteral("#D7CCC8")},
    };
    return table;
}

// Unlike the folder swatches, every colour here is a #RRGGBB text, with no colour names among
// them.
const std::vector<BadgeTemplate>& badgeTemplates() {
    static const std::vector<BadgeTemplate> table{
        {QStringLiteral("WIP"), QStringLiteral("#FF9500")},
        {QStringLiteral("TOP SECRET"), QStringLiteral("#E63946")}, // Untranslated: a stamp's printed words.
        {QStringLiteral("VIP"), QStringLiteral("#F4A261")},
        {QStringLiteral("APPROVED"), QStringLiteral("#2A9D8F")},
        {QStringLiteral("URGENT"), QStringLiteral("#D62828")},
        {QStringLiteral("DRAFT"), QStringLiteral("#6C757D")},
        {QStringLiteral("FINAL_v99"), QStringLiteral("#8338EC")},
        {QStringLiteral("HOT"), QStringLiteral("#FF006E")},
        {QStringLiteral("COOL"), QStringLiteral("#3A86FF")},
        {QStringLiteral("NEW"), QStringLiteral("#06D6A0")},
    };
    return table;
}

// "⚡️", "☕️" and "🕹️" carry the emoji variation selector U+FE0F, so that they draw in colour and
// compare equal to what the grids hand out; "⭐" is coloured without one.
const QStringList& expressionEmojis() {
    // Every emoji in this set lies above U+FFFF and takes two UTF-16 units, so an entry has to be
    // handled as a whole string and not as a single QChar.
    static const QStringList set =
        QStringList{QStringLiteral("😂"),    QStringLiteral("🥺"), QStringLiteral("😎"),    QStringLiteral("🥳"),
                    QStringLiteral("🤯"), QStringLiteral("😴"),    QStringLiteral("🫣"), QStringLiteral("🫡"),
                    QStringLiteral("🫶"), QStringLiteral("💀"),    QStringLiteral("🥹"), QStringLiteral("🤩"),
                    QStringLiteral("🫠"), QStringLiteral("👻"),    QStringLiteral("😈"),    QStringLiteral("🤡"),
                    QStringLiteral("👽"),    QStringLiteral("🤠")};
    return set;
}

// These fill indexes 18 to 35 of emojiPool.
const QStringList& vibeEmojis() {
    static const QStringList set =
        QStringList{QStringLiteral("🎀"),      QStringLiteral("💖"), QStringLiteral("✨"),    QStringLiteral("🌈"),
                    QStringLiteral("⚡️"), QStringLiteral("🌸"), QStringLiteral("🍄"),    QStringLiteral("🍀"),
                    QStringLiteral("🔥"),      QStringLiteral("⭐"), QStringLiteral("🫧"), QStringLiteral("🪩"),
                    QStringLiteral("🪄"),   QStringLiteral("🍭"), QStringLiteral("🎈"),    QStringLiteral("💎"),
                    QStringLiteral("🌙"),      QStringLiteral("🌻")};
    return set;
}

// These fill indexes 36 to 53 of emojiPool.
const QStringList& foodEmojis() {
    static const QStringList set =
        QStringList{QStringLiteral("☕️"), QStringLiteral("🍦"),    QStringLiteral("🍰"), QStringLiteral("🍕"),
                    QStringLiteral("🥑"),   QStringLiteral("🍩"),    QStringLiteral("🍓"), QStringLiteral("🧋"),
                    QStringLiteral("🍔"),      QStringLiteral("🍿"), QStringLiteral("🍣"), QStringLiteral("🍉"),
                    QStringLiteral("🥐"),   QStringLiteral("🥞"), QStringLiteral("🍪"), QStringLiteral("🍙"),
                    QStringLiteral("🌮"),   QStringLiteral("🧀")};
    return set;
}

// These fill indexes 54 to 71 of emojiPool, its last quarter.
const QStringList& techEmojis() {
    static const QStringList set =
        QStringList{QStringLiteral("🎮"), QStringLiteral("🎨"),    QStringLiteral("👾"), QStringLiteral("🕹️"),
                    QStringLiteral("🚀"), QStringLiteral("🛸"), QStringLiteral("📷"), QStringLiteral("🎧"),
                    QStringLiteral("🎬"), QStringLiteral("💿"),    QStringLiteral("💻"), QStringLiteral("🎯"),
                    QStringLiteral("🎲"), QStringLiteral("🛹"), QStringLiteral("🎸"), QStringLiteral("🔮"),
                    QStringLiteral("📻"), QStringLiteral("🪅")};
    return set;
}

const QStringList& emojiPool() {
    // Calling the four functions builds each set before it is read, whichever is asked for first,
    // and joining them leaves the sets themselves unchanged. With 18 entries each the pool has 72,
    // so index 18 is the first vibe emoji; adding an entry to one set shifts the index of
    // everything after it.
    static const QStringList pool = expressionEmojis() + vibeEmojis() + foodEmojis() + techEmojis();
    return pool;
}

QString title(FolderSkinOption skin) {
    for (const SkinLook& look : skinLooks) {
        // The titles hold Vietnamese letters stored as several UTF-8 bytes; fromLatin1 would turn
        // each byte into a character of its own.
        if (look.skin == skin) return QString::fromUtf8(look.title);
    }
    return {};
}

// The argument's enumeration type picks the table: FolderSkinOption::custom is looked up here and
// StickerTab::custom in the overload below, though both give the same symbol.
QString icon(FolderSkinOption skin) {
    for (const SkinLook& look : skinLooks) {
        if (look.skin == skin) return QString::fromUtf8(look.icon);
    }
    return {};
}

QString icon(StickerTab tab) {
    for (const auto& [item, symbol] : tabIcons) {
        if (item == tab) return QString::fromUtf8(symbol);
    }
    return {};
}

} // namespace kivo::StickerPresets
