/*
 * Checks the geometry and decisions of dragging a card onto a shelf of project tiles: hit testing,
 * auto-scroll, highlighting and what a release does. The functions take plain rectangles, points
 * and flags, so no window is needed. Tests that need tiles start from the Shelf fixture, then
 * scroll, resize or cut it and ask again. Many expected values sit right at a limit, where a
 * changed comparison would show.
 */
#include "app/pages/sorting/sorting_drop.h"

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::SortingDrop;

namespace {

// Names the failing point in a message, since the tables that use it carry no case names.
std::string text(QPointF point) {
    return QStringLiteral("(%1, %2)").arg(point.x()).arg(point.y()).toStdString();
}

// A shelf on the right of a 1000 × 600 page: 400 wide from y 100 to 500, its trash target on top,
// three tiles a row, two rows of 85 with 10 between.
struct Shelf {
    QSizeF viewport{1000, 600};
    std::vector<Uuid> ids{newUuid(), newUuid(), newUuid(), newUuid(), newUuid(), newUuid()};
    SortingCoordinates coords;

    Shelf() {
        coords.shelfBounds = QRectF(500, 100, 400, 400);
        // The trash covers y 100 to 144 and the first row starts at 160, so at rest it overlaps no
        // tile.
        coords.trashBounds = QRectF(503, 100, 394, 44);
        for (std::size_t i = 0; i < ids.size(); ++i) {
            coords.folderFrames[ids[i]] = tile(int(i));
        }
    }
    // The frame of tile `position`, moved `shift` up.
    static QRectF tile(int position, double shift = 0) {
        // Columns are 135 apart (125 plus a gap of 10) and rows 95 (85 plus 10). Tile 4 is in
        // column 1 of row 1: x 503 + 135 = 638, y 160 + 95 = 255.
        return QRectF(503 + (position % 3) * 135, 160 + (position / 3) * 95 - shift, 125, 85);
    }
    // Works from the unscrolled places, so calls do not add up and scrollBy(0) restores the start.
    // It writes a frame for every id, including ids a test has added.
    void scrollBy(double rows) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            coords.folderFrames[ids[i]] = tile(int(i), rows * 95);
        }
    }
};

} // namespace

TEST(SortingDrop, ContainsIsHalfOpenAndEmptyHoldsNothing) {
    const QRectF tile(10, 20, 100, 50);
    // Left and top edges count, right and bottom ones do not: x runs from 10 to just under 110, y
    // from 20 to just under 70. Adjoining rectangles thus never share a point. QRectF::contains
    // also accepts the far edges, so it cannot stand in here.
    const std::tuple<QRectF, QPointF, bool> cases[] = {
        {tile, {10, 20}, true},        // top-left corner
        {tile, {109.99, 69.99}, true}, // just inside the far corner
        {tile, {110, 40}, false},      // right edge
        {tile, {50, 70}, false},       // bottom edge
        {tile, {9.99, 40}, false},
        {tile, {50, 19.99}, false},
        {QRectF(10, 20, 0, 50), {10, 20}, false},
        {QRectF(10, 20, 100, 0), {10, 20}, false},
        {QRectF(), {0, 0}, false},
    };
    for (const auto& [rect, point, expected] : cases) {
        EXPECT_EQ(contains(rect, point), expected) << text(point);
    }
}

TEST(SortingDrop, IntersectionNeedsAPositiveArea) {
    const QRectF a(0, 0, 100, 100);
    // Sharing just an edge or a corner leaves no common area. The rectangle at (99, 99) shares a
    // square of 1 × 1, which is enough; one of zero width fails even wholly inside.
    const std::tuple<QRectF, bool, const char*> cases[] = {
        {QRectF(50, 50, 100, 100), true, "overlapping"},    {QRectF(100, 0, 50, 100), false, "touching on the right"},
        {QRectF(0, 100, 100, 50), false, "touching below"}, {QRectF(100, 100, 10, 10), false, "touching at a corner"},
        {QRectF(10, 10, 0, 50), false, "empty inside"},     {QRectF(99, 99, 5, 5), true, "sharing a corner square"},
    };
    for (const auto& [b, expected, name] : cases) {
        EXPECT_EQ(intersects(a, b), expected) << name;
        EXPECT_EQ(intersects(b, a), expected) << name;
    }
}

