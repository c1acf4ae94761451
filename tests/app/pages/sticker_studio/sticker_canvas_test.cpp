/*
 * Checks the canvas of an opened studio from both sides: the commands that change stickers, and
 * the row model and selected-sticker record that show the result. Commands name a sticker by its
 * id text, never by its row, so an id taken at the start still works after stickers change places.
 * A drag lasts from the first dragChanged to dragEnded, and the design holds its start position in
 * between. The commands change the open design and save nothing.
 */
#include "app/pages/sticker_studio/sticker_canvas.h"

#include "app/view_model/view_rows.h"
#include "sticker_studio_fixture.h"

#include <QSignalSpy>

using namespace kivo;
using namespace kivo::testing;

TEST_F(StickerStudioTest, AStickerThatMovesKeepsItsRow) {
    project.folderStickers = std::vector{emojiSticker("🔥", 1), emojiSticker("⭐", 2)};
    auto opened = studio();
    QSignalSpy removed(opened->canvas()->stickers(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(opened->canvas()->stickers(), &QAbstractItemModel::modelReset);
    QSignalSpy changed(opened->canvas()->stickers(), &QAbstractItemModel::dataChanged);
    // Works on a copy, so the model sees the swap and the new x as one change when start() gets
    // the project. The ids stay the same, which lets the model match rows by sticker: nothing is
    // removed or reset, and only the changed data is announced.
    StickerDesign moved = opened->design();
    std::swap(moved.stickers[0], moved.stickers[1]);
    moved.stickers[0].x = 40;
    // A later command moves a sticker through the same door as the whole-design commands.
    opened->start(moved.designedProject());
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(opened->canvas()->stickers()->get(0).value("x").toDouble(), 40);
}

TEST_F(StickerStudioTest, AStickersValueReadsBackAsTheSticker) {
    FolderStickerItem full = emojiSticker("🐱", 3);
    // A badge text that is present but empty differs from no badge at all, and must not come back
    // from the row as nullopt.
    full.badgeText = QString();
    full.badgeColor = u"#087BEA"_qs;
    full.customImageData = QByteArray("bytes");
    full.symbolName = u"star"_qs;
    full.rotation = -12.5;
    // Scale and border are set away from the values an empty row gives (1 and true, checked
    // below), so a field lost on the way cannot pass by falling back to its default.
    full.scale = 1.75;
    full.hasWhiteBorder = false;
    full.stickerKind = u"buddy"_qs;
    full.washiPattern = u"dots"_qs;
    full.polaroidCaption = u"Đà Lạt"_qs;
    full.polaroidClip = u"pin"_qs;
    full.buddyID = u"cat"_qs;
    project.folderStickers = std::vector{emojiSticker("🔥"), full};
    auto opened = studio();

    const QVariantMap value = opened->canvas()->row(uuidText(full.id));
    EXPECT_EQ(ViewRows::stickerFromRow(value), full);
    // A well-formed id that no sticker has and a text that is no id both give an empty map.
    EXPECT_TRUE(opened->canvas()->row(uuidText(newUuid())).isEmpty());
    EXPECT_TRUE(opened->canvas()->row(u"not an id"_qs).isEmpty());

    // Keys missing from a row take the sticker's defaults, and a key holding an invalid QVariant
    // reads as an absent value.
    const FolderStickerItem sparse =
        ViewRows::stickerFromRow(QVariantMap{{"emoji", u"😂"_qs}, {"badgeText", QVariant()}});
    EXPECT_EQ(sparse.emoji, u"😂"_qs);
    EXPECT_EQ(sparse.badgeText, std::nullopt);
    EXPECT_EQ(sparse.scale, 1);
    EXPECT_TRUE(sparse.hasWhiteBorder);
}

TEST_F(StickerStudioTest, CanvasAndToolbarCommandsActOnTheStickerNamedByIdAndSaveNothing) {
    project.folderStickers = std::vector{emojiSticker("🔥", 300), emojiSticker("⭐", 2)};
    auto opened = studio();
    const QString first = uuidText(opened->design().stickers[0].id);
    const QString second = uuidText(opened->design().stickers[1].id);
    QSignalSpy selected(opened->canvas(), &StickerCanvas::selectedStickerChanged);
    // Opening the studio may already have saved, so the check at the end compares with this count,
    // not with zero.
    const size_t savesBefore = saves().size();

    // A press alone selects and pulls the far sticker to the limit; the bar's record follows.
    opened->canvas()->dragChanged(first, 0, 0);
    EXPECT_EQ(opened->canvas()->selectedStickerId(), first);
    EXPECT_EQ(opened->canvas()->selectedSticker().sticker->x, 220);
    EXPECT_EQ(opened->design().dragStartPositions.size(), 1u);
    EXPECT_TRUE(opened->canvas()->dragging());
    // The drag distance is not in the sticker's own units: plain subtraction would give 233.59375
    // from 300 or 153.59375 from 220, but the sticker ends at 200, so the canvas converts the
    // distance first.
    opened->canvas()->dragChanged(first, -66.40625, 0);
    EXPECT_DOUBLE_EQ(opened->canvas()->stickers()->get(0).value("x").toDouble(), 200);
    opened->canvas()->dragEnded(first);
    // Ending the drag drops the recorded start, and dragging() turns false with it.
    EXPECT_TRUE(opened->design().dragStartPositions.empty());
    EXPECT_FALSE(opened->canvas()->dragging());
    EXPECT_GE(selected.count(), 2);

    opened->canvas()->setRotation(first, 60);
    opened->canvas()->setScale(first, 2.5);
    EXPECT_EQ(opened->canvas()->selectedSticker().rotation(), 60);
    EXPECT_EQ(opened->canvas()->selectedSticker().scale(), 2.5);
    opened->canvas()->resetRotation(first);
    EXPECT_EQ(opened->canvas()->selectedSticker().rotation(), 0);

    // The last row is the front, so with two stickers the first one goes from row 0 to row 1.
    opened->canvas()->bringToFront(first);
    EXPECT_EQ(opened->canvas()->stickers()->get(1).value("id").toString(), first);
    opened->canvas()->duplicateSticker(first);
    ASSERT_EQ(opened->canvas()->stickers()->count(), 3);
    // The copy is appended in front under an id of its own and takes the selection. Its source
    // stands at 200 and the copy at 220, the limit met above.
    const QString copy = opened->canvas()->stickers()->get(2).value("id").toString();
    EXPECT_NE(copy, first);
    EXPECT_EQ(opened->canvas()->selectedStickerId(), copy);
    EXPECT_DOUBLE_EQ(opened->canvas()->selectedSticker().sticker->x, 220);

    // Ids that are gone or are no ids change nothing.
    const StickerDesign before = opened->design();
    for (const QString& id : {uuidText(newUuid()), QStringLiteral("nonsense")}) {
        opened->canvas()->setRotation(id, 9);
        opened->canvas()->setScale(id, 9);
        opened->canvas()->duplicateSticker(id);
        opened->canvas()->bringToFront(id);
    }
    EXPECT_EQ(opened->design(), before);

    // Deleting the selected sticker clears the selection instead of passing it to a neighbour. The
    // selected record can still be asked: it holds no sticker and its id is an empty string.
    opened->canvas()->deleteSticker(copy);
    EXPECT_EQ(opened->canvas()->stickers()->count(), 2);
    EXPECT_EQ(opened->canvas()->selectedStickerId(), QString());
    EXPECT_FALSE(opened->canvas()->selectedSticker().sticker);
    EXPECT_EQ(opened->canvas()->selectedSticker().id(), QString());
    EXPECT_FALSE(opened->canvas()->hasSelectedSticker());
    opened->canvas()->selectSticker(second);
    EXPECT_EQ(opened->canvas()->selectedSticker().sticker->emoji, QStringLiteral("⭐"));
    opened->canvas()->clearSelection();
    EXPECT_EQ(opened->canvas()->selectedStickerId(), QString());
    EXPECT_EQ(saves().size(), savesBefore);
}
