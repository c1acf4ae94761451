/*
 * Checks where the companion panel starts on a screen, how far it can be moved, how much room a
 * window leaves for it, which saved position is accepted, and when a press becomes a drag. The
 * geometry functions are tested through tables of inputs and worked results. CompanionDrag carries
 * state from one call to the next, so its tests follow the order press(), move(), release().
 */
#include "app/desktop/companion_drag.h"
#include "app/desktop/companion_panel_geometry.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The first rectangle is the whole screen, the second what the desktop's panels leave of it. They
// are equal here, as this screen has no panels.
const CompanionScreen mainScreen{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080)};
// A second screen to the right, raised by 200 points.
const CompanionScreen sideScreen{QRect(1920, -200, 1920, 1080), QRect(1920, -200, 1920, 1080)};
// Panels 27 points high along the bottom edge, and 40 wide along the left edge.
const CompanionScreen bottomPanel{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1053)};
const CompanionScreen leftPanel{QRect(0, 0, 1920, 1080), QRect(40, 0, 1880, 1080)};
// Panels along the top and the right edges.
const CompanionScreen topAndRightPanels{QRect(0, 0, 1920, 1080), QRect(0, 30, 1870, 1050)};

} // namespace

// At the right edge, above the bottom bar a maximised window keeps its buttons in.
TEST(CompanionPanelGeometry, DefaultOriginSitsAtTheWorkAreasRightAboveAWindowsBottomBar) {
    // The panel is 88 points square, with a margin of 2 and a clearance of 120 below it: 1920 - 88
    // - 2 = 1830 and 1080 - 88 - 2 - 120 = 870. The other screens give the same sums from their
    // own work area's right and bottom edges.
    EXPECT_EQ(companionDefaultOrigin(mainScreen), QPoint(1830, 870));
    EXPECT_EQ(companionDefaultOrigin(sideScreen), QPoint(3750, 670));
    EXPECT_EQ(companionDefaultOrigin(bottomPanel), QPoint(1830, 843)) << "above the bottom panel";
    EXPECT_EQ(companionDefaultOrigin(topAndRightPanels), QPoint(1780, 870)) << "left of the right panel";
    // The sum would give 180 - 210 = -30, above the work area, so the origin is held 2 points
    // below its top: 20 + 2 = 22.
    const CompanionScreen shortScreen{QRect(0, 0, 800, 180), QRect(0, 20, 800, 160)};
    EXPECT_EQ(companionDefaultOrigin(shortScreen), QPoint(710, 22)) << "a screen too short for the clearance";
    // With no screen to measure, a fixed point is used.
    EXPECT_EQ(companionDefaultOrigin(std::nullopt), QPoint(100, 100));
}

