/*
 * Drives the studio page's editing controls over a scripted engine and compares the whole document
 * each control sends with the one expected. A control on the page goes through the view model and
 * is recorded by the script as a call, which stays open until it is answered. The answer carries
 * the fixture's snapshot, and a save first writes its own document into that snapshot, so later
 * steps build on earlier saves. The snapshot thus stands for the engine's state: a test that
 * changes it has to do so before the open calls are answered, or apply it itself. Set-up chooses
 * the Lumen project and answers what that sends.
 */
#include "app/pages/studio_page_state.h"

#include "../view_model/view_model_harness.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace kivo;
using namespace kivo::testing;

namespace {

FileRecord documentFile(const QString& path) {
    const FilePath url = FilePath::absolute(path);
    // Counts up across calls, so two records of the same path still differ in identity. The c.pdf
    // linked in the collection and the c.pdf of the inventory are such a pair, which lets a test
    // notice if one takes the other's place.
    static std::uint64_t inode = 500;
    return FileRecord{url, url.parent(), FileIdentity{1, ++inode, 2048, localTime(2024, 5, 9, 12, 0)}, std::nullopt,
                      std::nullopt};
}

} // namespace

// The references, delivery and rules tools over the fake engine: every control that edits the studio
// document sends exactly one save, of the current document with only its own field changed.
class StudioDocumentTest : public ViewModelTest {
protected:
    void SetUp() override {
        // The folder is read when the panel is asked for, not now, so a test can set exportFolder
        // after the view model exists.
        panel = [this](const FolderPanel&) { return exportFolder; };
        viewModel = started();
        snapshot.state.projects = {lumen, orbit};
        snapshot.inventory = {documentFile("/p/Lumen/a.png"), documentFile("/p/Lumen/b.png"),
                              documentFile("/p/Lumen/c.pdf")};
        snapshot.inventoryProject = lumen.id;
        snapshot.studio.collections = {collection};
        // Only Lumen gets a checklist and rules. Orbit has no entry in either map, and the tests
        // that switch to it depend on that.
        snapshot.studio.checklists[uuidText(lumen.id)] = {item};
        snapshot.studio.categoryRules[uuidText(lumen.id)] = {{"psd", Category::assets}};
        snapshot.studio.exportGrants = {grant, otherGrant};
        viewModel->apply(snapshot);
        page = std::make_unique<StudioPageState>();
        page->setViewModel(viewModel.get());
        page->appear();
        page->selectProject(lumen.id);
        // Choosing a project sends a call of its own; answering it here starts each test with none
        // open.
        answerAll();
    }

    // Answers every call still open with the engine's state, a save with the document it was given.
    void answerAll() {
        // The size is read again on each pass, so a call sent while an earlier answer is handled
        // is answered too. The index outlives the function, so no call is answered twice.
        for (; answered < script->calls.size(); ++answered) {
            // The saved document has to be in the snapshot before the answer goes out; otherwise
            // the reply would carry the old document and the save would seem to be undone.
            if (script->calls[answered].method() == "saveStudio") {
                snapshot.studio = script->arguments<StudioState>(answered);
            }
            script->answer(answered, snapshot);
            // Lets the work queued by this answer run before the next call is answered.
            QCoreApplication::processEvents();
        }
    }

    // `action` sends exactly one save: of the document as it was, changed by `expected` alone (which
    // runs after the action, so that it can name what the action made).
    void expectOneSave(const std::function<void()>& action, const std::function<void(StudioState&)>& expected) {
        // A copy made before the action, so nothing the action does to the view model's document
        // can reach the expectation.
        StudioState wanted = viewModel->studio();
        const size_t before = script->calls.size();
        action();
        expected(wanted);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(script->calls.size(), before + 1) << "one call";
        ASSERT_EQ(script->calls.back().method(), "saveStudio");
        // The calls were counted before the action, so that count is the index of the new save.
        // Comparing the encoded documents means that a change to a field the test did not name
        // fails too.
        EXPECT_EQ(json::encodeDocument(script->arguments<StudioState>(before)), json::encodeDocument(wanted));
        answerAll();
        // Once answered, the view model has to hold the same document, which shows that the reply
        // was taken over.
        EXPECT_EQ(json::encodeDocument(viewModel->studio()), json::encodeDocument(wanted));
    }

    void expectNoCall(const std::function<void()>& action) {
        // Counts calls of every method, so a load sent by mistake fails here as well as a save.
        const size_t before = script->calls.size();
        action();
        EXPECT_EQ(script->calls.size(), before);
    }

    QString key() const { return uuidText(lumen.id); }

