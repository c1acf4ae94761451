/*
 * Checks which expose events count as settled, that is, cover only pixels a reshape in a frame has
 * uncovered. Each test reports reshapes to a `ReshapeExposes` and then asks `settled` about one
 * expose at a time. Both calls change its state: pixels once settled no longer count, and a series
 * once passed on stays passed, so the order of calls is part of what is tested.
 */
#include "shell/reshape_exposes.h"

#include <gtest/gtest.h>

#include <vector>

namespace kivo {
namespace {

struct Expose {
    QRect rect;
    // How many exposes of the same series are still to come; 0 ends the series.
    int following;
    bool settled;
};

struct Case {
    const char* name;
    std::vector<Expose> exposes;
};

// The shape grew by two strips in a frame: one beside the old outline, one below it.
const QRegion uncovered = QRegion(40, 10, 4, 30) + QRegion(10, 60, 30, 3);

TEST(ReshapeExposesTest, DropsOnlyTheExposesOfWhatTheFrameUncoveredEachOnce) {
    // In the case that reaches outside, the rectangle spans columns 39 to 43 while the strip
    // begins at 40, so one foreign column is enough to refuse it. In the series passed on, the
    // second expose lies wholly in a strip but follows a passed one; the third starts a new
    // series, because the second had 0 following.
    const Case cases[] = {
        {"the server's series for the new shape", {{QRect(40, 10, 4, 30), 1, true}, {QRect(10, 60, 30, 3), 0, true}}},
        {"part of a strip, then the rest of it", {{QRect(40, 10, 4, 10), 0, true}, {QRect(40, 20, 4, 20), 0, true}}},
        {"a pixel exposed again has another cause", {{QRect(40, 10, 4, 30), 0, true}, {QRect(41, 12, 1, 1), 0, false}}},
        {"reaching outside what was uncovered", {{QRect(39, 10, 5, 30), 0, false}}},
        {"nothing at all", {{QRect(), 0, false}}},
        {"a series passed on from its first passed event stays passed",
         {{QRect(0, 0, 88, 10), 1, false}, {QRect(40, 10, 4, 30), 0, false}, {QRect(10, 60, 30, 3), 0, true}}},
        {"one dropped before a passed one keeps the rest of the series passing",
         {{QRect(40, 10, 4, 30), 2, true}, {QRect(0, 0, 88, 10), 1, false}, {QRect(10, 60, 30, 3), 0, false}}},
    };
    for (const Case& test : cases) {
        ReshapeExposes exposes;
        exposes.reshapedInFrame(uncovered);
        for (const Expose& expose : test.exposes) {
            EXPECT_EQ(exposes.settled(expose.rect, expose.following), expose.settled)
                << test.name << ": " << expose.rect.x() << "," << expose.rect.y();
        }
    }
}

TEST(ReshapeExposesTest, AShapeGrownInManyPiecesIsExposedAsTheRectangleAroundThem) {
    // A breath widens every row of a round outline by a pixel on either side.
    QRegion rows;
    // As y % 3 runs from 0 to 2, the left pixels lie at x 18 to 20 and the right ones at 60 to 62:
    // 80 separate pixels, inside a rectangle at 18,10 that is 45 wide and 40 high.
    for (int y = 10; y < 50; ++y) rows += QRegion(20 - y % 3, y, 1, 1) + QRegion(60 + y % 3, y, 1, 1);
    const QRect around = rows.boundingRect();
    ReshapeExposes breath;
    breath.reshapedInFrame(rows);
    EXPECT_TRUE(breath.settled(around, 0));
    EXPECT_FALSE(breath.settled(around, 0)) << "exposed once";

    ReshapeExposes wider;
    wider.reshapedInFrame(rows);
    EXPECT_FALSE(wider.settled(around.adjusted(0, 0, 1, 0), 0)) << "wider than the rectangle around it";

    ReshapeExposes twoPieces;
    twoPieces.reshapedInFrame(QRegion(20, 10, 1, 1) + QRegion(60, 40, 1, 1));
    EXPECT_FALSE(twoPieces.settled(QRect(20, 10, 41, 31), 0)) << "a region of two pieces is exposed piece by piece";
}

TEST(ReshapeExposesTest, ExposesLateByAFewFramesAreSettledAndAReshapeOutsideAFrameLeavesNothingToDrop) {
    ReshapeExposes exposes;
    EXPECT_FALSE(exposes.settled(QRect(40, 10, 4, 30), 0)) << "nothing reshaped yet";

    exposes.reshapedInFrame(uncovered);
    exposes.reshapedAlone();
    EXPECT_FALSE(exposes.settled(QRect(40, 10, 4, 30), 0));

    // A busy machine: the exposes of one frame's reshape come after the next frames reshaped.
    exposes.reshapedInFrame(uncovered);
    exposes.reshapedInFrame(QRegion(0, 0, 5, 5));
    exposes.reshapedInFrame(QRegion(0, 5, 5, 5));
    EXPECT_TRUE(exposes.settled(QRect(40, 10, 4, 30), 0)) << "late for its reshape";
    EXPECT_TRUE(exposes.settled(QRect(0, 0, 5, 10), 0)) << "two frames' pixels in one rectangle";

    // Pixels whose expose never came are forgotten a few frames on.
    for (int frame = 0; frame < 4; ++frame) exposes.reshapedInFrame(QRegion(80, frame, 1, 1));
    // This strip was uncovered together with the one settled above but never exposed. Six later
    // reshapes have followed, against two when the other strip was still accepted.
    EXPECT_FALSE(exposes.settled(QRect(10, 60, 30, 3), 0));
}

} // namespace
} // namespace kivo
