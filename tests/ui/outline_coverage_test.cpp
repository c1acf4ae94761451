#include "ui/support/outline_coverage.h"

#include "render/silhouette_region.h"
#include "support/wait_for.h"
#include "ui/support/ui_setup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

using testing::waitFor;

// A look of the mascot in a transparent window, held still, tilted and grown by the item above it
// as the desktop panel presses and hops its mascot.
struct Scene {
    explicit Scene(const QByteArray& look) {
        installKivoUi(*view.engine());
        QQmlComponent component(view.engine());
        component.setData(R"(
            import QtQuick
            import Kivo
            Item {
                width: 130
                height: 120
                Component.onCompleted: Platform.reduceMotion = true
                Item {
                    x: 24; y: 18; width: 74; height: 74
                    rotation: 12
                    scale: 1.1
                    transform: Translate { y: -5 }
                    )" + look +
                              R"( { objectName: "look"; size: 74; anchors.fill: parent }
                }
            }
        )",
                          QUrl());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        EXPECT_TRUE(root) << qPrintable(component.errorString());
        root->setParentItem(view.contentItem());
        view.setColor(Qt::transparent);
        view.resize(130, 120);
        view.show();
    }

    QQuickItem& outline() const {
        auto* look = root->findChild<QQuickItem*>("look");
        return *qobject_cast<QQuickItem*>(look->property("outline").value<QObject*>());
    }

    QQuickView view;
    std::unique_ptr<QQuickItem> root;
};

qint64 area(const QRegion& region) {
    return SilhouetteRegion::differingPixels(region, QRegion());
}

TEST(OutlineCoverage, IsWhereTheSceneDrawsTheLookAndNothingOnceHidden) {
    for (const char* look : {"MascotPictureLook", "MascotAvatarLook"}) {
        Scene scene(look);
        OutlineCoverage coverage;
        // The avatar paints its first frame with the window's first.
        ASSERT_TRUE(waitFor([&] {
            return !SilhouetteRegion::fromAlpha(coverage.draw(scene.outline(), scene.view.size())).isEmpty();
        })) << look;
        const QRegion outline = SilhouetteRegion::fromAlpha(coverage.draw(scene.outline(), scene.view.size()));
        EXPECT_GT(area(outline), 1500) << look;
        // Placed as the scene places the look: inside its tilted and grown square, however the
        // look's own motion moves it there.
        const QQuickItem& square = *scene.root->findChild<QQuickItem*>("look")->parentItem();
        const QRectF placed = square.mapRectToScene(square.boundingRect());
        EXPECT_TRUE(placed.adjusted(-2, -12, 2, 2).contains(outline.boundingRect())) << look;
        EXPECT_GT(outline.boundingRect().width(), placed.width() / 2) << look;

        // Asked again with nothing moved, the same pixels; the look moved, drawn again where it went.
        const qint64 still = coverage.draw(scene.outline(), scene.view.size()).cacheKey();
        EXPECT_EQ(coverage.draw(scene.outline(), scene.view.size()).cacheKey(), still) << look;
        auto& movable = *scene.root->findChild<QQuickItem*>("look")->parentItem();
        movable.setX(movable.x() + 9);
        const QImage& moved = coverage.draw(scene.outline(), scene.view.size());
        EXPECT_NE(moved.cacheKey(), still) << look;
        EXPECT_EQ(SilhouetteRegion::fromAlpha(moved).boundingRect().left(), outline.boundingRect().left() + 9) << look;

        scene.root->setVisible(false);
        EXPECT_TRUE(SilhouetteRegion::fromAlpha(coverage.draw(scene.outline(), scene.view.size())).isEmpty()) << look;
    }
}

} // namespace
} // namespace kivo
