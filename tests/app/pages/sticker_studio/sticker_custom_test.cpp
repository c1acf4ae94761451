#include "app/pages/sticker_studio/sticker_custom.h"

#include "sticker_studio_fixture.h"

#include "platform/test_pictures.h"
#include "support/large_png.h"

#include "platform/pictures/picture_pool.h"
#include "platform/pictures/remembered_pictures.h"
#include "render/sticker_space.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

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
    EXPECT_TRUE(opened->pictureLoad()->loading());
    EXPECT_EQ(opened->pictureLoad()->fileName(), "IMG_1.JPG");
    settled(*opened);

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
    // A FIFO with a picture's name is refused by its type; waiting on a writer would hold the sheet.
    const FilePath fifo = temp / QStringLiteral("pipe.png");
    ASSERT_EQ(::mkfifo(fifo.nativeBytes().c_str(), 0600), 0);
    std::optional<FilePath> answer;
    imagePanel = [&](const ImagePanel&) { return answer; };
    viewModel = started();
    hold(project);
    auto opened = studio();
    opened->emoji()->addEmojiSticker("⭐");
    const StickerDesign before = opened->design();

    for (const std::optional<FilePath>& chosen :
         {std::optional<FilePath>(), std::optional(gone), std::optional(fifo)}) {
        answer = chosen;
        opened->custom()->chooseCustomSticker();
        settled(*opened);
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
        settled(*opened);
        ASSERT_TRUE(opened->feedbackNotice().shown);
        EXPECT_EQ(opened->feedbackNotice().text,
                  QStringLiteral("Không đọc được ảnh “banner-tết.png”: tệp hỏng hoặc không phải ảnh."));
        before.feedbackNotice = opened->design().feedbackNotice;
        EXPECT_EQ(opened->design(), before);

        // A later pick that is taken leaves no refusal behind (the cover names its own file).
        answer = picture;
        act();
        settled(*opened);
        EXPECT_TRUE(taken(before));
        EXPECT_FALSE(opened->feedbackNotice().text.contains(QStringLiteral("Không đọc được")));
    }
}

// A pick replaced by a newer one while it is read is dropped, whichever ends first; the one taken is
// drawn from the picture its reading made, with nothing left to decode on the interface's thread.
TEST_F(StickerStudioTest, ANewerPickReplacesOneStillBeingReadAndIsDrawnWithoutDecodingAgain) {
    const FilePath poster = temp / QStringLiteral("poster.png");
    writeFile(poster, largePng(6000, 6000, [](int) { return Qt::red; }));
    const FilePath photo = temp / QStringLiteral("photo.png");
    const QByteArray photoBytes = pictureBytes("PNG", QSize(1500, 1000));
    writeFile(photo, photoBytes);
    std::optional<FilePath> answer = poster;
    imagePanel = [&](const ImagePanel&) { return answer; };
    viewModel = started();
    hold(project);
    auto opened = studio();

    opened->custom()->chooseCustomSticker();
    answer = photo;
    opened->custom()->chooseCustomSticker();
    EXPECT_EQ(opened->pictureLoad()->fileName(), "photo.png");
    settled(*opened);
    // Long enough for the poster's reading to have ended too.
    QThreadPool& pool = PicturePool::pool();
    ASSERT_TRUE(waitFor([&] { return pool.activeThreadCount() == 0; }));
    QCoreApplication::processEvents();

    ASSERT_EQ(opened->design().stickers.size(), 1u);
    EXPECT_EQ(opened->design().stickers.front().customImageData, photoBytes);
    const QSize box(StickerSpace::pictureSide, StickerSpace::pictureSide);
    const std::optional<QImage> drawn = RememberedPictures::find(photoBytes, box);
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->width(), 1024);

    // A studio closed while a picture is read takes nothing and says nothing.
    answer = poster;
    opened->custom()->chooseCustomSticker();
    opened.reset();
    ASSERT_TRUE(waitFor([&] { return pool.activeThreadCount() == 0; }));
    QCoreApplication::processEvents();
}

// A picked file over 16 MiB is kept as the PNG of its picture at the size the studio draws it, one at
// the bound as the file holds it, and one that holds no picture is refused whatever its size: each is
// read as it is decoded, never whole, however large (a gigabyte here).
TEST_F(StickerStudioTest, ALargeFileIsKeptAtTheSizeItIsDrawnAndOneThatHoldsNoPictureIsRefused) {
    // Pictures followed by zeros their readers never come to: sparse, so the sizes are real and the
    // disk stays empty.
    const auto padded = [&](const QString& name, const QByteArray& start, qint64 size) {
        const FilePath file = temp / name;
        writeFile(file, start);
        EXPECT_EQ(::truncate(file.nativeBytes().c_str(), off_t(size)), 0);
        return file;
    };
    const QByteArray poster = pictureBytes("PNG", QSize(2000, 1000));
    const QByteArray photo = pictureBytes("JPEG", QSize(300, 200));
    const qint64 gigabyte = qint64(1) << 30;
    const FilePath huge = padded(QStringLiteral("poster.png"), poster, gigabyte);
    const FilePath over = padded(QStringLiteral("over.jpg"), photo, StickerPicturePanel::largestKeptWhole + 1);
    const FilePath at = padded(QStringLiteral("at.jpg"), photo, StickerPicturePanel::largestKeptWhole);
    const FilePath nothing = padded(QStringLiteral("nothing.png"), QByteArray("\x89PNG\r\n\x1a\n", 8), gigabyte);
    std::optional<FilePath> answer;
    imagePanel = [&](const ImagePanel&) { return answer; };
    viewModel = started();
    hold(project);
    auto opened = studio();

    const struct {
        const FilePath& file;
        QSize kept;
    } taken[] = {{huge, QSize(1024, 512)}, {over, QSize(300, 200)}};
    for (const auto& [file, kept] : taken) {
        SCOPED_TRACE(file.name().toStdString());
        answer = file;
        opened->custom()->chooseCustomSticker();
        settled(*opened);
        const QByteArray bytes = opened->design().stickers.back().customImageData.value_or(QByteArray());
        EXPECT_TRUE(bytes.startsWith("\x89PNG"));
        const QImage picture = QImage::fromData(bytes, "PNG");
        EXPECT_EQ(picture.size(), kept);
        EXPECT_TRUE(near(picture.pixelColor(kept.width() / 2, kept.height() / 2), QColor(40, 160, 90), 12));
    }
    answer = at;
    opened->custom()->chooseCustomSticker();
    settled(*opened);
    const QByteArray whole = opened->design().stickers.back().customImageData.value_or(QByteArray());
    EXPECT_EQ(whole.size(), StickerPicturePanel::largestKeptWhole);
    EXPECT_TRUE(whole.startsWith(photo));

    const StickerDesign before = opened->design();
    answer = nothing;
    opened->custom()->chooseCustomSticker();
    settled(*opened);
    EXPECT_EQ(opened->design().stickers, before.stickers);
    EXPECT_EQ(opened->feedbackNotice().text,
              QStringLiteral("Không đọc được ảnh “nothing.png”: tệp hỏng hoặc không phải ảnh."));
}
