/*
 * Groups the page's files by label and publishes each group as a row. A new page, a switch of
 * active and the page's derivedChanged all lead to follow, which rebuilds madeCards_ and the rows
 * only when the records or the project differ from those last seen. group looks its label up in
 * madeCards_, so it acts on the same files the rows were built from.
 */
#include "app/pages/studio/studio_subjob_groups_state.h"

#include "core/classification/subjob_grouping.h"

#include <algorithm>

namespace kivo {

StudioSubjobGroupsState::StudioSubjobGroupsState(QObject* parent)
    : QObject(parent), cards_(new KeyedListModel({"id", "label", "count", "inOwnFolder", "files"}, this)) {}

void StudioSubjobGroupsState::setPage(StudioPage* page) {
    const bool changed = page_.change(page, [this](StudioPage* state) {
        connect(state, &StudioPage::derivedChanged, this, &StudioSubjobGroupsState::follow);
    });
    if (!changed) return;
    // Runs before pageChanged, so while the tool is active a listener finds the cards already made
    // for the new page.
    follow();
    Q_EMIT pageChanged();
}

void StudioSubjobGroupsState::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    follow();
    Q_EMIT activeChanged();
}

void StudioSubjobGroupsState::follow() {
    // While inactive the last cards stay as they are; setActive calls follow on the way back,
    // which catches up with what changed meanwhile.
    if (!active_) return;
    KivoViewModel* model = page_ ? page_->viewModel() : nullptr;
    static const std::vector<FileRecord> none;
    const std::vector<FileRecord>& records = model ? page_->records() : none;
    // The project's name and aliases are the prefixes the labels are found behind.
    std::optional<Project> project = model ? model->project(page_->fields().projectID) : std::nullopt;
    // made_ lets the first pass through: an empty list and no project would otherwise equal the
    // members' initial values and be skipped.
    if (made_ && records == seenRecords_ && project == seenProject_) return;
    made_ = true;
    seenRecords_ = records;
    seenProject_ = std::move(project);
    // Reads the members because project has just been moved from.
    madeCards_ = StudioToolRules::subjobCards(SubjobGrouping::groupFiles(seenRecords_, seenProject_));

    QList<QVariantMap> rows;
    rows.reserve(qsizetype(madeCards_.size()));
    for (const StudioToolRules::SubjobCard& card : madeCards_) {
        QVariantList files;
        files.reserve(qsizetype(card.files.size()));
        for (const FileRecord& file : card.files) {
            files.append(QVariantMap{{QStringLiteral("id"), file.id()},
                                     {QStringLiteral("name"), file.filename()},
                                     {QStringLiteral("fileExtension"), file.fileExtension()}});
        }
        // The label is unique among the cards, which come from a map keyed by it, so it can be the
        // row's id.
        rows.append({{QStringLiteral("id"), card.label},
                     {QStringLiteral("label"), card.label},
                     {QStringLiteral("count"), int(card.files.size())},
                     {QStringLiteral("inOwnFolder"), card.inOwnFolder},
                     {QStringLiteral("files"), files}});
    }
    cards_->update(rows);
}

void StudioSubjobGroupsState::group(const QString& label) {
    KivoViewModel* model = page_ ? page_->viewModel() : nullptr;
    if (!model) return;
    const auto card = std::ranges::find_if(madeCards_, [&](const auto& made) { return made.label == label; });
    if (card == madeCards_.end()) return;
    if (const std::optional<FilePath> parent = StudioToolRules::groupingParent(card->files)) {
        model->grouping()->group(card->files, card->label, *parent);
    }
}

void StudioSubjobGroupsState::reload() {
    KivoViewModel* model = page_ ? page_->viewModel() : nullptr;
    if (model && page_->fields().projectID) model->loadInventory(*page_->fields().projectID);
}

} // namespace kivo

#include "moc_studio_subjob_groups_state.cpp"
