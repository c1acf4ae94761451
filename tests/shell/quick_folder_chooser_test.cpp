#include "app/shell/quick_folder_chooser.h"

#include "shell/panel_fixture.h"
#include "support/temp_dir.h"


#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>

namespace kivo {
namespace {

class QuickFolderChooserTest : public PanelFixture {
protected:
    std::optional<FilePath> choose(const FolderPanel& panel, std::function<void(QObject&)> answer) {
        return answered("folderPanel", std::move(answer), [&] { return chooser.chooseFolder(panel); });
    }

    QuickFolderChooser chooser{engine, [this] { return &window; }};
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

TEST_F(QuickFolderChooserTest, ThePanelOpensOverTheFocusedWindowWhileTheMainWindowIsHidden) {
    // `window` stands for the Settings window, `hidden` for the main window closed to the tray.
    QQuickWindow hidden;
    window.requestActivate();
    QElapsedTimer waited;
    waited.start();
    while (QGuiApplication::focusWindow() != &window && waited.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_EQ(QGuiApplication::focusWindow(), &window);

    QuickFolderChooser overFocused{engine, [&] { return QuickFolderChooser::focusedWindowOr(&hidden); }};
    const FilePath chosen = folder / "Dự án";
    testing::makeFolder(chosen);
    const auto answer = answered(
        "folderPanel",
        [&](QObject& panel) {
            panel.setProperty("selectedFolder", QUrl::fromLocalFile(chosen.path()));
            QMetaObject::invokeMethod(&panel, "accept");
        },
        [&] { return overFocused.chooseFolder({QStringLiteral("Chọn"), QString()}); });
    EXPECT_EQ(answer, chosen) << "the panel was found under the focused window";

    // Nothing focused: the main window.
    EXPECT_EQ(QuickFolderChooser::focusedWindowOr(&hidden), &window);
    window.hide();
    EXPECT_EQ(QuickFolderChooser::focusedWindowOr(&hidden), &hidden);
}

} // namespace
} // namespace kivo
