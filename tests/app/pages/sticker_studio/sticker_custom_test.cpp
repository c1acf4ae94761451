#include "app/pages/sticker_studio/sticker_custom.h"

#include "sticker_studio_fixture.h"

#include "support/large_png.h"

#include <QFile>

using namespace kivo;
using namespace kivo::testing;

TEST_F(StickerStudioTest, TheChosenPictureBecomesAStickerByteForByte) {
    const FilePath photo = temp / QStringLiteral("IMG_1.JPG");
    const QByteArray jpeg = pictureBytes("JPEG", QSize(900, 600));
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

// A file that holds no picture Kivo can read is refused by each of the studio's pictures (the own
// sticker, the own cover and the picked polaroid) with the studio's notice naming it, and changes
// nothing else; a picture is taken, a large one too (8000 × 8000, which Qt would not read whole).
TEST_F(StickerStudioTest, APictureThatCannotBeReadIsRefusedWithTheNoticeAndALargeOneTaken) {
    const FilePath broken = temp / QStringLiteral("banner-tết.png");
    writeFile(broken, "PNG? no: a text file with a picture's name");
    const FilePath poster = temp / QStringLiteral("poster 8000.png");
    const QByteArray posterBytes = largePng(8000, 8000, [](int y) { return y < 4000 ? Qt::red : Qt::blue; });
    writeFile(poster, posterBytes);
    const FilePath photo = temp / QStringLiteral("ảnh.jpg");
    const QByteArray photoBytes = pictureBytes("JPEG");
    writeFile(photo, photoBytes);
    std::optional<FilePath> answer;
    imagePanel = [&](const ImagePanel&) { return answer; };
    viewModel = started();
    hold(project);
    auto opened = studio();

    const auto newSticker = [&](const StickerDesign& before, const QByteArray& bytes) {
        const auto& stickers = opened->design().stickers;
        return stickers.size() == before.stickers.size() + 1 && stickers.back().customImageData == bytes;
    };
    struct Action {
        const char* name;
        std::function<void()> act;
        FilePath picture;
        std::function<bool(const StickerDesign& before)> taken;
    };
    const Action actions[] = {
        {"own sticker", [&] { opened->custom()->chooseCustomSticker(); }, poster,
         [&](const StickerDesign& before) { return newSticker(before, posterBytes); }},
        {"own cover", [&] { opened->cover()->chooseCustomSkin(); }, photo,
         [&](const StickerDesign&) { return opened->design().customSkinData == photoBytes; }},
        {"polaroid", [&] { opened->polaroid()->pickManualPolaroidImage(); }, photo,
         [&](const StickerDesign& before) { return newSticker(before, photoBytes); }},
    };
    for (const auto& [name, act, picture, taken] : actions) {
        SCOPED_TRACE(name);
        StickerDesign before = opened->design();
        answer = broken;
        act();
        ASSERT_TRUE(opened->feedbackNotice().shown);
        EXPECT_EQ(opened->feedbackNotice().text,
                  QStringLiteral("⚠️ Không đọc được ảnh “banner-tết.png”: tệp hỏng "
                                 "hoặc không phải ảnh."));
        before.feedbackNotice = opened->design().feedbackNotice;
        EXPECT_EQ(opened->design(), before);

        answer = picture;
        act();
        EXPECT_TRUE(taken(before));
    }
}
