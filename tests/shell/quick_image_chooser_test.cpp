#include "app/shell/quick_image_chooser.h"
#include "platform/ai_preview/ai_preview.h"

#include "shell/panel_fixture.h"
#include "support/temp_dir.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace kivo {
namespace {

class QuickImageChooserTest : public PanelFixture {
protected:
    std::optional<FilePath> choose(const ImagePanel& panel, std::function<void(QObject&)> answer) {
        return answered("imagePanel", std::move(answer), [&] { return chooser.chooseImage(panel); });
    }

    QuickImageChooser chooser{engine, [this] { return &window; }};
    QStringList nameFilters;
    testing::TempDir folder;
};

TEST_F(QuickImageChooserTest, AnswersTheChosenFileWithThePromptOnTheDefaultButton) {
    const FilePath chosen = folder / "Bản xuất.JPG";
    testing::writeFile(chosen, "not read here");
    const ImagePanel panel = AIPreview::exportPanel();
    const auto answer = choose(panel, [&](QObject& open) {
        nameFilters = open.property("nameFilters").toStringList();
        // Picked in the panel's own file list, as a click would; the panel answers what its list holds.
        QObject* list = nullptr;
        for (QObject* child : window.findChildren<QObject*>()) {
            if (child->inherits("QQuickFileDialogImpl")) list = child;
        }
        ASSERT_NE(list, nullptr);
        list->setProperty("selectedFile", QUrl::fromLocalFile(chosen.path()));
        QMetaObject::invokeMethod(&open, "accept");
    });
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