TEST(SortingDrop, VisibleShelfIsCutToTheMeasuredViewport) {
    SortingCoordinates coords;
    coords.shelfBounds = QRectF(500, 300, 400, 400);
    EXPECT_EQ(visibleShelfBounds(coords, QSizeF(1000, 600)), QRectF(500, 300, 400, 300));
    // A viewport with a zero side counts as not measured yet. Cutting to it would leave no shelf
    // at all, so the bounds come back whole.
    EXPECT_EQ(visibleShelfBounds(coords, QSizeF(0, 600)), coords.shelfBounds);
    EXPECT_EQ(visibleShelfBounds(coords, QSizeF(1000, 0)), coords.shelfBounds);
    coords.shelfBounds = QRectF(500, 700, 400, 400);
    EXPECT_TRUE(visibleShelfBounds(coords, QSizeF(1000, 600)).isEmpty());
}

TEST(SortingDrop, ProjectAtHitsOnlyVisibleTilesInsideTheirEdges) {
    Shelf shelf;
    const QRectF first = Shelf::tile(0);
    EXPECT_EQ(projectAt(shelf.coords, shelf.viewport, first.center()), shelf.ids[0]);
    EXPECT_EQ(projectAt(shelf.coords, shelf.viewport, first.topLeft()), shelf.ids[0]);
    EXPECT_EQ(projectAt(shelf.coords, shelf.viewport, QPointF(first.right(), first.center().y())), std::nullopt);
    EXPECT_EQ(projectAt(shelf.coords, shelf.viewport, QPointF(first.center().x(), first.bottom())), std::nullopt);
    // Scrolled up out of the shelf: its frame is above the shelf's top.
    shelf.scrollBy(2);
    // Two rows are 190, so tile 0 now spans y -30 to 55, above the shelf's top at 100. Its frame
    // still contains the point; being inside the visible shelf is a separate condition.
    EXPECT_EQ(projectAt(shelf.coords, shelf.viewport, Shelf::tile(0, 190).center()), std::nullopt);
    EXPECT_EQ(projectAt(shelf.coords, shelf.viewport, Shelf::tile(3, 190).center()), shelf.ids[3]);
    // A page scrolled so that the shelf's lower part is below the visible area.
    shelf.scrollBy(0);
    shelf.viewport = QSizeF(1000, 200);
    EXPECT_EQ(projectAt(shelf.coords, shelf.viewport, QPointF(560, 190)), shelf.ids[0]);
    EXPECT_EQ(projectAt(shelf.coords, shelf.viewport, QPointF(560, 210)), std::nullopt);
    EXPECT_EQ(projectAt(shelf.coords, shelf.viewport, Shelf::tile(3).center()), std::nullopt);
}

TEST(SortingDrop, ScrollBandsAtTheirEdges) {
    const QRectF shelf(500, 100, 400, 400); // minX 500, maxX 900, minY 100, maxY 500
    // The top band runs from 30 above the shelf to 48 inside it, y 70 to 148; the bottom band
    // mirrors it, y 452 to 530. Both reach 25 past the sides, x 475 to 925. Unlike contains, the
    // bands include their far edges.
    const std::tuple<QPointF, int> cases[] = {
        {{700, 70}, -1},   {{700, 69.9}, 0},  {{700, 148}, -1},  {{700, 148.1}, 0}, {{700, 452}, 1},
        {{700, 451.9}, 0}, {{700, 530}, 1},   {{700, 530.1}, 0}, {{475, 120}, -1},  {{474.9, 120}, 0},
        {{925, 480}, 1},   {{925.1, 480}, 0}, {{700, 300}, 0},
    };
    for (const auto& [point, direction] : cases) {
        EXPECT_EQ(scrollDirection(shelf, point), direction) << text(point);
    }
    // Where the bands overlap on a low shelf, the top one wins.
    EXPECT_EQ(scrollDirection(QRectF(500, 100, 400, 60), QPointF(700, 130)), -1);
    EXPECT_EQ(scrollDirection(QRectF(), QPointF(0, 0)), 0);
}

TEST(SortingDrop, HoverTestsTileTrashAndBandEachOnItsOwn) {
    Shelf shelf;
    // A tile scrolled beneath the trash target.
    shelf.coords.folderFrames[shelf.ids[0]] = QRectF(503, 90, 125, 85);
    const Hover both = hover(shelf.coords, shelf.viewport, QPointF(520, 120));
    // The point is in the tile (y 90 to 175), the trash (100 to 144) and the top band (70 to 148),
    // and all three are reported. Choosing between tile and trash is left to drop.
    EXPECT_EQ(both, (Hover{shelf.ids[0], true, -1}));
    EXPECT_EQ(hover(shelf.coords, shelf.viewport, QPointF(100, 300)), Hover{});
    EXPECT_EQ(hover(SortingCoordinates{}, shelf.viewport, QPointF(0, 0)), Hover{});
}

