/*
 * Checks the list of projects on the projects page while a staged view model feeds it. Projects go
 * in through a snapshot, the list filters them by search text and the archived switch, and the
 * tests read the rows back. Signal spies show how the rows changed, not just which rows are left.
 */
#include "app/pages/projects/projects_page_list.h"

#include "app/preview/preview_stage.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The projects keep the order of the names given, so a test can pass them unsorted.
Snapshot withProjects(const QStringList& names) {
    Snapshot snapshot;
    for (const QString& name : names) {
        snapshot.state.projects.push_back(
            Project::make(name, FilePath::absolute(QStringLiteral("/home/an/Projects/") + name)));
    }
    return snapshot;
}

QStringList listedNames(ProjectsPageList& list) {
    QStringList names;
    for (int row = 0; row < list.count(); ++row) names.append(list.rows()->get(row).value("name").toString());
    return names;
}

} // namespace

TEST(ProjectsPageList, FollowsTheStateTheSearchAndTheSwitchByKey) {
    // The names go in out of order, so the alphabetical rows below prove that the list sorts them.
    const auto staged = PreviewStage::viewModel(
        withProjects({QStringLiteral("Gamma"), QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    KivoViewModel& model = *staged;
    ProjectsPageList list;
    // Attached while the list is still empty, so the first fill is checked too.
    QAbstractItemModelTester tester(list.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(list.rows(), &QAbstractItemModel::modelReset);
    QSignalSpy insertions(list.rows(), &QAbstractItemModel::rowsInserted);
    QSignalSpy counts(&list, &ProjectsPageList::countChanged);

    list.setViewModel(&model);
    EXPECT_EQ(listedNames(list), (QStringList{"Alpha", "Beta", "Gamma"}));
    // The first fill inserts rows. Clearing here makes the later zero speak for the searches
    // alone.
    insertions.clear();

    // Typing narrows the list by removing rows only: the rows left are the same rows.
    list.setSearch(QStringLiteral("a"));
    EXPECT_EQ(listedNames(list), (QStringList{"Alpha", "Beta", "Gamma"}));
    list.setSearch(QStringLiteral("al"));
    EXPECT_EQ(listedNames(list), QStringList{"Alpha"});
    EXPECT_EQ(insertions.count(), 0);

    Snapshot next = withProjects({});
    next.state.projects = model.state().projects;
    Project archived =
        Project::make(QStringLiteral("Alte"), FilePath::absolute(QStringLiteral("/home/an/Projects/Alte")));
    // Alte matches the search "al", so the archived status alone keeps it hidden until the switch
    // is on.
    archived.status = ProjectStatus::archived;
    next.state.projects.push_back(archived);
    model.apply(next);
    EXPECT_EQ(listedNames(list), QStringList{"Alpha"});
    list.setShowArchived(true);
    EXPECT_EQ(listedNames(list), (QStringList{"Alpha", "Alte"}));

    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(counts.count(), 3); // 3, 1, 2: a state that changed nothing listed changes no count
}

TEST(ProjectsPageList, WithoutAViewModelListsNothing) {
    const auto staged = PreviewStage::viewModel(withProjects({QStringLiteral("Alpha")}));
    KivoViewModel& model = *staged;
    ProjectsPageList list;
    list.setViewModel(&model);
    EXPECT_EQ(list.count(), 1);
    list.setViewModel(nullptr);
    EXPECT_EQ(list.count(), 0);
    // A detached list must not hear the old model any more, so this new state leaves it at zero.
    model.apply(withProjects({QStringLiteral("Beta")}));
    EXPECT_EQ(list.count(), 0);
}
