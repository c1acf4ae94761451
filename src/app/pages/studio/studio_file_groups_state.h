#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/studio/studio_page.h"
#include "app/pages/studio/studio_values.h"
#include "app/view_model/keyed_list_model.h"

#include <QObject>

namespace kivo {

// The groups of a grouped list of the studio page: the work sessions or the version families of the
// page's filtered files, the first 100 as rows keyed by the group's id (id, title, count, folder:
// where the group's files lie (FolderPlace), files as a FileRecordList), so that a group the user
// opened stays open while the page changes around it. Works only while `active` (its list is on
// screen): a grouping of every filtered file is not free.
class StudioFileGroupsState : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::StudioPage* page READ page WRITE setPage NOTIFY pageChanged)
    // "sessions" or "versions".
    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(kivo::KeyedListModel* rows READ rows CONSTANT)
    // Every group found, also those beyond the rows.
    Q_PROPERTY(int total READ total NOTIFY totalChanged)

public:
    explicit StudioFileGroupsState(QObject* parent = nullptr);

    StudioPage* page() const { return page_; }
    void setPage(StudioPage* page);
    const QString& kind() const { return kind_; }
    void setKind(const QString& kind);
    bool active() const { return active_; }
    void setActive(bool active);
    KeyedListModel* rows() const { return rows_; }
    int total() const { return total_; }

    // The rows for `groups`: the first 100.
    void setGroups(const std::vector<FileGroup>& groups);

Q_SIGNALS:
    void pageChanged();
    void kindChanged();
    void activeChanged();
    void totalChanged();

private:
    void follow();

    Followed<StudioPage> page_{this};
    QString kind_;
    bool active_ = true;
    int total_ = 0;
    KeyedListModel* rows_;
};

} // namespace kivo