TEST(SortingDrop, OverTargetsIsTheVisibleShelfOrTheTrash) {
    Shelf shelf;
    const std::tuple<QPointF, bool, const char*> cases[] = {
        {{520, 120}, true, "the trash target"},
        {Shelf::tile(4).center(), true, "a tile"},
        {{890, 490}, true, "the shelf between and beside tiles"},
        {{700, 90}, false, "the scroll band above the shelf"},
        {{100, 300}, false, "the card's own side"},
        {{900, 300}, false, "the shelf's right edge"},
    };
    for (const auto& [point, over, what] : cases) {
        EXPECT_EQ(overTargets(shelf.coords, shelf.viewport, point), over) << what;
    }
    // The part of the shelf below the visible page is no target.
    shelf.viewport = QSizeF(1000, 200);
    EXPECT_FALSE(overTargets(shelf.coords, shelf.viewport, QPointF(700, 300)));
}

TEST(SortingDrop, ColumnsFollowThePitchOfTheGrid) {
    // The count is (width + 10) / 135 rounded down, because the last column needs no gap after it:
    // 260 gives exactly 2 and 259 falls just short. It is at least 1, even for width 0, so a step
    // by one row always moves.
    const std::pair<double, int> cases[] = {{0, 1}, {124, 1}, {259, 1}, {260, 2}, {535, 4}, {524, 3}};
    for (const auto& [width, expected] : cases) {
        EXPECT_EQ(columns(width), expected) << width;
    }
}

TEST(SortingDrop, AutoScrollTargets) {
    Shelf shelf;
    // 12 projects in rows of 3.
    for (int i = 6; i < 12; ++i) {
        shelf.ids.push_back(newUuid());
        shelf.coords.folderFrames[shelf.ids.back()] = Shelf::tile(i);
    }
    // The target is the first tile on screen plus or minus one row. Here that is tile 0, and 410 /
    // 135 gives 3 columns; going up is held at 0.
    EXPECT_EQ(scrollTarget(1, shelf.ids, shelf.coords, shelf.viewport), 3);
    EXPECT_EQ(scrollTarget(-1, shelf.ids, shelf.coords, shelf.viewport), 0) << "first row";
    shelf.scrollBy(3.7); // the last row is the first on screen
    // The tiles moved up 351.5, so the row of tile 6 ends at 83.5, above the shelf, and tile 9 is
    // the first to show. 9 + 3 = 12 is held at 11, the last index.
    EXPECT_EQ(scrollTarget(1, shelf.ids, shelf.coords, shelf.viewport), 11) << "last row";
    EXPECT_EQ(scrollTarget(-1, shelf.ids, shelf.coords, shelf.viewport), 6);

    // The step comes from the full width of the shelf, however little of it is on screen.
    shelf.scrollBy(0);
    shelf.coords.shelfBounds = QRectF(500, 100, 535, 400); // 500 of it on screen: 3 tiles
    // 545 / 135 gives 4 columns. The visible 500 would give 3 and scroll to the wrong tile.
    EXPECT_EQ(scrollTarget(1, shelf.ids, shelf.coords, shelf.viewport), 4);
    shelf.coords.shelfBounds = QRectF(500, 100, 120, 400);
    EXPECT_EQ(scrollTarget(1, shelf.ids, shelf.coords, shelf.viewport), 1);

    // Nothing on screen: the first project either way.
    shelf.coords.folderFrames.clear();
    EXPECT_EQ(scrollTarget(1, shelf.ids, shelf.coords, shelf.viewport), 0);
    EXPECT_EQ(scrollTarget(-1, shelf.ids, shelf.coords, shelf.viewport), 0);
    EXPECT_EQ(scrollTarget(1, {}, shelf.coords, shelf.viewport), std::nullopt);
}

