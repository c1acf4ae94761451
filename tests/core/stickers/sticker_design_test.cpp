/*
 * Follows a sticker design through its life: opened from a project, changed at random or cleared,
 * refreshed when it comes on screen, and written back. The design holds its own copy of the
 * project, which the edits leave alone; designedProject() is the step that puts the edited values
 * into a project. Many cases turn on the difference between an absent optional and one holding an
 * empty value. Random designs are checked twice, with scripted draws for the exact ends and with
 * the system source for the ranges.
 */
#include "core/stickers/sticker_design.h"

#include "support/scripted_random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kivo;
using kivo::testing::randomDesignDraws;
using kivo::testing::ScriptedRandomSource;

namespace {

// Has no colour, skin, cover or stickers of its own, so a test sets just the fields it is about.
Project atlas(QStringList aliases = {}) {
    return Project::make(QStringLiteral("Atlas Print"), FilePath::absolute("/work/Atlas Print"), std::move(aliases));
}

FolderStickerItem emojiSticker(const char* emoji) {
    FolderStickerItem sticker;
    sticker.emoji = QString::fromUtf8(emoji);
    return sticker;
}

} // namespace

TEST(StickerDesign, OpensOnTheProjectsDesign) {
    struct Case {
        const char* name;
        Project project;
        QString color;
        QString skin;
        std::optional<QByteArray> cover;
        size_t stickers;
        QString label;
        QString caption;
    };
    Project emptyColor = atlas();
    // Present but empty: the design must open with an empty colour, not with the "sky" used when
    // the colour is absent.
    emptyColor.folderColor = QString();
    // The first alias wins over the name: "ap" gives the label "AP" and the caption "ap", and
    // "atlas" is not used.
    Project dressed = atlas({"ap", "atlas"});
    dressed.folderColor = "#FFE066";
    dressed.folderSkin = "Wood";
    dressed.customSkinData = QByteArray("cover");
    dressed.folderStickers = std::vector{emojiSticker("🔥"), emojiSticker("⭐")};
    Project presentButEmpty = atlas();
    presentButEmpty.folderStickers = std::vector<FolderStickerItem>{};
    // Upper-casing must work on the whole text, because "ß" becomes two letters: the 6 of "straße"
    // turn into the 7 of "STRASSE". The caption keeps the name's own case.
    Project german = Project::make(QStringLiteral("straße ǆ"), FilePath::absolute("/work/s"));

    const Case cases[] = {
        {"no design", atlas(), "sky", "classic", std::nullopt, 0, "ATLAS PRINT", "Atlas Print"},
        {"empty colour", emptyColor, "", "classic", std::nullopt, 0, "ATLAS PRINT", "Atlas Print"},
        {"first alias", dressed, "#FFE066", "Wood", QByteArray("cover"), 2, "AP", "ap"},
        {"empty sticker list", presentButEmpty, "sky", "classic", std::nullopt, 0, "ATLAS PRINT", "Atlas Print"},
        {"full upper-casing", german, "sky", "classic", std::nullopt, 0, QStringLiteral("STRASSE Ǆ"),
         QStringLiteral("straße ǆ")},
    };
    for (const Case& c : cases) {
        const StickerDesign design = StickerDesign::fromProject(c.project);
        EXPECT_EQ(design.project, c.project) << c.name;
        EXPECT_EQ(design.folderColor, c.color) << c.name;
        EXPECT_EQ(design.folderSkin, c.skin) << c.name;
        EXPECT_EQ(design.customSkinData, c.cover) << c.name;
        EXPECT_EQ(design.stickers.size(), c.stickers) << c.name;
        EXPECT_EQ(design.dymoInput, c.label) << c.name;
        EXPECT_EQ(design.polaroidCaptionInput, c.caption) << c.name;
        // From here on the values are the same for every case: the project has no say in the
        // selection, the tab or the pickers.
        EXPECT_FALSE(design.selectedStickerID) << c.name;
        EXPECT_EQ(design.activeTab, StickerTab::labels) << c.name;
        EXPECT_EQ(design.dymoColor, "#1C1C1E") << c.name;
        EXPECT_EQ(design.selectedBotType, "alien") << c.name;
        EXPECT_EQ(design.selectedBotState, "default") << c.name;
        EXPECT_EQ(design.polaroidClipType, "paperclip") << c.name;
        EXPECT_FALSE(design.isApplying || design.showCardSwap3D || design.isScanningRecentImage) << c.name;
    }
}

