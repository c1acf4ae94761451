/*
 * Exercises the handoff part of the studio page against a scripted engine: a checklist, export
 * grants, the confirmation that ends in a ZIP, and the history of handoffs. An edit goes from the
 * page to the engine as a whole saved document; the tests compare that document with a copy in
 * which only the intended change was made, or check that no call was made at all. Edits reach the
 * page's row models once the calls have been answered, so tests that read rows after an edit
 * answer first.
 */
#include "studio_document_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using namespace kivo;
using namespace kivo::testing;

using StudioHandoffTest = StudioDocumentTest;

// The label is saved with its outer spaces, yet a label of spaces alone adds nothing: blankness is
// tested on the trimmed text while the typed text is what gets stored.
TEST_F(StudioHandoffTest, ChecklistEditsChangeOnlyTheProjectsList) {
    page->handoff()->setChecklistLabel("  in thử ");
    expectOneSave([&] { page->handoff()->addChecklistItem(); },
                  [&](StudioState& wanted) {
                      // The new item gets its id inside the page's code, so the test cannot build
                      // it beforehand. It is read back from the document sent in the last call,
                      // checked for label and tick, and then put into the expected document, which
                      // leaves every other difference to fail.
                      const DeliveryItem added =
                          script->arguments<StudioState>(script->calls.size() - 1).checklists.at(key()).back();
                      EXPECT_EQ(added.label, QString::fromUtf8("  in thử "));
                      EXPECT_FALSE(added.checked);
                      wanted.checklists[key()].push_back(added);
                  });
    // A successful add empties the field, so the same label is not added again by a second press.
    EXPECT_EQ(page->handoff()->checklistLabel(), QString());
    page->handoff()->setChecklistLabel("   ");
    expectNoCall([&] { page->handoff()->addChecklistItem(); });

    expectOneSave([&] { page->handoff()->setItemChecked(uuidText(item.id), true); },
                  [&](StudioState& wanted) { wanted.checklists[key()].front().checked = true; });
    // An id that is not in the list makes no call, unlike removing an unknown item, which still
    // saves the unchanged document.
    expectNoCall([&] { page->handoff()->setItemChecked(uuidText(newUuid()), true); });
    expectOneSave([&] { page->handoff()->removeChecklistItem(uuidText(item.id)); },
                  [&](StudioState& wanted) { wanted.checklists[key()].erase(wanted.checklists[key()].begin()); });
}

// The checklist's rows are kept by item: ticking one changes its row in place, adding one inserts a
// row, and the list is never rebuilt.
TEST_F(StudioHandoffTest, TheChecklistChangesRowByRow) {
    KeyedListModel& list = *page->handoff()->checklistItems();
    // In Fatal mode the tester aborts the run at the first model signal that does not fit the
    // rows, so a wrong insert range cannot pass unnoticed.
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Spies count only what is emitted after they are made, so they have to exist before the first
    // edit.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&list, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);

    expectOneSave([&] { page->handoff()->setItemChecked(uuidText(item.id), true); },
                  [&](StudioState& wanted) { wanted.checklists[key()].front().checked = true; });
    ASSERT_EQ(list.count(), 1);
    EXPECT_TRUE(list.get(0).value("checked").toBool());
    // One tick gives exactly one change signal and no insert, which lets a view keep its delegates
    // and scroll position.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(inserts.count(), 0);

    page->handoff()->setChecklistLabel("Logo");
    page->handoff()->addChecklistItem();
    answerAll();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.get(0).value("id").toString(), uuidText(item.id));
    EXPECT_EQ(list.get(1).value("label").toString(), "Logo");
    EXPECT_EQ(inserts.count(), 1);
    EXPECT_EQ(resets.count(), 0);
}

TEST_F(StudioHandoffTest, TwoItemsWithOneLabelAreRemovedOneByOne) {
    page->handoff()->setChecklistLabel("PDF");
    page->handoff()->addChecklistItem();
    answerAll();
    ASSERT_EQ(rowsOf(*page->handoff()->checklistItems()).size(), 2);
    // Row 1 is the item just added, since new items go to the end. Its id is the only thing that
    // tells it from a row with the same label, so removal must go by id and leave the first row.
    const QString second = rowsOf(*page->handoff()->checklistItems()).at(1).toMap().value("id").toString();
    page->handoff()->removeChecklistItem(second);
    answerAll();
    ASSERT_EQ(rowsOf(*page->handoff()->checklistItems()).size(), 1);
    EXPECT_EQ(rowsOf(*page->handoff()->checklistItems()).at(0).toMap().value("id").toString(), uuidText(item.id));
    // Emptied, the list stays; a project without one saves the document as it is.
    expectOneSave([&] { page->handoff()->removeChecklistItem(uuidText(item.id)); },
                  [&](StudioState& wanted) { wanted.checklists[key()].clear(); });
    // An emptied list and a missing one are different states: the project's key must survive the
    // removal of its last item.
    EXPECT_TRUE(viewModel->studio().checklists.contains(key()));
    page->selectProject(orbit.id);
    answerAll();
    expectOneSave([&] { page->handoff()->removeChecklistItem(uuidText(item.id)); }, [](StudioState&) {});
}

