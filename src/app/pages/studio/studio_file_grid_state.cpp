/*
 * Shows a list of files as tiles in two stages: makeRows() builds plain rows from the records, and
 * updateRows() copies them and adds the preview and selection marks. The page's derivedChanged
 * leads to follow(), which takes the list first and then the marks. Ticks and openings go to the
 * page's files, so the marks change only once the page's fields have.
 */
#include "app/pages/studio/studio_file_grid_state.h"

#include "app/view_model/folder_place.h"
#include "app/view_model/view_rows.h"

namespace kivo {

namespace {

QByteArrayList gridRoles() {
    // Works on a copy, so the shared ViewRows list keeps its own roles.
    QByteArrayList roles = ViewRows::fileRecordRoles;
    roles << "folder"
          << "focused"
          << "selected";
    return roles;
}

} // namespace

StudioFileGridState::StudioFileGridState(QObject* parent)
    : QObject(parent), rows_(new KeyedListModel(gridRoles(), this)) {}

void StudioFileGridState::setPage(StudioPage* page) {
    const bool changed = page_.change(page, [this](StudioPage* state) {
        connect(state, &StudioPage::derivedChanged, this, &StudioFileGridState::follow);
    });
    if (!changed) return;
    // Records given before the page are said again with the page's projects.
    makeRows();
    follow();
    // follow() does nothing without a page, and an equal list makes setRecords() return early, so
    // the remade folder texts are pushed to the model here in every case.
    updateRows();
    Q_EMIT pageChanged();
}

void StudioFileGridState::setSource(const QString& source) {
    if (source == source_) return;
    source_ = source;
    follow();
    Q_EMIT sourceChanged();
}

void StudioFileGridState::setRecords(std::vector<FileRecord> records) {
    // follow() runs on each derivedChanged; an unchanged list keeps its plain rows and sends no
    // recordsChanged.
    if (records == records_) return;
    records_ = std::move(records);
    // Must come after records_ is set, which tileCount() reads, and before updateRows(), which
    // starts from plainRows_.
    makeRows();
    Q_EMIT recordsChanged();
    updateRows();
}

void StudioFileGridState::makeRows() {
    plainRows_.clear();
    plainRows_.reserve(tileCount());
    // Each tile says where its file lies, with its project: files of one name in two folders read apart.
    const std::vector<Project> noProjects;
    const std::vector<Project>& projects =
        page_ && page_->viewModel() ? page_->viewModel()->state().projects : noProjects;
    for (int at = 0; at < tileCount(); ++at) {
        const FileRecord& record = records_[std::size_t(at)];
        QVariantMap row = ViewRows::fileRecord(record);
        row.insert(QStringLiteral("folder"), FolderPlace::text(record.url.parent(), projects));
        plainRows_.append(row);
    }
}

void StudioFileGridState::setMarks(std::set<QString> selected, std::optional<QString> previewID) {
    selected_ = std::move(selected);
    previewID_ = std::move(previewID);
    updateRows();
}

void StudioFileGridState::follow() {
    if (!page_) return;
    // With any other source the records stay as they were given, and only the marks follow the
    // page.
    if (source_ == QStringLiteral("filtered")) setRecords(page_->filtered());
    if (source_ == QStringLiteral("inventory") && page_->viewModel()) setRecords(page_->viewModel()->inventory());
    setMarks(page_->fields().selected, page_->fields().previewID);
}

void StudioFileGridState::updateRows() {
    QList<QVariantMap> rows = plainRows_;
    for (QVariantMap& row : rows) {
        const QString id = row.value(QStringLiteral("id")).toString();
        // An empty previewID_ equals no id, so without a preview no tile is focused.
        row.insert(QStringLiteral("focused"), previewID_ == id);
        row.insert(QStringLiteral("selected"), selected_.contains(id));
    }
    rows_->update(rows);
    // The whole list is passed, not just the tiles: of 450 files, the 150 beyond the 300 rows
    // count too.
    allSelected_ = StudioPageRules::allSelected(selected_, records_);
    Q_EMIT marksChanged();
}

void StudioFileGridState::toggleAll() {
    if (!page_ || records_.empty()) return;
    // A list that is not reported as fully selected gets every file ticked, including those
    // without a tile.
    if (allSelected_) {
        page_->files()->deselectAll(records_);
    } else {
        page_->files()->selectAll(records_);
    }
}

void StudioFileGridState::open(const QString& id) {
    if (page_) page_->files()->openFile(id);
}

void StudioFileGridState::setChecked(const QString& id, bool checked) {
    if (page_) page_->files()->checkFile(id, checked);
}

} // namespace kivo

#include "moc_studio_file_grid_state.cpp"
