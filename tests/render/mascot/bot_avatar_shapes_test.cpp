/*
 * Checks the avatar's outline texts, the paths parsed from them and the cache that does the
 * parsing. The style test works on the raw texts, then splits each parsed path into sub-paths to
 * check closure and turning sense. Later tests ask the look-ups for finished paths and probe their
 * extents, sub-path counts and filled points. The cache tests hand in a parser that counts its
 * calls, so a second parse of the same text shows up as a number.
 */
#include "render/mascot/bot_avatar_shapes.h"

#include "render/mascot/svg_path_parser.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

using namespace kivo;

namespace {

struct OutlineText {
    std::string name;
    QString text;
};

// The eighteen outlines and the two parts texts.
std::vector<OutlineText> outlineTexts() {
    std::vector<OutlineText> list;
    for (const auto& [type, text] : botAvatarShapePaths()) list.push_back({json::rawValue(type).toStdString(), text});
    // The suffix tells a type's parts from its outline in failure messages, as both share the raw
    // name.
    for (const auto& [type, text] : botAvatarPartPaths())
        list.push_back({json::rawValue(type).toStdString() + " parts", text});
    return list;
}

// The sub-paths as lists of points (move, line and curve points alike).
std::vector<std::vector<QPointF>> subPaths(const QPainterPath& path) {
    std::vector<std::vector<QPointF>> list;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto element = path.elementAt(i);
        // A painter path begins with a move element, so the list has an entry before back() is
        // first used.
        if (element.isMoveTo()) list.emplace_back();
        list.back().push_back(element);
    }
    return list;
}

// Twice the signed area of the polygon through the points: positive when it turns clockwise on screen.
double signedArea(const std::vector<QPointF>& points) {
    // Shoelace sum with y pointing down. The square (0,0), (10,0), (10,10), (0,10) runs right and
    // then down, and gives 0 + 100 + 100 + 0 = 200, twice its area of 100. Curves enter through
    // their control points, so for them the value is that of the control polygon: good for the
    // sign, not for the exact area.
    double sum = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF& a = points[i];
        // The modulo joins the last point to the first. Where the path already repeats its start,
        // that extra edge adds 0.
        const QPointF& b = points[(i + 1) % points.size()];
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum;
}

} // namespace

TEST(BotAvatarShapes, EveryTypeHasAnOutlineAndOnlyDroidAndMechHaveParts) {
    EXPECT_EQ(botAvatarShapePaths().size(), 18u);
    // The count alone would not say which type is missing, so each one is looked up by name as
    // well.
    for (const BotAvatarType type : allCases<BotAvatarType>()) {
        EXPECT_TRUE(botAvatarShapePaths().contains(type)) << json::rawValue(type).toStdString();
        const bool hasParts = type == BotAvatarType::droid || type == BotAvatarType::mech;
        EXPECT_EQ(parts(type).has_value(), hasParts) << json::rawValue(type).toStdString();
    }
}

TEST(BotAvatarShapes, OutlinesAreClosedInsideTheGridAndWrittenInTheTableStyle) {
    // Upper-case absolute commands, numbers with at most two decimals, single spaces, every
    // sub-path ending in Z.
    const QString number = QStringLiteral(R"(\d+(?:\.\d{1,2})?)");
    // A letter, a number straight after it, then further numbers after single spaces. The number
    // pattern has no sign, so a negative coordinate fails the style too.
    const QString command = QStringLiteral("[LHVCQA]%1(?: %1)*").arg(number);
    // For example "M8 50L92 50L50 92Z" matches: no space stands before or after a command letter.
    // The group repeats, so one text may hold several sub-paths, each from M to Z.
    const QRegularExpression style(QStringLiteral("^(?:M%1 %1(?:%2)*Z)+$").arg(number, command),
                                   QRegularExpression::UseUnicodePropertiesOption);
    for (const auto& [name, text] : outlineTexts()) {
        EXPECT_TRUE(style.match(text).hasMatch()) << name << ": " << text.toStdString();
        const QPainterPath path = SVGPathParser::parse(text);
        // An empty path has no sub-paths, so the loop below would pass without checking a thing.
        ASSERT_FALSE(path.isEmpty()) << name;
        // boundingRect follows the curves themselves; control points may lie outside the grid
        // without failing this.
        const QRectF box = path.boundingRect();
        EXPECT_TRUE(QRectF(0, 0, 100, 100).contains(box)) << name;
        for (const auto& points : subPaths(path)) {
            // A move and a single line make two points and enclose nothing.
            EXPECT_GT(points.size(), 2u) << name;
            EXPECT_EQ(points.front(), points.back()) << name << ": a sub-path is left open";
            // One turning sense for all, or the non-zero rule cuts overlaps out instead of uniting them.
            EXPECT_GT(signedArea(points), 0) << name << ": a sub-path turns anticlockwise";
        }
    }
}

TEST(BotAvatarShapes, DescribedExtentsHold) {
    // A side left empty is not checked for that type.
    struct Case {
        BotAvatarType type;
        std::optional<double> left, top, right, bottom;
    };
    using enum BotAvatarType;
    const Case cases[] = {
        {circle, 8, 8, 92, 92},  {pill, 6, 28, 94, 72}, {square, 7, 7, 93, 93},
        {drop, {}, 8.5, {}, 92}, {mech, 3, 30, 97, 88}, {cloud, 7, 19, 92, 91},
        {droid, 4, 30, 96, 90},  {cat, 14, {}, 86, 92}, {alien, {}, 10, {}, 92},
    };
    for (const Case& c : cases) {
        const QRectF box = shape(c.type).boundingRect();
        const std::string name = json::rawValue(c.type).toStdString();
        const std::pair<double, std::optional<double>> sides[] = {
            {box.left(), c.left}, {box.top(), c.top}, {box.right(), c.right}, {box.bottom(), c.bottom}};
        for (const auto& [actual, expected] : sides) {
            if (expected) {
                EXPECT_NEAR(actual, *expected, 0.5) << name;
            }
        }
    }
    // The drop's tip is its top point, on the middle line.
    const QPainterPath::Element tip = shape(BotAvatarType::drop).elementAt(0);
    EXPECT_EQ(QPointF(tip), QPointF(50, 8.5));
}

