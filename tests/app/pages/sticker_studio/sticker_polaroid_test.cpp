/*
 * Covers the two ways a polaroid gets its picture: a background search for the newest image in the
 * project's folder, and a file the user picks. The search goes through a runner that holds its
 * jobs, so a test can look at the studio while the search is pending, run it at a chosen moment,
 * or destroy the studio first. Pictures are real files in a temporary folder with modification
 * times set by hand, which makes "newest" exact.
 */
#include "app/pages/sticker_studio/sticker_polaroid.h"

#include "sticker_studio_fixture.h"
#include "support/engine_fixture.h"

#include <QDir>
#include <QSignalSpy>

using namespace kivo;
using namespace kivo::testing;

namespace {

// Runs the newest-image search where the test says: kept until run() is called.
struct HeldSearch {
    std::vector<std::function<void()>> jobs;
    StickerPolaroid::BackgroundRunner runner() {
        return [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
    }
    // Runs the searches and delivers their results as the interface's thread would.
    void run() {
        // The list is emptied before the loop starts, so a job that queues another does not change
        // the vector being walked; the new job waits for the next run().
        for (auto& job : std::exchange(jobs, {})) job();
        QCoreApplication::sendPostedEvents();
    }
};

// The modification time is set last because saving the image would move it to the present. A
// failed save ends this helper alone, and the calling test goes on.
void writePicture(const FilePath& path, QSize size, const char* format, double unixSeconds) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 90, 30));
    writeFile(path);
    ASSERT_TRUE(image.save(path.path(), format));
    setModificationTime(path, unixSeconds);
}

} // namespace

class PolaroidTest : public StickerStudioTest {
protected:
    // The base SetUp has already given the view model a copy with the "/work" path. The folder is
    // replaced in the fixture's own project, which studio() passes to start, so the studio
    // searches the temporary folder.
    void SetUp() override {
        StickerStudioTest::SetUp();
        project.destinationFolder = temp / QStringLiteral("Atlas Print");
        makeFolder(project.destinationFolder);
    }

    std::unique_ptr<StickerStudio> searching() {
        auto opened = studio();
        // The runner has to be in place before loadRecentProjectImage is called, or the search
        // would not be held. It points back at `search`, a fixture member that outlives the
        // studios the tests create.
        opened->polaroid()->runInBackground = search.runner();
        return opened;
    }

    HeldSearch search;
};

TEST_F(PolaroidTest, TheNewestPictureBecomesAFullSizePngPolaroidWithANotice) {
    writePicture(project.destinationFolder / "old.png", QSize(20, 10), "PNG", 1000);
    // The newer file also sits in a subfolder, has an upper-case suffix and a second dot in its
    // name, so one picture covers the depth of the search, the matching of suffixes and the
    // cutting of the caption.
    writePicture(project.destinationFolder / "Exports/Cover v2.final.JPG", QSize(1200, 700), "JPEG", 2000);
    auto opened = searching();
    // Emptying the field makes the file's name the caption, less its last suffix: "Cover
    // v2.final.JPG" gives "Cover v2.final".
    opened->polaroid()->setPolaroidCaptionInput("");
    opened->polaroid()->setPolaroidClipType("tape");
    QSignalSpy scanning(opened->polaroid(), &StickerPolaroid::isScanningRecentImageChanged);

    opened->polaroid()->loadRecentProjectImage();
    EXPECT_TRUE(opened->polaroid()->isScanningRecentImage());
    EXPECT_TRUE(opened->design().stickers.empty());
    search.run();

    EXPECT_FALSE(opened->polaroid()->isScanningRecentImage());
    // One change to true when the search starts and one back to false when its result arrives.
    EXPECT_EQ(scanning.count(), 2);
    ASSERT_EQ(opened->design().stickers.size(), 1u);
    const FolderStickerItem& polaroid = opened->design().stickers.front();
    EXPECT_EQ(pngSize(polaroid.customImageData.value_or(QByteArray())), QSize(1200, 700));
    // The source is a JPEG, so this signature shows the picture was encoded anew and not copied.
    EXPECT_TRUE(polaroid.customImageData->startsWith("\x89PNG"));
    EXPECT_EQ(polaroid.stickerKind, "polaroid");
    EXPECT_EQ(polaroid.polaroidCaption, "Cover v2.final");
    EXPECT_EQ(polaroid.polaroidClip, "tape");
    EXPECT_TRUE(polaroid.hasWhiteBorder);
    EXPECT_EQ(polaroid.scale, 1.0);
    // Position and tilt vary from one polaroid to the next on this path, so the test holds them to
    // their bounds instead of exact values.
    EXPECT_TRUE(polaroid.x >= -30 && polaroid.x <= 30 && polaroid.y >= -10 && polaroid.y <= 20 &&
                polaroid.rotation >= -10 && polaroid.rotation <= 10);
    EXPECT_EQ(opened->canvas()->selectedStickerId(), uuidText(polaroid.id));
    EXPECT_EQ(opened->feedbackNotice().text, QStringLiteral("✓ Đã dán ảnh mới nhất: “Cover v2.final.JPG”"));
    EXPECT_EQ(opened->polaroid()->polaroidCaptionInput(), "");
    EXPECT_TRUE(saves().empty());
}

