/*
 * Feeds the canvas from the studio's design and turns gestures and toolbar commands into new
 * designs. A drag or toolbar command parses the id text, lets StickerPlacement or StickerToolbar
 * compute a changed design, and publishes it. The selection and the drag starts stay in the
 * studio's design; the state kept here is the list model, which follow brings in line after a
 * change before it emits the signals.
 */
#include "app/pages/sticker_studio/sticker_canvas.h"

#include "app/pages/sticker_studio/sticker_studio.h"
#include "app/view_model/view_rows.h"
#include "core/stickers/sticker_placement.h"
#include "core/stickers/sticker_toolbar.h"

namespace kivo {

namespace {

// The canvas's rows: a sticker's fields, and the whole sticker as one value for its face.
const QByteArrayList canvasRoles = ViewRows::stickerRoles + QByteArrayList{"sticker"};

QVariantMap canvasRow(const FolderStickerItem& sticker) {
    QVariantMap row = ViewRows::sticker(sticker);
    row.insert(QStringLiteral("sticker"), QVariant::fromValue(StickerValue(sticker)));
    return row;
}

// The sticker with this id as the design holds it now.
std::optional<FolderStickerItem> stickerWithId(const StickerDesign& design, const QString& id) {
    const auto wanted = parseUuid(id);
    if (!wanted) return std::nullopt;
    // The first match in stacking order wins, returned as a copy that stays usable after the
    // design is replaced.
    for (const FolderStickerItem& sticker : design.stickers) {
        if (sticker.id == *wanted) return sticker;
    }
    return std::nullopt;
}

} // namespace

StickerCanvas::StickerCanvas(StickerStudio& studio) : QObject(&studio), studio_(studio), stickers_(canvasRoles, this) {}

QVariantMap StickerCanvas::row(const QString& id) const {
    const std::optional<FolderStickerItem> sticker = stickerWithId(studio_.design(), id);
    return sticker ? ViewRows::sticker(*sticker) : QVariantMap();
}

QString StickerCanvas::selectedStickerId() const {
    const std::optional<Uuid>& selected = studio_.design().selectedStickerID;
    return selected ? uuidText(*selected) : QString();
}

void StickerCanvas::setSelectedStickerId(const QString& id) {
    // A text that is no id parses to none and so clears the selection. A well-formed id is stored
    // without a look at the stickers, so it can name one that is gone; selectedSticker is then
    // empty.
    studio_.assign(&StickerDesign::selectedStickerID, parseUuid(id));
}

StickerValue StickerCanvas::selectedSticker() const {
    return StickerValue(StickerToolbar::selectedSticker(studio_.design()));
}

bool StickerCanvas::hasSelectedSticker() const {
    return StickerToolbar::selectedSticker(studio_.design()).has_value();
}

bool StickerCanvas::dragging() const {
    return !studio_.design().dragStartPositions.empty();
}

double StickerCanvas::canvasUnit() {
    return StickerPlacement::canvasUnit(canvasDisplaySize());
}

void StickerCanvas::dragChanged(const QString& id, double tx, double ty) {
    if (const auto sticker = parseUuid(id)) {
        // The offset counts from the press, not from the last change: a tx of 10 and then 25
        // leaves the sticker 25 points from its start, not 35, within the limit on each axis.
        studio_.publish(
            StickerPlacement::dragChanged(studio_.design(), *sticker, QPointF(tx, ty), canvasDisplaySize()));
    }
}

void StickerCanvas::dragEnded(const QString& id) {
    if (const auto sticker = parseUuid(id)) {
        studio_.publish(StickerPlacement::dragEnded(studio_.design(), *sticker));
    }
}

void StickerCanvas::selectSticker(const QString& id) {
    setSelectedStickerId(id);
}

void StickerCanvas::clearSelection() {
    // The empty optional is spelled out because assign deduces one type from both the field and
    // the value; std::nullopt would not match.
    studio_.assign(&StickerDesign::selectedStickerID, std::optional<Uuid>());
}

void StickerCanvas::setRotation(const QString& id, double rotation) {
    if (const auto sticker = parseUuid(id)) {
        studio_.publish(StickerToolbar::withRotation(studio_.design(), *sticker, rotation));
    }
}

void StickerCanvas::setScale(const QString& id, double scale) {
    if (const auto sticker = parseUuid(id)) {
        studio_.publish(StickerToolbar::withScale(studio_.design(), *sticker, scale));
    }
}

void StickerCanvas::resetRotation(const QString& id) {
    setRotation(id, 0);
}

void StickerCanvas::duplicateSticker(const QString& id) {
    if (const auto sticker = stickerWithId(studio_.design(), id)) {
        studio_.publish(StickerToolbar::duplicated(studio_.design(), *sticker));
    }
}

void StickerCanvas::bringToFront(const QString& id) {
    if (const auto sticker = stickerWithId(studio_.design(), id)) {
        studio_.publish(StickerToolbar::broughtToFront(studio_.design(), *sticker));
    }
}

void StickerCanvas::deleteSticker(const QString& id) {
    if (const auto sticker = parseUuid(id)) {
        studio_.publish(StickerToolbar::deleted(studio_.design(), *sticker));
    }
}

QString StickerCanvas::rotationReadout(double rotation) {
    return StickerToolbar::rotationReadout(rotation);
}

void StickerCanvas::setStickerRows(const QVariantList& rows) {
    StickerDesign next = studio_.design();
    next.stickers.clear();
    for (const QVariant& row : rows) {
        next.stickers.push_back(ViewRows::stickerFromRow(row.toMap()));
    }
    // The old selection and drag starts belong to the replaced stickers, so they are cleared in
    // the same copy and the views see one change.
    next.selectedStickerID.reset();
    next.dragStartPositions.clear();
    studio_.publish(std::move(next));
}

void StickerCanvas::follow(const StickerDesign& before) {
    const StickerDesign& now = studio_.design();
    if (before.stickers != now.stickers) {
        QList<QVariantMap> rows;
        rows.reserve(qsizetype(now.stickers.size()));
        for (const FolderStickerItem& sticker : now.stickers) {
            rows.append(canvasRow(sticker));
        }
        // The model is updated before the signals below, so a view that reacts to a new selection
        // already finds its row.
        stickers_.update(rows);
    }
    announceChange(before, now, &StickerDesign::selectedStickerID, this, &StickerCanvas::selectedStickerIdChanged);
    // Whole stickers are compared, not ids, so turning the selected sticker from 0° to 12° is
    // announced although its id stays the same.
    if (StickerToolbar::selectedSticker(before) != StickerToolbar::selectedSticker(now)) {
        Q_EMIT selectedStickerChanged();
    }
    // Only the step between no drag and some drag counts; moves in between keep the map non-empty
    // and emit nothing here.
    if (before.dragStartPositions.empty() != now.dragStartPositions.empty()) {
        Q_EMIT draggingChanged();
    }
}

} // namespace kivo

#include "moc_sticker_canvas.cpp"
