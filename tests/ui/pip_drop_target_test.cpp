#include "app/view_model/preview_fixtures.h"
#include "ui/support/ui_setup.h"

#include <QDropEvent>
#include <QMimeData>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(KivoPlugin)

namespace kivo {
namespace {

// The drop tile in a window of its own, reached by the drag events a file manager's drag brings.
class PipDropTargetTest : public ::testing::Test {
protected:
    PipDropTargetTest() {
        installKivoUi(*view.engine());
        view.setInitialProperties({{"viewModel", QVariant::fromValue(viewModel.get())}});
        view.setSource(QUrl("qrc:/Kivo/studio/PipDropTarget.qml"));
        EXPECT_EQ(view.status(), QQuickView::Ready);
        view.resize(38, 38);
        view.show();
    }

    bool targeted() const { return view.rootObject()->property("targeted").toBool(); }

    // Drags `urls` onto the tile; answers whether the tile took the drag.
    bool enter(const QList<QUrl>& urls) {
        mime.setUrls(urls);
        QDragEnterEvent event(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
        return event.isAccepted();
    }
    bool drop() {
        QDropEvent event(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
        return event.isAccepted();
    }
    void leave() {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(&view, &event);
    }

    std::unique_ptr<KivoViewModel> viewModel = PreviewFixtures::model();
    QQuickView view;
    QMimeData mime;
    const QPoint centre{19, 19};
};

TEST_F(PipDropTargetTest, AFileDragOutlinesTheTileUntilItLeaves) {
    EXPECT_FALSE(targeted());
    EXPECT_TRUE(enter({QUrl("file:///home/an/Menu.pdf")}));
    EXPECT_TRUE(targeted());
    leave();
    EXPECT_FALSE(targeted());
}

TEST_F(PipDropTargetTest, ADragWithoutAFileIsNotTaken) {
    EXPECT_FALSE(enter({QUrl("https://example.com/a.png")}));
    EXPECT_FALSE(targeted());
    mime.clear();
    mime.setText("/home/an/Menu.pdf");
    QDragEnterEvent text(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &text);
    EXPECT_FALSE(text.isAccepted());
    EXPECT_FALSE(targeted());
}

TEST_F(PipDropTargetTest, OneFileIsTakenTwoAreRefusedWithTheReason) {
    ASSERT_TRUE(enter({QUrl("file:///home/an/a.png"), QUrl("file:///home/an/b.png")}));
    EXPECT_FALSE(drop());
    EXPECT_EQ(viewModel->error(), QStringLiteral("Mỗi lần chỉ thả một tệp nhé."));
    EXPECT_FALSE(targeted()) << "the outline goes when the drag ends";

    viewModel->setError(std::nullopt);
    ASSERT_TRUE(enter({QUrl("file:///home/an/a.png")}));
    EXPECT_TRUE(drop());
    EXPECT_FALSE(viewModel->error().has_value());
}

} // namespace
} // namespace kivo
