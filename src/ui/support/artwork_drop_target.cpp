/*
 * Judges a drag as it enters and keeps the verdict in dragging_, which later moves answer from.
 * The drop chooses afresh, since it needs the file or bytes themselves.
 */
#include "artwork_drop_target.h"

#include "platform/artwork/artwork_drop.h"

#include <QMimeData>

namespace kivo {

ArtworkDropTarget::ArtworkDropTarget(QQuickItem* parent) : QQuickItem(parent) {
    // Qt Quick delivers drag events only to items with this flag.
    setFlag(ItemAcceptsDrops);
}

void ArtworkDropTarget::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData() || ArtworkDrop::choose(*event->mimeData()).refused()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    setDragging(true);
}

void ArtworkDropTarget::dragMoveEvent(QDragMoveEvent* event) {
    if (dragging_) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void ArtworkDropTarget::dragLeaveEvent(QDragLeaveEvent*) {
    setDragging(false);
}

void ArtworkDropTarget::dropEvent(QDropEvent* event) {
    // No leave event follows a drop, so the hover state ends here, whether the drop is taken or
    // refused.
    setDragging(false);
    const ArtworkDropChoice choice = event->mimeData() ? ArtworkDrop::choose(*event->mimeData()) : ArtworkDropChoice{};
    if (choice.refused()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // A choice with a file emits only fileDropped, even if it also holds bytes.
    if (choice.file) {
        Q_EMIT fileDropped(QUrl::fromLocalFile(choice.file->path()));
    } else {
        Q_EMIT bytesDropped(choice.bytes);
    }
}

void ArtworkDropTarget::setDragging(bool dragging) {
    if (dragging_ == dragging) return;
    dragging_ = dragging;
    Q_EMIT isDraggingImageChanged();
}

} // namespace kivo

#include "moc_artwork_drop_target.cpp"
