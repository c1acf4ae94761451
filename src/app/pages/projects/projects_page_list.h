#pragma once

#include "app/pages/shared/followed.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/kivo_view_model.h"

#include <QObject>
#include <QString>

namespace kivo {

// The projects page's list: the view model's projects as ProjectListing::shown lists them for the
// page's search and archive switch, as rows of ViewRows::project. It follows every new state and
// every change of the search or the switch, by key, so that the tiles still listed keep their
// previews while the user types.
class ProjectsPageList : public QObject {
    Q_OBJECT
    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool showArchived READ showArchived WRITE setShowArchived NOTIFY showArchivedChanged)
    Q_PROPERTY(kivo::KeyedListModel* rows READ rows CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit ProjectsPageList(QObject* parent = nullptr);

    KivoViewModel* viewModel() const { return viewModel_; }
    void setViewModel(KivoViewModel* model);
    QString search() const { return search_; }
    void setSearch(const QString& text);
    bool showArchived() const { return showArchived_; }
    void setShowArchived(bool on);
    KeyedListModel* rows() { return &rows_; }
    int count() const { return rows_.count(); }

    // The page's two rules for views: ProjectListing::gridColumns and ProjectListing::canCreate.
    Q_INVOKABLE static int columnsFor(double width);
    Q_INVOKABLE static bool canCreate(const QString& name);

Q_SIGNALS:
    void viewModelChanged();
    void searchChanged();
    void showArchivedChanged();
    void countChanged();

private:
    void refresh();

    Followed<KivoViewModel> viewModel_{this};
    QString search_;
    bool showArchived_ = false;
    KeyedListModel rows_{ViewRows::projectRoles, this};
};

} // namespace kivo
