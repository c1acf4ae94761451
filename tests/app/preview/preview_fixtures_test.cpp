/*
 * Checks the sample data made for previews, and how a view model presents a snapshot to the views.
 * The sample is first read as a plain snapshot, then through ready-made models, which have to work
 * with no engine behind them. The other tests stage a view model on a snapshot of their choice,
 * change it through its own methods and watch what the views would see: list rows, Qt signals and
 * feedback values. Each test builds its own models, so no state passes between them.
 */
#include "app/preview/preview_fixtures.h"

#include "app/preview/preview_stage.h"
#include "app/view_model/kivo_view_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

using namespace kivo;

namespace {

// Reads one role of each row, in row order, through the model's own get(). A role that a row lacks
// gives an empty string, so a misspelt role shows up as a failed comparison.
QStringList column(KeyedListModel& model, const QString& role) {
    QStringList values;
    for (int at = 0; at < model.count(); ++at) {
        values.append(model.get(at).value(role).toString());
    }
    return values;
}

} // namespace

TEST(PreviewFixtures, TheSampleHoldsThreeProjectsTwoFoldersAndThreeClassifiedFiles) {
    const Snapshot sample = PreviewFixtures::sample(Instant::fromUnixSeconds(1'700'000'000));

    ASSERT_EQ(sample.state.projects.size(), 3u);
    const Project& brand = sample.state.projects[0];
    EXPECT_EQ(brand.destinationFolder.path(), "/preview/Projects/" + brand.name);
    EXPECT_EQ(brand.aliases, QStringList{"LUMEN"});
    // The second project's name is its folder's name, a space and more text, while the third
    // project's name and folder are the same.
    EXPECT_TRUE(sample.state.projects[1].name.startsWith(sample.state.projects[1].destinationFolder.name() + " "));
    EXPECT_EQ(sample.state.projects[2].destinationFolder.name(), sample.state.projects[2].name);
    for (const Project& project : sample.state.projects) {
        EXPECT_EQ(project.status, ProjectStatus::active);
        // Only the brand project may have aliases. It is recognised by its address, which works
        // because both are references into the same list; looping over copies would break this.
        EXPECT_TRUE(project.aliases.isEmpty() || &project == &brand);
    }

    ASSERT_EQ(sample.state.grants.size(), 3u);
    EXPECT_EQ(sample.state.grants[0].displayPath, "/preview/Desktop");
    EXPECT_EQ(sample.state.grants[0].role, FolderGrant::Role::watch);
    EXPECT_EQ(sample.state.grants[1].displayPath, "/preview/Projects");
    EXPECT_EQ(sample.state.grants[1].role, FolderGrant::Role::projectHome);
    EXPECT_EQ(sample.state.grants[2].displayPath, "/preview/Downloads");
    EXPECT_EQ(sample.state.grants[2].role, FolderGrant::Role::watch);
    // The settings' diagnostics: more decisions than the ten offered to undo, oldest first, and an
    // association whose project is gone.
    EXPECT_EQ(sample.state.learning.feedback.size(), 12u);
    EXPECT_LT(sample.state.learning.feedback.front().timestamp, sample.state.learning.feedback.back().timestamp);
    ASSERT_EQ(sample.state.learning.associations.size(), 5u);
    // The last association is the one without a project, so its ID must match none of the three.
    EXPECT_FALSE(std::any_of(sample.state.projects.begin(), sample.state.projects.end(), [&](const Project& project) {
        return project.id == sample.state.learning.associations.back().projectID;
    }));
    EXPECT_TRUE(sample.state.grants[0].bookmark.isEmpty());
    EXPECT_TRUE(sample.state.assignments.empty()) << "the assignment steers the classifier only";
    // Unset is not the same as false here: the sample leaves the question unanswered.
    EXPECT_FALSE(sample.state.settings.onboardingCompleted.has_value());

    ASSERT_EQ(sample.files.size(), 3);
    const struct {
        QString name;
        std::uint64_t inode;
        std::uint64_t size;
    } expected[] = {{"Lumen_final.png", 1, 12'400'000}, {"Lumen_KV_v4.psd", 2, 800'000'000}, {"final.png", 3, 900'000}};
    for (int at = 0; at < 3; ++at) {
        const FileRecord& file = sample.files[at].file;
        EXPECT_EQ(file.filename(), expected[at].name);
        EXPECT_EQ(file.sourceFolder.path(), "/preview/Desktop");
        // The file's own time is 0 even though the sample was made for a later moment, so the
        // identities do not depend on the time passed in.
        EXPECT_EQ(file.identity, (FileIdentity{0, expected[at].inode, expected[at].size, Instant::fromUnixSeconds(0)}));
        EXPECT_FALSE(file.created.has_value());
    }
    // The first file was scored against the brand project alone; the assigned key visual is that
    // project's working file.
    ASSERT_FALSE(sample.files[0].candidates.empty());
    for (const Candidate& candidate : sample.files[0].candidates) {
        EXPECT_EQ(candidate.projectID, brand.id);
    }
    EXPECT_EQ(sample.files[1].prediction()->projectID, brand.id);
    EXPECT_EQ(sample.files[1].category, Category::working);
    EXPECT_EQ(sample.files[1].state, ConfidenceState::ready);
}

TEST(PreviewFixtures, EachModelIsItsOwnAndShowsTheSampleAtOnce) {
    const auto first = PreviewFixtures::model();
    const auto second = PreviewFixtures::model();
    // The testers check their model each time it changes and end the program at the first broken
    // rule, so they are attached before anything is done to the model.
    QAbstractItemModelTester files(first->fileList(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester projects(first->projectList(), QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(column(*first->fileList(), "name"), (QStringList{"Lumen_final.png", "Lumen_KV_v4.psd", "final.png"}));
    EXPECT_EQ(first->projectList()->count(), 3);
    // Each model makes its own sample with new IDs, so even the same project differs between the
    // two.
    EXPECT_NE(first->state().projects[0].id, second->state().projects[0].id);

    // No engine, no session store and no failure: the pages show their normal state, actions do
    // nothing and changing one model leaves the other as it was.
    EXPECT_FALSE(first->startupFailure().has_value());
    EXPECT_FALSE(first->error().has_value());
    // The function given to the runner fails the test if it is ever run. The empty future is there
    // only to satisfy the return type.
    first->runner().perform([](EngineApi&) -> QFuture<EngineReply<Snapshot>> {
        ADD_FAILURE() << "no engine is called";
        return {};
    });
    // An action that was never started must not leave the model waiting for a reply.
    EXPECT_FALSE(first->busy());
    first->navigation()->setPageName("History");
    EXPECT_EQ(first->navigation()->pageName(), "History");
    // The second model still shows its first page, so the navigation is not shared.
    EXPECT_EQ(second->navigation()->pageName(), "Overview");
    EXPECT_FALSE(first->sessionNotice().has_value()) << "saving the session without a store does nothing";
}

TEST(ViewModelForViews, ListsFollowEachSnapshotByKey) {
    const auto staged = PreviewStage::viewModel(PreviewFixtures::sample());
    KivoViewModel& model = *staged;
    QAbstractItemModelTester tester(model.fileList(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The spies are made after the sample is staged, so they count only the signals of the apply
    // below.
    QSignalSpy resets(model.fileList(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(model.fileList(), &QAbstractItemModel::rowsRemoved);

    // The next snapshot keeps the state and files the model already has, except for the file at
    // index 1. The two remaining files are therefore known to the list by their keys.
    Snapshot next;
    next.state = model.state();
    next.files = model.files();
    next.files.removeAt(1);
    model.apply(next);

    EXPECT_EQ(column(*model.fileList(), "name"), (QStringList{"Lumen_final.png", "final.png"}));
    EXPECT_EQ(column(*model.fileList(), "confidence")[1], "No Idea");
    // One removal and no reset: the list was compared with the new snapshot and only the missing
    // row was taken out. A reset would show the same names, but views would lose their place and
    // selection.
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(resets.count(), 0);
}

TEST(ViewModelForViews, PageNamesAreExactRawValues) {
    const auto staged = PreviewStage::viewModel(Snapshot{});
    KivoViewModel& model = *staged;
    QSignalSpy announced(model.navigation(), &PageNavigation::pageChanged);
    // None of these is the exact name of a page, so each one leaves the page as it was and sends
    // no signal.
    for (const QString& name : {QStringLiteral("companion"), QStringLiteral(""), QStringLiteral("Nowhere")}) {
        model.navigation()->setPageName(name);
    }
    EXPECT_EQ(model.navigation()->pageName(), "Overview");
    EXPECT_EQ(announced.count(), 0);
    model.navigation()->setPageName("Match");
    EXPECT_EQ(model.navigation()->page(), Page::match);
    model.navigation()->setPageName("Match");
    // One signal for the move to Match and one for naming it again.
    EXPECT_EQ(announced.count(), 2) << "the same page again is still announced";
}

TEST(ViewModelForViews, OnlyTrueCountsAsOnboardingCompleted) {
    const std::optional<bool> values[] = {std::nullopt, false, true};
    for (const auto& value : values) {
        Snapshot snapshot;
        snapshot.state.settings.onboardingCompleted = value;
        const auto staged = PreviewStage::viewModel(snapshot);
        KivoViewModel& model = *staged;
        // An optional without a value is not equal to true, so the expected results are false,
        // false and true. Unset and false both count as not completed.
        EXPECT_EQ(model.onboardingCompleted(), value == true);
    }
}

TEST(ViewModelForViews, AFinishedCardClearsOnlyItsOwnFeedback) {
    const auto staged = PreviewStage::viewModel(Snapshot{});
    KivoViewModel& model = *staged;
    // Without feedback the views get an invalid QVariant, not an empty feedback value.
    EXPECT_FALSE(model.feedback().isValid());
    KivoActionFeedback first;
    first.name = QStringLiteral("a.png");
    model.setActionFeedback(first);
    // Kept as text because finishing a card is done by ID, and the next feedback replaces this
    // one.
    const QString firstID = model.feedbackId();
    EXPECT_EQ(firstID, uuidText(first.id));
    EXPECT_EQ(model.feedback().value<KivoActionFeedback>().name, "a.png");

    KivoActionFeedback second;
    second.kind = KivoActionFeedback::Kind::trash;
    model.setActionFeedback(second);
    // The first card ends after the second has taken its place. Its ID is no longer the current
    // one, so the call must leave the second card's feedback alone.
    model.finishFeedback(firstID);
    ASSERT_TRUE(model.actionFeedback().has_value());
    EXPECT_EQ(model.feedback().value<KivoActionFeedback>().kindName(), "trash");

    // With the current ID the feedback is cleared, and the ID the views read becomes empty with
    // it.
    model.finishFeedback(model.feedbackId());
    EXPECT_FALSE(model.actionFeedback().has_value());
    EXPECT_TRUE(model.feedbackId().isEmpty());
}
