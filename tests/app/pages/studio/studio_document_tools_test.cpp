/*
 * Drives the collections, handoff and rule tools of a studio page and checks what they ask of a
 * scripted engine. An action on the page adds a call to script->calls; the test inspects that
 * call, and answerAll() then replies with `snapshot`, which plays the engine's state and takes
 * over any saved document. The view model receives the reply, so the next action starts from the
 * edited document. Tests that change `snapshot` by hand must do so before the reply or apply()
 * that is to carry the change.
 */
#include "app/pages/studio/studio_page.h"

#include "../../view_model/view_model_harness.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace kivo;
using namespace kivo::testing;

namespace {

// Builds a record for a path without touching the disk. The static counter gives each record its
// own inode, so two records of one path differ in identity: the c.pdf linked in `collection` is
// not the same record as the c.pdf in the inventory.
FileRecord documentFile(const QString& path) {
    const FilePath url = FilePath::absolute(path);
    static std::uint64_t inode = 500;
    return FileRecord{url, url.parent(), FileIdentity{1, ++inode, 2048, localTime(2024, 5, 9, 12, 0)}, std::nullopt,
                      std::nullopt};
}

// The rows a list holds, in order.
QVariantList rowsOf(const KeyedListModel& list) {
    QVariantList rows;
    for (int row = 0; row < list.count(); ++row) rows.append(list.get(row));
    return rows;
}

} // namespace

// The references, delivery and rules tools over the fake engine: every control that edits the studio
// document sends exactly one save, of the current document with only its own field changed.
class StudioDocumentTest : public ViewModelTest {
protected:
    void SetUp() override {
        // The lambda reads exportFolder when the panel is asked, not now, so a test can change the
        // answer midway.
        panel = [this](const FolderPanel&) { return exportFolder; };
        viewModel = started();
        snapshot.state.projects = {lumen, orbit};
        snapshot.inventory = {documentFile("/p/Lumen/a.png"), documentFile("/p/Lumen/b.png"),
                              documentFile("/p/Lumen/c.pdf")};
        snapshot.inventoryProject = lumen.id;
        snapshot.studio.collections = {collection};
        // Checklists and rules are keyed by the project's id as text. Only lumen gets entries;
        // orbit has none, and the tests of a project without a list or rules depend on that.
        snapshot.studio.checklists[uuidText(lumen.id)] = {item};
        snapshot.studio.categoryRules[uuidText(lumen.id)] = {{"psd", Category::assets}};
        snapshot.studio.exportGrants = {grant, otherGrant};
        // The view model gets the projects and files before the page is attached and selects
        // lumen.
        viewModel->apply(snapshot);
        page = std::make_unique<StudioPage>();
        page->setViewModel(viewModel.get());
        page->appear();
        page->selectProject(lumen.id);
        // Replies to the calls made during setup, so that a test begins with none open.
        answerAll();
    }

    // Answers every call still open with the engine's state, a save with the document it was given.
    void answerAll() {
        // The size is read again on every pass because a reply may lead to further calls, which
        // are then answered too. `answered` lives on between calls of this method, so no call is
        // answered twice.
        for (; answered < script->calls.size(); ++answered) {
            if (script->calls[answered].method() == "saveStudio") {
                // Must come before the answer below, so that the reply already carries the saved
                // document.
                snapshot.studio = script->arguments<StudioState>(answered);
            }
            script->answer(answered, snapshot);
            // Lets queued events run before the next call is looked at.
            QCoreApplication::processEvents();
        }
    }

    // `action` sends exactly one save: of the document as it was, changed by `expected` alone (which
    // runs after the action, so that it can name what the action made).
    void expectOneSave(const std::function<void()>& action, const std::function<void(StudioState&)>& expected) {
        // Copied before the action, so that nothing the action does to the view model can leak
        // into the expectation.
        StudioState wanted = viewModel->studio();
        const size_t before = script->calls.size();
        action();
        expected(wanted);
        // `before` is the index of the new call only if exactly one was added, so the checks below
        // need this to hold. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(script->calls.size(), before + 1) << "one call";
        ASSERT_EQ(script->calls.back().method(), "saveStudio");
        // Comparing the whole encoded document also catches a change to a field the test never
        // mentions.
        EXPECT_EQ(json::encodeDocument(script->arguments<StudioState>(before)), json::encodeDocument(wanted));
        answerAll();
        // Once answered, the view model must hold the same document, which shows that the reply
        // was taken over.
        EXPECT_EQ(json::encodeDocument(viewModel->studio()), json::encodeDocument(wanted));
    }

