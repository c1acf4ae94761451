/*
 * Sends the deck's top file to the Trash and takes the last one back, reading deck, busy state and
 * dry-run state at the moment of each call.
 */
#include "app/pages/sorting/sorting_trash.h"

#include "app/pages/sorting/sorting_drop.h"
#include "app/pages/sorting/sorting_field.h"

namespace kivo {

// The deck and the followed Trash are kept as references, so both must outlive this object.
SortingTrash::SortingTrash(const SortingQueue::Queued& remaining, std::function<bool()> busy,
                           std::function<bool()> dryRun, const Followed<TrashFeature>& trash, QObject* parent)
    : QObject(parent), remaining_(remaining), busy_(std::move(busy)), dryRun_(std::move(dryRun)), trash_(trash) {}

bool SortingTrash::available() const {
    return !remaining_.empty();
}

void SortingTrash::setHovered(bool on) {
    assignField(*this, hovered_, on, &SortingTrash::hoveredChanged);
}

QString SortingTrash::label() const {
    return SortingDrop::trashLabel(hovered_, dryRun_());
}

QString SortingTrash::help() const {
    return SortingDrop::trashHelp();
}

bool SortingTrash::canUndo() const {
    return trash_ && trash_->canUndo();
}

void SortingTrash::trashTop() {
    // With no Trash followed, an action running or an empty deck, the click does nothing; the
    // empty check also guards front().
    if (trash_ && !busy_() && !remaining_.empty()) {
        trash_->send(remaining_.front()->file);
    }
}

void SortingTrash::undoLastTrash() {
    if (trash_) {
        trash_->undoLast();
    }
}

} // namespace kivo

#include "moc_sorting_trash.cpp"