    // Declared before the page and so destroyed after it, since the page is given a raw pointer to
    // the view model.
    std::unique_ptr<KivoViewModel> viewModel;
    std::unique_ptr<StudioPageState> page;
    // Index of the first call not yet answered by answerAll.
    size_t answered = 0;
    // What the export panel answers; cancelled while none.
    std::optional<FilePath> exportFolder;
    Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    Project orbit = Project::make("Orbit", FilePath::absolute("/p/Orbit"));
    // Its file has the path of the inventory's third file but was made by a separate documentFile
    // call, so the two records have different inodes.
    ReferenceCollection collection{newUuid(), "Moodboard", {documentFile("/p/Lumen/c.pdf")}};
    DeliveryItem item{newUuid(), "PDF", false};
    FolderGrant grant{newUuid(), QByteArray("b1"), "/out/one", FolderGrant::Role::watch};
    FolderGrant otherGrant{newUuid(), QByteArray("b2"), "/out/two", FolderGrant::Role::watch};
    Snapshot snapshot = liveRun();
};

TEST_F(StudioDocumentTest, CreatingACollectionChoosesItAndEmptiesTheField) {
    page->setCollectionName("  Refs \n");
    EXPECT_TRUE(page->collectionNameReady());
    expectOneSave([&] { page->createCollection(); },
                  [&](StudioState& wanted) {
                      // The page makes the new ID, so the expectation reads it back after the
                      // action. The name is saved trimmed: "  Refs \n" becomes "Refs".
                      wanted.collections.push_back({*parseUuid(page->collectionIDText()), "Refs", {}});
                  });
    EXPECT_EQ(page->collectionName(), QString());
    EXPECT_TRUE(page->hasCollection());
    EXPECT_EQ(page->collectionRows().size(), 2);

    // White space alone trims to nothing, so the name is not ready and creating sends no call.
    page->setCollectionName(" \n ");
    EXPECT_FALSE(page->collectionNameReady());
    expectNoCall([&] { page->createCollection(); });
}

TEST_F(StudioDocumentTest, LinksAreAddedFromTheSelectionAndRemovedByPath) {
    page->setCollectionIDText(uuidText(collection.id));
    // c.pdf is linked already and is passed over; a.png is the inventory's first file and is
    // appended. Had c.pdf been replaced by the inventory's record, its other inode would show in
    // the comparison.
    page->setSelectedList({"/p/Lumen/c.pdf", "/p/Lumen/a.png"});
    // The link already there keeps its place and record; the new one follows in page order.
    expectOneSave([&] { page->addLinks(); },
                  [&](StudioState& wanted) { wanted.collections[0].files.push_back(snapshot.inventory.at(0)); });
    page->setSelectedList({"/p/Lumen/a.png"});
    // Adding a file that is already linked still sends a save, of an unchanged document.
    expectOneSave([&] { page->addLinks(); }, [](StudioState&) {});
    // The ticks stay.
    EXPECT_EQ(page->selectedCount(), 1);
    expectOneSave([&] { page->removeLink("/p/Lumen/c.pdf"); },
                  [&](StudioState& wanted) {
                      std::erase_if(wanted.collections[0].files,
                                    [](const FileRecord& f) { return f.id() == "/p/Lumen/c.pdf"; });
                  });
    EXPECT_EQ(page->linkRows().size(), 1);
}

TEST_F(StudioDocumentTest, RemovingTheCollectionSavesAndChoosesNone) {
    page->setCollectionIDText(uuidText(collection.id));
    // The fixture has one collection, so an empty list is what remains.
    expectOneSave([&] { page->removeCollection(); }, [](StudioState& wanted) { wanted.collections.clear(); });
    EXPECT_EQ(page->collectionIDText(), QString());
    EXPECT_FALSE(page->hasCollection());
    // A collection gone meanwhile: adding and removing links save nothing.
    page->setCollectionIDText(uuidText(collection.id));
    page->setSelectedList({"/p/Lumen/a.png"});
    expectNoCall([&] { page->addLinks(); });
    expectNoCall([&] { page->removeLink("/p/Lumen/c.pdf"); });
    // Removing it again still saves, the document unchanged.
    expectOneSave([&] { page->removeCollection(); }, [](StudioState&) {});
}

TEST_F(StudioDocumentTest, OpeningALinkPreviewsAndFocusesIt) {
    // The collection has to be chosen first, because the link rows come from the chosen one.
    page->setCollectionIDText(uuidText(collection.id));
    page->openLink("/p/Lumen/c.pdf");
    EXPECT_EQ(page->previewIDText(), "/p/Lumen/c.pdf");
    ASSERT_TRUE(page->previewFile());
    EXPECT_TRUE(page->linkRows().at(0).toMap().value("focused").toBool());
}

