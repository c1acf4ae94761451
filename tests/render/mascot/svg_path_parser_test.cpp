/*
 * Parses short SVG path texts and compares the resulting QPainterPath, element by element, with
 * hand-written points. The helpers flatten a path into a list of points and build the expected
 * lists from moves, lines, cubics and quadratics, which expectPoints then matches within 1e-9. The
 * tests go from number syntax through smooth curves, relative commands and arcs to malformed text,
 * which must still end in a definite path.
 */
#include "render/mascot/svg_path_parser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <vector>

using namespace kivo;

namespace {

// One point of a path as QPainterPath stores it: a cubic is three, its two control points and its end.
struct Point {
    QPainterPath::ElementType type;
    double x;
    double y;
};

std::ostream& operator<<(std::ostream& out, const Point& point) {
    // Indexed by the element type, so the order must follow Qt's enum: MoveToElement is 0 and
    // CurveToDataElement is 3.
    const char* names[] = {"move", "line", "curve", "data"};
    return out << names[point.type] << "(" << point.x << ", " << point.y << ")";
}

using Points = std::vector<Point>;

Points points(const QPainterPath& path) {
    Points list;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto element = path.elementAt(i);
        list.push_back({element.type, element.x, element.y});
    }
    return list;
}

Point move(double x, double y) {
    return {QPainterPath::MoveToElement, x, y};
}
Point line(double x, double y) {
    return {QPainterPath::LineToElement, x, y};
}
Points cubic(QPointF c1, QPointF c2, QPointF end) {
    return {{QPainterPath::CurveToElement, c1.x(), c1.y()},
            {QPainterPath::CurveToDataElement, c2.x(), c2.y()},
            {QPainterPath::CurveToDataElement, end.x(), end.y()}};
}
// QPainterPath keeps a quadratic as a cubic whose control points lie two thirds of the way from
// each end to the quadratic's control. From (0, 0) by (10, 10) to (20, 0) they are about (6.67,
// 6.67) and (13.33, 6.67).
Points quad(QPointF from, QPointF control, QPointF end) {
    return cubic(from + 2.0 / 3 * (control - from), end + 2.0 / 3 * (control - end), end);
}
Points join(std::initializer_list<Points> parts) {
    Points all;
    for (const Points& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

void expectPoints(const QString& text, const Points& expected) {
    const Points actual = points(SVGPathParser::parse(text));
    const std::string shown = text.toStdString();
    // Guards the indexing below. A failure leaves this helper alone, so the caller goes on with
    // its next case.
    ASSERT_EQ(actual.size(), expected.size()) << shown << ": " << ::testing::PrintToString(actual);
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].type, expected[i].type) << shown << " point " << i;
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << shown << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << shown << " point " << i;
    }
}

// The ends of the cubics an arc became.
std::vector<QPointF> curveEnds(const QPainterPath& path) {
    std::vector<QPointF> ends;
    for (int i = 0; i + 2 < path.elementCount(); ++i) {
        // A curve element is followed by two data elements, the second of which is the end; the
        // bound i + 2 keeps that lookup inside the path.
        if (path.elementAt(i).type == QPainterPath::CurveToElement) ends.push_back(path.elementAt(i + 2));
    }
    return ends;
}

} // namespace

TEST(SVGPathParser, NumbersAndCommands) {
    // A minus sign or a second decimal point starts a new number, so "10-5" and ".5.5" are two
    // numbers each. Further pairs after a move are lines, and a missing last coordinate reads as
    // 0. Drawing on after Z opens a new subpath at the old start, and a line to the current point
    // adds no element.
    const std::pair<const char*, Points> cases[] = {
        {"M10 20 30 40", {move(10, 20), line(30, 40)}},
        {"m10 20 5 5", {move(10, 20), line(15, 25)}},
        {"M0 0L10-5", {move(0, 0), line(10, -5)}},
        {"M1e-2 0", {move(0.01, 0)}},
        {"M1E2,0", {move(100, 0)}},
        {"M.5.5", {move(0.5, 0.5)}},
        {"M0.5.5", {move(0.5, 0.5)}},
        {"M10 10L20", {move(10, 10), line(20, 0)}},
        {"M1,2\t3\n4", {move(1, 2), line(3, 4)}},
        {"M1\r 2", {move(0, 2)}}, // a carriage return is no separator: it spoils the number
        {"M10 10H20V30H5", {move(10, 10), line(20, 10), line(20, 30), line(5, 30)}},
        {"M10 10h5v5", {move(10, 10), line(15, 10), line(15, 15)}},
        {"M0 0L10 0L10 10Z", {move(0, 0), line(10, 0), line(10, 10), line(0, 0)}},
        {"M0 0L10 0ZL5 5", {move(0, 0), line(10, 0), line(0, 0), move(0, 0), line(5, 5)}},
        {"M0 0L0 0", {move(0, 0)}},
    };
    for (const auto& [text, expected] : cases) expectPoints(text, expected);
    EXPECT_TRUE(SVGPathParser::parse("").isEmpty());
}