    // Counts calls of any kind, not just saves, and sees those sent before the action returns.
    void expectNoCall(const std::function<void()>& action) {
        const size_t before = script->calls.size();
        action();
        EXPECT_EQ(script->calls.size(), before);
    }

    QString key() const { return uuidText(lumen.id); }

    // Declared before `page`, which holds a plain pointer to it: members are destroyed in reverse
    // order, so the page goes first.
    std::unique_ptr<KivoViewModel> viewModel;
    std::unique_ptr<StudioPage> page;
    // Index of the first call not yet answered.
    size_t answered = 0;
    // What the export panel answers; cancelled while none.
    std::optional<FilePath> exportFolder;
    Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    Project orbit = Project::make("Orbit", FilePath::absolute("/p/Orbit"));
    ReferenceCollection collection{newUuid(), "Moodboard", {documentFile("/p/Lumen/c.pdf")}};
    DeliveryItem item{newUuid(), "PDF", false};
    FolderGrant grant{newUuid(), QByteArray("b1"), "/out/one", FolderGrant::Role::watch};
    FolderGrant otherGrant{newUuid(), QByteArray("b2"), "/out/two", FolderGrant::Role::watch};
    // The engine's state as the replies give it: SetUp() fills it and answerAll() replaces its
    // studio document at a save.
    Snapshot snapshot = liveRun();
};

TEST_F(StudioDocumentTest, CreatingACollectionChoosesItAndEmptiesTheField) {
    page->collections()->setCollectionName("  Refs \n");
    EXPECT_TRUE(page->collections()->collectionNameReady());
    expectOneSave([&] { page->collections()->createCollection(); },
                  [&](StudioState& wanted) {
                      // parseUuid() is dereferenced unchecked, which relies on the new collection
                      // being chosen by the time the expectation runs.
                      wanted.collections.push_back({*parseUuid(page->collections()->collectionIDText()), "Refs", {}});
                  });
    EXPECT_EQ(page->collections()->collectionName(), QString());
    EXPECT_TRUE(page->collections()->hasCollection());
    EXPECT_EQ(rowsOf(*page->collections()->collections()).size(), 2);

    page->collections()->setCollectionName(" \n ");
    EXPECT_FALSE(page->collections()->collectionNameReady());
    // A name of nothing but white space counts as empty, so there is no save.
    expectNoCall([&] { page->collections()->createCollection(); });
}

TEST_F(StudioDocumentTest, LinksAreAddedFromTheSelectionAndRemovedByPath) {
    page->collections()->setCollectionIDText(uuidText(collection.id));
    // Ticked in the reverse of inventory order, with one file already linked, to test both order
    // and duplicates. Starting from c.pdf, the result is c.pdf, a.png.
    page->files()->setSelectedList({"/p/Lumen/c.pdf", "/p/Lumen/a.png"});
    // The link already there keeps its place and record; the new one follows in page order.
    expectOneSave([&] { page->collections()->addLinks(); },
                  [&](StudioState& wanted) { wanted.collections[0].files.push_back(snapshot.inventory.at(0)); });
    page->files()->setSelectedList({"/p/Lumen/a.png"});
    expectOneSave([&] { page->collections()->addLinks(); }, [](StudioState&) {});
    // The ticks stay.
    EXPECT_EQ(page->files()->selectedCount(), 1);
    expectOneSave([&] { page->collections()->removeLink("/p/Lumen/c.pdf"); },
                  [&](StudioState& wanted) {
                      std::erase_if(wanted.collections[0].files,
                                    [](const FileRecord& f) { return f.id() == "/p/Lumen/c.pdf"; });
                  });
    // Of the two links, a.png is left.
    EXPECT_EQ(rowsOf(*page->collections()->links()).size(), 1);
}

