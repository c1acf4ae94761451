#pragma once

#include "app/pages/followed.h"
#include "app/pages/studio/studio_page.h"
#include "app/pages/studio/studio_values.h"
#include "app/view_model/keyed_list_model.h"

#include <QObject>

namespace kivo {

// The duplicates tool of the studio page: the view model's duplicate groups as rows keyed by the
// group's id (id, title, sizeText and files, each a ViewRows::fileRecord row with its `folder`), which
// copies offer removal under the page's keepers, and the tool's actions. The search, its stop and the
// removal are the view model's; the only state of the tool's own is the page's keeper map.
class StudioDuplicatesModel : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::StudioPage* page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(kivo::KeyedListModel* groups READ groups CONSTANT)
    // A project is chosen: "So sánh tệp" can search.
    Q_PROPERTY(bool canSearch READ canSearch NOTIFY changed)
    // The line under the title (StudioToolRules::duplicatesExplanation).
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    // The file ids whose card shows "Xóa bản thừa" (a copy lies in one group only).
    Q_PROPERTY(kivo::FileIDSet removable READ removable NOTIFY changed)
    Q_PROPERTY(kivo::Notice notice READ notice NOTIFY changed)

public:
    explicit StudioDuplicatesModel(QObject* parent = nullptr);

    StudioPage* page() const { return page_; }
    void setPage(StudioPage* page);
    KeyedListModel* groups() const { return groups_; }
    bool canSearch() const;
    QString explanation() const;
    const FileIDSet& removable() const { return removable_; }
    Notice notice() const;

    // "So sánh tệp": the chosen project, in the page's folder (none: the whole project folder).
    Q_INVOKABLE void search();
    // "Dừng": the search stops; what it found so far is not cleared.
    Q_INVOKABLE void stop();
    // "Giữ bản này": the group's keeper becomes this file, whoever it was.
    Q_INVOKABLE void keep(const QString& groupID, const QString& fileID);
    // "Xóa bản thừa": this copy to the Trash, keeping the group's kept copy; nothing when the card
    // offers no removal.
    Q_INVOKABLE void trash(const QString& groupID, const QString& fileID);

Q_SIGNALS:
    void pageChanged();
    void changed();

private:
    void watchViewModel();
    void follow();
    KivoViewModel* viewModel() const { return page_ ? page_->viewModel() : nullptr; }

    Followed<StudioPage> page_{this};
    Followed<DuplicatesFeature> watched_{this};
    FileIDSet removable_;
    KeyedListModel* groups_;
};

} // namespace kivo
