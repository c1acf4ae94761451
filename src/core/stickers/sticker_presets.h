#pragma once

#include "core/base/json_codec.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <vector>

// The sticker studio's fixed choices: colour swatches, label tapes, washi tapes, status badges, the
// four emoji sets, the cover materials and the side panel's tabs. Built once on first use (safely,
// also when two threads ask first) and never changed, so that no view rebuilds them on an update.
namespace kivo {

// A folder colour swatch; `color` is a colour value (core/appearance/folder_colors.h).
struct ColorPreset {
    QString name;
    QString color;
    bool operator==(const ColorPreset&) const = default;
};

// A tape colour for embossed labels.
struct DymoColor {
    QString name;
    QString hex;
    bool operator==(const DymoColor&) const = default;
};

// A washi tape: the pattern the sticker drawing knows, the text printed on it and its ground colour.
struct WashiPreset {
    QString name;
    QString pattern;
    QString text;
    QString color;
    bool operator==(const WashiPreset&) const = default;
};

// A status badge: its text and colour.
struct BadgeTemplate {
    QString text;
    QString color;
    bool operator==(const BadgeTemplate&) const = default;
};

// The cover materials, stored in a project by raw value. `classic` is the plain tinted folder,
// `custom` the user's own picture, the others textures.
enum class FolderSkinOption {
    classic,
    kraft,
    acrylic,
    carton,
    hologram,
    leather,
    denim,
    wood,
    galaxy,
    marble,
    metal,
    jelly,
    linen,
    custom
};

// The side panel's accessory tabs; a tab's raw value is the label it shows.
enum class StickerTab { labels, polaroid, buddies, expressions, vibes, food, tech, custom };

namespace StickerPresets {

const std::vector<ColorPreset>& colorPresets();
const std::vector<DymoColor>& dymoColors();
const std::vector<WashiPreset>& washiPresets();
const std::vector<BadgeTemplate>& badgeTemplates();

// Eighteen emoji each, in the order the grids show them.
const QStringList& expressionEmojis();
const QStringList& vibeEmojis();
const QStringList& foodEmojis();
const QStringList& techEmojis();
// The four sets joined in that order: what a random design draws its emoji from.
const QStringList& emojiPool();

// Every case of an enumeration with a raw-value table, in the table's order.
template <json::StoredEnum E>
constexpr auto casesOf() {
    constexpr auto& values = json::EnumRawValues<E>::values;
    std::array<E, values.size()> cases{};
    for (std::size_t i = 0; i < values.size(); ++i) cases[i] = values[i].first;
    return cases;
}

// The material's name as the picker shows it and its symbol.
QString title(FolderSkinOption skin);
QString icon(FolderSkinOption skin);
// The tab's symbol; its label is its raw value.
QString icon(StickerTab tab);

} // namespace StickerPresets

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::FolderSkinOption> {
    static constexpr std::array values{
        std::pair{kivo::FolderSkinOption::classic, "classic"},   std::pair{kivo::FolderSkinOption::kraft, "kraft"},
        std::pair{kivo::FolderSkinOption::acrylic, "acrylic"},   std::pair{kivo::FolderSkinOption::carton, "carton"},
        std::pair{kivo::FolderSkinOption::hologram, "hologram"}, std::pair{kivo::FolderSkinOption::leather, "leather"},
        std::pair{kivo::FolderSkinOption::denim, "denim"},       std::pair{kivo::FolderSkinOption::wood, "wood"},
        std::pair{kivo::FolderSkinOption::galaxy, "galaxy"},     std::pair{kivo::FolderSkinOption::marble, "marble"},
        std::pair{kivo::FolderSkinOption::metal, "metal"},       std::pair{kivo::FolderSkinOption::jelly, "jelly"},
        std::pair{kivo::FolderSkinOption::linen, "linen"},       std::pair{kivo::FolderSkinOption::custom, "custom"}};
};

template <>
struct kivo::json::EnumRawValues<kivo::StickerTab> {
    // Untranslated: the tabs' names, the emoji tabs' as the sticker studio has always called them.
    static constexpr std::array values{
        std::pair{kivo::StickerTab::labels, "Nhãn & Washi"}, std::pair{kivo::StickerTab::polaroid, "Polaroid"},
        std::pair{kivo::StickerTab::buddies, "Linh vật"},    std::pair{kivo::StickerTab::expressions, "Biểu cảm"},
        std::pair{kivo::StickerTab::vibes, "Vibes"},         std::pair{kivo::StickerTab::food, "Food"},
        std::pair{kivo::StickerTab::tech, "Tech & Art"},     std::pair{kivo::StickerTab::custom, "Ảnh riêng"}};
};
