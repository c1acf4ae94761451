/*
 * Checks how the studio's cover takes a material, a picture of the user's own and a colour,
 * reading each back from the cover and the design. The tests put a callback in imagePanel in place
 * of the file panel, so they can count its openings and choose its answer. A picked file is read
 * after chooseCustomSkin returns, so settled() has to run before its result is checked.
 */
#include "app/pages/sticker_studio/sticker_cover.h"

#include "app/pages/sticker_studio/sticker_picture_panel.h"
#include "sticker_studio_fixture.h"

#include <QFile>
#include <QSignalSpy>

using namespace kivo;
using namespace kivo::testing;

TEST_F(StickerStudioTest, TheOwnCoverIsStoredByteForByteAndNamedInTheNotice) {
    const FilePath cover = temp / QStringLiteral("Bìa giấy.webp");
    const QByteArray bytes = pictureBytes("WEBP");
    {
        // The inner scope closes the file, so its bytes are on disk before the studio reads them.
        QFile file(cover.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    int panels = 0;
    // The callback captures this by reference, so the same panel can later answer with a cancel or
    // a lost file.
    std::optional<FilePath> answer = cover;
    imagePanel = [&](const ImagePanel& shown) {
        ++panels;
        EXPECT_EQ(shown.nameFilters, StickerPicturePanel::panel().nameFilters);
        return answer;
    };
    viewModel = started();
    hold(project);
    auto opened = studio();
    opened->cover()->setFolderSkin("kraft");
    opened->cover()->chooseCustomSkin();
    settled(*opened);

    EXPECT_EQ(panels, 1);
    EXPECT_EQ(opened->cover()->customSkinData(), bytes);
    EXPECT_EQ(opened->cover()->folderSkin(), "custom");
    EXPECT_EQ(opened->feedbackNotice().text, QStringLiteral("✓ Đã tải ảnh bìa texture riêng: “Bìa giấy.webp”"));

    // A cancel and a file gone before it is read change nothing and say nothing new.
    opened->cover()->setFolderSkin("kraft");
    // The skin is back on kraft, so a failed pick that still switched to "custom" would show here.
    // The copy also holds the earlier notice, which has to stay as it was.
    const StickerDesign before = opened->design();
    for (const std::optional<FilePath>& chosen :
         {std::optional<FilePath>(), std::optional(temp / QStringLiteral("gone.png"))}) {
        answer = chosen;
        opened->cover()->chooseCustomSkin();
        settled(*opened);
        EXPECT_EQ(opened->design(), before);
    }
}

TEST_F(StickerStudioTest, TheOwnCoverChipAsksForAPictureOnlyWhileItHasNone) {
    struct Case {
        const char* name;
        std::optional<QByteArray> cover;
        int panels;
    };
    const Case cases[] = {
        {"no cover", std::nullopt, 1},
        {"an empty cover", QByteArray(), 1},
        {"a cover", QByteArray("old cover"), 0},
    };
    for (const Case& c : cases) {
        int panels = 0;
        imagePanel = [&](const ImagePanel&) {
            ++panels;
            return std::optional<FilePath>();
        };
        viewModel = started();
        project.customSkinData = c.cover;
        hold(project);
        auto opened = studio();
        opened->cover()->selectMaterial("kraft");
        EXPECT_EQ(panels, 0) << c.name;
        // Choosing "custom" opens the panel only when there is no picture to show, and a cover
        // that is present but empty counts as none.
        opened->cover()->selectMaterial("custom");
        EXPECT_EQ(panels, c.panels) << c.name;
        // The cancel leaves the own cover chosen, with whatever it held.
        EXPECT_EQ(opened->cover()->folderSkin(), "custom") << c.name;
        // The optional itself is compared: a cancel must not turn nullopt into an empty array or
        // the other way round.
        EXPECT_EQ(opened->design().customSkinData, c.cover) << c.name;
        EXPECT_EQ(opened->cover()->hasCustomSkin(), c.cover && !c.cover->isEmpty()) << c.name;
        EXPECT_FALSE(opened->feedbackNotice().shown) << c.name;
    }
}

TEST_F(StickerStudioTest, ACardOfTheStackChoosesOnlyItsMaterial) {
    auto opened = studio();
    opened->emoji()->addEmojiSticker("⭐");
    // The expected design differs in one field only, so a card that also touched the added sticker
    // or its selection would fail.
    StickerDesign want = opened->design();
    want.folderSkin = "leather";
    opened->cover()->cardSelected("leather");
    EXPECT_EQ(opened->design(), want);
}

TEST_F(StickerStudioTest, ThePickedColourIsWrittenInHexWithoutOpacity) {
    struct Case {
        const char* name;
        QColor color;
        QString text;
    };
    // Each channel is rounded to eight bits: 0.5 × 255 = 127.5 becomes 128, written 80. Values
    // outside the range are held, so 1.4 gives FF and -0.25 gives 00. Opacity is dropped, an HSV
    // colour is converted to RGB first, and a colour equal to a swatch is still written as hex.
    const Case cases[] = {
        {"half goes up", QColor::fromRgbF(1.0f, 0.5f, 0.0f), "#FF8000"},
        {"translucent", QColor::fromRgbF(0.0f, 0.0f, 1.0f, 0.3f), "#0000FF"},
        {"outside sRGB held to the ends", QColor::fromRgbF(1.4f, -0.25f, 0.5f), "#FF0080"},
        {"another colour model", QColor::fromHsv(120, 255, 255), "#00FF00"},
        {"equal to a swatch", QColor(0x95, 0xD5, 0xB2), "#95D5B2"},
    };
    for (const Case& c : cases) {
        auto opened = studio();
        opened->cover()->pickColor(c.color);
        EXPECT_EQ(opened->cover()->folderColor(), c.text) << c.name;
    }
    auto opened = studio();
    opened->cover()->setFolderColor("mint");
    // An invalid colour is ignored. Its channels read as zero, so writing it out would turn the
    // folder black.
    opened->cover()->pickColor(QColor());
    EXPECT_EQ(opened->cover()->folderColor(), "mint");
    // Hex texts that differ only in letter case count as the same colour.
    EXPECT_TRUE(StickerCover::colorSelected("#95d5b2", "#95D5B2"));
}
