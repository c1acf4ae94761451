#pragma once

#include "app/pages/sticker_studio/sticker_value.h"
#include "render/sticker_faces.h"
#include "ui/support/drawn_picture.h"

#include <QByteArray>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kivo {

// One sticker's face on the studio's canvas (render/sticker_faces.h), painted at the screen's pixel
// ratio. A painted item cannot draw past its bounds, so the item is the face with `margin` points of
// room on every side for the rim, the shadows and a polaroid's clip; the face's own size is
// contentWidth × contentHeight, which is what the canvas pads, hits and outlines. The live avatar is
// no painting: for it the item paints nothing and names the avatar (avatarType, avatarColor), which
// StickerFace.qml shows instead.
//
// paint() may run on the scene graph's thread while the interface thread waits; it reads only the
// face made on the interface thread, whose decoded picture is the item's own.
class StickerFaceItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // The sticker drawn: a row's `sticker` of StickerCanvas.stickers; none draws a default sticker.
    Q_PROPERTY(kivo::StickerValue sticker READ sticker WRITE setSticker NOTIFY stickerChanged)
    // The canvas unit: its side ÷ 512 points.
    Q_PROPERTY(qreal unit READ unit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY faceChanged)
    Q_PROPERTY(qreal contentHeight READ contentHeight NOTIFY faceChanged)
    Q_PROPERTY(qreal margin READ margin NOTIFY faceChanged)
    // The face's kind: "nothing", "emoji", "badge", "picture", "labelTape", "washiTape", "polaroid",
    // "avatar", "mascot" or "companion".
    Q_PROPERTY(QString kind READ kind NOTIFY faceChanged)
    // For the live avatar: the type's raw value, and the colour text (empty for the type's own).
    Q_PROPERTY(QString avatarType READ avatarType NOTIFY faceChanged)
    Q_PROPERTY(QString avatarColor READ avatarColor NOTIFY faceChanged)

public:
    explicit StickerFaceItem(QQuickItem* parent = nullptr);

    StickerValue sticker() const { return sticker_; }
    void setSticker(const StickerValue& sticker);
    qreal unit() const { return unit_; }
    void setUnit(qreal unit);
    qreal contentWidth() const { return face_.size().width(); }
    qreal contentHeight() const { return face_.size().height(); }
    qreal margin() const { return face_.bleed(); }
    QString kind() const;
    QString avatarType() const { return face_.avatarType(); }
    QString avatarColor() const { return face_.avatarColor().value_or(QString()); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void stickerChanged();
    void unitChanged();
    void faceChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void rebuild();

    StickerValue sticker_;
    qreal unit_ = 340.0 / 512.0;
    // The picture of the sticker's bytes, made again only when the bytes change; a large one is made
    // off the interface thread, and the face is drawn without it until it is in place.
    DrawnPicture picture_;
    StickerFace face_;
    qreal pixelRatio_ = 1;
};

} // namespace kivo
