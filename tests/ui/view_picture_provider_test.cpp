#include "ui/support/ui_setup.h"
#include "ui/support/view_picture_provider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

// A symbol, a card's shadow and a mascot's shadow, as the views ask for them.
const char* const kPictures[] = {
    "image://icon/folder?color=%23ff3366",
    "image://shadow/16/6/202040",
    "image://mascotshadow/KivoAlien/48/6/202040",
};

// Image.status
constexpr int ready = 1;
constexpr int loading = 2;

class ViewPictureProviderTest : public ::testing::TestWithParam<const char*> {
protected:
    ViewPictureProviderTest() { installKivoUi(engine); }
    ~ViewPictureProviderTest() override { ViewPictureProvider::drawAside(false); }

    // An image of the picture at `side` pixels: another side is another picture to draw.
    std::unique_ptr<QQuickItem> image(int side) {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nImage { sourceSize: Qt.size(%1, %1); source: \"%2\" }")
                              .arg(side)
                              .arg(QLatin1String(GetParam()))
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << qPrintable(component.errorString());
        return std::unique_ptr<QQuickItem>(qobject_cast<QQuickItem*>(object.release()));
    }

    QQmlEngine engine;
};

// Drawn where it is asked for, the picture is there as its image is made: a symbol whose colour
// follows the pointer never shows nothing while its new picture is drawn.
TEST_P(ViewPictureProviderTest, IsThereAtOnceUnlessDrawnAside) {
    const auto shown = image(48);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->property("status").toInt(), ready);
    EXPECT_GT(shown->implicitWidth(), 0);
}

// Drawn aside, the image thread draws it and the image shows it once it is there.
TEST_P(ViewPictureProviderTest, DrawnAsideComesFromTheImageThread) {
    ViewPictureProvider::drawAside(true);
    const auto shown = image(40);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->property("status").toInt(), loading);
    QElapsedTimer waited;
    waited.start();
    while (shown->property("status").toInt() == loading && waited.elapsed() < 10'000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(shown->property("status").toInt(), ready);
    EXPECT_GT(shown->implicitWidth(), 0);

    // Told to stop, the next picture is drawn at once again.
    ViewPictureProvider::drawAside(false);
    const auto next = image(36);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->property("status").toInt(), ready);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ViewPictureProviderTest, ::testing::ValuesIn(kPictures));

} // namespace
} // namespace kivo
