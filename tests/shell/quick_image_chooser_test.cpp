#include "app/shell/quick_image_chooser.h"
#include "platform/ai_preview/ai_preview.h"
#include "ui/support/ui_setup.h"

#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The panel over a window, answered the way the user would: a file and the default button, or "Hủy".
class QuickImageChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        installKivoUi(engine);
        window.show();
    }

    // Runs `answer` on the open panel as soon as the chooser waits for it. A panel that cannot be
    // found or does not close fails the test instead of waiting for ever.
    std::optional<FilePath> choose(const ImagePanel& panel, std::function<void(QObject&)> answer) {
        QTimer::singleShot(0, [this, answer] {
            QObject* open = window.findChild<QObject*>(QStringLiteral("imagePanel"));
            if (!open) {
                giveUp("no panel is open");
                return;
            }
            shown = {open->property("acceptLabel").toString(), open->property("title").toString(),
                     open->property("rejectLabel").toString()};
            answer(*open);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] { giveUp("the panel did not close"); });
        watchdog.start(10'000);
        return chooser.chooseImage(panel);
    }

    static void giveUp(const char* why) {
        ADD_FAILURE() << why;
        QCoreApplication::exit(1);
    }

    QQmlEngine engine;
    QQuickWindow window;
    QuickImageChooser chooser{engine, [this] { return &window; }};
    QStringList shown;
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
    EXPECT_EQ(shown, (QStringList{"Dùng ảnh này",
                                  "Chọn ảnh PNG/JPG của thiết kế. Chỉ gửi ảnh thu nhỏ, không gửi tệp thiết kế gốc.", "Hủy"}));
    EXPECT_EQ(nameFilters, panel.nameFilters);
    for (const char* pattern : {"*.png", "*.PNG", "*.jpg", "*.JPG", "*.jpeg", "*.JPEG"}) {
        EXPECT_TRUE(nameFilters.value(0).contains(QLatin1String(pattern))) << pattern;
    }
    EXPECT_EQ(window.findChild<QObject*>(QStringLiteral("imagePanel")), nullptr) << "the panel goes with its answer";
}

TEST_F(QuickImageChooserTest, CancellingAnswersNothing) {
    const auto answer = choose(AIPreview::exportPanel(), [](QObject& open) { QMetaObject::invokeMethod(&open, "reject"); });
    EXPECT_FALSE(answer);
    EXPECT_EQ(shown.value(2), "Hủy");
}

} // namespace
} // namespace kivo
