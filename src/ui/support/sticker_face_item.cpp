/*
 * Turns one sticker value into a painted item. Each setter that changes something, and the decoded
 * picture when it arrives later, leads to rebuild(), which makes a new face, sizes the item round
 * it and asks for a repaint. paint() then only reads that finished face and the stored pixel
 * ratio, so state is changed in one place and drawn in another.
 */
#include "ui/support/sticker_face_item.h"

#include "render/sticker_space.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace kivo {

// The face starts as a placeholder with the default unit and no picture, since it needs some value
// before the body runs; rebuild() replaces it at once.
StickerFaceItem::StickerFaceItem(QQuickItem* parent)
    : QQuickPaintedItem(parent), picture_(*this, QSize(StickerSpace::pictureSide, StickerSpace::pictureSide),
                                          ThumbnailReader::DecodeScope::documents, [this] { rebuild(); }),
      face_(FolderStickerItem{}, 340.0 / 512.0, QImage()) {
    setAntialiasing(true);
    rebuild();
}

void StickerFaceItem::setSticker(const StickerValue& sticker) {
    if (sticker == sticker_) return;
    sticker_ = sticker;
    Q_EMIT stickerChanged();
    rebuild();
}

void StickerFaceItem::setUnit(qreal unit) {
    if (unit == unit_) return;
    unit_ = unit;
    Q_EMIT unitChanged();
    rebuild();
}

QString StickerFaceItem::kind() const {
    switch (face_.kind()) {
    case StickerFaceKind::nothing:
        return QStringLiteral("nothing");
    case StickerFaceKind::emoji:
        return QStringLiteral("emoji");
    case StickerFaceKind::badge:
        return QStringLiteral("badge");
    case StickerFaceKind::picture:
        return QStringLiteral("picture");
    case StickerFaceKind::labelTape:
        return QStringLiteral("labelTape");
    case StickerFaceKind::washiTape:
        return QStringLiteral("washiTape");
    case StickerFaceKind::polaroid:
        return QStringLiteral("polaroid");
    case StickerFaceKind::avatar:
        return QStringLiteral("avatar");
    case StickerFaceKind::mascot:
        return QStringLiteral("mascot");
    case StickerFaceKind::companion:
        return QStringLiteral("companion");
    }
    return QString();
}

// The bytes go in before the picture is read, or the new face would be made with the former
// sticker's picture. A picture that is decoded later calls back into this method, which then makes
// the face again with it.
void StickerFaceItem::rebuild() {
    const FolderStickerItem sticker = sticker_.sticker.value_or(FolderStickerItem{});
    picture_.setBytes(sticker.customImageData);
    face_ = StickerFace(sticker, unit_, picture_.picture());
    const double margin = face_.bleed();
    // The margin counts on both sides: a face 100 × 60 with a bleed of 8 gives an item of 116 ×
    // 76.
    setImplicitSize(face_.size().width() + 2 * margin, face_.size().height() + 2 * margin);
    Q_EMIT faceChanged();
    update();
}

void StickerFaceItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    // The ratio is kept here so that paint() need not ask the window for it. An item taken out of
    // its window falls back to 1.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) {
        const QQuickWindow* shown = window();
        pixelRatio_ = shown ? shown->effectiveDevicePixelRatio() : 1;
        update();
    }
}

void StickerFaceItem::paint(QPainter* painter) {
    if (face_.size().isEmpty() || width() <= 0 || height() <= 0) return;
    // Drawn into a picture of the screen's pixels, whatever scale the painter was handed with, so
    // that the rim and shadows, which are cast in pixels, come out at their widths in points.
    QImage canvas(int(std::ceil(width() * pixelRatio_)), int(std::ceil(height() * pixelRatio_)),
                  QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull()) return;
    // A new QImage has undefined pixels, so it is cleared before anything is blended onto it.
    canvas.fill(Qt::transparent);
    QPainter onCanvas(&canvas);
    onCanvas.scale(pixelRatio_, pixelRatio_);
    // The face in the middle of the item, however the item was sized.
    onCanvas.translate((width() - face_.size().width()) / 2, (height() - face_.size().height()) / 2);
    face_.paint(onCanvas);
    onCanvas.end();
    // The target is measured from the rounded-up canvas, not the item, so the pixels are not
    // squeezed: 100.5 points at ratio 1.5 need 151 pixels, drawn 100.67 points wide.
    painter->drawImage(QRectF(0, 0, canvas.width() / pixelRatio_, canvas.height() / pixelRatio_), canvas);
}

} // namespace kivo

#include "moc_sticker_face_item.cpp"
