#include "app/pages/studio/studio_files.h"

#include "app/pages/studio/studio_page.h"
#include "core/base/json_codec.h"

namespace kivo {

StudioFiles::StudioFiles(StudioPage& page) : StudioPart(page), recentOperations_({"id", "text", "folder"}) {
    connect(&page, &StudioPage::recentOperationsChanged, this, &StudioFiles::listRecentOperations);
}

void StudioFiles::listRecentOperations() {
    QList<QVariantMap> rows;
    for (const JournalEntry& entry : page_.recentOperations()) {
        rows.append(QVariantMap{{QStringLiteral("id"), uuidText(entry.operation.id)},
                                {QStringLiteral("text"), StudioPageRules::recentOperationText(entry)},
                                {QStringLiteral("folder"), StudioPageRules::recentOperationFolder(entry)}});
    }
    recentOperations_.update(rows);
}

void StudioFiles::chooseKind(const QString& kind) {
    const std::optional<QuickFileFilter> filter = json::fromRawValue<QuickFileFilter>(kind);
    if (!filter || !page_.viewModel()) return;
    StudioPage::Action action(page_);
    page_.update([&](auto& f) {
        f.quickFilter = *filter;
        f.selected.clear();
    });
    const std::optional<QString> first = page_.firstFilteredId();
    page_.update([&](auto& f) { f.previewID = first; });
}

void StudioFiles::resetFilters() {
    page_.update([](auto& f) {
        f.period = TimelinePeriod::all;
        f.minimumMB = 0;
        f.quickFilter = QuickFileFilter::all;
    });
}

void StudioFiles::openFile(const QString& id) {
    if (!page_.viewModel()) return;
    StudioPage::Action action(page_);
    page_.update([&](auto& f) {
        f.reachedEnd = false;
        f.previewID = id;
    });
    if (const auto& preview = page_.previewFile()) page_.loadRule(StudioPageRules::containingFolder(*preview));
    page_.persistSession();
}

void StudioFiles::checkFile(const QString& id, bool checked) {
    if (!page_.viewModel()) return;
    if (!checked) {
        page_.update([&](auto& f) { f.selected.erase(id); });
        return;
    }
    StudioPage::Action action(page_);
    page_.update([&](auto& f) {
        f.selected.insert(id);
        f.reachedEnd = false;
        f.previewID = id;
    });
    if (const auto& preview = page_.previewFile()) page_.loadRule(StudioPageRules::containingFolder(*preview));
    page_.persistSession();
}

void StudioFiles::selectAll(const std::vector<FileRecord>& records) {
    setSelected(StudioPageRules::withAll(page_.fields().selected, records));
}

void StudioFiles::deselectAll(const std::vector<FileRecord>& records) {
    setSelected(StudioPageRules::withoutAll(page_.fields().selected, records));
}

void StudioFiles::smartRename() {
    const auto& projectID = page_.fields().projectID;
    if (!page_.viewModel() || !projectID || page_.selection().empty()) return;
    page_.renameFeature()->prepareSmartRename(*projectID, page_.selection());
}

void StudioFiles::openGroupPopover() {
    const QString name = StudioPageRules::proposedGroupName(page_.selection(), page_.chosenProject());
    page_.update([&](auto& f) {
        f.groupFolderName = name;
        f.showGroupPopover = true;
    });
}

void StudioFiles::groupSelection() {
    KivoViewModel* model = page_.viewModel();
    const std::vector<FileRecord>& selection = page_.selection();
    if (!model || selection.empty()) return;
    const std::optional<QString> name = StudioPageRules::groupName(page_.fields().groupFolderName);
    if (!name) return;
    StudioPage::Action action(page_);
    if (const std::optional<FilePath> parent = StudioPageRules::groupParent(page_.folder(), selection)) {
        model->grouping()->group(selection, *name, *parent);
    }
    page_.update([](auto& f) {
        f.selected.clear();
        f.showGroupPopover = false;
    });
}

QString StudioFiles::quickFilterName() const {
    return json::rawValue(page_.fields().quickFilter);
}
void StudioFiles::setQuickFilter(QuickFileFilter filter) {
    page_.update([&](auto& f) { f.quickFilter = filter; });
}
void StudioFiles::setQuickFilterName(const QString& name) {
    if (const auto filter = json::fromRawValue<QuickFileFilter>(name)) setQuickFilter(*filter);
}
bool StudioFiles::showsFilters() const {
    return page_.fields().showsFilters;
}
void StudioFiles::setShowsFilters(bool on) {
    page_.update([&](auto& f) { f.showsFilters = on; });
}
QString StudioFiles::periodName() const {
    return json::rawValue(page_.fields().period);
}
void StudioFiles::setPeriod(TimelinePeriod period) {
    page_.update([&](auto& f) { f.period = period; });
}
void StudioFiles::setPeriodName(const QString& name) {
    if (const auto period = json::fromRawValue<TimelinePeriod>(name)) setPeriod(*period);
}
const QString& StudioFiles::search() const {
    return page_.fields().search;
}
void StudioFiles::setSearch(const QString& text) {
    page_.update([&](auto& f) { f.search = text; });
}
qint64 StudioFiles::minimumMB() const {
    return page_.fields().minimumMB;
}
void StudioFiles::setMinimumMB(qint64 megabytes) {
    page_.update([&](auto& f) { f.minimumMB = megabytes; });
}
void StudioFiles::setMinimumMBNumber(double megabytes) {
    setMinimumMB(StudioPage::wholeNumber(megabytes, 0));
}
QString StudioFiles::filterSymbol() const {
    return StudioPageRules::filterSymbol(page_.fields().period, page_.fields().minimumMB);
}
int StudioFiles::filteredCount() const {
    return int(page_.filtered().size());
}
QStringList StudioFiles::selectedList() const {
    const std::set<QString>& selected = page_.fields().selected;
    return QStringList(selected.begin(), selected.end());
}
void StudioFiles::setSelected(std::set<QString> ids) {
    page_.update([&](auto& f) { f.selected = std::move(ids); });
}
void StudioFiles::setSelectedList(const QStringList& ids) {
    setSelected(std::set<QString>(ids.begin(), ids.end()));
}
int StudioFiles::selectedCount() const {
    return int(page_.fields().selected.size());
}
int StudioFiles::selectionCount() const {
    return int(page_.selection().size());
}
QVariantMap StudioFiles::keepersMap() const {
    QVariantMap map;
    for (const auto& [group, keeper] : page_.fields().keepers) map.insert(group, keeper);
    return map;
}
void StudioFiles::setKeepersMap(const QVariantMap& keepers) {
    std::map<QString, QString> map;
    for (auto it = keepers.begin(); it != keepers.end(); ++it) map.emplace(it.key(), it.value().toString());
    page_.update([&](auto& f) { f.keepers = std::move(map); });
}
bool StudioFiles::showGroupPopover() const {
    return page_.fields().showGroupPopover;
}
void StudioFiles::setShowGroupPopover(bool on) {
    page_.update([&](auto& f) { f.showGroupPopover = on; });
}
const QString& StudioFiles::groupFolderName() const {
    return page_.fields().groupFolderName;
}
void StudioFiles::setGroupFolderName(const QString& text) {
    page_.update([&](auto& f) { f.groupFolderName = text; });
}
bool StudioFiles::groupNameReady() const {
    return StudioPageRules::groupName(page_.fields().groupFolderName).has_value();
}

} // namespace kivo

#include "moc_studio_files.cpp"
