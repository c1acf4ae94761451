/*
 * Carries out what the user does with files on the studio page: filtering, previewing, ticking,
 * grouping, renaming and choosing keepers. State lives in the shared StudioFields and is changed
 * through its update(), which drops a change that alters nothing. Methods that take several steps
 * hold an Action, so that the page's reactions wait for the last one. Work on the files themselves
 * goes to the rename and grouping features, and is skipped while the one needed is absent.
 */
#include "app/pages/studio/studio_files.h"

#include "app/pages/studio/studio_page_rules.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"

namespace kivo {

StudioFiles::StudioFiles(StudioFields& fields, const Followed<StudioRenameFeature>& renames,
                         const Followed<GroupingFeature>& grouping, std::function<void()> previewChosen)
    : StudioPart(fields), renames_(renames), grouping_(grouping), previewChosen_(std::move(previewChosen)),
      recentOperations_({"id", "text", "folder"}) {
    // Nothing is listed at construction; the rows are filled when this signal comes and replaced
    // as a whole each time.
    connect(&fields, &StudioFields::recentOperationsChanged, this, &StudioFiles::listRecentOperations);
}

void StudioFiles::listRecentOperations() {
    QList<QVariantMap> rows;
    for (const JournalEntry& entry : fields_.recentOperations()) {
        rows.append(
            QVariantMap{{QStringLiteral("id"), uuidText(entry.operation.id)},
                        {QStringLiteral("text"), StudioPageRules::recentOperationText(entry)},
                        {QStringLiteral("folder"), StudioPageRules::recentOperationFolder(entry, fields_.project())}});
    }
    recentOperations_.update(rows);
}

void StudioFiles::chooseKind(const QString& kind) {
    const std::optional<QuickFileFilter> filter = json::fromRawValue<QuickFileFilter>(kind);
    // A text that names no filter is ignored, leaving the filter, the ticks and the preview alone.
    if (!filter || !fields_.live()) return;
    StudioFields::Action action(fields_);
    fields_.update([&](auto& f) {
        f.quickFilter = *filter;
        f.selected.clear();
    });
    // Has to be read after the first update, which makes the page derive its filtered files again;
    // read earlier, it would be the first file of the old filter. An empty list gives no id and so
    // clears the preview.
    const std::optional<QString> first = fields_.firstFilteredId();
    fields_.update([&](auto& f) { f.previewID = first; });
}

void StudioFiles::resetFilters() {
    // One update for all three fields means one announcement. The search text and the ticks are
    // not touched.
    fields_.update([](auto& f) {
        f.period = TimelinePeriod::all;
        f.minimumMB = 0;
        f.quickFilter = QuickFileFilter::all;
    });
}

void StudioFiles::openFile(const QString& id) {
    if (!fields_.live()) return;
    // Lives until the method returns, so the reactions held back also wait for previewChosen_().
    StudioFields::Action action(fields_);
    fields_.update([&](auto& f) {
        f.reachedEnd = false;
        f.previewID = id;
    });
    // Called even if this file was already the previewed one and update() found nothing to change.
    previewChosen_();
}

void StudioFiles::checkFile(const QString& id, bool checked) {
    if (!fields_.live()) return;
    if (!checked) {
        // Unticking leaves the preview as it is and does not count as choosing one; a single
        // update needs no Action.
        fields_.update([&](auto& f) { f.selected.erase(id); });
        return;
    }
    StudioFields::Action action(fields_);
    // Ticking a file also previews it, in the same update, so the tick and the preview are
    // announced together.
    fields_.update([&](auto& f) {
        f.selected.insert(id);
        f.reachedEnd = false;
        f.previewID = id;
    });
    previewChosen_();
}

void StudioFiles::selectAll(const std::vector<FileRecord>& records) {
    // Starts from the ids already ticked instead of an empty set, since the records may be only
    // one of the page's lists.
    setSelected(StudioPageRules::withAll(fields_->selected, records));
}

void StudioFiles::deselectAll(const std::vector<FileRecord>& records) {
    setSelected(StudioPageRules::withoutAll(fields_->selected, records));
}

void StudioFiles::smartRename() {
    const auto& projectID = fields_->projectID;
    if (!renames_ || !projectID || fields_.selection().empty()) return;
    renames_->prepareSmartRename(*projectID, fields_.selection());
}

void StudioFiles::openGroupPopover() {
    // Proposed afresh at each opening, replacing a name typed earlier.
    const QString name = StudioPageRules::proposedGroupName(fields_.selection(), fields_.project());
    fields_.update([&](auto& f) {
        f.groupFolderName = name;
        f.showGroupPopover = true;
    });
}

void StudioFiles::groupSelection() {
    const std::vector<FileRecord>& selection = fields_.selection();
    if (!grouping_ || selection.empty()) return;
    // The same test that groupNameReady() reports; a name that fails it leaves the ticks and the
    // popover as they were.
    const std::optional<QString> name = StudioPageRules::groupName(fields_->groupFolderName);
    if (!name) return;
    StudioFields::Action action(fields_);
    if (const std::optional<FilePath> parent = StudioPageRules::groupParent(fields_.folder(), selection)) {
        // Must run before the ticks are cleared below: selection refers to the page's own derived
        // list, which is derived again once the fields change.
        grouping_->group(selection, *name, *parent);
    }
    fields_.update([](auto& f) {
        f.selected.clear();
        f.showGroupPopover = false;
    });
}

QString StudioFiles::quickFilterName() const {
    return json::rawValue(fields_->quickFilter);
}
void StudioFiles::setQuickFilter(QuickFileFilter filter) {
    fields_.update([&](auto& f) { f.quickFilter = filter; });
}
void StudioFiles::setQuickFilterName(const QString& name) {
    // An unknown name keeps the current filter.
    if (const auto filter = json::fromRawValue<QuickFileFilter>(name)) setQuickFilter(*filter);
}
bool StudioFiles::showsFilters() const {
    return fields_->showsFilters;
}
void StudioFiles::setShowsFilters(bool on) {
    fields_.update([&](auto& f) { f.showsFilters = on; });
}
QString StudioFiles::periodName() const {
    return json::rawValue(fields_->period);
}
void StudioFiles::setPeriod(TimelinePeriod period) {
    fields_.update([&](auto& f) { f.period = period; });
}
void StudioFiles::setPeriodName(const QString& name) {
    // As with the quick filter, an unknown name changes nothing.
    if (const auto period = json::fromRawValue<TimelinePeriod>(name)) setPeriod(*period);
}
const QString& StudioFiles::search() const {
    return fields_->search;
}
void StudioFiles::setSearch(const QString& text) {
    fields_.update([&](auto& f) { f.search = text; });
}
qint64 StudioFiles::minimumMB() const {
    return fields_->minimumMB;
}
void StudioFiles::setMinimumMB(qint64 megabytes) {
    fields_.update([&](auto& f) { f.minimumMB = megabytes; });
}
void StudioFiles::setMinimumMBNumber(double megabytes) {
    // The fraction is cut off, so 2.7 becomes 2, and NaN becomes 0. Negative numbers pass through
    // unchanged in sign.
    setMinimumMB(StudioFields::wholeNumber(megabytes, 0));
}
QString StudioFiles::filterSymbol() const {
    return StudioPageRules::filterSymbol(fields_->period, fields_->minimumMB);
}
QStringList StudioFiles::selectedList() const {
    const std::set<QString>& selected = fields_->selected;
    // The ids come out in the set's sorted order, not in the order they were ticked.
    return QStringList(selected.begin(), selected.end());
}
void StudioFiles::setSelected(std::set<QString> ids) {
    // Moving out of ids is fine because update() calls the change exactly once.
    fields_.update([&](auto& f) { f.selected = std::move(ids); });
}
void StudioFiles::setSelectedList(const QStringList& ids) {
    // Repeated ids collapse: b, a, b becomes the set of a and b.
    setSelected(std::set<QString>(ids.begin(), ids.end()));
}
int StudioFiles::selectedCount() const {
    return int(fields_->selected.size());
}
int StudioFiles::selectionCount() const {
    // Counts the records the page derived, while selectedCount() counts the raw ids, which are not
    // checked against the files when set here.
    return int(fields_.selection().size());
}
void StudioFiles::keep(const QString& groupID, const QString& fileID) {
    // Adds the group's entry or overwrites it, so a group has at most one keeper. Whether the file
    // belongs to the group is not checked here.
    fields_.update([&](auto& f) { f.keepers[groupID] = fileID; });
}
bool StudioFiles::showGroupPopover() const {
    return fields_->showGroupPopover;
}
void StudioFiles::setShowGroupPopover(bool on) {
    fields_.update([&](auto& f) { f.showGroupPopover = on; });
}
const QString& StudioFiles::groupFolderName() const {
    return fields_->groupFolderName;
}
void StudioFiles::setGroupFolderName(const QString& text) {
    fields_.update([&](auto& f) { f.groupFolderName = text; });
}
bool StudioFiles::groupNameReady() const {
    return StudioPageRules::groupName(fields_->groupFolderName).has_value();
}

} // namespace kivo

#include "moc_studio_files.cpp"
