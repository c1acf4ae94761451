#include "render/mascot/area_coverage.h"
#include "render/mascot/slice_volume.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace kivo;

namespace {

// Every pixel's coverage, row by row, as the running sums give it.
std::vector<float> coverage(const AreaCoverage& grid) {
    std::vector<float> values;
    for (int y = 0; y < grid.height(); ++y) {
        float winding = 0;
        for (int x = 0; x < grid.width(); ++x) {
            winding += grid.row(y)[x];
            values.push_back(std::min(std::abs(winding), 1.0f));
        }
    }
    return values;
}

// The exact area of `square` (axis-aligned) over each pixel of a grid.
std::vector<float> exactCoverage(const QRectF& square, int width, int height) {
    std::vector<float> values;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            values.push_back(float((square & QRectF(x, y, 1, 1)).width() * (square & QRectF(x, y, 1, 1)).height()));
    }
    return values;
}

void expectNear(const std::vector<float>& actual, const std::vector<float>& expected, float tolerance,
                const char* name) {
    ASSERT_EQ(actual.size(), expected.size()) << name;
    float worst = 0;
    for (size_t i = 0; i < actual.size(); ++i) worst = std::max(worst, std::abs(actual[i] - expected[i]));
    EXPECT_LE(worst, tolerance) << name;
}

std::vector<QPointF> corners(const QRectF& r, bool clockwise) {
    if (clockwise) return {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    return {r.topLeft(), r.bottomLeft(), r.bottomRight(), r.topRight()};
}

// A blob of two overlapping ellipses, flattened, and three runs of it, nearest first: the near one of
// two copies, then two single copies farther back.
struct BlobVolume {
    QList<QPolygonF> flat;
    std::vector<SliceRun> runs;
};

BlobVolume blobVolume() {
    QPainterPath blob;
    blob.addEllipse(QPointF(0, 0), 10, 7);
    blob.addEllipse(QPointF(6, -5), 5, 5);
    BlobVolume volume;
    for (const QPolygonF& polygon : blob.toSubpathPolygons(QTransform::fromScale(2, 2)))
        volume.flat << QTransform::fromScale(0.5, 0.5).map(polygon);
    volume.runs = {{{QTransform(1, 0, 0, 1, 20.3, 18.6), QTransform(1.02, 0.03, 0, 1.01, 21.7, 18.9)}, 0xff3a7bd5},
                   {{QTransform(0.98, 0.05, 0, 0.99, 23.1, 19.4)}, 0xff204060},
                   {{QTransform(0.95, 0.08, 0, 0.97, 24.6, 20.2)}, 0xff102030}};
    return volume;
}

// The runs painted back to front by the painter, each with its brush, over a transparent 48 × 40 picture.
QImage paintedBackToFront(const QList<QPolygonF>& flat, const std::vector<SliceRun>& runs,
                          const std::function<QBrush(size_t)>& brushOf) {
    QImage painted(48, 40, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    QPainter painter(&painted);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (size_t k = runs.size(); k-- > 0;) {
        QPainterPath together;
        together.setFillRule(Qt::WindingFill);
        for (const QTransform& slice : runs[k].slices) {
            for (const QPolygonF& polygon : flat) together.addPolygon(slice.map(polygon));
        }
        painter.fillPath(together, brushOf(k));
    }
    return painted;
}

// The runs filled by fillSliceRuns into a transparent picture of `target`, out of a 48 × 40 volume.
QImage filledInto(const QRect& target, const QList<QPolygonF>& flat, const std::vector<SliceRun>& runs) {
    QImage filled(target.size(), QImage::Format_ARGB32_Premultiplied);
    filled.fill(Qt::transparent);
    AreaCoverage grid;
    fillSliceRuns(filled, target, QRect(0, 0, 48, 40), flat, runs, grid);
    return filled;
}

// The largest difference of one channel between two pictures of one size.
int worstChannelDifference(const QImage& one, const QImage& other) {
    int worst = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            for (const int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
        }
    }
    return worst;
}

} // namespace

TEST(AreaCoverage, AxisAlignedSquaresCoverTheirExactArea) {
    struct Case {
        const char* name;
        QRectF square;
        bool clockwise;
    };
    const Case cases[] = {
        {"on whole pixels", QRectF(2, 3, 5, 4), true},
        {"fractional edges", QRectF(1.3, 2.75, 4.2, 3.1), true},
        {"turned the other way", QRectF(1.3, 2.75, 4.2, 3.1), false},
        {"thinner than a pixel", QRectF(3.2, 1.1, 0.4, 6.3), true},
        {"past the left side", QRectF(-3.5, 1.5, 6.2, 3), true},
        {"past the right side", QRectF(7.4, 1.5, 6, 3), false},
        {"past the top and bottom", QRectF(2.5, -4, 3, 20), true},
        {"wholly left of the grid", QRectF(-9, 2, 3, 3), true},
    };
    AreaCoverage grid;
    for (const Case& c : cases) {
        grid.reset(10, 8);
        const std::vector<QPointF> points = corners(c.square, c.clockwise);
        grid.addPolygon(points.data(), int(points.size()));
        expectNear(coverage(grid), exactCoverage(c.square, 10, 8), 1e-5f, c.name);
    }
}

