#include "render/mascot/conic_gradient.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <numbers>

using namespace kivo;

// A distinct colour at location 0.25 must show a quarter turn past the start, turning from +x towards
// +y: below the centre on the y-down screen for a start of 0. Qt's own conical gradient turns the
// other way, so this pins the conversion.
TEST(ConicGradient, LocationsTurnFromPlusXTowardsPlusY) {
    const QColor red(220, 0, 0);
    const QGradientStops stops{{0, red}, {0.2, red}, {0.25, QColor(0, 200, 0)}, {0.3, red}, {1, red}};
    const struct {
        const char* what;
        double start;
        QPoint marked;   // where location 0.25 lies
        QPoint opposite; // location 0.75
    } cases[] = {
        {"start 0", 0, {50, 90}, {50, 10}},
        {"start a quarter turn", std::numbers::pi / 2, {10, 50}, {90, 50}},
        {"start minus a quarter turn", -std::numbers::pi / 2, {90, 50}, {10, 50}},
    };
    for (const auto& c : cases) {
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(image.rect(), conicGradient(QPointF(50, 50), c.start, stops));
        painter.end();
        // Pixel centres sit half a pixel off the exact angle: mostly the colour is enough.
        const QColor marked = image.pixelColor(c.marked);
        const QColor opposite = image.pixelColor(c.opposite);
        EXPECT_TRUE(marked.green() > 180 && marked.red() < 30) << c.what << ": " << qPrintable(marked.name());
        EXPECT_EQ(opposite, red) << c.what << ": " << qPrintable(opposite.name());
    }
}
