#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/studio/studio_part.h"
#include "app/pages/studio/studio_values.h"
#include "app/view_model/grouping_feature.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/studio_rename_feature.h"
#include "core/models/file_record.h"
#include "core/studio/studio_filters.h"

#include <QStringList>

#include <functional>
#include <set>
#include <vector>

namespace kivo {

// The page's files as the file grids, the filter bar, the selection bar and the timeline show them:
// the kind, period, search and size that filter the list, the ticked files, the grouping popover that
// moves them into a new folder, and the recent operations beside the timeline. The filter, period and
// category are raw values, and a text that names none changes nothing. It acts through the view
// model's smart rename and grouping as the page follows them; a file the user opens is handed back to
// the page, which takes the naming rule of its folder and saves the session.
class StudioFiles : public StudioPart {
    Q_OBJECT

    Q_PROPERTY(QString quickFilter READ quickFilterName WRITE setQuickFilterName NOTIFY fieldsChanged)
    Q_PROPERTY(bool showsFilters READ showsFilters WRITE setShowsFilters NOTIFY fieldsChanged)
    Q_PROPERTY(QString period READ periodName WRITE setPeriodName NOTIFY fieldsChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY fieldsChanged)
    // A number to QML, which has no 64-bit integers; whole megabytes are exact far beyond any size.
    Q_PROPERTY(double minimumMB READ minimumMBNumber WRITE setMinimumMBNumber NOTIFY fieldsChanged)
    // The filter button's symbol.
    Q_PROPERTY(QString filterSymbol READ filterSymbol NOTIFY derivedChanged)
    // The ticked ids; how many they are (files outside the list included), and how many of the page's
    // files they name (the selection bar and the smart rename count these).
    Q_PROPERTY(QStringList selected READ selectedList WRITE setSelectedList NOTIFY fieldsChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY derivedChanged)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY derivedChanged)
    Q_PROPERTY(bool showGroupPopover READ showGroupPopover WRITE setShowGroupPopover NOTIFY fieldsChanged)
    Q_PROPERTY(QString groupFolderName READ groupFolderName WRITE setGroupFolderName NOTIFY fieldsChanged)
    // The typed folder name is usable: "Gom tệp" is enabled.
    Q_PROPERTY(bool groupNameReady READ groupNameReady NOTIFY derivedChanged)
    // The recent operations, the last one first, keyed by the operation's id: each its text and the
    // folder its file went to.
    Q_PROPERTY(kivo::KeyedListModel* recentOperations READ recentOperations CONSTANT)

public:
    StudioFiles(StudioFields& fields, const Followed<StudioRenameFeature>& renames,
                const Followed<GroupingFeature>& grouping, std::function<void()> previewChosen);

    // The kind menu, the current kind too: the kind, an empty selection and the first file of the new
    // list in the preview. "Đặt lại": period, size and kind back to all; the search, selection and
    // preview stay.
    Q_INVOKABLE void chooseKind(const QString& kind);
    Q_INVOKABLE void resetFilters();
    // A file grid's tile opened, or its box ticked or unticked.
    Q_INVOKABLE void openFile(const QString& id);
    Q_INVOKABLE void checkFile(const QString& id, bool checked);
    // Select all and its reverse over one list.
    void selectAll(const std::vector<FileRecord>& records);
    void deselectAll(const std::vector<FileRecord>& records);
    // The smart rename of the selection, for the chosen project.
    Q_INVOKABLE void smartRename();
    // Grouping: the popover opens with a fresh proposed name; "Gom tệp" moves the whole selection into
    // the new folder and closes the popover, whatever comes of it.
    Q_INVOKABLE void openGroupPopover();
    Q_INVOKABLE void groupSelection();
    // The duplicates tool's "Giữ bản này": the group's keeper becomes this file, whoever it was.
    Q_INVOKABLE void keep(const QString& groupID, const QString& fileID);

    QString quickFilterName() const;
    void setQuickFilter(QuickFileFilter filter);
    void setQuickFilterName(const QString& name);
    bool showsFilters() const;
    void setShowsFilters(bool on);
    QString periodName() const;
    void setPeriod(TimelinePeriod period);
    void setPeriodName(const QString& name);
    const QString& search() const;
    void setSearch(const QString& text);
    qint64 minimumMB() const;
    void setMinimumMB(qint64 megabytes);
    double minimumMBNumber() const { return double(minimumMB()); }
    void setMinimumMBNumber(double megabytes);
    QString filterSymbol() const;
    QStringList selectedList() const;
    void setSelected(std::set<QString> ids);
    void setSelectedList(const QStringList& ids);
    int selectedCount() const;
    int selectionCount() const;
    bool showGroupPopover() const;
    void setShowGroupPopover(bool on);
    const QString& groupFolderName() const;
    void setGroupFolderName(const QString& text);
    bool groupNameReady() const;
    KeyedListModel* recentOperations() { return &recentOperations_; }

private:
    void listRecentOperations();

    const Followed<StudioRenameFeature>& renames_;
    const Followed<GroupingFeature>& grouping_;
    // The page's answer to a file opened for the preview.
    std::function<void()> previewChosen_;
    KeyedListModel recentOperations_;
};

} // namespace kivo
