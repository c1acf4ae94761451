#include "app/pages/sticker_studio/sticker_custom.h"

#include "sticker_studio_fixture.h"

#include <QFile>

using namespace kivo;
using namespace kivo::testing;

TEST_F(StickerStudioTest, TheChosenPictureBecomesAStickerByteForByte) {
    const FilePath photo = temp / QStringLiteral("IMG_1.JPG");
    QByteArray jpeg("\xFF\xD8\xFF\xE0", 4);
    jpeg.append(QByteArray(300000, '\x5A'));
    {
        QFile file(photo.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
    }
    std::vector<QStringList> filters;
    imagePanel = [&](const ImagePanel& shown) {
        filters.push_back(shown.nameFilters);
        EXPECT_TRUE(shown.prompt.isEmpty() && shown.message.isEmpty());
        return std::optional(photo);
    };
    viewModel = started();
    hold(project);
    auto opened = studio();
    opened->custom()->chooseCustomSticker();

    ASSERT_EQ(opened->design().stickers.size(), 1u);
    const FolderStickerItem& sticker = opened->design().stickers.front();
    EXPECT_EQ(sticker.customImageData, jpeg);
    EXPECT_EQ(opened->canvas()->selectedStickerId(), uuidText(sticker.id));
    ASSERT_EQ(filters.size(), 1u);
    const QStringList& shown = filters.front();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(shown[0].startsWith("PNG (") && shown[0].contains("*.PNG")) << shown[0].toStdString();
    EXPECT_TRUE(shown[1].startsWith("JPEG (") && shown[1].contains("*.JPG")) << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains("*.png") && shown[2].contains("*.jpeg")) << shown[2].toStdString();
    EXPECT_TRUE(shown[3].startsWith("WebP (") && shown[3].contains("*.WEBP")) << shown[3].toStdString();
}

TEST_F(StickerStudioTest, ACancelOrAFileThatCannotBeReadChangesNothingAndSaysNothing) {
    const FilePath gone = temp / QStringLiteral("gone.png");
    std::optional<FilePath> answer;
    imagePanel = [&](const ImagePanel&) { return answer; };
    viewModel = started();
    hold(project);
    auto opened = studio();
    opened->emoji()->addEmojiSticker("⭐");
    const StickerDesign before = opened->design();

    for (const std::optional<FilePath>& chosen : {std::optional<FilePath>(), std::optional(gone)}) {
        answer = chosen;
        opened->custom()->chooseCustomSticker();
        EXPECT_EQ(opened->design(), before);
        EXPECT_FALSE(opened->feedbackNotice().shown);
    }
}