TEST(SortingDrop, ReleaseDecisions) {
    Shelf shelf;
    const Uuid suggested = shelf.ids[5];
    const Uuid forgotten = shelf.ids[1];
    // Stands for a project that is gone while its tile still has a frame on the shelf.
    const auto known = [&](const Uuid& id) { return id != forgotten; };
    const QPointF nowhere(100, 300);
    const QPointF onTile = Shelf::tile(0).center();
    // A tile scrolled beneath the trash target.
    SortingCoordinates underTrash = shelf.coords;
    underTrash.folderFrames[shelf.ids[0]] = QRectF(503, 90, 125, 85);

    struct Case {
        const char* name;
        Release release;
        const SortingCoordinates& coords;
        Drop expected;
    };
    // A busy page takes neither a tile nor a swipe. Otherwise the trash wins over a tile beneath
    // it, and a tile whose project is unknown lets the swipe be tried. A swipe must be longer than
    // 100 sideways and go further sideways than up or down: (-150, 20) postpones, (-150, 150) does
    // nothing. Swiping right needs a suggested project. An empty expected value means no action.
    const Case cases[] = {
        {"busy over a tile", {onTile, {0, 200}, true, suggested}, shelf.coords, {}},
        {"busy swipe", {nowhere, {-150, 0}, true, suggested}, shelf.coords, {}},
        {"trash with a tile beneath", {QPointF(520, 120), {0, -200}, false, {}}, underTrash, {DropAction::trash, {}}},
        {"tile", {onTile, {0, 200}, false, {}}, shelf.coords, {DropAction::project, shelf.ids[0]}},
        {"unknown project, then a left swipe",
         {Shelf::tile(1).center(), {-150, 20}, false, {}},
         shelf.coords,
         {DropAction::postpone, {}}},
        {"unknown project, no swipe", {Shelf::tile(1).center(), {0, 200}, false, suggested}, shelf.coords, {}},
        {"left 150", {nowhere, {-150, 0}, false, {}}, shelf.coords, {DropAction::postpone, {}}},
        {"left exactly 100", {nowhere, {-100, 0}, false, {}}, shelf.coords, {}},
        {"right 150 with a suggestion",
         {nowhere, {150, 0}, false, suggested},
         shelf.coords,
         {DropAction::project, suggested}},
        {"right exactly 100", {nowhere, {100, 0}, false, suggested}, shelf.coords, {}},
        {"right without suggestion", {nowhere, {150, 0}, false, {}}, shelf.coords, {}},
        {"diagonal", {nowhere, {-150, 150}, false, {}}, shelf.coords, {}},
        {"diagonal upwards", {nowhere, {150, -150}, false, suggested}, shelf.coords, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drop(c.release, c.coords, shelf.viewport, known), c.expected) << c.name;
    }
}

TEST(SortingDrop, SearchFieldAndEmptyText) {
    EXPECT_FALSE(showsSearch(6));
    EXPECT_TRUE(showsSearch(7));
    EXPECT_EQ(emptyText(""), QString::fromUtf8("Thêm dự án trong mục Dự án để bắt đầu."));
    EXPECT_EQ(emptyText("zz"), QString::fromUtf8("Không tìm thấy dự án."));
}

// The trash acts at once, also in a dry run, where the label says so; the help says it always.
TEST(SortingDrop, TheTrashTargetSaysItActsAtOnce) {
    EXPECT_EQ(trashLabel(false, false), QString::fromUtf8("Thùng rác"));
    EXPECT_EQ(trashLabel(false, true), QString::fromUtf8("Thùng rác · làm ngay"));
    // Once the first argument is true, its text replaces the resting one whatever the second says.
    EXPECT_EQ(trashLabel(true, true), QString::fromUtf8("Thả để xóa"));
    EXPECT_EQ(trashLabel(true, false), QString::fromUtf8("Thả để xóa"));
    EXPECT_TRUE(trashHelp().contains(QString::fromUtf8("kể cả khi đang mô phỏng"))) << trashHelp().toStdString();
}

TEST(SortingDrop, TileFlags) {
    const Uuid tile = newUuid();
    const Uuid other = newUuid();
    struct Case {
        const char* name;
        TileContext context;
        FolderTile expected;
    };
    // The context holds, in order, whether there is a card, whether the page is busy, and the
    // suggested, hovered and landing projects. The first expected flag needs a card and no work in
    // progress. The third is set by a hover or a landing, and a hover over another tile does not
    // cancel the landing.
    const Case cases[] = {
        {"plain", {true, false, other, {}, {}}, {true, false, false}},
        {"no card", {false, false, {}, {}, {}}, {false, false, false}},
        {"busy", {true, true, {}, {}, {}}, {false, false, false}},
        {"suggested", {true, false, tile, {}, {}}, {true, true, false}},
        {"hovered", {true, false, {}, tile, {}}, {true, false, true}},
        {"landing", {true, false, {}, other, tile}, {true, false, true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folderTile(tile, c.context), c.expected) << c.name;
    }
}