TEST(SVGPathParser, SmoothCurvesReflectOnlyAfterTheirOwnKind) {
    // After a curve of the same kind, the first control is the previous one mirrored in the
    // current point: (10, 10) about (10, 0) gives (10, -10) for S, and (10, 10) about (20, 0)
    // gives (30, -10) for T. After anything else it is the current point itself, as in the last
    // case, where T follows a cubic.
    const std::pair<const char*, Points> cases[] = {
        {"M0 0S10 10 20 0", join({{move(0, 0)}, cubic({0, 0}, {10, 10}, {20, 0})})},
        {"M0 0C0 10 10 10 10 0S20 -10 20 0",
         join({{move(0, 0)}, cubic({0, 10}, {10, 10}, {10, 0}), cubic({10, -10}, {20, -10}, {20, 0})})},
        {"M0 0C0 10 10 10 10 0s10 -10 10 0",
         join({{move(0, 0)}, cubic({0, 10}, {10, 10}, {10, 0}), cubic({10, -10}, {20, -10}, {20, 0})})},
        {"M0 0L5 5S10 10 20 0", join({{move(0, 0), line(5, 5)}, cubic({5, 5}, {10, 10}, {20, 0})})},
        {"M0 0Q10 10 20 0T40 0",
         join({{move(0, 0)}, quad({0, 0}, {10, 10}, {20, 0}), quad({20, 0}, {30, -10}, {40, 0})})},
        {"M0 0T10 10", join({{move(0, 0)}, quad({0, 0}, {0, 0}, {10, 10})})},
        {"M0 0C0 10 10 10 10 0T20 0",
         join({{move(0, 0)}, cubic({0, 10}, {10, 10}, {10, 0}), quad({10, 0}, {10, 0}, {20, 0})})},
    };
    for (const auto& [text, expected] : cases) expectPoints(text, expected);
}

TEST(SVGPathParser, RelativeCommandsMatchTheirAbsoluteForms) {
    // Every offset in a command counts from the point where that command starts, control points
    // included: the c starting at (25, 10) has its second control 2 2 at (27, 12), not 2 beyond
    // the first. In the last case the second m counts from the current point (7, 7), giving (17,
    // 7).
    const std::pair<const char*, const char*> cases[] = {
        {"m10 10l5 5h10v-5c1 1 2 2 3 3s1 1 2 2q1 1 2 2t3 3a5 5 0 0 1 10 0z",
         "M10 10L15 15H25V10C26 11 27 12 28 13S29 14 30 15Q31 16 32 17T35 20A5 5 0 0 1 45 20Z"},
        {"M10 10a10 10 0 0 1 20 0l1 1", "M10 10A10 10 0 0 1 30 10L31 11"},
        {"m5 5 1 1 1 1m10 0l2 2", "M5 5L6 6L7 7M17 7L19 9"},
    };
    for (const auto& [relative, absolute] : cases) {
        const Points actual = points(SVGPathParser::parse(relative));
        const Points expected = points(SVGPathParser::parse(absolute));
        ASSERT_EQ(actual.size(), expected.size()) << relative;
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_EQ(actual[i].type, expected[i].type) << relative << " point " << i;
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << relative << " point " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << relative << " point " << i;
        }
    }
}

