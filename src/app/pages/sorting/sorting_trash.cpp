#include "app/pages/sorting/sorting_trash.h"

#include "app/pages/sorting/sorting_field.h"
#include "app/pages/sorting/sorting_page.h"

namespace kivo {

SortingTrash::SortingTrash(SortingPage& page, const Followed<TrashFeature>& trash)
    : QObject(&page), page_(page), trash_(trash) {}

bool SortingTrash::available() const {
    return !page_.remaining().empty();
}

void SortingTrash::setHovered(bool on) {
    assignField(*this, hovered_, on, &SortingTrash::hoveredChanged);
}

QString SortingTrash::label() const {
    return SortingDrop::trashLabel(hovered_, page_.dryRun());
}

QString SortingTrash::help() const {
    return SortingDrop::trashHelp();
}

bool SortingTrash::canUndo() const {
    return trash_ && trash_->canUndo();
}

void SortingTrash::trashTop() {
    if (trash_ && !page_.busy() && !page_.remaining().empty()) {
        trash_->send(page_.remaining().front().file);
    }
}

void SortingTrash::undoLastTrash() {
    if (trash_) {
        trash_->undoLast();
    }
}

} // namespace kivo

#include "moc_sorting_trash.cpp"
