#include "app/pages/sorting/sorting_trash.h"

#include "app/pages/sorting/sorting_field.h"
#include "app/pages/sorting/sorting_page.h"

namespace kivo {

SortingTrash::SortingTrash(SortingPage& page) : QObject(&page), page_(page) {}

bool SortingTrash::available() const {
    return !page_.remaining().empty();
}

void SortingTrash::setHovered(bool on) {
    assignField(*this, hovered_, on, &SortingTrash::hoveredChanged);
}

QString SortingTrash::label() const {
    const KivoViewModel* model = page_.viewModel();
    return SortingDrop::trashLabel(hovered_, model && model->dryRun());
}

QString SortingTrash::help() const {
    return SortingDrop::trashHelp();
}

bool SortingTrash::canUndo() const {
    KivoViewModel* model = page_.viewModel();
    return model && model->trash()->canUndo();
}

void SortingTrash::trashTop() {
    KivoViewModel* model = page_.viewModel();
    if (model && !model->busy() && !page_.remaining().empty()) {
        model->trash()->send(page_.remaining().front().file);
    }
}

void SortingTrash::undoLastTrash() {
    if (KivoViewModel* model = page_.viewModel()) {
        model->trash()->undoLast();
    }
}

} // namespace kivo

#include "moc_sorting_trash.cpp"