TEST_F(StudioHandoffTest, StoppingAccessRemovesOnlyThatGrant) {
    expectOneSave([&] { page->handoff()->removeExportGrant(uuidText(grant.id)); },
                  [&](StudioState& wanted) { wanted.exportGrants.erase(wanted.exportGrants.begin()); });
    ASSERT_EQ(rowsOf(*page->handoff()->exportGrants()).size(), 1);
    EXPECT_EQ(rowsOf(*page->handoff()->exportGrants()).at(0).toMap().value("displayPath"), "/out/two");
}

TEST_F(StudioHandoffTest, TheConfirmationAsksForTheExportFolderOrEndsSilently) {
    EXPECT_TRUE(page->handoff()->canReviewHandoff());
    page->handoff()->reviewHandoff();
    // Reviewing only raises the confirmation flag; cancelling lowers it again without a call to
    // the engine.
    EXPECT_TRUE(page->handoff()->approveHandoff());
    expectNoCall([&] { page->handoff()->cancelHandoff(); });
    EXPECT_FALSE(page->handoff()->approveHandoff());

    // The panel is cancelled: nothing is asked of the engine and nothing is said.
    page->handoff()->reviewHandoff();
    expectNoCall([&] { page->handoff()->confirmHandoff(); });
    EXPECT_FALSE(page->handoff()->approveHandoff());
    EXPECT_EQ(viewModel->error(), std::nullopt);

    // The folder is made on disk and set as the panel's answer before confirming, because the
    // confirmation asks for it at once. The flag must drop in this case too, and the chosen folder
    // must be the one that reaches the engine.
    const FilePath out = temp / QStringLiteral("out");
    QDir().mkpath(out.path());
    exportFolder = out;
    page->handoff()->reviewHandoff();
    page->handoff()->confirmHandoff();
    EXPECT_FALSE(page->handoff()->approveHandoff());
    ASSERT_EQ(script->calls.back().method(), "createHandoff");
    const auto& [project, reviewed, chosen] =
        script->arguments<std::tuple<Uuid, std::vector<FileRecord>, FolderGrant>>(script->calls.size() - 1);
    EXPECT_EQ(project, lumen.id);
    EXPECT_EQ(reviewed.size(), 3u);
    EXPECT_EQ(chosen.displayPath, out.path());
}

TEST_F(StudioHandoffTest, TheHandoffIsOnlyOfferedForTheLoadedProjectsFiles) {
    // The new project is selected while the inventory still belongs to the old one, so its files
    // must not be offered for this project.
    page->selectProject(orbit.id);
    EXPECT_FALSE(page->handoff()->canReviewHandoff()) << "Lumen's inventory";
    // The prepared snapshot is changed before the waiting calls are answered with it. Afterwards
    // the inventory does belong to the project, so the second refusal comes from its emptiness
    // alone.
    snapshot.inventory.clear();
    snapshot.inventoryProject = orbit.id;
    answerAll();
    EXPECT_EQ(viewModel->inventoryProject(), orbit.id);
    EXPECT_FALSE(page->handoff()->canReviewHandoff()) << "an empty inventory";
}

TEST_F(StudioHandoffTest, TheHistoryComesNewestFirst) {
    JournalEntry done;
    done.operation.destination = FilePath::absolute("/out/one/Lumen-handoff.zip");
    done.status = OperationStatus::completed;
    JournalEntry failed = done;
    failed.operation.destination = FilePath::absolute("/out/two/Lumen-handoff.zip");
    failed.status = OperationStatus::failed;
    failed.error = "The archive could not be made.";
    // The snapshot holds the entries in the order they were added, and the rows reverse it: the
    // failed entry, stored last, becomes row 0.
    snapshot.handoffs = {done, failed};
    viewModel->apply(snapshot);
    const QVariantList rows = rowsOf(*page->handoff()->handoffRows());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).toMap().value("destination"), "/out/two/Lumen-handoff.zip");
    EXPECT_EQ(rows.at(0).toMap().value("title").toString(), QString::fromUtf8("Lumen-handoff.zip · Thất bại"));
    EXPECT_FALSE(rows.at(0).toMap().value("error").toString().isEmpty());
    EXPECT_EQ(rows.at(1).toMap().value("error").toString(), QString());
}
