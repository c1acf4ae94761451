/*
 * Keeps a keyed row model in step with the view model's projects, the search text and the archive
 * switch. A change to one of them ends in refresh(), which rebuilds the rows in full and leaves it
 * to the row model to work out the differences.
 */
#include "app/pages/projects/projects_page_list.h"

#include "app/pages/projects/project_listing.h"

namespace kivo {

ProjectsPageList::ProjectsPageList(QObject* parent) : QObject(parent) {
    connect(&rows_, &KeyedListModel::countChanged, this, &ProjectsPageList::countChanged);
}

void ProjectsPageList::setViewModel(KivoViewModel* model) {
    const bool changed = viewModel_.change(model, [this](KivoViewModel* followed) {
        connect(followed, &KivoViewModel::stateChanged, this, &ProjectsPageList::refresh);
    });
    if (!changed) return;
    // Rows are brought up to date before the signal, so its listeners already read the new list.
    refresh();
    Q_EMIT viewModelChanged();
}

void ProjectsPageList::setSearch(const QString& text) {
    if (search_ == text) return;
    search_ = text;
    refresh();
    Q_EMIT searchChanged();
}

void ProjectsPageList::setShowArchived(bool on) {
    if (showArchived_ == on) return;
    showArchived_ = on;
    refresh();
    Q_EMIT showArchivedChanged();
}

int ProjectsPageList::columnsFor(double width) {
    return ProjectListing::gridColumns(width);
}

bool ProjectsPageList::canCreate(const QString& name) {
    return ProjectListing::canCreate(name);
}

void ProjectsPageList::refresh() {
    // Without a view model this stays empty, and the update below clears the list.
    QList<QVariantMap> rows;
    if (viewModel_) {
        for (const Project& project : ProjectListing::shown(viewModel_->state().projects, search_, showArchived_)) {
            rows.append(ViewRows::project(project));
        }
    }
    rows_.update(rows);
}

} // namespace kivo

#include "moc_projects_page_list.cpp"
