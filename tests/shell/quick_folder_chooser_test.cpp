/*
 * Checks the folder chooser by driving its panel from inside the chooser's own wait. Each test
 * goes through `answered`, which queues the user's answer on a zero timer and then calls the
 * chooser; the answer runs while that call is waiting and invokes the panel's `accept` or
 * `reject`. The call then returns a folder, or nothing after a cancel. What the panel showed
 * reaches the checks through `shown` or through locals the answer fills in.
 */
#include "shell/quick_folder_chooser.h"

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

    static QString openFolder(const QObject& panel) { return panel.property("currentFolder").toUrl().toLocalFile(); }

    testing::TempDir folder;
    // The user's home folder, as the panel knows it.
    FilePath home = folder / "home";
    // Declared last because members are built in order and this one takes `home`, which in turn
    // needs `folder`.
    QuickFolderChooser chooser{engine, [this] { return &window; }, home};
};

TEST_F(QuickFolderChooserTest, AnswersTheOpenFolderWithTheActionOnTheDefaultButton) {
    // The `#` has to survive the panel's file URLs: left unescaped it would begin a fragment and
    // cut the path short after "Dự án".
    const FilePath chosen = home / "Dự án #1";
    testing::makeFolder(chosen);
    const auto answer =
        choose({QStringLiteral("Theo dõi thư mục"), QStringLiteral("Kivo chỉ truy cập thư mục bạn chọn."), chosen},
               [&](QObject& panel) { QMetaObject::invokeMethod(&panel, "accept"); });
    EXPECT_EQ(answer, chosen);
    EXPECT_EQ(shown, (QStringList{"Theo dõi thư mục", "Kivo chỉ truy cập thư mục bạn chọn.", "Hủy"}));
    EXPECT_EQ(window.findChild<QObject*>(QStringLiteral("folderPanel")), nullptr) << "the panel goes with its answer";
}

TEST_F(QuickFolderChooserTest, ThePanelOpensInTheAskedFolderWhileItIsThereElseAtHome) {
    testing::makeFolder(home / "Workspace");
    struct Case {
        const char* name;
        std::optional<FilePath> openIn;
        FilePath opens;
    };
    // `Gone` is never created, so the last case must fall back to home.
    const Case cases[] = {
        {"nothing asked", std::nullopt, home},
        {"a grant's folder", home / "Workspace", home / "Workspace"},
        {"a folder that has gone", home / "Gone", home},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString opened;
        QString homeShown;
        const auto answer = choose({QStringLiteral("Chọn"), QString(), c.openIn}, [&](QObject& panel) {
            // Copied out here because the panel no longer exists once `choose` returns.
            opened = openFolder(panel);
            homeShown = panel.property("homeFolder").toUrl().toLocalFile();
            QMetaObject::invokeMethod(&panel, "reject");
        });
        EXPECT_FALSE(answer);
        EXPECT_EQ(opened, c.opens.path());
        EXPECT_EQ(homeShown, home.path());
    }
}

TEST_F(QuickFolderChooserTest, CancellingAnswersNothing) {
    testing::makeFolder(home);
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
    // Focus arrives as an event, so the loop has to process events while it waits; after 20
    // seconds it gives up and the assert below ends the test.
    while (QGuiApplication::focusWindow() != &window && waited.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ASSERT_EQ(QGuiApplication::focusWindow(), &window);

    // If the callback gave `hidden` instead, the panel would not be found under `window` and
    // `answered` would fail the test.
    QuickFolderChooser overFocused{engine, [&] { return QuickFolderChooser::focusedWindowOr(&hidden); }};
    const FilePath chosen = folder / "Dự án";
    testing::makeFolder(chosen);
    const auto answer = answered(
        "folderPanel", [&](QObject& panel) { QMetaObject::invokeMethod(&panel, "accept"); },
        [&] {
            return overFocused.chooseFolder({QStringLiteral("Chọn"), QString(), chosen});
        });
    EXPECT_EQ(answer, chosen) << "the panel was found under the focused window";

    // Nothing focused: the main window.
    EXPECT_EQ(QuickFolderChooser::focusedWindowOr(&hidden), &window);
    window.hide();
    EXPECT_EQ(QuickFolderChooser::focusedWindowOr(&hidden), &hidden);
}

} // namespace
} // namespace kivo
