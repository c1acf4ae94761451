/*
 * Checks how the studio's label panel turns its text field and chosen colour into stickers. Each
 * test opens a studio through the fixture, drives the panel with its setters and pasteDymoLabel,
 * then reads the outcome from the design, the canvas and the saves the scripted engine was asked
 * for.
 */
#include "app/pages/sticker_studio/sticker_labels.h"

#include "sticker_studio_fixture.h"

#include <QSignalSpy>

using namespace kivo;
using namespace kivo::testing;

TEST_F(StickerStudioTest, TheLabelButtonUsesTheFieldAsTypedOrElseTheProjectsName) {
    struct Case {
        const char* name;
        QString input;
        QString text;
    };
    // The fallback is the project's name with its own spelling, while "  abc  " keeps both pairs
    // of spaces, so typed text is not trimmed.
    const Case cases[] = {{"empty field", "", "Atlas Print"}, {"spaces kept", "  abc  ", "  abc  "}};
    for (const Case& c : cases) {
        auto opened = studio();
        opened->labels()->setDymoInput(c.input);
        opened->labels()->pasteDymoLabel();
        ASSERT_EQ(opened->design().stickers.size(), 1u) << c.name;
        const FolderStickerItem& label = opened->design().stickers.front();
        EXPECT_EQ(label.badgeText, c.text) << c.name;
        EXPECT_EQ(label.badgeColor, "#1C1C1E") << c.name;
        EXPECT_EQ(label.stickerKind, "dymo") << c.name;
        EXPECT_EQ(opened->labels()->dymoInput(), c.input) << c.name;
        EXPECT_EQ(opened->labels()->dymoColor(), "#1C1C1E") << c.name;
    }
}

TEST_F(StickerStudioTest, EachPressAddsAStickerOnTopAndSelectsItWithoutSaving) {
    auto opened = studio();
    opened->emoji()->addEmojiSticker("⭐");
    opened->canvas()->setSelectedStickerId(uuidText(opened->design().stickers.front().id));
    // The spy starts after the star is selected, so it counts just the two moves that follow: star
    // to first label, then first label to second.
    QSignalSpy selected(opened->canvas(), &StickerCanvas::selectedStickerIdChanged);
    opened->labels()->pasteDymoLabel();
    opened->labels()->pasteDymoLabel();

    const auto& stickers = opened->design().stickers;
    ASSERT_EQ(stickers.size(), 3u);
    EXPECT_NE(stickers[1].id, stickers[2].id);
    EXPECT_EQ(opened->canvas()->selectedStickerId(), uuidText(stickers[2].id));
    EXPECT_EQ(selected.count(), 2);
    EXPECT_EQ(opened->canvas()->stickers()->get(2).value("id").toString(), uuidText(stickers[2].id));
    EXPECT_TRUE(saves().empty());
}

TEST_F(StickerStudioTest, AChosenColourTintsOnlyTheNextLabel) {
    auto opened = studio();
    opened->labels()->pasteDymoLabel();
    opened->labels()->setDymoColor("#E63946");
    opened->labels()->pasteDymoLabel();
    const auto& stickers = opened->design().stickers;
    // The earlier label keeps the colour it was made with, although the panel's colour has changed
    // since.
    EXPECT_EQ(stickers[0].badgeColor, "#1C1C1E");
    EXPECT_EQ(stickers[1].badgeColor, "#E63946");
}
