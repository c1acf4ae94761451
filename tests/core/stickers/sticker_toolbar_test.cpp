/*
 * Pins the toolbar's operations on a design: rotation and scale by id, duplicate, bring to front,
 * delete, the selected sticker and the rotation readout. The operations return a new design, which
 * the tests assign back before the next step. Stickers are found by id, and their order in the
 * list is the stacking order, with the last on top. An id that is not in the design reads as a
 * neutral value and writes nothing.
 */
#include "core/stickers/sticker_toolbar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kivo;

namespace {

// Border, scale and badge colour get fixed values here so that the duplicate test can see them
// carried over.
FolderStickerItem sticker(double x, double y, double rotation, const char* emoji = "⭐") {
    FolderStickerItem item;
    item.emoji = QString::fromUtf8(emoji);
    item.badgeColor = QStringLiteral("pink");
    item.x = x;
    item.y = y;
    item.rotation = rotation;
    item.scale = 1.3;
    item.hasWhiteBorder = false;
    return item;
}

StickerDesign toolbarDesign(std::vector<FolderStickerItem> stickers) {
    StickerDesign design;
    design.stickers = std::move(stickers);
    return design;
}

} // namespace

TEST(StickerToolbar, ReadsAndWritesByIdWithoutClamping) {
    const FolderStickerItem one = sticker(0, 0, 60);
    StickerDesign design = toolbarDesign({one});
    const Uuid gone = newUuid();
    EXPECT_EQ(StickerToolbar::rotation(design, one.id), 60);
    EXPECT_EQ(StickerToolbar::scale(design, one.id), 1.3);
    // A sticker that is gone reads as unrotated and at its natural size, 0 and 1.
    EXPECT_EQ(StickerToolbar::rotation(design, gone), 0);
    EXPECT_EQ(StickerToolbar::scale(design, gone), 1);

    // Both values come back exactly as given: the setters neither round to a step nor limit the
    // range.
    design = StickerToolbar::withRotation(design, one.id, 71.25);
    design = StickerToolbar::withScale(design, one.id, 3.333);
    EXPECT_EQ(design.stickers[0].rotation, 71.25);
    EXPECT_EQ(design.stickers[0].scale, 3.333);
    const StickerDesign before = design;
    EXPECT_EQ(StickerToolbar::withRotation(design, gone, 5), before);
    EXPECT_EQ(StickerToolbar::withScale(design, gone, 2), before);
}

TEST(StickerToolbar, DuplicatesShiftedMirroredOnTopAndSelected) {
    const FolderStickerItem original = sticker(10, -5, 8);
    StickerDesign design = toolbarDesign({original});
    design = StickerToolbar::duplicated(design, original);
    ASSERT_EQ(design.stickers.size(), 2u);
    EXPECT_EQ(design.stickers[0], original);
    // Taken by value, because design is assigned again below and a reference into its list would
    // not survive that.
    FolderStickerItem copy = design.stickers[1];
    EXPECT_NE(copy.id, original.id);
    EXPECT_EQ(design.selectedStickerID, copy.id);
    // The shift is 20 units on both axes: (10, -5) becomes (30, 15), and the rotation 8 turns into
    // -8.
    EXPECT_EQ(QPointF(copy.x, copy.y), QPointF(30, 15));
    EXPECT_EQ(copy.rotation, -8);
    // Every other field is the original's.
    FolderStickerItem expected = original;
    expected.id = copy.id;
    expected.x = 30;
    expected.y = 15;
    expected.rotation = -8;
    EXPECT_EQ(copy, expected);

    // Duplicating the copy shifts by another 20 and mirrors again, so the rotation is back at 8.
    design = StickerToolbar::duplicated(design, copy);
    ASSERT_EQ(design.stickers.size(), 3u);
    EXPECT_EQ(QPointF(design.stickers[2].x, design.stickers[2].y), QPointF(50, 35));
    EXPECT_EQ(design.stickers[2].rotation, 8);
}

TEST(StickerToolbar, BringsToFrontAndDeletesEveryCopyOfTheId) {
    const FolderStickerItem a = sticker(0, 0, 0, "🅰️");
    const FolderStickerItem b = sticker(1, 0, 0, "🅱️");
    const FolderStickerItem c = sticker(2, 0, 0, "©️");
    StickerDesign design = toolbarDesign({a, b, c});
    design.selectedStickerID = a.id;
    // Works by taking out what carries the id and appending the given sticker, which leaves the
    // selection alone.
    design = StickerToolbar::broughtToFront(design, a);
    EXPECT_EQ(design.stickers, (std::vector{b, c, a}));
    EXPECT_EQ(design.selectedStickerID, a.id);
    // Already on top: unchanged.
    EXPECT_EQ(StickerToolbar::broughtToFront(design, a).stickers, (std::vector{b, c, a}));

    // A list that carries an id twice loses both.
    StickerDesign twice = toolbarDesign({a, b, a});
    twice = StickerToolbar::broughtToFront(twice, a);
    EXPECT_EQ(twice.stickers, (std::vector{b, a}));
    twice = StickerToolbar::deleted(toolbarDesign({a, b, a}), a.id);
    EXPECT_EQ(twice.stickers, std::vector{b});

    StickerDesign only = toolbarDesign({a});
    only.selectedStickerID = a.id;
    // Deleting the selected sticker also clears the selection, so no id without a sticker stays
    // behind.
    only = StickerToolbar::deleted(only, a.id);
    EXPECT_TRUE(only.stickers.empty());
    EXPECT_FALSE(only.selectedStickerID);
    EXPECT_FALSE(StickerToolbar::selectedSticker(only));
}

TEST(StickerToolbar, SelectedStickerIsTheFirstWithTheId) {
    const FolderStickerItem a = sticker(0, 0, 0);
    StickerDesign design = toolbarDesign({a});
    // Three states are told apart: nothing selected, a selected id without a sticker, and a match.
    // The first two both give no sticker.
    EXPECT_FALSE(StickerToolbar::selectedSticker(design));
    design.selectedStickerID = newUuid();
    EXPECT_FALSE(StickerToolbar::selectedSticker(design));
    design.selectedStickerID = a.id;
    EXPECT_EQ(StickerToolbar::selectedSticker(design), a);
}

TEST(StickerToolbar, ReadoutCutsTheFractionTowardZero) {
    struct Case {
        double rotation;
        const char* text;
    };
    // Cutting toward zero gives -3 for -3.9, where rounding down would give -4, and -0.4 shows no
    // minus sign. Converting NaN or a huge double to an integer is undefined in C++, so NaN reads
    // as 0 and 1e300 is capped at 9200000000000000000, just under the 64-bit limit.
    const Case cases[] = {
        {12.7, "12°"},
        {-3.9, "-3°"},
        {0, "0°"},
        {-0.4, "0°"},
        {60, "60°"},
        {-45, "-45°"},
        {1e300, "9200000000000000000°"},
        {std::numeric_limits<double>::quiet_NaN(), "0°"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StickerToolbar::rotationReadout(c.rotation), QString::fromUtf8(c.text)) << c.rotation;
    }
}

TEST(StickerToolbar, TheSlidersOfferWholeStepsOnly) {
    using namespace StickerToolbar;
    // Positions count both ends of the range: 33 positions are 32 steps, and 91 are 90.
    EXPECT_EQ(sliderPositions(minScale, maxScale, scaleStep), 33);
    EXPECT_EQ(sliderPositions(minRotation, maxRotation, rotationStep), 91);
}
