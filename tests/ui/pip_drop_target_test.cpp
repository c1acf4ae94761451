/*
 * Sends synthetic drag, drop and click events straight to the tile's window and reads the outcome
 * from the tile's properties, the view model's error and page, and a list of paths. An accepted
 * local file travels from the tile through the view model to the engine client, where the recorder
 * notes it in that list. The fixture and the recorder share the list, and the drag helpers share
 * one mime object, so a drop carries whatever the last enter put there.
 */
#include "app/engine_link/engine_client.h"
#include "app/view_model/kivo_view_model.h"
#include "support/temp_dir.h"
#include "ui/support/ui_setup.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

// An engine that starts at once and notes every file handed to it; everything else finds no engine.
class DropRecorder : public EngineClient {
public:
    explicit DropRecorder(std::shared_ptr<QStringList> drops) : drops_(std::move(drops)) {}

    // Answers with an already finished future, so the view model can count the engine as running
    // after a single pass of the event loop in the fixture's constructor.
    Reply<std::monostate> start(const FilePath& dataFolder) override {
        QDir().mkpath(dataFolder.path());
        return QtFuture::makeReadyFuture(EngineReply<std::monostate>{std::monostate{}, {}});
    }

protected:
    // A dropped file is noted and the call refused on the spot; returning there keeps it from also
    // reaching the base class, which takes the call by move. The cast throws unless the arguments
    // hold exactly a `FilePath`.
    void post(EngineCall call) override {
        if (call.method() == engineMethodName<&Folders::dropped>()) {
            drops_->append(std::any_cast<const FilePath&>(call.arguments()).path());
            call.refuse(QStringLiteral("noted"));
            return;
        }
        EngineClient::post(std::move(call));
    }

private:
    // Shared because the recorder is moved away into the view model while the tests go on reading
    // the list.
    std::shared_ptr<QStringList> drops_;
};

// The drop tile in a window of its own over the parts of a running view model it is handed, reached by
// the events a file manager's drag and a click bring.
class PipDropTargetTest : public ::testing::Test {
protected:
    // The default member initialisers have run by now, so `drops` and `data` are ready to be
    // handed over. The error is cleared at the end so that a test sees only errors it caused
    // itself.
    PipDropTargetTest() {
        KivoViewModelEnvironment environment;
        environment.engine = std::make_unique<DropRecorder>(drops);
        environment.dataFolder = [folder = data / QStringLiteral("Kivo")] { return folder; };
        viewModel = std::make_unique<KivoViewModel>(std::move(environment));
        QCoreApplication::processEvents();
        EXPECT_TRUE(viewModel->engineRunning());
        viewModel->setError(std::nullopt);

        installKivoUi(*view.engine());
        // Has to come before `setSource`, which creates the root object with these values.
        view.setInitialProperties({{"navigation", QVariant::fromValue(viewModel->navigation())},
                                   {"sorting", QVariant::fromValue(viewModel->sorting())},
                                   {"busy", false}});
        view.setSource(QUrl("qrc:/Kivo/window/PipDropTarget.qml"));
        EXPECT_EQ(view.status(), QQuickView::Ready);
        // Never shown: the events reach the tile all the same, and no frame is drawn whose textures
        // the software scene graph would keep until exit.
        view.resize(38, 38);
    }

    QQuickItem& tile() const { return *view.rootObject(); }
    bool targeted() const { return tile().property("targeted").toBool(); }
    // `border` is a grouped property, reached as an object of its own before its colour can be
    // read. An alpha of 0 means that no outline is drawn.
    QColor outline() const {
        return tile()
            .findChild<QQuickItem*>("dropOutline")
            ->property("border")
            .value<QObject*>()
            ->property("color")
            .value<QColor>();
    }

    // Drags `urls` onto the tile; answers whether the tile took the drag.
    bool enter(const QList<QUrl>& urls) {
        // Stored in the fixture rather than locally, because the `drop` that follows sends the
        // same data.
        mime.setUrls(urls);
        QDragEnterEvent event(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
        return event.isAccepted();
    }
    // Needs an `enter` before it to fill the mime data. The event loop is run once after the drop,
    // so work it queued is done before a test looks at the error or the list.
    bool drop() {
        QDropEvent event(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
        QCoreApplication::processEvents();
        return event.isAccepted();
    }
    void leave() {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(&view, &event);
    }
    void click() {
        const QPointF global = view.mapToGlobal(centre);
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &press);
        // The button that changed is the left one, but none is held any more after a release, so
        // the held buttons are empty here, unlike in the press.
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &release);
    }