TEST_F(StudioDocumentTest, RemovingTheCollectionSavesAndChoosesNone) {
    page->collections()->setCollectionIDText(uuidText(collection.id));
    expectOneSave([&] { page->collections()->removeCollection(); },
                  [](StudioState& wanted) { wanted.collections.clear(); });
    EXPECT_EQ(page->collections()->collectionIDText(), QString());
    EXPECT_FALSE(page->collections()->hasCollection());
    // A collection gone meanwhile: adding and removing links save nothing.
    page->collections()->setCollectionIDText(uuidText(collection.id));
    // The id chosen above no longer names a collection in the document, so there is nothing to
    // link the ticked file to.
    page->files()->setSelectedList({"/p/Lumen/a.png"});
    expectNoCall([&] { page->collections()->addLinks(); });
    expectNoCall([&] { page->collections()->removeLink("/p/Lumen/c.pdf"); });
    // Removing it again still saves, the document unchanged.
    expectOneSave([&] { page->collections()->removeCollection(); }, [](StudioState&) {});
}

TEST_F(StudioDocumentTest, OpeningALinkPreviewsAndFocusesIt) {
    page->collections()->setCollectionIDText(uuidText(collection.id));
    page->collections()->openLink("/p/Lumen/c.pdf");
    EXPECT_EQ(page->inspector()->previewIDText(), "/p/Lumen/c.pdf");
    ASSERT_TRUE(page->previewFile());
    EXPECT_TRUE(rowsOf(*page->collections()->links()).at(0).toMap().value("focused").toBool());
}

TEST_F(StudioDocumentTest, ChecklistEditsChangeOnlyTheProjectsList) {
    page->handoff()->setChecklistLabel("  in thử ");
    expectOneSave([&] { page->handoff()->addChecklistItem(); },
                  [&](StudioState& wanted) {
                      // The item gets its id during the action, so it is taken from the save just
                      // sent, which is still the last call here. Since the expectation is built
                      // from that item, its label and state need their own checks.
                      const DeliveryItem added =
                          script->arguments<StudioState>(script->calls.size() - 1).checklists.at(key()).back();
                      // Unlike a collection's name, the label keeps its outer spaces.
                      EXPECT_EQ(added.label, QString::fromUtf8("  in thử "));
                      EXPECT_FALSE(added.checked);
                      wanted.checklists[key()].push_back(added);
                  });
    EXPECT_EQ(page->handoff()->checklistLabel(), QString());
    page->handoff()->setChecklistLabel("   ");
    expectNoCall([&] { page->handoff()->addChecklistItem(); });

    expectOneSave([&] { page->handoff()->setItemChecked(uuidText(item.id), true); },
                  [&](StudioState& wanted) { wanted.checklists[key()].front().checked = true; });
    // An id that is not in the list sends nothing, whereas removing an unknown item does save.
    expectNoCall([&] { page->handoff()->setItemChecked(uuidText(newUuid()), true); });
    expectOneSave([&] { page->handoff()->removeChecklistItem(uuidText(item.id)); },
                  [&](StudioState& wanted) { wanted.checklists[key()].erase(wanted.checklists[key()].begin()); });
}

// SetUp() already lists an item labelled "PDF", so the one added here is its twin by label, and
// the id alone tells them apart.
TEST_F(StudioDocumentTest, TwoItemsWithOneLabelAreRemovedOneByOne) {
    page->handoff()->setChecklistLabel("PDF");
    page->handoff()->addChecklistItem();
    answerAll();
    ASSERT_EQ(rowsOf(*page->handoff()->checklistItems()).size(), 2);
    // The page made this id, so the test has to read it from the row.
    const QString second = rowsOf(*page->handoff()->checklistItems()).at(1).toMap().value("id").toString();
    page->handoff()->removeChecklistItem(second);
    answerAll();
    ASSERT_EQ(rowsOf(*page->handoff()->checklistItems()).size(), 1);
    EXPECT_EQ(rowsOf(*page->handoff()->checklistItems()).at(0).toMap().value("id").toString(), uuidText(item.id));
    // Emptied, the list stays; a project without one saves the document as it is.
    expectOneSave([&] { page->handoff()->removeChecklistItem(uuidText(item.id)); },
                  [&](StudioState& wanted) { wanted.checklists[key()].clear(); });
    // The key must remain with an empty list; removing the last item does not drop the project's
    // entry.
    EXPECT_TRUE(viewModel->studio().checklists.contains(key()));
    page->selectProject(orbit.id);
    answerAll();
    // Orbit has no checklist and the id belongs to no item there, yet one save is expected,
    // without a new entry for orbit.
    expectOneSave([&] { page->handoff()->removeChecklistItem(uuidText(item.id)); }, [](StudioState&) {});
}

