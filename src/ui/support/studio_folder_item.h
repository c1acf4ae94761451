#pragma once

#include "render/studio_folder_painter.h"
#include "ui/support/drawn_picture.h"

#include <QByteArray>
#include <QImage>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// The sticker studio's folder (render/studio_folder_painter.h) as a view, painted at the screen's
// pixel ratio. The item is the folder with `bleed` points of room on every side for the pocket's
// shadow, which a painted item could not draw past its bounds.
//
// paint() may run on the scene graph's thread while the interface thread waits; it reads only what
// the interface thread set, the decoded cover included.
class StudioFolderItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A colour value of the design ("mint", "#FFE066" …).
    Q_PROPERTY(QString folderColor READ folderColor WRITE setFolderColor NOTIFY lookChanged)
    // The material's stored value.
    Q_PROPERTY(QString skin READ skin WRITE setSkin NOTIFY lookChanged)
    // The bytes of the user's own cover; empty for none.
    Q_PROPERTY(QByteArray customSkinData READ customSkinData WRITE setCustomSkinData NOTIFY lookChanged)
    Q_PROPERTY(qreal bleed READ bleed CONSTANT)

public:
    explicit StudioFolderItem(QQuickItem* parent = nullptr);

    QString folderColor() const { return folderColor_; }
    void setFolderColor(const QString& color);
    QString skin() const { return skin_; }
    void setSkin(const QString& skin);
    QByteArray customSkinData() const { return customSkinData_; }
    void setCustomSkinData(const QByteArray& bytes);
    static qreal bleed() { return StudioFolderPainter::bleed(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void lookChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QString folderColor_ = QStringLiteral("sky");
    QString skin_ = QStringLiteral("classic");
    QByteArray customSkinData_;
    // The picture of the cover's bytes, made again only when the bytes change; a large one is made off
    // the interface thread, and the folder is drawn without it until it is in place.
    DrawnPicture customPicture_;
    qreal pixelRatio_ = 1;
};

} // namespace kivo
