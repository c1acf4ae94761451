#include "render/folder_pocket_shape.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kivo;

namespace {

struct Element {
    QPainterPath::ElementType type;
    double x;
    double y;
};

// A quadratic curve from `from` over `control` to `to`, as the path stores it: the cubic with the
// same shape, control points two thirds of the way from each end to the quadratic's control point.
std::vector<Element> quadratic(QPointF from, QPointF control, QPointF to) {
    const QPointF c1 = from + 2.0 / 3.0 * (control - from);
    const QPointF c2 = to + 2.0 / 3.0 * (control - to);
    return {{QPainterPath::CurveToElement, c1.x(), c1.y()},
            {QPainterPath::CurveToDataElement, c2.x(), c2.y()},
            {QPainterPath::CurveToDataElement, to.x(), to.y()}};
}

void append(std::vector<Element>& list, const std::vector<Element>& more) {
    list.insert(list.end(), more.begin(), more.end());
}

} // namespace

TEST(FolderPocketShape, FollowsTheOutlineWithItsTabAtTheTopLeft) {
    // W = 100, H = 200, y downward from the rectangle's top-left corner.
    std::vector<Element> expected{{QPainterPath::MoveToElement, 0, 20}};
    append(expected, quadratic({0, 20}, {0, 0}, {7, 0}));
    expected.push_back({QPainterPath::LineToElement, 29, 0});
    append(expected, quadratic({29, 0}, {33, 0}, {35, 9}));
    expected.push_back({QPainterPath::LineToElement, 42, 22});
    expected.push_back({QPainterPath::LineToElement, 93, 22});
    append(expected, quadratic({93, 22}, {100, 22}, {100, 40}));
    expected.push_back({QPainterPath::LineToElement, 100, 182});
    append(expected, quadratic({100, 182}, {100, 200}, {93, 200}));
    expected.push_back({QPainterPath::LineToElement, 7, 200});
    append(expected, quadratic({7, 200}, {0, 200}, {0, 182}));
    // Closing draws the left edge back up to the start.
    expected.push_back({QPainterPath::LineToElement, 0, 20});

    const QPainterPath path = folderPocketPath(QSizeF(100, 200));
    ASSERT_EQ(path.elementCount(), int(expected.size()));
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        EXPECT_EQ(element.type, expected[size_t(i)].type) << "element " << i;
        EXPECT_NEAR(element.x, expected[size_t(i)].x, 1e-9) << "element " << i;
        EXPECT_NEAR(element.y, expected[size_t(i)].y, 1e-9) << "element " << i;
    }
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 100, 200)) << "the rectangle's origin is not added";
}

TEST(FolderPocketShape, AZeroSizeIsASinglePoint) {
    const QPainterPath path = folderPocketPath(QSizeF(0, 0));
    ASSERT_GE(path.elementCount(), 1);
    for (int i = 0; i < path.elementCount(); ++i) {
        EXPECT_EQ(QPointF(path.elementAt(i)), QPointF(0, 0)) << "element " << i;
    }
    EXPECT_EQ(path.boundingRect(), QRectF(0, 0, 0, 0));
}