TEST(BotAvatarShapes, SubPathCounts) {
    using enum BotAvatarType;
    // The parts are dereferenced without a check, which holds only for droid and mech, the two
    // types that have any.
    const std::pair<QPainterPath, size_t> cases[] = {
        {shape(cloud), 5}, {shape(droid), 3},  {*parts(droid), 2}, {*parts(mech), 4}, {shape(mech), 3},
        {shape(cat), 3},   {shape(circle), 1}, {shape(star), 1},   {shape(ghost), 1},
    };
    for (const auto& [path, count] : cases) EXPECT_EQ(subPaths(path).size(), count);
}

TEST(BotAvatarShapes, OverlapsAreFilledAndFacesLandOnTheBody) {
    const QPainterPath cloud = shape(BotAvatarType::cloud);
    // Under the odd-even rule a point inside two circles crosses two edges and counts as outside.
    // With the winding rule two sub-paths that turn the same way add up to 2, which is not zero,
    // so the overlap is filled.
    EXPECT_EQ(cloud.fillRule(), Qt::WindingFill);
    EXPECT_TRUE(cloud.contains(QPointF(56, 47))) << "inside the circles at (44, 44) and (68, 50) both";
    EXPECT_TRUE(cloud.contains(QPointF(35, 70))) << "inside the circles at (24, 68) and (50, 73) both";
    EXPECT_TRUE(shape(BotAvatarType::droid).contains(QPointF(16.5, 62))) << "where an ear overlaps the head";
    EXPECT_TRUE(shape(BotAvatarType::mech).contains(QPointF(10.5, 60))) << "where a side plate overlaps the body";
    EXPECT_TRUE(parts(BotAvatarType::droid)->contains(QPointF(50, 16))) << "where the stalk meets the ball";
    EXPECT_TRUE(parts(BotAvatarType::mech)->contains(QPointF(14.5, 14.5))) << "where the left stalk meets its ball";
    EXPECT_TRUE(parts(BotAvatarType::mech)->contains(QPointF(85.5, 14.5))) << "where the right stalk meets its ball";

    for (const BotAvatarType type : allCases<BotAvatarType>()) {
        const BotAvatarPreset& look = preset(type);
        const QPainterPath body = shape(type);
        const std::string name = json::rawValue(type).toStdString();
        EXPECT_TRUE(body.contains(QPointF(look.faceX, look.faceY))) << name;
        // The whole face, not only its centre: a small disc around it stays on the body.
        QPainterPath disc;
        // The last two arguments are radii: a face scale of 1 gives a disc 24 wide and 16 high.
        disc.addEllipse(QPointF(look.faceX, look.faceY), 12 * look.faceScale, 8 * look.faceScale);
        // Merged first: between overlapping sub-paths, the inner edges would count as the border.
        EXPECT_TRUE(body.simplified().contains(disc)) << name;
    }
}

TEST(BotAvatarShapes, LookUpsReturnTheParsedOutline) {
    const QString& text = botAvatarShapePaths().at(BotAvatarType::ghost);
    // Compared with a fresh parse, so the look-up must hand out the parser's path unchanged.
    EXPECT_EQ(shape(BotAvatarType::ghost), SVGPathParser::parse(text));
    EXPECT_EQ(botAvatarPath(text), shape(BotAvatarType::ghost));
}

TEST(BotAvatarPathCache, ParsesEachTextOnce) {
    // Declared before the cache, whose parser refers to it, so that the counter outlives the
    // cache.
    std::atomic<int> parses = 0;
    BotAvatarPathCache cache([&](const QString& text) {
        ++parses;
        return SVGPathParser::parse(text);
    });
    const QString circle = botAvatarShapePaths().at(BotAvatarType::circle);
    const QPainterPath first = cache.path(circle);
    EXPECT_EQ(cache.path(circle), first);
    EXPECT_EQ(parses, 1);
    // Another text is another entry: the count rises by exactly one.
    cache.path(botAvatarShapePaths().at(BotAvatarType::pill));
    EXPECT_EQ(parses, 2);
}

TEST(BotAvatarPathCache, TwoThreadsAskingAtOnceParseOnce) {
    std::atomic<int> parses = 0;
    BotAvatarPathCache cache([&](const QString& text) {
        ++parses;
        // Long enough for the other thread to arrive while this parse is still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return SVGPathParser::parse(text);
    });
    const QString cloud = botAvatarShapePaths().at(BotAvatarType::cloud);
    // Holds each thread until both have arrived, so that neither can finish the look-up before the
    // other begins.
    std::latch start(2);
    QPainterPath results[2];
    const auto ask = [&](int i) {
        start.arrive_and_wait();
        // Each thread writes its own element, so the array needs no lock.
        results[i] = cache.path(cloud);
        // Both threads measure and test their shared copies at once: the copies are only read.
        for (int n = 0; n < 100; ++n) results[i].contains(QPointF(50, 50 + n % 10));
    };
    std::thread one(ask, 0);
    std::thread two(ask, 1);
    // Both joins come before the results are read; they make the threads' writes visible here.
    one.join();
    two.join();
    // A cache that looked the text up, found nothing and then parsed without making the other
    // thread wait would count 2.
    EXPECT_EQ(parses, 1);
    EXPECT_EQ(results[0], results[1]);
}
