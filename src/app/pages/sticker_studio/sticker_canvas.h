#pragma once

#include "app/pages/sticker_studio/sticker_value.h"
#include "app/view_model/keyed_list_model.h"
#include "core/stickers/sticker_design.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace kivo {

class StickerStudio;

// The studio's canvas: the design's stickers over the folder, the selection, the gestures that move a
// sticker, and the selected sticker's toolbar. Nothing here saves.
class StickerCanvas : public QObject {
    Q_OBJECT

    // The design, in stacking order (the first lowest), as rows of ViewRows::stickerRoles and the
    // whole sticker (`sticker`, a StickerValue) keyed by the sticker's id, so that a sticker that moves
    // keeps its delegate.
    Q_PROPERTY(kivo::KeyedListModel* stickers READ stickers CONSTANT)
    // Upper-case UUID text, empty for none; a text that is no id selects nothing.
    Q_PROPERTY(
        QString selectedStickerId READ selectedStickerId WRITE setSelectedStickerId NOTIFY selectedStickerIdChanged)
    // The first sticker with the selected id; none while nothing is selected or the id names no sticker
    // (the toolbar shows exactly while there is one).
    Q_PROPERTY(kivo::StickerValue selectedSticker READ selectedSticker NOTIFY selectedStickerChanged)
    Q_PROPERTY(bool hasSelectedSticker READ hasSelectedSticker NOTIFY selectedStickerChanged)
    // Whether a drag of a sticker is under way: the studio remembers where it began.
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
    // The canvas's side in points, and points per design unit on it.
    Q_PROPERTY(double canvasDisplaySize READ canvasDisplaySize CONSTANT)
    Q_PROPERTY(double canvasUnit READ canvasUnit CONSTANT)

public:
    explicit StickerCanvas(StickerStudio& studio);

    // The row of the sticker with this id (upper-case UUID text); an empty row for a text that names
    // no sticker of the design.
    Q_INVOKABLE QVariantMap row(const QString& id) const;

    // The gestures. A change of a drag of sticker `id`, (tx, ty) canvas points from the press along the
    // canvas's axes, selects it and moves it from where the drag began, each axis held to ±220 design
    // units; the end forgets where the drag began.
    Q_INVOKABLE void dragChanged(const QString& id, double tx, double ty);
    Q_INVOKABLE void dragEnded(const QString& id);
    Q_INVOKABLE void selectSticker(const QString& id);
    Q_INVOKABLE void clearSelection();

    // The toolbar's commands, each for the sticker with this id and nothing for an id that is gone:
    // tilt and size written as given; the tilt back to 0°; a copy 20 units right and down, tilted the
    // other way, laid on top and selected; the sticker laid on top and selected; the sticker removed
    // and the selection cleared.
    Q_INVOKABLE void setRotation(const QString& id, double rotation);
    Q_INVOKABLE void setScale(const QString& id, double scale);
    Q_INVOKABLE void resetRotation(const QString& id);
    Q_INVOKABLE void duplicateSticker(const QString& id);
    Q_INVOKABLE void bringToFront(const QString& id);
    Q_INVOKABLE void deleteSticker(const QString& id);
    // The toolbar's tilt readout: whole degrees, cut toward zero ("12°", "-3°").
    Q_INVOKABLE static QString rotationReadout(double rotation);

    // Puts these stickers (rows of ViewRows::stickerRoles, lowest first) in place of the design's: how a
    // preview or a test lays out a canvas before the side panel's commands exist for it. Nothing is
    // selected.
    Q_INVOKABLE void setStickerRows(const QVariantList& rows);

    KeyedListModel* stickers() { return &stickers_; }
    QString selectedStickerId() const;
    void setSelectedStickerId(const QString& id);
    StickerValue selectedSticker() const;
    bool hasSelectedSticker() const;
    bool dragging() const;
    static double canvasDisplaySize() { return 340; }
    static double canvasUnit();

    // After every change of the design: the list follows it, and what changed is announced.
    void follow(const StickerDesign& before);

Q_SIGNALS:
    void selectedStickerIdChanged();
    void selectedStickerChanged();
    void draggingChanged();

private:
    StickerStudio& studio_;
    KeyedListModel stickers_;
};

} // namespace kivo