// A picture wider or taller than any decoded whole is kept at the size it is drawn, not at one of
// hundreds of megabytes.
TEST_F(PolaroidTest, APosterLargerThanAnyDecodedWholeBecomesAPolaroidAtTheSizeItIsDrawn) {
    writePicture(project.destinationFolder / "poster.jpg", QSize(5000, 2500), "JPEG", 2000);
    auto opened = searching();
    opened->polaroid()->loadRecentProjectImage();
    search.run();
    ASSERT_EQ(opened->design().stickers.size(), 1u);
    // The longer side comes down to 1024 and the shape is kept: 5000 × 2500 times 1024/5000 is
    // 1024 × 512.
    EXPECT_EQ(pngSize(opened->design().stickers.front().customImageData.value_or(QByteArray())), QSize(1024, 512));
}

TEST_F(PolaroidTest, ADamagedNewestOrNoPictureAtAllEndsInTheNotFoundNotice) {
    struct Case {
        const char* name;
        std::function<void(const FilePath& folder)> fill;
    };
    const Case cases[] = {
        {"damaged newest over a good older one",
         [](const FilePath& folder) {
             // The readable picture is older, 1000 against 2000, so the case shows that a damaged
             // newest file does not make the search fall back to the next one.
             writePicture(folder / "good.png", QSize(8, 8), "PNG", 1000);
             writeFile(folder / "broken.png", "this is text, not a picture");
             setModificationTime(folder / "broken.png", 2000);
         }},
        {"only other kinds of file", [](const FilePath& folder) { writeFile(folder / "notes.txt", "x"); }},
        {"the folder is gone", [](const FilePath& folder) { QDir(folder.path()).removeRecursively(); }},
    };
    int folders = 0;
    for (const Case& c : cases) {
        // Each case gets a folder of its own, "Project 1" to "Project 3", so files left by one
        // case cannot be found by the next.
        project.destinationFolder = temp / QStringLiteral("Project %1").arg(++folders);
        makeFolder(project.destinationFolder);
        c.fill(project.destinationFolder);
        auto opened = searching();
        opened->polaroid()->loadRecentProjectImage();
        search.run();
        EXPECT_TRUE(opened->design().stickers.empty()) << c.name;
        EXPECT_EQ(opened->feedbackNotice().text,
                  QStringLiteral(
                      "ℹ️ Không tìm thấy ảnh trong folder dự án. Bạn có thể chọn ảnh từ máy!"))
            << c.name;
        EXPECT_FALSE(opened->polaroid()->isScanningRecentImage()) << c.name;
    }
}

TEST_F(PolaroidTest, AResultArrivingAfterTheStudioIsGoneIsDropped) {
    writePicture(project.destinationFolder / "shot.png", QSize(8, 8), "PNG", 1000);
    auto opened = searching();
    opened->polaroid()->loadRecentProjectImage();
    // The studio goes while its search is still held, so the job runs and its result is delivered
    // with nobody left to take it.
    opened.reset();
    search.run();
    EXPECT_TRUE(saves().empty());
}

TEST_F(PolaroidTest, ThePickedFileIsStoredAsItIsWithTheCaptionRuleAndNoNotice) {
    const FilePath photo = temp / QStringLiteral("a.b.png");
    const QByteArray bytes = pictureBytes("PNG");
    writeFile(photo, bytes);
    imagePanel = [&](const ImagePanel&) { return std::optional(photo); };
    // The view model is started again once the panel's answer is set, and the replacement is given
    // the project through hold before a studio opens on it.
    viewModel = started();
    hold(project);
    auto opened = studio();

    // Spaces count as a caption and are kept; just an empty field falls back to the file's name,
    // here "a.b" from "a.b.png".
    opened->polaroid()->setPolaroidCaptionInput("  ");
    opened->polaroid()->pickManualPolaroidImage();
    // The picked picture is read in the background, so each pick is waited for before the fields
    // change for the next one.
    settled(*opened);
    opened->polaroid()->setPolaroidCaptionInput("");
    opened->polaroid()->setPolaroidClipType("pin");
    opened->polaroid()->pickManualPolaroidImage();
    settled(*opened);

    const auto& stickers = opened->design().stickers;
    ASSERT_EQ(stickers.size(), 2u);
    EXPECT_EQ(stickers[0].polaroidCaption, "  ");
    EXPECT_EQ(stickers[0].polaroidClip, "paperclip") << "a later clip changes only later polaroids";
    EXPECT_EQ(stickers[1].polaroidCaption, "a.b");
    EXPECT_EQ(stickers[1].polaroidClip, "pin");
    for (const FolderStickerItem& polaroid : stickers) {
        // A picked file keeps its exact bytes, unlike the newest-image path, which encodes its
        // picture again.
        EXPECT_EQ(polaroid.customImageData, bytes);
        EXPECT_EQ(polaroid.x, 0);
        EXPECT_EQ(polaroid.y, 10);
        EXPECT_TRUE(polaroid.rotation >= -8 && polaroid.rotation <= 8);
        EXPECT_EQ(polaroid.stickerKind, "polaroid");
    }
    EXPECT_EQ(opened->canvas()->selectedStickerId(), uuidText(stickers[1].id));
    EXPECT_FALSE(opened->feedbackNotice().shown);

    // A polaroid before the field is touched carries the project's first alias.
    auto fresh = studio();
    fresh->polaroid()->pickManualPolaroidImage();
    settled(*fresh);
    EXPECT_EQ(fresh->design().stickers.front().polaroidCaption, "ap");
}
