#pragma once

#include <QByteArray>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// The project editor's folder preview as a drop target for a picture. A QML DropArea cannot hand
// the drag's QMimeData to ArtworkDrop::choose, so the choice is made here: `isDraggingImage` is true
// while a drag it would take hovers over it, and a drop hands on the chosen local file or the offered
// picture bytes. A drop it would refuse (plain text, a web address without picture bytes) is refused
// while it hovers and changes nothing.
class ArtworkDropTarget : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDraggingImage READ isDraggingImage NOTIFY isDraggingImageChanged)

public:
    explicit ArtworkDropTarget(QQuickItem* parent = nullptr);

    bool isDraggingImage() const { return dragging_; }

    Q_SIGNAL void isDraggingImageChanged();
    Q_SIGNAL void fileDropped(const QUrl& file);
    Q_SIGNAL void bytesDropped(const QByteArray& bytes);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setDragging(bool dragging);

    bool dragging_ = false;
};

} // namespace kivo
