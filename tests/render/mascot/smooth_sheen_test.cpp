/*
 * Holds the sheen shading against a slow reference that paints the same two radial gradients with
 * QPainter, and checks which pixels it may touch. The reference and the shading start from the
 * same opaque body, and the largest difference in a colour channel must stay within a small
 * rounding allowance. The last test keeps one SmoothSheenField through a series of areas, lights
 * and transforms, calling cover before each apply, and compares every step with shading done from
 * scratch.
 */
#include "render/mascot/smooth_sheen.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>

using namespace kivo;

namespace {

// The sheen as two gradient fills of the 240-unit square laid atop the layer: what the shading is
// defined as, drawn the slow way.
QImage sheenByGradients(QImage layer, const QTransform& toLayer, const SmoothSheen& sheen) {
    // The layer comes in by value, so painting here leaves the caller's image as it was.
    QPainter painter(&layer);
    painter.setTransform(toLayer);
    // Source-atop keeps the alpha of the layer, so the transparent pixels around the body stay
    // transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    // The shadow lies away from the light and the highlight towards it. For light from above, (lx,
    // ly) = (0, -1), the shadow centres on (0, 45) and the highlight on (0, -37), with y growing
    // downwards.
    const QPointF far(-45 * sheen.lx, -45 * sheen.ly);
    // The last two arguments are the focal point and focal radius: the first stop holds out to 4 *
    // spread, and the shadow has faded to nothing at 84 * spread.
    QRadialGradient shadow(far, 84 * sheen.spread, far, 4 * sheen.spread);
    const double a1 = std::min(0.34 * sheen.shadow, 1.0);
    shadow.setStops({{0, QColor::fromRgbF(0, 0, 0, float(a1))},
                     {0.5, QColor::fromRgbF(0, 0, 0, float(a1 * 0.35))},
                     {1, QColor::fromRgbF(0, 0, 0, 0)}});
    const QRectF square(-120, -120, 240, 240);
    painter.fillRect(square, shadow);
    QRadialGradient highlight(QPointF(37 * sheen.lx, 37 * sheen.ly), 62 * sheen.spread);
    const double a2 = std::min(0.22 * sheen.highlight, 1.0);
    highlight.setStops({{0, QColor::fromRgbF(1, 1, 1, float(a2))},
                        {0.6, QColor::fromRgbF(1, 1, 1, float(a2 * 0.23))},
                        {1, QColor::fromRgbF(1, 1, 1, 0)}});
    painter.fillRect(square, highlight);
    return layer;
}

// A layer with an opaque body filling the avatar's ±60 square and nothing around it.
QImage bodyLayer(const QTransform& toLayer) {
    QImage layer(200, 200, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setTransform(toLayer);
    painter.fillRect(QRectF(-60, -60, 120, 120), QColor(70, 170, 230));
    return layer;
}

// The loops follow the size of a, so b must be at least as large.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

TEST(SmoothSheen, PaintsWhatTheTwoGradientFillsPaint) {
    struct Case {
        const char* name;
        double light; // degrees
        QTransform toLayer;
        SmoothSheen sheen;
    };
    QTransform turned = QTransform::fromTranslate(100, 100);
    turned.rotate(12).scale(1.4, 1.1);
    const Case cases[] = {
        {"default light", 265, QTransform(1.5, 0, 0, 1.5, 100, 100), {}},
        {"light from above", 0, QTransform(1.5, 0, 0, 1.5, 100, 100), {}},
        {"rolled and squashed", 45, turned, {}},
        {"tight spread, strong shadow", 180, QTransform(1.5, 0, 0, 1.5, 100, 100), {0, 0, 0.6, 2.5, 0.5}},
        {"wide spread, strong highlight", 120, QTransform(1.5, 0, 0, 1.5, 100, 100), {0, 0, 3, 0.1, 4}},
    };
    for (const Case& c : cases) {
        // The zeros that some cases give for lx and ly are placeholders, replaced below from the
        // angle: 0 degrees gives (0, -1) and 265 gives about (-1, 0.09).
        SmoothSheen sheen = c.sheen;
        const double light = c.light * std::numbers::pi / 180;
        sheen.lx = std::sin(light);
        sheen.ly = -std::cos(light);
        QImage shaded = bodyLayer(c.toLayer);
        // The reference must be made before the next line shades the body in place, or it would
        // carry the sheen twice.
        const QImage expected = sheenByGradients(shaded, c.toLayer, sheen);
        applySmoothSheen(shaded, shaded.rect(), c.toLayer, sheen);
        EXPECT_LE(largestDifference(shaded, expected), 2) << c.name;
    }
}

TEST(SmoothSheen, LeavesPixelsOutsideTheRectAndTheSquareAlone) {
    QImage layer(300, 300, QImage::Format_ARGB32_Premultiplied);
    layer.fill(QColor(70, 170, 230));
    const QImage before = layer;
    // One pixel per unit, the grid centre at (150, 150): the 240-unit square ends 30 px short of the
    // layer's edges.
    const QTransform toLayer(1, 0, 0, 1, 150, 150);
    applySmoothSheen(layer, QRect(0, 0, 300, 200), toLayer, {});
    // Each of the first two pixels is spared by one limit alone: (150, 250) lies 100 units below
    // the centre, inside the square but under the rect's last row, 199, while (10, 150) is in the
    // rect but 140 units left of the centre.
    EXPECT_EQ(layer.pixel(150, 250), before.pixel(150, 250)) << "below the rect";
    EXPECT_EQ(layer.pixel(10, 150), before.pixel(10, 150)) << "left of the square";
    EXPECT_NE(layer.pixel(150, 150), before.pixel(150, 150)) << "inside both";
}

TEST(SmoothSheenField, AKeptFieldShadesAsAFreshOneWhereverTheLayerLies) {
    // One pixel per unit at the grid centre (150, 150) of a 300-pixel device.
    const QTransform toDevice(1, 0, 0, 1, 150, 150);
    const auto sheenOf = [](double light) {
        SmoothSheen sheen;
        sheen.lx = std::sin(light * std::numbers::pi / 180);
        sheen.ly = -std::cos(light * std::numbers::pi / 180);
        return sheen;
    };
    // A layer of the device pixels `area`, its body where the ±60 square lies on the device.
    const auto layerOf = [&](const QRect& area) {
        // QTransform products apply the left factor first: grid to device, then device to layer.
        // bodyLayer makes 200 by 200 pixels, so a larger area would be padded with transparent
        // ones by the copy; the largest below is 180 by 160.
        return bodyLayer(toDevice * QTransform::fromTranslate(-area.x(), -area.y()))
            .copy(0, 0, area.width(), area.height());
    };
    const auto fresh = [&](const QRect& area, const QTransform& transform, const SmoothSheen& sheen) {
        QImage layer = layerOf(area);
        applySmoothSheen(layer, layer.rect(), transform * QTransform::fromTranslate(-area.x(), -area.y()), sheen);
        return layer;
    };
    struct Step {
        const char* name;
        QRect area;
        QTransform toDevice;
        double light;
    };
    // The order matters, because the same field goes through all the steps: each one meets what
    // the earlier ones left in it.
    const Step steps[] = {
        {"first", QRect(80, 80, 140, 140), toDevice, 265},
        {"inside the first", QRect(90, 100, 100, 100), toDevice, 265},
        {"beyond the first", QRect(60, 70, 180, 160), toDevice, 265},
        {"another light", QRect(80, 80, 140, 140), toDevice, 120},
        {"moved on the device", QRect(80, 80, 140, 140), QTransform(1, 0, 0, 1, 140, 155), 120},
    };
    SmoothSheenField field;
    for (const Step& step : steps) {
        const SmoothSheen sheen = sheenOf(step.light);
        // The body stays at the first transform even in the step that moves on the device. The
        // fresh layer has the same body, so the comparison still shows differences in shading
        // alone.
        QImage kept = layerOf(step.area);
        field.cover(step.area, step.toDevice, sheen);
        field.apply(kept, kept.rect(), step.area.topLeft());
        EXPECT_LE(largestDifference(kept, fresh(step.area, step.toDevice, sheen)), 1) << step.name;
    }
}