TEST(AreaCoverage, SlantedEdgesMatchThePaintersFill) {
    // A triangle and a many-sided star whose edges cross pixels at every slope, beside the painter's
    // anti-aliased fill of the same polygon.
    QPolygonF star;
    for (int i = 0; i < 14; ++i) {
        const double angle = i * M_PI / 7;
        const double radius = i % 2 ? 6.3 : 15.1;
        star << QPointF(18.4 + radius * std::cos(angle), 17.7 + radius * std::sin(angle));
    }
    const QPolygonF shapes[] = {QPolygonF({QPointF(3.2, 2.1), QPointF(33.7, 9.4), QPointF(12.5, 31.9)}), star};
    AreaCoverage grid;
    for (const QPolygonF& shape : shapes) {
        QImage painted(36, 36, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        {
            QPainter painter(&painted);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::black);
            painter.drawPolygon(shape, Qt::WindingFill);
        }
        grid.reset(36, 36);
        grid.addPolygon(shape.constData(), int(shape.size()));
        const std::vector<float> values = coverage(grid);
        float worst = 0;
        double area = 0;
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < 36; ++x) {
                const float value = values[size_t(y * 36 + x)];
                area += value;
                worst = std::max(worst, std::abs(value - float(qAlpha(painted.pixel(x, y))) / 255));
            }
        }
        // The painter resolves edges to a 256th of a pixel and coverage to 255ths.
        EXPECT_LE(worst, 4.0f / 255) << shape.size();
        // The shoelace area of the polygon.
        double exact = 0;
        for (qsizetype i = 0; i < shape.size(); ++i) {
            const QPointF a = shape[i];
            const QPointF b = shape[(i + 1) % shape.size()];
            exact += a.x() * b.y() - b.x() * a.y();
        }
        EXPECT_NEAR(area, std::abs(exact) / 2, 1e-3) << shape.size();
    }
}

TEST(AreaCoverage, OverlapsFillAsOneAndResetForgetsEverything) {
    AreaCoverage grid;
    grid.reset(12, 6);
    const std::vector<QPointF> left = corners(QRectF(1, 1, 6, 4), true);
    const std::vector<QPointF> right = corners(QRectF(4.5, 1, 6, 4), true);
    grid.addPolygon(left.data(), int(left.size()));
    grid.addPolygon(right.data(), int(right.size()));
    expectNear(coverage(grid), exactCoverage(QRectF(1, 1, 9.5, 4), 12, 6), 1e-5f, "union");
    EXPECT_EQ(grid.touched(), QRect(1, 1, 11, 4));

    grid.reset(12, 6);
    expectNear(coverage(grid), std::vector<float>(72, 0), 0, "after reset");
    EXPECT_TRUE(grid.touched().isEmpty());
}

TEST(AreaCoverage, EdgesFlatOrUnboundedInSinglePrecisionAddNothingUnsound) {
    // The grid sums in single precision: an edge whose ends differ in height only in double precision
    // is flat there, and an end past single precision's range overflows; neither may leave a value
    // that is not a number.
    struct Case {
        const char* name;
        std::vector<QPointF> points;
    };
    const double y = 3.3;
    const double nudged = std::nextafter(y, 4.0);
    const Case cases[] = {
        {"flat in single precision", {QPointF(2, y), QPointF(7, nudged), QPointF(7, 6.5), QPointF(2, 6.5)}},
        {"flat and upright", {QPointF(4, y), QPointF(4, nudged), QPointF(8, 6.5)}},
        {"beyond single precision", {QPointF(2, 1), QPointF(1e300, 5), QPointF(2, 6)}},
    };
    AreaCoverage grid;
    for (const Case& c : cases) {
        grid.reset(10, 8);
        grid.addPolygon(c.points.data(), int(c.points.size()));
        for (int row = 0; row < grid.height(); ++row) {
            for (int x = 0; x <= grid.width(); ++x)
                ASSERT_TRUE(std::isfinite(grid.row(row)[x])) << c.name << " " << x << "," << row;
        }
    }
}

TEST(SliceRuns, NearerRunsHideFartherOnesAsPaintingThemBackToFrontWould) {
    const auto [flat, runs] = blobVolume();

    const QImage painted =
        paintedBackToFront(flat, runs, [&runs](size_t k) { return QBrush(QColor::fromRgba(runs[k].colour)); });
    const QImage filled = filledInto(QRect(0, 0, 48, 40), flat, runs);
    const int worst = worstChannelDifference(filled, painted);
    // Each run rounds to 255ths where the painter rounds each fill.
    EXPECT_LE(worst, 4);
    EXPECT_EQ(filled.pixel(21, 18), 0xff3a7bd5u) << "inside the nearest run";

    // A target holding only part of the volume shows exactly that part of the whole one.
    const QRect part(10, 12, 20, 17);
    EXPECT_EQ(filledInto(part, flat, runs), filled.copy(part));
}