TEST(SVGPathParser, ArcsBecomeQuarterTurnCubics) {
    // The handle length that fits a cubic to a quarter circle of radius 10, about 5.523.
    const double k = 4.0 / 3 * std::tan(std::numbers::pi / 8) * 10;
    // A quarter turn about (10, 0), from its left to its top (y grows downwards).
    expectPoints("M0 0A10 10 0 0 1 10 -10", join({{move(0, 0)}, cubic({0, -k}, {10 - k, -10}, {10, -10})}));

    struct Case {
        const char* text;
        std::vector<QPointF> ends;
    };
    // An arc is cut into quarter turns, so half a turn gives two ends and three quarters give
    // three. The controls were checked above, so the ends are enough here. Radii of 1 cannot span
    // a chord of 20 and grow to 10; negative radii count by their size.
    const Case cases[] = {
        {"M0 0A10 10 0 0 1 20 0", {{10, -10}, {20, 0}}},            // half a turn, over the top
        {"M0 0A10 10 0 0 0 20 0", {{10, 10}, {20, 0}}},             // the other sweep, under the bottom
        {"M0 0A10 10 0 1 1 10 10", {{10, -10}, {20, 0}, {10, 10}}}, // three quarters
        {"M0 0A1 1 0 0 1 20 0", {{10, -10}, {20, 0}}},              // radii too small grow until they reach
        {"M0 0A-10 -10 0 0 1 20 0", {{10, -10}, {20, 0}}},
        {"M0 0A20 10 90 0 1 0 40", {{10, 20}, {0, 40}}}, // turned a quarter: the long axis runs down
    };
    for (const auto& [text, ends] : cases) {
        const auto actual = curveEnds(SVGPathParser::parse(text));
        ASSERT_EQ(actual.size(), ends.size()) << text;
        for (size_t i = 0; i < ends.size(); ++i) {
            EXPECT_NEAR(actual[i].x(), ends[i].x(), 1e-9) << text << " curve " << i;
            EXPECT_NEAR(actual[i].y(), ends[i].y(), 1e-9) << text << " curve " << i;
        }
    }
    // A zero radius turns the arc into a straight line, and an arc that ends where it starts adds
    // nothing.
    expectPoints("M0 0A0 5 0 0 1 20 0", {move(0, 0), line(20, 0)});
    expectPoints("M5 5A5 5 0 0 1 5 5L6 6", {move(5, 5), line(6, 6)});
}

TEST(SVGPathParser, ArcCurvesStayOnTheCircle) {
    const QPainterPath path = SVGPathParser::parse("M50 8A42 42 0 1 1 50 92A42 42 0 1 1 50 8Z");
    // A step of 1/64 is exact in binary, so the loop really reaches t = 1. A quarter-turn cubic
    // strays from its circle by roughly 0.03 percent of the radius, about 0.011 here, which the
    // tolerance of 0.02 allows.
    for (double t = 0; t <= 1; t += 1.0 / 64) {
        const QPointF p = path.pointAtPercent(t);
        EXPECT_NEAR(std::hypot(p.x() - 50, p.y() - 50), 42, 0.02) << t;
    }
}

TEST(SVGPathParser, StrayLettersAndNumbersNeverStall) {
    // Numbers with no command to take them, such as those after Z, are dropped until the next
    // letter. A path that draws without a move first starts at (0, 0).
    const std::pair<const char*, Points> cases[] = {
        {"M0 0Z 5 5 L1 1", {move(0, 0), line(1, 1)}},
        {"M0 0L2 2Z 5 5", {move(0, 0), line(2, 2), line(0, 0)}},
        {"M0 0X 5 L1 1", {move(0, 0), line(1, 1)}}, // the token after an unknown letter goes with it
        {"M0 0X 5 6 7 L1 1", {move(0, 0), line(1, 1)}},
        {"M0 0XL1 1", {move(0, 0)}}, // here that token is the L: its numbers drop one by one
        {"M0 0é 1 2", {move(0, 0)}},
        {"L5", {move(0, 0), line(5, 0)}},
        {"M", {move(0, 0)}},
        {"--..ee", {move(0, 0)}}, // three numbers that read as 0: a line from (0, 0) to itself
    };
    for (const auto& [text, expected] : cases) expectPoints(QString::fromUtf8(text), expected);
}

TEST(SVGPathParser, FillsWithTheNonZeroRule) {
    // QPainterPath starts out with the odd-even rule, so the parser has to set this one itself,
    // even for an empty text.
    EXPECT_EQ(SVGPathParser::parse("M0 0L1 1").fillRule(), Qt::WindingFill);
    EXPECT_EQ(SVGPathParser::parse("").fillRule(), Qt::WindingFill);
}