TEST_F(StudioDocumentTest, StoppingAccessRemovesOnlyThatGrant) {
    // `grant` is the first of the two, so erasing the front leaves `otherGrant`.
    expectOneSave([&] { page->handoff()->removeExportGrant(uuidText(grant.id)); },
                  [&](StudioState& wanted) { wanted.exportGrants.erase(wanted.exportGrants.begin()); });
    ASSERT_EQ(rowsOf(*page->handoff()->exportGrants()).size(), 1);
    EXPECT_EQ(rowsOf(*page->handoff()->exportGrants()).at(0).toMap().value("displayPath"), "/out/two");
}

TEST_F(StudioDocumentTest, RulesAreSavedNormalisedAndRemoved) {
    // Spaces, the leading dot and the capitals all go: " .PNG " is stored under "png".
    page->ruleSet()->setRuleExtension(" .PNG ");
    page->ruleSet()->setRuleCategoryName("Reference");
    expectOneSave([&] { page->ruleSet()->saveRule(); },
                  [&](StudioState& wanted) { wanted.categoryRules[key()]["png"] = Category::reference; });
    // The field and the category stay for the next one.
    EXPECT_EQ(page->ruleSet()->ruleExtension(), " .PNG ");
    EXPECT_EQ(page->ruleSet()->ruleCategoryName(), "Reference");
    QStringList rows;
    for (const QVariant& row : rowsOf(*page->ruleSet()->rules())) rows.append(row.toMap().value("text").toString());
    // png is listed ahead of psd although psd was there first, from SetUp(). The text shows the
    // extension with its dot back and the category under its display name.
    EXPECT_EQ(rows, (QStringList{QString::fromUtf8(".png → Tham khảo"), QString::fromUtf8(".psd → Tài nguyên")}));

    expectOneSave([&] { page->ruleSet()->removeRule("psd"); },
                  [&](StudioState& wanted) { wanted.categoryRules[key()].erase("psd"); });
    // A project without rules: the document is saved as it is, no map made.
    page->selectProject(orbit.id);
    answerAll();
    expectOneSave([&] { page->ruleSet()->removeRule("png"); }, [](StudioState&) {});
}

TEST_F(StudioDocumentTest, AnInvalidExtensionRaisesTheErrorAndSavesNothing) {
    // A dot inside the extension is refused, while the leading one in ".PNG" above is accepted.
    // The typed text stays in the field so that it can be corrected.
    page->ruleSet()->setRuleExtension("p.sd");
    expectNoCall([&] { page->ruleSet()->saveRule(); });
    EXPECT_EQ(viewModel->error(), QString::fromUtf8("Đuôi tệp chỉ gồm chữ và số."));
    EXPECT_EQ(page->ruleSet()->ruleExtension(), "p.sd");
}

TEST_F(StudioDocumentTest, EveryStepperStepIsOneSave) {
    // expectOneSave() answers before the next step, so each limit is set on a document that
    // already holds the earlier ones.
    expectOneSave([&] { page->ruleSet()->setImageLimit("minimumWidth", 100); },
                  [](StudioState& wanted) { wanted.imageRequirements.minimumWidth = 100; });
    expectOneSave([&] { page->ruleSet()->setImageLimit("minimumHeight", 200); },
                  [](StudioState& wanted) { wanted.imageRequirements.minimumHeight = 200; });
    expectOneSave([&] { page->ruleSet()->setImageLimit("maximumMegabytes", 49); },
                  [](StudioState& wanted) { wanted.imageRequirements.maximumMegabytes = 49; });
    EXPECT_EQ(page->ruleSet()->minimumWidth(), 100);
    EXPECT_EQ(page->ruleSet()->minimumHeight(), 200);
    EXPECT_EQ(page->ruleSet()->maximumMegabytes(), 49);
    // A name that matches none of the limits is ignored.
    expectNoCall([&] { page->ruleSet()->setImageLimit("colour", 1); });
}