TEST_F(StudioDocumentTest, ChecklistEditsChangeOnlyTheProjectsList) {
    // Unlike a collection's name, the label is saved with its outer spaces. They count only for
    // the check on blank labels below, where "   " is refused.
    page->setChecklistLabel("  in thử ");
    expectOneSave([&] { page->addChecklistItem(); },
                  [&](StudioState& wanted) {
                      // The item's ID is made by the page, so the item is taken from the save
                      // itself. That alone would compare it with itself, hence the separate checks
                      // of its label and tick.
                      const DeliveryItem added =
                          script->arguments<StudioState>(script->calls.size() - 1).checklists.at(key()).back();
                      EXPECT_EQ(added.label, QString::fromUtf8("  in thử "));
                      EXPECT_FALSE(added.checked);
                      wanted.checklists[key()].push_back(added);
                  });
    EXPECT_EQ(page->checklistLabel(), QString());
    page->setChecklistLabel("   ");
    expectNoCall([&] { page->addChecklistItem(); });

    expectOneSave([&] { page->setItemChecked(uuidText(item.id), true); },
                  [&](StudioState& wanted) { wanted.checklists[key()].front().checked = true; });
    // Ticking an unknown ID sends nothing, whereas removing an unknown ID still saves the document
    // as it is.
    expectNoCall([&] { page->setItemChecked(uuidText(newUuid()), true); });
    expectOneSave([&] { page->removeChecklistItem(uuidText(item.id)); },
                  [&](StudioState& wanted) { wanted.checklists[key()].erase(wanted.checklists[key()].begin()); });
}

TEST_F(StudioDocumentTest, TwoItemsWithOneLabelAreRemovedOneByOne) {
    page->setChecklistLabel("PDF");
    page->addChecklistItem();
    answerAll();
    ASSERT_EQ(page->checklistRows().size(), 2);
    // New items go to the end, so the second row is the one just added and the first is the
    // fixture's, which is also labelled "PDF". Only the ID tells them apart.
    const QString second = page->checklistRows().at(1).toMap().value("id").toString();
    page->removeChecklistItem(second);
    answerAll();
    ASSERT_EQ(page->checklistRows().size(), 1);
    EXPECT_EQ(page->checklistRows().at(0).toMap().value("id").toString(), uuidText(item.id));
    // Emptied, the list stays; a project without one saves the document as it is.
    expectOneSave([&] { page->removeChecklistItem(uuidText(item.id)); },
                  [&](StudioState& wanted) { wanted.checklists[key()].clear(); });
    EXPECT_TRUE(viewModel->studio().checklists.contains(key()));
    page->selectProject(orbit.id);
    answerAll();
    expectOneSave([&] { page->removeChecklistItem(uuidText(item.id)); }, [](StudioState&) {});
}

TEST_F(StudioDocumentTest, StoppingAccessRemovesOnlyThatGrant) {
    // The first grant goes; the row left has to be the one for "/out/two".
    expectOneSave([&] { page->removeExportGrant(uuidText(grant.id)); },
                  [&](StudioState& wanted) { wanted.exportGrants.erase(wanted.exportGrants.begin()); });
    ASSERT_EQ(page->exportGrantRows().size(), 1);
    EXPECT_EQ(page->exportGrantRows().at(0).toMap().value("displayPath"), "/out/two");
}

TEST_F(StudioDocumentTest, RulesAreSavedNormalisedAndRemoved) {
    // The extension is trimmed, loses its leading dot and is put in lower case before it becomes
    // the key: " .PNG " is saved as "png".
    page->setRuleExtension(" .PNG ");
    page->setRuleCategoryName("Reference");
    expectOneSave([&] { page->saveRule(); },
                  [&](StudioState& wanted) { wanted.categoryRules[key()]["png"] = Category::reference; });
    // The field and the category stay for the next one.
    EXPECT_EQ(page->ruleExtension(), " .PNG ");
    EXPECT_EQ(page->ruleCategoryName(), "Reference");
    QStringList rows;
    for (const QVariant& row : page->ruleRowList()) rows.append(row.toMap().value("text").toString());
    // Rows come in order of extension, not of entry: the png rule was added after the psd one but
    // is listed before it.
    EXPECT_EQ(rows, (QStringList{QString::fromUtf8(".png → Tham khảo"), QString::fromUtf8(".psd → Tài nguyên")}));

    expectOneSave([&] { page->removeRule("psd"); },
                  [&](StudioState& wanted) { wanted.categoryRules[key()].erase("psd"); });
    // A project without rules: the document is saved as it is, no map made.
    page->selectProject(orbit.id);
    answerAll();
    expectOneSave([&] { page->removeRule("png"); }, [](StudioState&) {});
}

