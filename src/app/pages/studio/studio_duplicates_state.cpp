/*
 * Turns the duplicate groups held by a DuplicatesFeature into list rows, placed cards and the set
 * of copies that can be removed. The chain runs from page to view model to feature; a change of
 * either of the first two looks up the feature again and ends in follow(), as do changed fields
 * and changed groups. follow() rebuilds the rows from scratch, while new card sizes only place the
 * stored rows again. The actions check their preconditions and hand the work to the feature or to
 * the page's files, and never edit the rows themselves.
 */
#include "app/pages/studio/studio_duplicates_state.h"

#include "app/pages/studio/studio_tool_rules.h"
#include "app/view_model/view_rows.h"

#include <algorithm>

namespace kivo {

namespace {

// Both models are built with these roles; follow() fills exactly these keys in each row, and
// place() reads three of them back to work out the heights.
const QByteArrayList groupRoles{"id", "title", "sizeText", "files", "keeper", "keeperChosen"};

} // namespace

StudioDuplicatesState::StudioDuplicatesState(QObject* parent)
    : QObject(parent), groups_(new KeyedListModel(groupRoles, this)), cards_(new PlacedRows(groupRoles, 16, this)) {}

void StudioDuplicatesState::setPage(StudioPage* page) {
    const bool changed = page_.change(page, [this](StudioPage* state) {
        connect(state, &StudioPage::fieldsChanged, this, &StudioDuplicatesState::follow);
        connect(state, &StudioPage::viewModelChanged, this, &StudioDuplicatesState::watchViewModel);
    });
    if (!changed) return;
    // Runs before pageChanged is emitted, so a listener already finds the new page's groups and
    // notice here.
    watchViewModel();
    Q_EMIT pageChanged();
}

void StudioDuplicatesState::watchViewModel() {
    watched_.change(viewModel() ? viewModel()->duplicates() : nullptr, [this](DuplicatesFeature* duplicates) {
        connect(duplicates, &DuplicatesFeature::groupsChanged, this, &StudioDuplicatesState::follow);
        // The notice and the removed count are read straight from the feature by the getters, so
        // announcing the change is enough and no rows are rebuilt.
        connectEach(duplicates, {&DuplicatesFeature::noticeChanged, &DuplicatesFeature::removedChanged}, this,
                    &StudioDuplicatesState::changed);
    });
    // Runs even if the feature is the same as before: a new page over the same view model can
    // bring other keepers.
    follow();
}

void StudioDuplicatesState::follow() {
    static const std::vector<FileGroup> none;
    // Without a feature or a page the static empty containers stand in, so the same path yields no
    // rows and no removable ids.
    const std::vector<FileGroup>& found = watched_ ? watched_->groups() : none;
    static const std::map<QString, QString> noKeepers;
    const std::map<QString, QString>& keepers = page_ ? page_->fields().keepers : noKeepers;
    QList<QVariantMap> rows;
    rows.reserve(qsizetype(found.size()));
    FileIDSet removable;
    for (const FileGroup& group : found) {
        QVariantList files;
        files.reserve(qsizetype(group.files.size()));
        bool keeperChosen = false;
        for (const FileRecord& file : group.files) {
            QVariantMap row = ViewRows::fileRecord(file);
            row.insert(QStringLiteral("folder"), file.url.parent().path());
            files.append(row);
            // A returned record is the copy to keep if this file goes. In a group of a, b and c
            // where the rule answers for a and c, those two become removable, and one answer is
            // enough to set keeperChosen for the whole group.
            if (StudioToolRules::keptCopy(group, keepers, file.id())) {
                removable.ids.insert(file.id());
                keeperChosen = true;
            }
        }
        // The stored id is passed on even if none of the group's files bears it; keeperChosen is
        // what tells the two cases apart.
        const auto keeper = keepers.find(group.id);
        rows.append({{QStringLiteral("id"), group.id},
                     {QStringLiteral("title"), group.title},
                     {QStringLiteral("sizeText"), StudioToolRules::copySizeText(group)},
                     {QStringLiteral("files"), files},
                     {QStringLiteral("keeper"), keeper != keepers.end() ? keeper->second : QString()},
                     {QStringLiteral("keeperChosen"), keeperChosen}});
    }
    groups_->update(rows);
    // place() reads rows_, so the rows are stored before it runs, and groups_ has to take them
    // before they are moved away.
    rows_ = std::move(rows);
    place();
    removable_ = std::move(removable);
    // Emitted last, so that whoever reads removable() on this signal gets the set that belongs to
    // the new rows.
    Q_EMIT changed();
}

void StudioDuplicatesState::place() {
    std::vector<double> heights;
    heights.reserve(size_t(rows_.size()));
    for (const QVariantMap& row : rows_) {
        // One height per row, in the order of the rows. It depends on the number of copies, on
        // whether there is a size line and on whether a keeper is chosen, so a new keeper means
        // placing the cards again.
        heights.push_back(
            StudioToolRules::duplicateGroupHeight(int(row.value(QStringLiteral("files")).toList().size()),
                                                  !row.value(QStringLiteral("sizeText")).toString().isEmpty(),
                                                  row.value(QStringLiteral("keeperChosen")).toBool(), sizes_));
    }
    cards_->place(rows_, std::move(heights));
}

void StudioDuplicatesState::resize(StudioToolRules::DuplicateCardSizes sizes) {
    // The view sets each measure separately, and a repeated value must not cause another
    // placement.
    if (sizes == sizes_) return;
    sizes_ = sizes;
    place();
    Q_EMIT sizesChanged();
}

bool StudioDuplicatesState::canSearch() const {
    return page_ && page_->fields().projectID.has_value();
}

QString StudioDuplicatesState::explanation() const {
    return StudioToolRules::duplicatesExplanation(canSearch(), watched_ ? watched_->removed() : 0);
}

Notice StudioDuplicatesState::notice() const {
    return watched_ ? Notice(watched_->notice()) : Notice();
}

void StudioDuplicatesState::search() {
    if (!watched_ || !canSearch()) return;
    // canSearch() has already established both the page and the project id, which makes the two
    // dereferences here valid.
    watched_->find(*page_->fields().projectID, page_->folder());
}

void StudioDuplicatesState::stop() {
    if (watched_) watched_->cancel(false);
}

void StudioDuplicatesState::keep(const QString& groupID, const QString& fileID) {
    if (page_) page_->files()->keep(groupID, fileID);
}

void StudioDuplicatesState::trash(const QString& groupID, const QString& fileID) {
    if (!watched_ || !page_) return;
    const std::vector<FileGroup>& found = watched_->groups();
    // The ids are looked up in the feature's current groups, not in the rows, so a card whose
    // group or file is gone does nothing. The keeper is then asked for again by the same rule that
    // filled removable_.
    const auto group = std::ranges::find_if(found, [&](const FileGroup& g) { return g.id == groupID; });
    if (group == found.end()) return;
    const auto file = std::ranges::find_if(group->files, [&](const FileRecord& f) { return f.id() == fileID; });
    if (file == group->files.end()) return;
    if (const std::optional<FileRecord> kept = StudioToolRules::keptCopy(*group, page_->fields().keepers, fileID)) {
        watched_->trash(*file, *kept);
    }
}

} // namespace kivo

#include "moc_studio_duplicates_state.cpp"