TEST(StickerDesign, WritesTheDesignBackButNeverTheArtwork) {
    Project project = atlas();
    // A list that is present but empty, to show that it does not come back as absent.
    project.folderStickers = std::vector<FolderStickerItem>{};
    project.folderSkin = "Wood";
    project.customSkinData = QByteArray("old cover");
    project.folderArtwork = QByteArray("artwork");
    project.folderArtworkFull = true;

    StickerDesign design = StickerDesign::fromProject(project);
    // Stands for taking the cover off; the project copy inside the design still has the old one,
    // so writing must clear it and not merely skip it.
    design.customSkinData.reset();
    Project written = design.designedProject();
    ASSERT_TRUE(written.folderStickers) << "an empty list is written, not left absent";
    EXPECT_TRUE(written.folderStickers->empty());
    EXPECT_EQ(written.folderSkin, "Wood") << "a material this version does not know is carried back";
    // The project had no colour, so the default the design opened with is now written into it.
    EXPECT_EQ(written.folderColor, "sky");
    EXPECT_FALSE(written.customSkinData) << "no cover takes the project's cover off";
    EXPECT_EQ(written.folderArtwork, QByteArray("artwork"));
    EXPECT_EQ(written.folderArtworkFull, true);
    EXPECT_EQ(written.name, project.name);

    StickerDesign dressed = StickerDesign::fromProject(atlas());
    dressed.stickers = {emojiSticker("🍄")};
    dressed.folderColor = QString();
    written = dressed.designedProject();
    // An optional compared with a plain list is equal only when it holds one, so this also proves
    // that the list was written.
    EXPECT_EQ(written.folderStickers, dressed.stickers);
    EXPECT_EQ(written.folderColor, QString()) << "an empty colour is written as an empty colour";
    EXPECT_EQ(written.folderArtworkFull, false);
    EXPECT_FALSE(written.folderArtwork);
}

TEST(StickerDesign, RandomDesignReachesBothEndsOfEveryRange) {
    using End = ScriptedRandomSource::End;
    StickerDesign before = StickerDesign::fromProject(atlas());
    before.customSkinData = QByteArray("own cover");
    // Four stickers, more than a random design ever has, and the third selected: leftovers from
    // the old list or a stale selection would show up below.
    before.stickers = {emojiSticker("🔥"), emojiSticker("⭐"), emojiSticker("🍄"), emojiSticker("🎀")};
    before.selectedStickerID = before.stickers[2].id;

    struct Case {
        End end;
        size_t count;
        QString color;
        QString skin;
        QString emoji;
        double reach;
        double tilt;
        double scale;
    };
    // The two rows are the extremes: the lower end of every draw gives two stickers and the first
    // colour and skin, the upper end gives three and the last ones.
    const Case cases[] = {
        {End::lower, 2, "sky", "classic", QString::fromUcs4(U"\U0001F602"), -8, -6, 0.95},
        {End::upper, 3, "#795548", "linen", QString::fromUcs4(U"\U0001FA85"), 8, 6, 1.15},
    };
    for (const Case& c : cases) {
        // The expected draws depend on the number of stickers, so the script is made for the count
        // of this row.
        ScriptedRandomSource random(c.end, randomDesignDraws(c.count));
        const StickerDesign design = before.randomized(random);
        EXPECT_TRUE(random.exhausted()) << "every draw was made";
        EXPECT_EQ(design.folderColor, c.color);
        EXPECT_EQ(design.folderSkin, c.skin) << "the last material drawn is linen, never custom";
        EXPECT_EQ(design.customSkinData, QByteArray("own cover"));
        ASSERT_EQ(design.stickers.size(), c.count);
        for (size_t i = 0; i < c.count; ++i) {
            const FolderStickerItem& sticker = design.stickers[i];
            const auto& slot = StickerDesignRules::randomSlots[i];
            // Sticker i belongs to slot i, moved by at most 8 either way; at the lower end a slot
            // at x = 10 would put it at 2. The sum is compared exactly, so it must be worked out
            // as slot plus offset.
            EXPECT_EQ(sticker.x, slot.x + c.reach) << i;
            EXPECT_EQ(sticker.y, slot.y + c.reach) << i;
            EXPECT_EQ(sticker.rotation, slot.rotation + c.tilt) << i;
            EXPECT_EQ(sticker.scale, c.scale) << i;
            EXPECT_EQ(sticker.emoji, c.emoji) << i;
            EXPECT_TRUE(sticker.hasWhiteBorder);
            FolderStickerItem plain;
            // Copies the id and the drawn fields onto a default sticker; any other field the
            // random design had set would make the two differ.
            plain.id = sticker.id;
            plain.emoji = sticker.emoji;
            plain.x = sticker.x;
            plain.y = sticker.y;
            plain.rotation = sticker.rotation;
            plain.scale = sticker.scale;
            EXPECT_EQ(sticker, plain) << "every other field is absent";
            // The new stickers replace the old ones under new ids, so no earlier id may return.
            for (const FolderStickerItem& old : before.stickers) EXPECT_NE(sticker.id, old.id);
        }
        // The first new sticker is selected in place of the old selection, whose sticker is gone.
        EXPECT_EQ(design.selectedStickerID, design.stickers.front().id);
        EXPECT_EQ(design.project, before.project) << "nothing is saved into the working copy";
    }
}