// Goes through the confirmation three times: called off, confirmed without a folder, and confirmed
// with one. It has to be opened again with reviewHandoff() each time, because both ways out close
// it.
TEST_F(StudioDocumentTest, TheConfirmationAsksForTheExportFolderOrEndsSilently) {
    EXPECT_TRUE(page->handoff()->canReviewHandoff());
    page->handoff()->reviewHandoff();
    EXPECT_TRUE(page->handoff()->approveHandoff());
    expectNoCall([&] { page->handoff()->cancelHandoff(); });
    EXPECT_FALSE(page->handoff()->approveHandoff());

    // The panel is cancelled: nothing is asked of the engine and nothing is said.
    page->handoff()->reviewHandoff();
    // exportFolder is still empty here, which stands for a cancelled panel.
    expectNoCall([&] { page->handoff()->confirmHandoff(); });
    EXPECT_FALSE(page->handoff()->approveHandoff());
    EXPECT_EQ(viewModel->error(), std::nullopt);

    const FilePath out = temp / QStringLiteral("out");
    QDir().mkpath(out.path());
    exportFolder = out;
    page->handoff()->reviewHandoff();
    page->handoff()->confirmHandoff();
    EXPECT_FALSE(page->handoff()->approveHandoff());
    // Nothing has been answered since confirming, so the last call is the request itself.
    ASSERT_EQ(script->calls.back().method(), "createHandoff");
    const auto& [project, reviewed, chosen] =
        script->arguments<std::tuple<Uuid, std::vector<FileRecord>, FolderGrant>>(script->calls.size() - 1);
    EXPECT_EQ(project, lumen.id);
    // No file was ticked in this test, so the three files are the whole inventory from SetUp().
    EXPECT_EQ(reviewed.size(), 3u);
    // The chosen folder reaches the engine as a grant that shows its path.
    EXPECT_EQ(chosen.displayPath, out.path());
}

// Covers the two reasons for refusing in turn: files that belong to another project, then the
// right project with no files.
TEST_F(StudioDocumentTest, TheHandoffIsOnlyOfferedForTheLoadedProjectsFiles) {
    page->selectProject(orbit.id);
    EXPECT_FALSE(page->handoff()->canReviewHandoff()) << "Lumen's inventory";
    // The call opened by selecting orbit is still waiting, so changing `snapshot` now decides what
    // its reply will bring.
    snapshot.inventory.clear();
    snapshot.inventoryProject = orbit.id;
    answerAll();
    EXPECT_EQ(viewModel->inventoryProject(), orbit.id);
    EXPECT_FALSE(page->handoff()->canReviewHandoff()) << "an empty inventory";
}

TEST_F(StudioDocumentTest, TheHistoryComesNewestFirst) {
    JournalEntry done;
    done.operation.destination = FilePath::absolute("/out/one/Lumen-handoff.zip");
    done.status = OperationStatus::completed;
    // Copied from `done`, so the two entries differ just in destination, status and error.
    JournalEntry failed = done;
    failed.operation.destination = FilePath::absolute("/out/two/Lumen-handoff.zip");
    failed.status = OperationStatus::failed;
    failed.error = "The archive could not be made.";
    // Handed over oldest first; the rows are expected the other way round.
    snapshot.handoffs = {done, failed};
    viewModel->apply(snapshot);
    const QVariantList rows = rowsOf(*page->handoff()->handoffRows());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).toMap().value("destination"), "/out/two/Lumen-handoff.zip");
    // The title joins the file name of the destination and the status in words.
    EXPECT_EQ(rows.at(0).toMap().value("title").toString(), QString::fromUtf8("Lumen-handoff.zip · Thất bại"));
    // Checks that a failed entry shows some error, not its exact wording; the completed one must
    // show none.
    EXPECT_FALSE(rows.at(0).toMap().value("error").toString().isEmpty());
    EXPECT_EQ(rows.at(1).toMap().value("error").toString(), QString());
}
