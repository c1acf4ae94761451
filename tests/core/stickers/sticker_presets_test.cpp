/*
 * Pins the fixed tables behind the sticker picker and the text forms of its enums. The tables are
 * checked by their size and a few chosen rows, the emoji lists also by code point. Enum values are
 * read from raw text by exact match, and casesOf supplies the list that the title and icon checks
 * walk. Reordering a table, or editing a checked row or raw value, therefore shows up here.
 */
#include "core/stickers/sticker_presets.h"

#include <gtest/gtest.h>

#include <QSet>

#include <set>

using namespace kivo;

TEST(StickerPresets, TablesHoldEveryRowInOrder) {
    // Bound by reference so that the last check can compare addresses: a second call has to return
    // the same object, not an equal copy.
    const auto& colors = StickerPresets::colorPresets();
    ASSERT_EQ(colors.size(), 11u);
    EXPECT_EQ(colors.front(), (ColorPreset{"Sky", "sky"}));
    EXPECT_EQ(colors[5], (ColorPreset{"Butter", "#FFE066"}));
    EXPECT_EQ(colors.back(), (ColorPreset{"Choco", "#795548"}));

    const auto& tapes = StickerPresets::dymoColors();
    ASSERT_EQ(tapes.size(), 6u);
    EXPECT_EQ(tapes.front(), (DymoColor{QStringLiteral("Đen"), "#1C1C1E"}));
    EXPECT_EQ(tapes.back(), (DymoColor{QStringLiteral("Hồng"), "#D81B60"}));

    const auto& washi = StickerPresets::washiPresets();
    ASSERT_EQ(washi.size(), 6u);
    EXPECT_EQ(washi[1], (WashiPreset{QStringLiteral("Sọc Hazard"), "caution", "DO NOT TOUCH", "#FFD54F"}));
    EXPECT_EQ(washi.back(), (WashiPreset{QStringLiteral("Giấy Kraft"), "kraft", "STUDIO", "#D7CCC8"}));

    const auto& badges = StickerPresets::badgeTemplates();
    ASSERT_EQ(badges.size(), 10u);
    EXPECT_EQ(badges[6], (BadgeTemplate{"FINAL_v99", "#8338EC"}));
    EXPECT_EQ(badges.back(), (BadgeTemplate{"NEW", "#06D6A0"}));

    EXPECT_EQ(&StickerPresets::colorPresets(), &colors) << "built once";
}

TEST(StickerPresets, EmojiSetsKeepTheirVariationSelectors) {
    const QStringList* sets[] = {&StickerPresets::expressionEmojis(), &StickerPresets::vibeEmojis(),
                                 &StickerPresets::foodEmojis(), &StickerPresets::techEmojis()};
    for (const QStringList* set : sets) {
        EXPECT_EQ(set->size(), 18);
        // A set drops duplicates, so a size of 18 means that the 18 entries all differ.
        EXPECT_EQ(QSet<QString>(set->begin(), set->end()).size(), 18) << "no repeats within a set";
    }
    // U+FE0F asks for the emoji form of a character that also has a plain text form. It is
    // invisible in most editors and easily lost in an edit, hence the comparisons by code point.
    const QChar selector(0xFE0F);
    EXPECT_EQ(StickerPresets::vibeEmojis()[4], QString(QChar(0x26A1)) + selector);
    EXPECT_EQ(StickerPresets::vibeEmojis()[9], QString(QChar(0x2B50))) << "the star has no selector";
    EXPECT_EQ(StickerPresets::foodEmojis()[0], QString(QChar(0x2615)) + selector);
    // This code point lies above U+FFFF and needs two UTF-16 units, so a single QChar cannot hold
    // it.
    EXPECT_EQ(StickerPresets::techEmojis()[3], QString::fromUcs4(U"\U0001F579") + selector);
    EXPECT_EQ(StickerPresets::expressionEmojis().front(), QString::fromUcs4(U"\U0001F602"));
    EXPECT_EQ(StickerPresets::techEmojis().back(), QString::fromUcs4(U"\U0001FA85"));

    // The pool is the four sets of 18 end to end, 4 * 18 = 72. Expressions fill 0 to 17 and tech
    // fills 54 to 71.
    const QStringList& pool = StickerPresets::emojiPool();
    ASSERT_EQ(pool.size(), 72);
    EXPECT_EQ(pool.mid(0, 18), StickerPresets::expressionEmojis());
    EXPECT_EQ(pool.mid(54, 18), StickerPresets::techEmojis());
    qsizetype selectors = 0;
    for (const QString& emoji : pool) selectors += emoji.count(selector);
    // Matches the three entries checked above, one each from vibe, food and tech. A selector added
    // or dropped anywhere in the pool changes the count.
    EXPECT_EQ(selectors, 3);
}

TEST(StickerPresets, RawValuesMatchExactly) {
    // Neither case nor spaces are forgiven: "Wood" and "wood " both fail where "wood" is the
    // value.
    const std::pair<QString, std::optional<FolderSkinOption>> skins[] = {
        {"classic", FolderSkinOption::classic},
        {"linen", FolderSkinOption::linen},
        {"custom", FolderSkinOption::custom},
        {"Wood", std::nullopt},
        {"wood ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : skins) {
        EXPECT_EQ(json::fromRawValue<FolderSkinOption>(text), expected) << text.toStdString();
    }
    // A tab's raw value is its display text, not its enumerator name, so "tech" and "labels" read
    // as nothing. Changing such a label changes what can be read back.
    const std::pair<QString, std::optional<StickerTab>> tabs[] = {
        {"Tech & Art", StickerTab::tech},
        {"tech", std::nullopt},
        {"labels", std::nullopt},
        {QStringLiteral("Nhãn & Washi"), StickerTab::labels},
        {QStringLiteral("Ảnh riêng"), StickerTab::custom},
    };
    for (const auto& [text, expected] : tabs) {
        EXPECT_EQ(json::fromRawValue<StickerTab>(text), expected) << text.toStdString();
    }
}

TEST(StickerPresets, CasesCarryTheirTitlesAndSymbols) {
    constexpr auto skins = StickerPresets::casesOf<FolderSkinOption>();
    ASSERT_EQ(skins.size(), 14u);
    EXPECT_EQ(skins.front(), FolderSkinOption::classic);
    EXPECT_EQ(skins.back(), FolderSkinOption::custom);
    // Collects the titles to prove them distinct: 14 skins must leave 14 entries in the set.
    std::set<QString> titles;
    for (FolderSkinOption skin : skins) {
        EXPECT_FALSE(StickerPresets::icon(skin).isEmpty()) << json::rawValue(skin).toStdString();
        titles.insert(StickerPresets::title(skin));
    }
    EXPECT_EQ(titles.size(), 14u);
    EXPECT_EQ(StickerPresets::title(FolderSkinOption::wood), QStringLiteral("Gỗ sồi"));
    EXPECT_EQ(StickerPresets::icon(FolderSkinOption::linen), "aqi.medium");

    constexpr auto tabs = StickerPresets::casesOf<StickerTab>();
    ASSERT_EQ(tabs.size(), 8u);
    EXPECT_EQ(json::rawValue(tabs[2]), QStringLiteral("Linh vật"));
    EXPECT_EQ(StickerPresets::icon(StickerTab::food), "cup.and.saucer.fill");
    for (StickerTab tab : tabs) {
        EXPECT_FALSE(StickerPresets::icon(tab).isEmpty()) << json::rawValue(tab).toStdString();
    }
}