TEST(CompanionPanelGeometry, ClampingKeepsThePanelReachableAndClearOfTheDesktopsPanels) {
    struct Case {
        const char* what;
        std::optional<CompanionScreen> screen;
        QPoint point;
        QPoint expected;
    };
    // At the left, right and top, half the panel (44 points) may pass a screen edge without a
    // desktop panel, so x ends at 1920 - 44 = 1876. Beside a desktop panel all of it stays in the
    // work area: 1870 - 88 = 1782. At the bottom it stays whole in either case: 1080 - 88 = 992,
    // or 1053 - 88 = 965 above a panel.
    const Case cases[] = {
        {"inside stays", mainScreen, {500, 400}, {500, 400}},
        {"far left: half beyond the left edge", mainScreen, {-5000, 400}, {-44, 400}},
        {"far right: half beyond the right edge", mainScreen, {5000, 400}, {1876, 400}},
        {"far down: at the bottom edge", mainScreen, {500, 5000}, {500, 992}},
        {"far up: half above the top edge", mainScreen, {500, -5000}, {500, -44}},
        {"second screen, far left and up", sideScreen, {0, -5000}, {1876, -244}},
        {"second screen, far right and down", sideScreen, {9000, 9000}, {3796, 792}},
        {"far down: on top of a bottom panel", bottomPanel, {500, 5000}, {500, 965}},
        {"far left: beside a left panel", leftPanel, {-5000, 400}, {40, 400}},
        {"far right with a left panel: half beyond the edge", leftPanel, {5000, 400}, {1876, 400}},
        {"far up: under a top panel", topAndRightPanels, {500, -5000}, {500, 30}},
        {"far right: beside a right panel", topAndRightPanels, {5000, 400}, {1782, 400}},
        {"no screen: unchanged", std::nullopt, {-5000, 9000}, {-5000, 9000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampCompanionOrigin(c.point, companionPanelSize, c.screen), c.expected) << c.what;
    }
}

// A window keeps its controls out from under the mascot when it stands against the window's right
// edge; a mascot elsewhere, or hidden, asks nothing of it.
TEST(CompanionPanelGeometry, AWindowKeepsClearOfTheMascotAtItsRightEdge) {
    const QRect maximised(0, 24, 1366, 744);
    // The default place for this work area, worked out by hand: x = 1276 and y = 558.
    const QRect corner(QPoint(1366 - 88 - 2, 768 - 88 - 2 - 120), QSize(88, 88));
    struct Case {
        const char* what;
        QRect window;
        QRect mascot;
        int keepOut;
    };
    // The room is the distance from the mascot's left edge to the window's right edge, plus 6: for
    // the window ending at 1000 and a mascot at 960, 40 + 6 = 46. It is 0 when the two do not
    // overlap or the mascot stands further in than its own width, and at most a third of the
    // window: 150 / 3 = 50.
    const Case cases[] = {
        {"in its corner over a maximised window", maximised, corner, 2 + 88 + 6},
        {"lower, over the bottom bar", maximised, corner.translated(0, 100), 96},
        {"half past the window's edge", QRect(100, 100, 900, 600), QRect(960, 300, 88, 88), 46},
        {"touching the edge from outside", QRect(100, 100, 900, 600), QRect(1000, 300, 88, 88), 0},
        {"beside the window, above it", QRect(100, 100, 900, 600), QRect(950, 0, 88, 88), 0},
        {"in the middle of the window, where the user put it", maximised, QRect(600, 300, 88, 88), 0},
        {"one width in from the edge", maximised, QRect(1366 - 176, 300, 88, 88), 182},
        {"hidden", maximised, QRect(), 0},
        {"over a narrow window, at most a third of it", QRect(0, 0, 150, 400), QRect(20, 100, 88, 88), 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(companionRightKeepOut(c.window, c.mascot), c.keepOut) << c.what;
    }
}

TEST(CompanionPanelGeometry, SavedOriginNeedsTwoUsableNumbers) {
    struct Case {
        const char* what;
        QVariant x;
        QVariant y;
        std::optional<QPoint> expected;
    };
    // Text and numbers are both accepted. Parsing alone is not a sufficient check, since Qt reads
    // "inf" and "nan" as doubles, and a finite number such as 2147483648 is one more than an int
    // can hold.
    const Case cases[] = {
        {"both numbers", QVariant(QStringLiteral("-40")), QVariant(QStringLiteral("300")), QPoint(-40, 300)},
        {"stored as numbers", QVariant(12.0), QVariant(34), QPoint(12, 34)},
        {"one missing", QVariant(QStringLiteral("10")), QVariant(), std::nullopt},
        {"not a number", QVariant(QStringLiteral("abc")), QVariant(QStringLiteral("10")), std::nullopt},
        {"infinite", QVariant(QStringLiteral("10")), QVariant(QStringLiteral("inf")), std::nullopt},
        {"not finite", QVariant(QStringLiteral("nan")), QVariant(QStringLiteral("10")), std::nullopt},
        {"beyond a window coordinate", QVariant(QStringLiteral("1e300")), QVariant(QStringLiteral("10")), std::nullopt},
        {"just beyond an int", QVariant(QStringLiteral("10")), QVariant(QStringLiteral("2147483648")), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(companionOriginFrom(c.x, c.y), c.expected) << c.what;
    }
}

TEST(CompanionDrag, SmallMovesStayAClickAndLargerOnesDragFromAbsolutePositions) {
    struct Case {
        const char* what;
        QPoint moveTo;
        CompanionDrag::Release release;
    };
    const QPoint pressAt(1000, 500);
    // The axes are measured separately: 3 on both stays a click although the straight distance is
    // about 4.2, while 4 on a single axis starts a drag.
    const Case cases[] = {
        {"3 in both directions", {1003, 497}, CompanionDrag::Release::click},
        {"4 to the right", {1004, 500}, CompanionDrag::Release::drop},
        {"4 up", {1000, 496}, CompanionDrag::Release::drop},
    };
    for (const Case& c : cases) {
        CompanionDrag drag;
        drag.press(pressAt, {900, 400});
        EXPECT_TRUE(drag.isPressed()) << c.what;
        const auto origin = drag.move(c.moveTo);
        // move() gives no origin until the drag has started, so the panel stays still during a
        // click.
        EXPECT_EQ(origin.has_value(), c.release == CompanionDrag::Release::drop) << c.what;
        // Pressed means held but not yet dragging, so it ends as soon as the drag starts.
        EXPECT_EQ(drag.isPressed(), c.release == CompanionDrag::Release::click) << c.what;
        EXPECT_EQ(drag.release(), c.release) << c.what;
        EXPECT_FALSE(drag.isPressed());
    }
}

TEST(CompanionDrag, OnceStartedEveryMoveFollowsThePointerFromThePressAndNothingWithoutAPress) {
    CompanionDrag drag;
    EXPECT_EQ(drag.move({50, 50}), std::nullopt);
    EXPECT_EQ(drag.release(), CompanionDrag::Release::nothing);

    drag.press({1000, 500}, {900, 400});
    // The new origin is the origin at the press plus the pointer's way since then: 900 + (1010 -
    // 1000) = 910.
    EXPECT_EQ(drag.move({1010, 500}), QPoint(910, 400));
    // Back within the threshold: still dragging, still measured from the press.
    EXPECT_EQ(drag.move({1001, 501}), QPoint(901, 401));
    // Adding up steps from the previous origin is not needed: 900 + (700 - 1000) = 600 and 400 +
    // (900 - 500) = 800.
    EXPECT_EQ(drag.move({700, 900}), QPoint(600, 800));
    EXPECT_EQ(drag.release(), CompanionDrag::Release::drop);
    // The first release ended the drag, so a second one has nothing to report.
    EXPECT_EQ(drag.release(), CompanionDrag::Release::nothing);
}