TEST_F(StudioDocumentTest, AnInvalidExtensionRaisesTheErrorAndSavesNothing) {
    // The dot inside the text is not a leading one, so it is not dropped and the extension is
    // refused. The field keeps the text, ready to be corrected.
    page->setRuleExtension("p.sd");
    expectNoCall([&] { page->saveRule(); });
    EXPECT_EQ(viewModel->error(), QString::fromUtf8("Đuôi tệp chỉ gồm chữ và số."));
    EXPECT_EQ(page->ruleExtension(), "p.sd");
}

TEST_F(StudioDocumentTest, EveryStepperStepIsOneSave) {
    // Each save is answered before the next step, so the second and third documents also have to
    // carry the limits set before them.
    expectOneSave([&] { page->setImageLimit("minimumWidth", 100); },
                  [](StudioState& wanted) { wanted.imageRequirements.minimumWidth = 100; });
    expectOneSave([&] { page->setImageLimit("minimumHeight", 200); },
                  [](StudioState& wanted) { wanted.imageRequirements.minimumHeight = 200; });
    expectOneSave([&] { page->setImageLimit("maximumMegabytes", 49); },
                  [](StudioState& wanted) { wanted.imageRequirements.maximumMegabytes = 49; });
    EXPECT_EQ(page->minimumWidth(), 100);
    EXPECT_EQ(page->minimumHeight(), 200);
    EXPECT_EQ(page->maximumMegabytes(), 49);
    // The limit is chosen by name, and a name that fits none of them sends nothing.
    expectNoCall([&] { page->setImageLimit("colour", 1); });
}

TEST_F(StudioDocumentTest, TheConfirmationAsksForTheExportFolderOrEndsSilently) {
    EXPECT_TRUE(page->canReviewHandoff());
    page->reviewHandoff();
    EXPECT_TRUE(page->approveHandoff());
    expectNoCall([&] { page->cancelHandoff(); });
    EXPECT_FALSE(page->approveHandoff());

    // The panel is cancelled: nothing is asked of the engine and nothing is said.
    page->reviewHandoff();
    // exportFolder is still empty, so the panel answers as cancelled; the confirmation closes all
    // the same.
    expectNoCall([&] { page->confirmHandoff(); });
    EXPECT_FALSE(page->approveHandoff());
    EXPECT_EQ(viewModel->error(), std::nullopt);

    const FilePath out = temp / QStringLiteral("out");
    QDir().mkpath(out.path());
    exportFolder = out;
    page->reviewHandoff();
    page->confirmHandoff();
    EXPECT_FALSE(page->approveHandoff());
    ASSERT_EQ(script->calls.back().method(), "createHandoff");
    const auto& [project, reviewed, chosen] =
        script->arguments<std::tuple<Uuid, std::vector<FileRecord>, FolderGrant>>(script->calls.size() - 1);
    EXPECT_EQ(project, lumen.id);
    // No file was selected in this test, so the three reviewed files are the whole inventory.
    EXPECT_EQ(reviewed.size(), 3u);
    EXPECT_EQ(chosen.displayPath, out.path());
}

TEST_F(StudioDocumentTest, TheHandoffIsOnlyOfferedForTheLoadedProjectsFiles) {
    page->selectProject(orbit.id);
    // The call sent by selectProject is still open, so the inventory held is Lumen's while Orbit
    // is the chosen project.
    EXPECT_FALSE(page->canReviewHandoff()) << "Lumen's inventory";
    // Changed before answering, so that the reply to the open call brings Orbit's empty inventory.
    snapshot.inventory.clear();
    snapshot.inventoryProject = orbit.id;
    answerAll();
    // Shows that the project now matches, which leaves the empty inventory as the reason for the
    // refusal below.
    EXPECT_EQ(viewModel->inventoryProject(), orbit.id);
    EXPECT_FALSE(page->canReviewHandoff()) << "an empty inventory";
}

TEST_F(StudioDocumentTest, TheHistoryComesNewestFirst) {
    JournalEntry done;
    done.operation.destination = FilePath::absolute("/out/one/Lumen-handoff.zip");
    done.status = OperationStatus::completed;
    // A copy of the first entry with no time of its own, so the order of the rows can only come
    // from the place in the list: the last entry is shown first.
    JournalEntry failed = done;
    failed.operation.destination = FilePath::absolute("/out/two/Lumen-handoff.zip");
    failed.status = OperationStatus::failed;
    failed.error = "The archive could not be made.";
    snapshot.handoffs = {done, failed};
    viewModel->apply(snapshot);
    const QVariantList rows = page->handoffRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).toMap().value("destination"), "/out/two/Lumen-handoff.zip");
    EXPECT_EQ(rows.at(0).toMap().value("title").toString(), QString::fromUtf8("Lumen-handoff.zip · Thất bại"));
    EXPECT_FALSE(rows.at(0).toMap().value("error").toString().isEmpty());
    EXPECT_EQ(rows.at(1).toMap().value("error").toString(), QString());
}
