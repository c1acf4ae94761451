/*
 * Groups the page's filtered files by work session or by version and shows the first groups as
 * rows. A new page, kind or active state, and each derivedChanged of the page, lead to follow(),
 * which picks the grouping and hands the result to setGroups(). That method can also be called
 * directly with ready groups.
 */
#include "app/pages/studio/studio_file_groups_state.h"

#include "app/view_model/folder_place.h"
#include "core/studio/file_insights.h"

namespace kivo {

StudioFileGroupsState::StudioFileGroupsState(QObject* parent)
    : QObject(parent), rows_(new KeyedListModel({"id", "title", "count", "folder", "files"}, this)) {}

void StudioFileGroupsState::setPage(StudioPage* page) {
    const bool changed = page_.change(page, [this](StudioPage* state) {
        connect(state, &StudioPage::derivedChanged, this, &StudioFileGroupsState::follow);
    });
    if (!changed) return;
    follow();
    Q_EMIT pageChanged();
}

void StudioFileGroupsState::setKind(const QString& kind) {
    if (kind == kind_) return;
    kind_ = kind;
    follow();
    Q_EMIT kindChanged();
}

void StudioFileGroupsState::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    // Changes that came while inactive were skipped, so becoming active groups the files as they
    // are now.
    follow();
    Q_EMIT activeChanged();
}

void StudioFileGroupsState::follow() {
    // Returning here leaves the rows and the total of the last grouping in place; nothing is
    // cleared. An unknown kind has the same effect.
    if (!page_ || !active_) return;
    if (kind_ == QStringLiteral("sessions")) {
        setGroups(FileInsights::sessions(page_->filtered()));
    } else if (kind_ == QStringLiteral("versions")) {
        setGroups(FileInsights::versions(page_->filtered()));
    }
}

void StudioFileGroupsState::setGroups(const std::vector<FileGroup>& groups) {
    QList<QVariantMap> rows;
    // Only the rows are cut: 250 groups give 100 rows and a total of 250.
    const std::size_t shown = std::min<std::size_t>(groups.size(), StudioPageRules::groupLimit);
    rows.reserve(qsizetype(shown));
    const std::vector<Project> noProjects;
    const std::vector<Project>& projects =
        page_ && page_->viewModel() ? page_->viewModel()->state().projects : noProjects;
    for (std::size_t at = 0; at < shown; ++at) {
        const FileGroup& group = groups[at];
        // A group's files share the folder they were grouped by; its title (a time, a name) does not
        // say which.
        const QString folder =
            group.files.empty() ? QString() : FolderPlace::text(group.files.front().sourceFolder, projects);
        rows.append({{QStringLiteral("id"), group.id},
                     {QStringLiteral("title"), group.title},
                     {QStringLiteral("count"), int(group.files.size())},
                     {QStringLiteral("folder"), folder},
                     {QStringLiteral("files"), QVariant::fromValue(FileRecordList{group.files})}});
    }
    rows_->update(rows);
    // Compared with the full number found, so going from 250 groups to 260 is announced although
    // there are 100 rows both times. The rows are already updated by then.
    if (int(groups.size()) != total_) {
        total_ = int(groups.size());
        Q_EMIT totalChanged();
    }
}

} // namespace kivo

#include "moc_studio_file_groups_state.cpp"
