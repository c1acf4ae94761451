/*
 * Pins the conversion between design units and canvas points, and the drag steps built on it. A
 * drag is a chain of dragChanged calls, each taking the design the last one returned, closed by
 * dragEnded. The first change stores the sticker's position in dragStartPositions, and later
 * translations count from there until the end removes the entry. Positions are held within 220
 * units of the centre on both axes.
 */
#include "core/stickers/sticker_placement.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kivo;

namespace {

// Gives a unit of 340 / 512 = 0.6640625 points, a value a double holds exactly.
constexpr double canvas = 340;

FolderStickerItem stickerAt(double x, double y) {
    FolderStickerItem sticker;
    sticker.emoji = QStringLiteral("🔥");
    sticker.x = x;
    sticker.y = y;
    return sticker;
}

StickerDesign designWith(std::vector<FolderStickerItem> stickers) {
    StickerDesign design;
    design.stickers = std::move(stickers);
    return design;
}

} // namespace

TEST(StickerPlacement, OneDesignUnitIsTheCanvasOver512) {
    EXPECT_DOUBLE_EQ(StickerPlacement::canvasUnit(canvas), 0.6640625);
    EXPECT_DOUBLE_EQ(StickerPlacement::canvasUnit(512), 1.0);
    // Offsets are design units times the unit: 220 * 0.6640625 = 146.09375 and -100 * 0.6640625 =
    // -66.40625. designPosition divides them back.
    const QPointF offset = StickerPlacement::canvasOffset(QPointF(220, -100), 0.6640625);
    EXPECT_DOUBLE_EQ(offset.x(), 146.09375);
    EXPECT_DOUBLE_EQ(offset.y(), -66.40625);
    const QPointF back = StickerPlacement::designPosition(offset, 0.6640625);
    EXPECT_DOUBLE_EQ(back.x(), 220);
    EXPECT_DOUBLE_EQ(back.y(), -100);
}

// Each row is one drag: the changes' translations in order, and where the sticker (stored at
// `start`) stands after the last one.
TEST(StickerPlacement, DragsFromTheStartWithinTheLimit) {
    struct Case {
        const char* name;
        QPointF start;
        std::vector<QPointF> translations;
        QPointF expected;
    };
    const double edge = 146.09375; // 220 units in points
    // Translations are totals since the press, not increments. After an overshoot to 400 points
    // the sticker stands at 220; moving back to edge - 10 puts it at 220 - 10 / 0.6640625, about
    // 204.94, at once, because the excess is not remembered.
    const Case cases[] = {
        {"100 points right", {0, 0}, {{0, 0}, {40, 0}, {100, 0}}, {100 / 0.6640625, 0}},
        {"down and left", {10, -5}, {{0, 0}, {-33.2, 66.4}}, {10 - 33.2 / 0.6640625, -5 + 66.4 / 0.6640625}},
        {"far right stops at the limit", {0, 0}, {{0, 0}, {400, 0}}, {220, 0}},
        {"far up stops at the limit", {30, 0}, {{0, 0}, {5, -900}}, {30 + 5 / 0.6640625, -220}},
        {"back to the limit follows again",
         {0, 0},
         {{0, 0}, {400, 0}, {edge, 0}, {edge - 10, 0}},
         {220 - 10 / 0.6640625, 0}},
        {"no slack just short of the limit", {0, 0}, {{0, 0}, {400, 0}, {edge - 0.5, 0}}, {220 - 0.5 / 0.6640625, 0}},
        {"a press pulls a far sticker to the limit", {300, -260}, {{0, 0}}, {220, -220}},
        {"a press alone moves nothing", {12.5, -40}, {{0, 0}}, {12.5, -40}},
    };
    for (const Case& c : cases) {
        const FolderStickerItem sticker = stickerAt(c.start.x(), c.start.y());
        // The dragged sticker comes second, so a drag that moved the first entry instead of
        // looking up the id would show.
        StickerDesign design = designWith({stickerAt(-5, -5), sticker});
        for (const QPointF& translation : c.translations) {
            design = StickerPlacement::dragChanged(design, sticker.id, translation, canvas);
        }
        EXPECT_NEAR(design.stickers[1].x, c.expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(design.stickers[1].y, c.expected.y(), 1e-9) << c.name;
        EXPECT_EQ(design.stickers[0].x, -5) << c.name;
        EXPECT_EQ(design.selectedStickerID, sticker.id) << c.name;
        // The stored start is the position before limiting: a sticker at (300, -260) is pulled to
        // (220, -220) while its start stays (300, -260).
        EXPECT_EQ(design.dragStartPositions.at(sticker.id), c.start) << c.name;
    }
}

TEST(StickerPlacement, ADragOfARemovedStickerSelectsItAndStoresNothing) {
    const FolderStickerItem kept = stickerAt(1, 2);
    // An id that no sticker in the design carries, as when a sticker is deleted in the middle of
    // its drag.
    const Uuid gone = newUuid();
    StickerDesign design = StickerPlacement::dragChanged(designWith({kept}), gone, QPointF(50, 50), canvas);
    EXPECT_EQ(design.selectedStickerID, gone);
    EXPECT_TRUE(design.dragStartPositions.empty());
    EXPECT_EQ(design.stickers, std::vector{kept});
    design = StickerPlacement::dragEnded(design, gone);
    EXPECT_EQ(design.stickers, std::vector{kept});
}

TEST(StickerPlacement, TheEndForgetsOnlyThatDragsStart) {
    const FolderStickerItem first = stickerAt(0, 0);
    const FolderStickerItem second = stickerAt(50, 50);
    StickerDesign design = designWith({first, second});
    // Two drags are open at once, so ending the first must leave the second one's start in place.
    design = StickerPlacement::dragChanged(design, first.id, QPointF(10, 0), canvas);
    design = StickerPlacement::dragChanged(design, second.id, QPointF(0, 10), canvas);
    design = StickerPlacement::dragEnded(design, first.id);
    ASSERT_EQ(design.dragStartPositions.size(), 1u);
    EXPECT_EQ(design.dragStartPositions.at(second.id), QPointF(50, 50));
    // The position reached stays; a new drag starts from it.
    EXPECT_NEAR(design.stickers[0].x, 10 / 0.6640625, 1e-9);
    // A zero translation records the start without moving the sticker: 10 / 0.6640625, about 15.06
    // units, and not the 0 of the first drag.
    design = StickerPlacement::dragChanged(design, first.id, QPointF(0, 0), canvas);
    EXPECT_NEAR(design.dragStartPositions.at(first.id).x(), 10 / 0.6640625, 1e-9);
}
