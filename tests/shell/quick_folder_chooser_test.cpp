#include "app/shell/quick_folder_chooser.h"
#include "ui/support/ui_setup.h"

#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The panel over a window, answered the way the user would: a folder and the default button, or
// "Hủy".
class QuickFolderChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        installKivoUi(engine);
        window.show();
    }

    // Runs `answer` on the open panel as soon as the chooser waits for it. A panel that cannot be
    // found or does not close fails the test instead of waiting for ever.
    std::optional<FilePath> choose(const FolderPanel& panel, std::function<void(QObject&)> answer) {
        QTimer::singleShot(0, [this, answer] {
            QObject* open = window.findChild<QObject*>(QStringLiteral("folderPanel"));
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
        return chooser.chooseFolder(panel);
    }

    static void giveUp(const char* why) {
        ADD_FAILURE() << why;
        QCoreApplication::exit(1);
    }

    QQmlEngine engine;
    QQuickWindow window;
    QuickFolderChooser chooser{engine, [this] { return &window; }};
    QStringList shown;
    testing::TempDir folder;
};

TEST_F(QuickFolderChooserTest, AnswersTheChosenFolderWithTheActionOnTheDefaultButton) {
    const FilePath chosen = folder / "Dự án";
    testing::makeFolder(chosen);
    const auto answer = choose({QStringLiteral("Theo dõi thư mục"), QStringLiteral("Kivo chỉ truy cập thư mục bạn chọn.")},
                               [&](QObject& panel) {
                                   panel.setProperty("selectedFolder", QUrl::fromLocalFile(chosen.path()));
                                   QMetaObject::invokeMethod(&panel, "accept");
                               });
    EXPECT_EQ(answer, chosen);
    EXPECT_EQ(shown, (QStringList{"Theo dõi thư mục", "Kivo chỉ truy cập thư mục bạn chọn.", "Hủy"}));
    EXPECT_EQ(window.findChild<QObject*>(QStringLiteral("folderPanel")), nullptr) << "the panel goes with its answer";
}

TEST_F(QuickFolderChooserTest, CancellingAnswersNothing) {
    const auto answer = choose({QStringLiteral("Chọn thư mục dự án"), QString()},
                               [](QObject& panel) { QMetaObject::invokeMethod(&panel, "reject"); });
    EXPECT_FALSE(answer);
    EXPECT_EQ(shown.value(0), "Chọn thư mục dự án");
}

} // namespace
} // namespace kivo
