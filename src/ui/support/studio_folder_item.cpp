/*
 * Shows the studio's folder as an item that repaints whenever its colour, material, cover or
 * screen ratio changes. The setters only store values and call update(); the picture is rendered
 * anew in each paint(). No implicit size is set, so the view has to give the item one.
 */
#include "ui/support/studio_folder_item.h"

#include "render/sticker_space.h"

#include <QPainter>
#include <QQuickWindow>

namespace kivo {

namespace {

// The cover is decoded no larger than twice the largest canvas it is shown on.
constexpr int coverDecodeSide = 1024;

} // namespace

StudioFolderItem::StudioFolderItem(QQuickItem* parent)
    : QQuickPaintedItem(parent), customPicture_(*this, QSize(coverDecodeSide, coverDecodeSide),
                                                ThumbnailReader::DecodeScope::picturesOnly, [this] { update(); }) {
    setAntialiasing(true);
}

void StudioFolderItem::setFolderColor(const QString& color) {
    if (color == folderColor_) return;
    folderColor_ = color;
    Q_EMIT lookChanged();
    update();
}

void StudioFolderItem::setSkin(const QString& skin) {
    if (skin == skin_) return;
    skin_ = skin;
    Q_EMIT lookChanged();
    update();
}

void StudioFolderItem::setCustomSkinData(const QByteArray& bytes) {
    if (bytes == customSkinData_) return;
    customSkinData_ = bytes;
    // A cover decoded later triggers its own repaint through the callback given in the
    // constructor, so the update() below may still draw the folder without it.
    customPicture_.setBytes(bytes);
    Q_EMIT lookChanged();
    update();
}

void StudioFolderItem::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange) {
        const QQuickWindow* shown = window();
        pixelRatio_ = shown ? shown->effectiveDevicePixelRatio() : 1;
        update();
    }
}

void StudioFolderItem::paint(QPainter* painter) {
    // The bleed is taken off both sides: an item 200 wide with a bleed of 12 leaves a folder of
    // 176. An item no larger than twice the bleed leaves nothing to draw.
    const QSizeF folder(width() - 2 * bleed(), height() - 2 * bleed());
    if (folder.isEmpty()) return;
    const QImage picture = StudioFolderPainter::render(
        folder, pixelRatio_, {StickerSpace::drawingColor(folderColor_), skin_, customPicture_.picture()});
    if (picture.isNull()) return;
    // The picture is measured in pixels and the painter in points, so 600 pixels at ratio 2 cover
    // 300 points.
    painter->drawImage(QRectF(0, 0, picture.width() / pixelRatio_, picture.height() / pixelRatio_), picture);
}

} // namespace kivo

#include "moc_studio_folder_item.cpp"
