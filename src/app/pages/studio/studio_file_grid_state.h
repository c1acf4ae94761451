#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/studio/studio_page.h"
#include "app/pages/studio/studio_values.h"
#include "app/view_model/keyed_list_model.h"

#include <QObject>

#include <optional>
#include <set>
#include <vector>

namespace kivo {

// One file grid of the studio page: the list it was given, the tiles for the first 300 of its files,
// and select all over the whole list. The tiles' rows (ViewRows::fileRecord with `folder`, where the
// file lies (FolderPlace), `focused` and `selected`) are updated by key, so a tick or a new preview
// touches two rows and never rebuilds the grid. What a tile or the header does is the page's action;
// the grid only names the files.
//
// The list comes from the page (`source` "filtered": the page's filtered files, followed as they
// change; "inventory": the view model's whole inventory, whatever project it is of), from another of
// the page's lists through QML (`records`), or from C++ (setRecords).
class StudioFileGridState : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::StudioPage* page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(kivo::FileRecordList records READ recordList WRITE setRecordList NOTIFY recordsChanged)
    Q_PROPERTY(kivo::KeyedListModel* rows READ rows CONSTANT)
    // The files given, the tiles made of them (at most 300), and the page's selected ids.
    Q_PROPERTY(int count READ count NOTIFY recordsChanged)
    Q_PROPERTY(int tileCount READ tileCount NOTIFY recordsChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY marksChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY marksChanged)

public:
    static constexpr int tileLimit = StudioPageRules::gridTileLimit;

    explicit StudioFileGridState(QObject* parent = nullptr);

    StudioPage* page() const { return page_; }
    void setPage(StudioPage* page);
    const QString& source() const { return source_; }
    void setSource(const QString& source);
    FileRecordList recordList() const { return FileRecordList{records_}; }
    void setRecordList(const FileRecordList& records) { setRecords(records.records); }
    void setRecords(std::vector<FileRecord> records);
    const std::vector<FileRecord>& records() const { return records_; }
    KeyedListModel* rows() const { return rows_; }

    int count() const { return int(records_.size()); }
    int tileCount() const { return int(std::min<std::size_t>(records_.size(), tileLimit)); }
    int selectedCount() const { return int(selected_.size()); }
    bool allSelected() const { return allSelected_; }

    // The marks the tiles show: the selected ids and the previewed file. The page's own are taken
    // whenever it changes; without a page they stay as set here.
    void setMarks(std::set<QString> selected, std::optional<QString> previewID);

    // "Chọn tất cả" / "Bỏ chọn tất cả" over every file of the list.
    Q_INVOKABLE void toggleAll();
    Q_INVOKABLE void open(const QString& id);
    Q_INVOKABLE void setChecked(const QString& id, bool checked);

Q_SIGNALS:
    void pageChanged();
    void sourceChanged();
    void recordsChanged();
    void marksChanged();

private:
    void follow();
    // The rows of the tiled records, without their marks.
    void makeRows();
    void updateRows();

    Followed<StudioPage> page_{this};
    QString source_;
    std::vector<FileRecord> records_;
    // The rows of the tiled files without their marks, made once per list.
    QList<QVariantMap> plainRows_;
    std::set<QString> selected_;
    std::optional<QString> previewID_;
    bool allSelected_ = false;
    KeyedListModel* rows_;
};

} // namespace kivo