    testing::TempDir data;
    std::shared_ptr<QStringList> drops = std::make_shared<QStringList>();
    // Declared before `view`, so it is destroyed after it: the QML holds the navigation and
    // sorting it was given until the window is gone.
    std::unique_ptr<KivoViewModel> viewModel;
    QQuickView view;
    QMimeData mime;
    // The middle of the 38 by 38 window the constructor sets; change both together.
    const QPoint centre{19, 19};
};

TEST_F(PipDropTargetTest, AClickShowsTheStudioAndTheTileSaysSo) {
    EXPECT_EQ(QQmlProperty(&tile(), "Accessible.name", qmlContext(&tile())).read(),
              QStringLiteral("Alien: mở Công cụ hoặc nhận tệp"));
    EXPECT_EQ(tile().findChild<QObject*>("tip")->property("text"),
              QStringLiteral("Mở Công cụ, hoặc thả một tệp để chọn dự án"));
    click();
    EXPECT_EQ(viewModel->navigation()->pageName(), QStringLiteral("Studio"));
    click();
    EXPECT_EQ(viewModel->navigation()->pageName(), QStringLiteral("Studio")) << "the studio stays";
}

TEST_F(PipDropTargetTest, AFileDragOutlinesTheTileInVioletUntilItLeaves) {
    EXPECT_FALSE(targeted());
    EXPECT_EQ(outline().alpha(), 0);
    EXPECT_TRUE(enter({QUrl("file:///home/an/Menu.pdf")}));
    EXPECT_TRUE(targeted());
    EXPECT_NE(outline().alpha(), 0);
    leave();
    EXPECT_FALSE(targeted());
    EXPECT_EQ(outline().alpha(), 0);
}

TEST_F(PipDropTargetTest, ADragWithoutAFileIsNotTaken) {
    EXPECT_FALSE(enter({QUrl("https://example.com/a.png")}));
    EXPECT_FALSE(targeted());
    // The URL from the first half is still in the shared mime data and has to go, so that only
    // plain text is offered. Text that reads like a path does not count as a file.
    mime.clear();
    mime.setText("/home/an/Menu.pdf");
    QDragEnterEvent text(centre, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &text);
    EXPECT_FALSE(text.isAccepted());
    EXPECT_FALSE(targeted());
}

// The tile takes all three drags on entering, so the refusals come at the drop. Two files leave
// the drop unaccepted; a file on another host is accepted but answered with an error. Neither
// reaches the engine. The last URL arrives percent-decoded, `%E1%BA%A3` as "ả" and `%20` as a
// space, and the exact list comparison shows that it is the only path noted.
TEST_F(PipDropTargetTest, TheDroppedUrlsGoToTheViewModelWhichAnswers) {
    ASSERT_TRUE(enter({QUrl("file:///home/an/a.png"), QUrl("file:///home/an/b.png")}));
    EXPECT_FALSE(drop()) << "two files are refused";
    EXPECT_EQ(viewModel->error(), QStringLiteral("Mỗi lần chỉ thả một tệp nhé."));
    EXPECT_FALSE(targeted()) << "the outline goes when the drag ends";
    EXPECT_TRUE(drops->isEmpty());

    viewModel->setError(std::nullopt);
    ASSERT_TRUE(enter({QUrl("file://server/share/a.png")}));
    EXPECT_TRUE(drop());
    EXPECT_EQ(viewModel->error(), QStringLiteral("Thả một tệp trên máy."));
    EXPECT_TRUE(drops->isEmpty());

    viewModel->setError(std::nullopt);
    ASSERT_TRUE(enter({QUrl("file:///home/an/B%E1%BA%A3n%20v%E1%BA%BD.png")}));
    EXPECT_TRUE(drop());
    EXPECT_EQ(*drops, QStringList{QStringLiteral("/home/an/Bản vẽ.png")});
}

} // namespace
} // namespace kivo