TEST(StickerDesign, ThousandRandomDesignsStayInTheirRanges) {
    SystemRandomSource random;
    const StickerDesign start = StickerDesign::fromProject(atlas());
    const auto& colors = StickerPresets::colorPresets();
    // Collects the sticker counts seen over all runs, to show at the end that both 2 and 3 occur.
    std::set<size_t> counts;
    for (int run = 0; run < 1000; ++run) {
        const StickerDesign design = start.randomized(random);
        EXPECT_TRUE(
            std::ranges::any_of(colors, [&](const ColorPreset& row) { return row.color == design.folderColor; }));
        // The design stores the skin as text; it must read back as a known option before it can be
        // compared with `custom`.
        const auto skin = json::fromRawValue<FolderSkinOption>(design.folderSkin);
        ASSERT_TRUE(skin);
        ASSERT_NE(*skin, FolderSkinOption::custom);
        counts.insert(design.stickers.size());
        // An assertion that stops the test, so the loop below does not index the slots with an
        // unexpected count.
        ASSERT_TRUE(design.stickers.size() == 2 || design.stickers.size() == 3);
        for (size_t i = 0; i < design.stickers.size(); ++i) {
            const FolderStickerItem& sticker = design.stickers[i];
            const auto& slot = StickerDesignRules::randomSlots[i];
            // The limits are inclusive, as a draw may land exactly on either end of its range.
            ASSERT_LE(std::abs(sticker.x - slot.x), 8.0);
            ASSERT_LE(std::abs(sticker.y - slot.y), 8.0);
            ASSERT_LE(std::abs(sticker.rotation - slot.rotation), 6.0);
            ASSERT_GE(sticker.scale, 0.95);
            ASSERT_LE(sticker.scale, 1.15);
            ASSERT_TRUE(StickerPresets::emojiPool().contains(*sticker.emoji));
        }
    }
    // Were both counts equally likely, 1000 runs would practically never miss one of them.
    EXPECT_EQ(counts, (std::set<size_t>{2, 3}));
}

TEST(StickerDesign, ClearingEmptiesTheListAndTheSelection) {
    StickerDesign design = StickerDesign::fromProject(atlas());
    design.stickers = {emojiSticker("🔥"), emojiSticker("⭐")};
    design.selectedStickerID = design.stickers[1].id;
    // Gives back a new design and leaves `design` as it was, so the checks below can compare the
    // two.
    const StickerDesign cleared = design.cleared();
    EXPECT_TRUE(cleared.stickers.empty());
    EXPECT_FALSE(cleared.selectedStickerID);
    EXPECT_EQ(cleared.project, design.project);
    EXPECT_EQ(cleared.folderColor, design.folderColor);
}

