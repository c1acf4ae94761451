#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/studio/studio_page.h"
#include "app/pages/studio/studio_tool_rules.h"
#include "app/pages/studio/studio_values.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/placed_rows.h"

#include <QObject>

namespace kivo {

// The duplicates tool of the studio page: the view model's duplicate groups as rows keyed by the
// group's id (id, title, sizeText, files, each a ViewRows::fileRecord row with its `folder`, keeper,
// the id of the file kept of the group, empty for none, and keeperChosen, whether the group's keeper
// is one of its copies), which copies offer removal under the page's keepers, and the tool's actions.
// The search, its stop and the removal are the view model's; the only state of the tool's own is the
// page's keeper map. A card learns whether its copy is kept from its group's row, never from the
// page: a card whose group has left the list is on its way out, and must not read the page's fields,
// which change on.
//
// A search can find hundreds of groups, each card holding its copies' thumbnails: the view makes cards
// only for the groups near the part it shows (`cards`), placed by the heights of their parts, which it
// measures once and gives here (StudioToolRules::duplicateGroupHeight).
class StudioDuplicatesState : public QObject {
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
    // The groups placed one under another, 16 apart; the view sets the band it shows.
    Q_PROPERTY(kivo::PlacedRows* cards READ cards CONSTANT)
    // How many copies' cards a row of a group holds, and the heights of a group card's parts.
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY sizesChanged)
    Q_PROPERTY(double titleHeight READ titleHeight WRITE setTitleHeight NOTIFY sizesChanged)
    Q_PROPERTY(double sizeLineHeight READ sizeLineHeight WRITE setSizeLineHeight NOTIFY sizesChanged)
    Q_PROPERTY(double copyHeight READ copyHeight WRITE setCopyHeight NOTIFY sizesChanged)
    Q_PROPERTY(double removalHeight READ removalHeight WRITE setRemovalHeight NOTIFY sizesChanged)

public:
    explicit StudioDuplicatesState(QObject* parent = nullptr);

    StudioPage* page() const { return page_; }
    void setPage(StudioPage* page);
    KeyedListModel* groups() const { return groups_; }
    bool canSearch() const;
    QString explanation() const;
    const FileIDSet& removable() const { return removable_; }
    Notice notice() const;
    PlacedRows* cards() const { return cards_; }
    int columns() const { return sizes_.columns; }
    void setColumns(int columns) { resize(&StudioToolRules::DuplicateCardSizes::columns, columns); }
    double titleHeight() const { return sizes_.title; }
    void setTitleHeight(double height) { resize(&StudioToolRules::DuplicateCardSizes::title, height); }
    double sizeLineHeight() const { return sizes_.sizeLine; }
    void setSizeLineHeight(double height) { resize(&StudioToolRules::DuplicateCardSizes::sizeLine, height); }
    double copyHeight() const { return sizes_.copy; }
    void setCopyHeight(double height) { resize(&StudioToolRules::DuplicateCardSizes::copy, height); }
    double removalHeight() const { return sizes_.removal; }
    void setRemovalHeight(double height) { resize(&StudioToolRules::DuplicateCardSizes::removal, height); }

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
    void sizesChanged();

private:
    void watchViewModel();
    void follow();
    KivoViewModel* viewModel() const { return page_ ? page_->viewModel() : nullptr; }
    void resize(StudioToolRules::DuplicateCardSizes sizes);
    template <typename T>
    void resize(T StudioToolRules::DuplicateCardSizes::*part, T value) {
        StudioToolRules::DuplicateCardSizes sizes = sizes_;
        sizes.*part = value;
        resize(sizes);
    }
    // Gives the cards the groups and the heights they take at the sizes now known.
    void place();

    Followed<StudioPage> page_{this};
    Followed<DuplicatesFeature> watched_{this};
    FileIDSet removable_;
    QList<QVariantMap> rows_;
    StudioToolRules::DuplicateCardSizes sizes_;
    KeyedListModel* groups_;
    PlacedRows* cards_;
};

} // namespace kivo
