/*
 * Checks the image chooser through its panel, with the texts and filters that `AIPreview`
 * supplies. One test waits for the panel's file list to fill, marks a file and accepts; the other
 * rejects. Both answers run inside the chooser's own wait, so what they saw comes out through the
 * fixture's `shown` and through variables they fill.
 */
#include "platform/ai_preview/ai_preview.h"
#include "shell/quick_image_chooser.h"

#include "shell/panel_fixture.h"
#include "support/temp_dir.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace kivo {
namespace {

class QuickImageChooserTest : public PanelFixture {
protected:
    std::optional<FilePath> choose(const ImagePanel& panel, std::function<void(QObject&)> answer) {
        return answered("imagePanel", std::move(answer), [&] { return chooser.chooseImage(panel); });
    }

    testing::TempDir folder;
    QuickImageChooser chooser{engine, [this] { return &window; }, folder.path()};
    QStringList nameFilters;
};

// The panel opens in the home folder and lists the pictures its filters take, and no other file.
TEST_F(QuickImageChooserTest, AnswersTheChosenFileWithThePromptOnTheDefaultButton) {
    // The bytes are not a picture, yet the file must be listed and answered, so the choice goes by
    // name. The capital extension checks that upper case is matched too.
    const FilePath chosen = folder / "Bản xuất.JPG";
    testing::writeFile(chosen, "not read here");
    testing::writeFile(folder / "notes.txt", "not a picture");
    const ImagePanel panel = AIPreview::exportPanel();
    QStringList listed;
    const auto answer = choose(panel, [&](QObject& open) {
        nameFilters = open.property("nameFilters").toStringList();
        // Picked in the panel's own file list, as a click would, once the list holds the file.
        const auto rows = [&] {
            // The list's rows are items of the window, not children of the panel's object.
            QStringList names;
            // A std::function, since a plain lambda held in `auto` cannot call itself by name.
            std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
                if (item->objectName() == QLatin1String("fileRow")) names << item->property("fileName").toString();
                for (QQuickItem* child : item->childItems()) walk(child);
            };
            walk(window.contentItem());
            return names;
        };
        // The wait keeps events running so that the list can fill. EXPECT rather than ASSERT,
        // because ASSERT would leave this lambda before `accept` and the panel would stay open
        // until the watchdog fires.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !rows().isEmpty(); }, 20'000));
        listed = rows();
        open.setProperty("markedFile", QUrl::fromLocalFile(chosen.path()).toString());
        QMetaObject::invokeMethod(&open, "accept");
    });
    EXPECT_EQ(listed, QStringList{"Bản xuất.JPG"});
    EXPECT_EQ(answer, chosen);
    EXPECT_EQ(shown,
              (QStringList{"Dùng ảnh này",
                           "Chọn ảnh PNG/JPG của thiết kế. Chỉ gửi ảnh thu nhỏ, không gửi tệp thiết kế gốc.", "Hủy"}));
    EXPECT_EQ(nameFilters, panel.nameFilters);
    for (const char* pattern : {"*.png", "*.PNG", "*.jpg", "*.JPG", "*.jpeg", "*.JPEG"}) {
        EXPECT_TRUE(nameFilters.value(0).contains(QLatin1String(pattern))) << pattern;
    }
    EXPECT_EQ(window.findChild<QObject*>(QStringLiteral("imagePanel")), nullptr) << "the panel goes with its answer";
}

TEST_F(QuickImageChooserTest, CancellingAnswersNothing) {
    const auto answer =
        choose(AIPreview::exportPanel(), [](QObject& open) { QMetaObject::invokeMethod(&open, "reject"); });
    EXPECT_FALSE(answer);
    EXPECT_EQ(shown.value(2), "Hủy");
}

} // namespace
} // namespace kivo