TEST(StickerDesign, ComingOnScreenTakesOnlyWhatTheProjectReallyHolds) {
    // The first optionals are what the project holds, the `want` fields what the design shows
    // afterwards. `studioHasStickers` tells whether the design already has a sticker of its own.
    struct Case {
        const char* name;
        std::optional<QString> color;
        std::optional<QString> skin;
        std::optional<QByteArray> cover;
        std::optional<std::vector<FolderStickerItem>> stickers;
        bool studioHasStickers;
        QString wantColor;
        QString wantSkin;
        std::optional<QByteArray> wantCover;
        std::vector<QString> wantEmoji;
    };
    const std::vector<FolderStickerItem> stored{emojiSticker("🔥"), emojiSticker("⭐")};
    const Case cases[] = {
        {"all absent",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         std::nullopt,
         false,
         "",
         "wood",
         QByteArray("mine"),
         {}},
        {"empty texts never replace",
         QString(),
         QString(),
         std::nullopt,
         std::vector<FolderStickerItem>{},
         false,
         "",
         "wood",
         QByteArray("mine"),
         {}},
        {"all present",
         QString("#95D5B2"),
         QString("denim"),
         QByteArray("theirs"),
         stored,
         false,
         "#95D5B2",
         "denim",
         QByteArray("theirs"),
         {"🔥", "⭐"}},
        {"an empty cover is still a cover",
         std::nullopt,
         std::nullopt,
         QByteArray(),
         std::nullopt,
         false,
         "",
         "wood",
         QByteArray(),
         {}},
        {"stickers not taken again",
         std::nullopt,
         std::nullopt,
         std::nullopt,
         stored,
         true,
         "",
         "wood",
         QByteArray("mine"),
         {"🍕"}},
    };
    for (const Case& c : cases) {
        StickerDesign design = StickerDesign::fromProject(atlas());
        // The design starts with an empty colour, "wood" and the cover "mine". A case that takes
        // nothing from the project must end with exactly these, not with the defaults of a new
        // design.
        design.folderColor = QString();
        design.folderSkin = "wood";
        design.customSkinData = QByteArray("mine");
        // Stickers are taken from the project only while the design has none; with this one
        // present, the stored pair is ignored and "🍕" stays alone.
        if (c.studioHasStickers) design.stickers = {emojiSticker("🍕")};
        Project project = atlas();
        project.folderColor = c.color;
        project.folderSkin = c.skin;
        project.customSkinData = c.cover;
        project.folderStickers = c.stickers;

        // The rules differ by field: an empty colour or skin text counts as nothing to take, but
        // an empty cover that is present does replace "mine".
        const StickerDesign shown = design.appeared(project);
        EXPECT_EQ(shown.folderColor, c.wantColor) << c.name;
        EXPECT_EQ(shown.folderSkin, c.wantSkin) << c.name;
        EXPECT_EQ(shown.customSkinData, c.wantCover) << c.name;
        std::vector<QString> emoji;
        for (const FolderStickerItem& sticker : shown.stickers) emoji.push_back(sticker.emoji.value_or(""));
        EXPECT_EQ(emoji, c.wantEmoji) << c.name;
        // The project handed in serves as a source of values only; the design keeps the project it
        // was opened on.
        EXPECT_EQ(shown.project, design.project) << c.name;
    }
}

TEST(StickerDesign, PickedColoursAreWrittenAsUpperCaseHex) {
    struct Case {
        double red, green, blue;
        const char* text;
    };
    // Each part is held to 0 to 1, multiplied by 255 and rounded with halves going up: 0.5 gives
    // 127.5, then 128, which is 80 in hex. In the third row 0.5 becomes 1, where rounding to even
    // would give 0, and 0.4999 becomes 0. A part that is not a number counts as 0, and 0.1 gives
    // 25.5, then 26, or 1A.
    const Case cases[] = {
        {1.0, 0.5, 0.0, "#FF8000"},    // 127.5 goes up
        {-0.2, 1.7, 0.999, "#00FFFF"}, // held to the ends
        {0.5 / 255, 1.5 / 255, 0.4999 / 255, "#010200"},
        {0.584, 0.835, 0.698, "#95D5B2"}, // a preset's colour still as hex
        {std::nan(""), 0.1, 0.2, "#001A33"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StickerDesignRules::pickedColorText(c.red, c.green, c.blue), c.text)
            << c.red << " " << c.green << " " << c.blue;
    }
}

TEST(StickerDesign, SwatchesMatchTheColourWhateverItsCase) {
    EXPECT_TRUE(StickerDesignRules::swatchSelected("#95d5b2", "#95D5B2"));
    EXPECT_TRUE(StickerDesignRules::swatchSelected("Sky", "sky"));
    EXPECT_FALSE(StickerDesignRules::swatchSelected("#95D5B3", "#95D5B2"));
    // An empty colour marks no swatch, not even the default "sky".
    EXPECT_FALSE(StickerDesignRules::swatchSelected("", "sky"));
    // Exactly one swatch of the table shows for a stored lower-case colour.
    int shown = 0;
    // Goes through the whole table, since two presets whose colours differed only in case would
    // both be marked.
    for (const ColorPreset& preset : StickerPresets::colorPresets()) {
        if (StickerDesignRules::swatchSelected("#95d5b2", preset.color)) {
            ++shown;
            EXPECT_EQ(preset.name, "Matcha");
        }
    }
    // Also fails when nothing matched, in which case the name check inside the loop would never
    // have run.
    EXPECT_EQ(shown, 1);
}