TEST(SliceRuns, WhatIsLaidAlreadyIsLeftAloneAndTheRunsLandAroundIt) {
    const auto [flat, runs] = blobVolume();
    const QRect whole(0, 0, 48, 40);
    QImage filled(48, 40, QImage::Format_ARGB32_Premultiplied);
    filled.fill(Qt::transparent);
    AreaCoverage grid;
    const LaidRows plain = fillSliceRuns(filled, whole, whole, flat, runs, grid);
    const std::vector<ColumnSpan>& nearestWhole = plain.whole;
    ASSERT_EQ(nearestWhole.size(), size_t(whole.height()));
    ASSERT_EQ(plain.reached.size(), size_t(whole.height()));
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = nearestWhole[size_t(y)].first; x <= nearestWhole[size_t(y)].last; ++x)
            ASSERT_EQ(filled.pixel(x, y), runs[0].colour) << x << "," << y << " lies in the nearest run's whole span";
        const ColumnSpan& reached = plain.reached[size_t(y)];
        for (int x = 0; x < whole.width(); ++x) {
            if (x < reached.first || x > reached.last) {
                ASSERT_EQ(filled.pixel(x, y), 0u) << x << "," << y << " lies outside what the runs reached";
            }
        }
    }

    // Something opaque already lies on part of what the nearest run covers whole (every other row,
    // two pixels in from each end): it stays, and every other pixel is what the runs alone give.
    std::vector<ColumnSpan> laid(nearestWhole.size());
    QImage layered(48, 40, QImage::Format_ARGB32_Premultiplied);
    layered.fill(Qt::transparent);
    constexpr QRgb mark = 0xff00ff00;
    for (size_t y = 0; y < laid.size(); y += 2) {
        laid[y] = {nearestWhole[y].first + 2, nearestWhole[y].last - 2};
        for (int x = laid[y].first; x <= laid[y].last; ++x) layered.setPixel(x, int(y), mark);
    }
    const std::vector<ColumnSpan> kept = fillSliceRuns(layered, whole, whole, flat, runs, grid, &laid).whole;
    int worst = 0;
    for (int y = 0; y < whole.height(); ++y) {
        const ColumnSpan& span = laid[size_t(y)];
        for (int x = 0; x < whole.width(); ++x) {
            if (x >= span.first && x <= span.last) {
                ASSERT_EQ(layered.pixel(x, y), mark) << x << "," << y;
                continue;
            }
            const QRgb a = layered.pixel(x, y);
            const QRgb b = filled.pixel(x, y);
            for (const int shift : {0, 8, 16, 24})
                worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
        }
    }
    // The runs' values are summed from the other end of the row around what is laid: rounding only.
    EXPECT_LE(worst, 1);
    ASSERT_EQ(kept.size(), laid.size());
    for (size_t y = 0; y < laid.size(); ++y) {
        EXPECT_EQ(kept[y].first, laid[y].first) << y;
        EXPECT_EQ(kept[y].last, laid[y].last) << y;
    }
}

TEST(SliceRuns, GradientRunsAreShadedAsThePainterSpreadsTheirGradients) {
    auto [flat, runs] = blobVolume();
    // The nearest run and the farthest each shaded along their own slanted axis, in the outline's frame.
    QLinearGradient nearest(QPointF(-8, -6), QPointF(9, 5));
    nearest.setStops({{0, QColor(0xffe0f0ff)}, {0.45, QColor(0xff3a7bd5)}, {1, QColor(0xff102040)}});
    QLinearGradient farthest(QPointF(0, 8), QPointF(2, -8));
    farthest.setStops({{0, QColor(0xff20a060)}, {1, QColor(0xffc0ffd0)}});
    const std::pair<size_t, const QLinearGradient*> shaded[] = {{0, &nearest}, {2, &farthest}};
    for (const auto& [k, gradient] : shaded) {
        runs[k].gradient =
            sliceGradient(gradient->stops(), gradient->start(), gradient->finalStop(), runs[k].slices.front());
    }

    const QImage painted = paintedBackToFront(flat, runs, [&](size_t k) {
        for (const auto& [shadedRun, gradient] : shaded) {
            if (shadedRun != k) continue;
            QBrush brush(*gradient);
            brush.setTransform(runs[k].slices.front());
            return brush;
        }
        return QBrush(QColor::fromRgba(runs[k].colour));
    });
    const QImage filled = filledInto(QRect(0, 0, 48, 40), flat, runs);
    const int worst = worstChannelDifference(filled, painted);
    // The edges round as in the plain runs; along the axis the painter's table is finer than 256 steps.
    EXPECT_LE(worst, 5);

    const QRect part(10, 12, 20, 17);
    EXPECT_EQ(filledInto(part, flat, runs), filled.copy(part));
}
