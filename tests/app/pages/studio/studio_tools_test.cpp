/*
 * Covers the Studio tools for duplicates, subjob groups and forgotten files in two layers. The
 * first tests call the stateless rules directly; the StudioToolsTest cases connect a tool state to
 * a real page and view model whose engine calls are recorded by a script. There a test triggers an
 * action, reads the recorded call, answers it by index and runs the event loop before looking at
 * the result. Page fields such as the chosen keepers, the folder and the search text are shared,
 * so a tool reacts to changes made through the page.
 */
#include "../../view_model/view_model_harness.h"
#include "app/pages/studio/studio_duplicates_state.h"
#include "app/pages/studio/studio_forgotten_state.h"
#include "app/pages/studio/studio_subjob_groups_state.h"
#include "app/pages/studio/studio_tool_rules.h"
#include "core/base/json_codec.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

FileRecord fileAt(const QString& path, Instant modified = Instant{0}, std::uint64_t size = 1000) {
    // The counter gives each record its own inode, so two files of equal size and time are still
    // distinct. Calling this twice with one path gives two different identities; keep the record
    // when a test needs the same one again.
    static std::uint64_t inode = 500;
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, ++inode, size, modified}, std::nullopt, std::nullopt};
}

std::vector<QString> labelsOf(const std::vector<StudioToolRules::SubjobCard>& cards) {
    std::vector<QString> labels;
    for (const auto& card : cards) labels.push_back(card.label);
    return labels;
}

std::vector<QString> ids(const std::vector<FileRecord>& records) {
    std::vector<QString> list;
    for (const FileRecord& record : records) list.push_back(record.id());
    return list;
}

} // namespace

TEST(StudioToolRules, TheRemovalButtonNeedsAnotherKeeperThatIsStillInTheGroup) {
    // The records are built once and held in the group, because the check further down compares a
    // whole record, identity included.
    const FileGroup group{"g", "3 tệp giống hệt", {fileAt("/p/a.png"), fileAt("/p/b.png"), fileAt("/p/c.png")}};
    const struct {
        const char* name;
        std::map<QString, QString> keepers;
        QString file;
        std::optional<QString> kept;
    } cases[] = {
        {"no keeper for the group", {{"other", "/p/a.png"}}, "/p/b.png", std::nullopt},
        {"the card is the keeper", {{"g", "/p/a.png"}}, "/p/a.png", std::nullopt},
        {"another copy of the group is kept", {{"g", "/p/a.png"}}, "/p/c.png", "/p/a.png"},
        {"the keeper has left the group", {{"g", "/p/gone.png"}}, "/p/b.png", std::nullopt},
    };
    for (const auto& test : cases) {
        const std::optional<FileRecord> kept = StudioToolRules::keptCopy(group, test.keepers, test.file);
        EXPECT_EQ(kept ? std::optional<QString>(kept->id()) : std::nullopt, test.kept) << test.name;
        // The kept file handed on is the group's own record, not one made from the id.
        if (kept) {
            // The one row that expects a kept copy keeps /p/a.png, which is the first file.
            EXPECT_EQ(*kept, group.files.front()) << test.name;
        }
    }
}

TEST(StudioToolRules, TheCopySizeIsTheFirstFilesOrNothingForAnEmptyGroup) {
    // 2'350'000 bytes are 2.35 decimal megabytes, shown with one digit and a decimal comma as 2,4.
    // The second file is 1000 bytes, so a sum or a last-file size would give another text.
    EXPECT_EQ(StudioToolRules::copySizeText({"g", "t", {fileAt("/p/a.png", {}, 2'350'000), fileAt("/p/b.png")}}),
              QString::fromUtf8("2,4 MB mỗi bản"));
    EXPECT_EQ(StudioToolRules::copySizeText({"g", "t", {}}), QString());
}

TEST(StudioToolRules, AGroupCardIsAsTallAsItsPartsAndItsRowsOfCopies) {
    // Title 20, size line 15, a copy's card 300, 40 more with the removal button's room.
    const auto sizes = [](int columns) { return StudioToolRules::DuplicateCardSizes{columns, 20, 15, 300, 40}; };
    struct Case {
        const char* name;
        int copies;
        bool sized;
        bool keeperChosen;
        int columns;
        double height;
    };
    // The height is 32 + title + 12, then the size line with another 12 before the copies, then
    // the rows with 14 between them. Rows are copies divided by columns, rounded up: three copies
    // in two columns make two rows, 91 + 300 + 14 + 300 = 705. A chosen keeper raises each row to
    // 340, giving 785. Without copies the 12 after the size line goes as well, leaving 79. Zero
    // columns must count as one, or the division would fail.
    const Case cases[] = {
        {"two copies side by side", 2, true, false, 2, 32 + 20 + 12 + 15 + 12 + 300},
        {"three copies in two columns: two rows", 3, true, false, 2, 32 + 20 + 12 + 15 + 12 + 300 + 14 + 300},
        {"four copies in one column", 4, true, false, 1, 32 + 20 + 12 + 15 + 12 + 4 * 300 + 3 * 14},
        {"more columns than copies: one row", 2, true, false, 5, 32 + 20 + 12 + 15 + 12 + 300},
        {"a keeper: every copy keeps the removal's room", 3, true, true, 2, 32 + 20 + 12 + 15 + 12 + 2 * 340 + 14},
        {"no size line", 2, false, false, 2, 32 + 20 + 12 + 300},
        {"no copies: the title alone", 0, true, false, 2, 32 + 20 + 12 + 15},
        {"no columns counts as one", 2, true, false, 0, 32 + 20 + 12 + 15 + 12 + 2 * 300 + 14},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(
            StudioToolRules::duplicateGroupHeight(test.copies, test.sized, test.keeperChosen, sizes(test.columns)),
            test.height)
            << test.name;
    }
}

TEST(StudioToolRules, TheDuplicatesExplanationCountsTheCopiesRemoved) {
    // The count matters only once a job is chosen. Zero gets a sentence of its own saying that
    // nothing was deleted yet, rather than a count of 0.
    const std::tuple<bool, int, QString> cases[] = {
        {false, 0, QStringLiteral("Chọn job để tìm các bản giống hệt nhau.")},
        {true, 0, QStringLiteral("So sánh nội dung trong thư mục đang chọn. Chưa xóa tệp nào.")},
        {true, 1, QStringLiteral("So sánh nội dung trong thư mục đang chọn. Đã đưa 1 bản thừa vào Thùng rác.")},
        {true, 3, QStringLiteral("So sánh nội dung trong thư mục đang chọn. Đã đưa 3 bản thừa vào Thùng rác.")},
    };
    for (const auto& [chosen, removed, expected] : cases) {
        EXPECT_EQ(StudioToolRules::duplicatesExplanation(chosen, removed), expected) << chosen << " " << removed;
    }
}

TEST(StudioToolRules, CardsComeInCodePointOrderOfTheirLabels) {
    // U+1F600 is stored as two units starting with 0xD83D, which is below 0xFF01, while its code
    // point is above it. The two labels therefore swap places depending on how they are compared.
    const QString astral = QString::fromUtf8("Post\U0001F600");
    const QString fullWidth = QString::fromUtf8("Post\uFF01");
    std::map<QString, std::vector<FileRecord>> groups{{"Post2", {fileAt("/p/a.png")}},
                                                      {"Post10", {fileAt("/p/b.png")}},
                                                      {astral, {fileAt("/p/c.png")}},
                                                      {fullWidth, {fileAt("/p/d.png")}}};
    // The map itself orders by UTF-16 units, which puts the surrogate pair before U+FF01.
    ASSERT_EQ(std::next(groups.begin(), 2)->first, astral);
    // Digits are compared as characters, so Post10 comes before Post2. The last two labels stand
    // the other way round than in the map, which proves that the cards are sorted again.
    EXPECT_EQ(labelsOf(StudioToolRules::subjobCards(groups)),
              (std::vector<QString>{"Post10", "Post2", fullWidth, astral}));
}

TEST(StudioToolRules, ACardIsInItsOwnFolderOnlyWhenEveryFoldersNameIsTheLabelExactly) {
    const struct {
        const char* name;
        std::vector<FileRecord> files;
        bool own;
    } cases[] = {
        {"exact name", {fileAt("/p/Post15/a.png"), fileAt("/p/Export/Post15/b.png")}, true},
        {"letter case differs", {fileAt("/p/post15/a.png")}, false},
        {"one file elsewhere", {fileAt("/p/Post15/a.png"), fileAt("/p/Export/b.png")}, false},
        {"a space more", {fileAt("/p/Post15 /a.png")}, false},
        {"no files", {}, false},
    };
    // Just the folder directly holding the file counts: /p/Export/Post15/b.png passes wherever
    // Post15 lies. One file elsewhere is enough to fail the card, and an empty list is false,
    // although a plain "all of them match" would be true for it.
    for (const auto& test : cases) {
        EXPECT_EQ(StudioToolRules::inOwnFolder(test.files, "Post15"), test.own) << test.name;
    }
    // Decomposed and composed accents are different names here: nothing is normalised.
    EXPECT_FALSE(
        StudioToolRules::inOwnFolder({fileAt(QString::fromUtf8("/p/Ba\u0300i1/a.png"))}, QString::fromUtf8("Bài1")));
}

TEST(StudioToolRules, GroupingGoesBesideTheFirstFileEvenWhenOthersLieElsewhere) {
    // The answer depends on the order of the files: with b.png first it would be /p/Draft. An
    // empty list has no folder to offer.
    EXPECT_EQ(StudioToolRules::groupingParent({fileAt("/p/Export/a.png"), fileAt("/p/Draft/b.png")}),
              FilePath::absolute("/p/Export"));
    EXPECT_EQ(StudioToolRules::groupingParent({}), std::nullopt);
}

// Puts a page on a running view model with one project, Lumen, known but not selected. Tests that
// need the project open call showLumen first; the one about searching without a project relies on
// not doing so.
class StudioToolsTest : public ViewModelTest {
protected:
    void SetUp() override {
        viewModel = started();
        snapshot.state.projects = {lumen};
        // The project must be in the view model before the page is attached and appears, so that
        // the page can select it by id later.
        viewModel->apply(snapshot);
        page.setViewModel(viewModel.get());
        page.appear();
    }

    // The page showing Lumen with `files` as its inventory.
    void showLumen(std::vector<FileRecord> files) {
        // Selecting the project is what makes the page ask for its inventory; the answer below
        // completes that request.
        page.selectProject(lumen.id);
        Snapshot answer = snapshot;
        answer.inventory = std::move(files);
        answer.inventoryProject = lumen.id;
        // The latest loadInventory is answered, since starting up may have asked for one already.
        script->answer(size_t(script->methods().lastIndexOf("loadInventory")), answer);
        QCoreApplication::processEvents();
        // Tests that build a later answer start from this snapshot, so it has to match what the
        // page now shows.
        snapshot = answer;
        // Clearing the record makes the next call number 0, which the indexes in the tests depend
        // on.
        script->calls.clear();
    }

    // Declared before the page, which holds a plain pointer to it: members are destroyed in
    // reverse order, so the page goes first.
    std::unique_ptr<KivoViewModel> viewModel;
    StudioPage page;
    Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    Snapshot snapshot = liveRun();
};

TEST_F(StudioToolsTest, KeepersDecideWhichCardsOfWhichGroupOfferRemoval) {
    // The inventory can be empty, because the groups come from the engine's answer and not from
    // the files listed.
    showLumen({});
    StudioDuplicatesState duplicates;
    duplicates.setPage(&page);
    EXPECT_TRUE(duplicates.canSearch());
    // The folder is chosen before searching, as the search takes the page's current folder along:
    // Export becomes /p/Lumen/Export in the call.
    page.selectFolder("Export");
    duplicates.search();
    ASSERT_EQ(script->methods(), QStringList{"duplicates"});
    const auto& [project, folder, stop] =
        script->arguments<std::tuple<Uuid, std::optional<FilePath>, std::shared_ptr<CancellationFlag>>>(0);
    EXPECT_EQ(project, lumen.id);
    EXPECT_EQ(folder, FilePath::absolute("/p/Lumen/Export"));
    const FileGroup pair{"pair", "2 tệp giống hệt", {fileAt("/p/Lumen/Export/a.png"), fileAt("/p/Lumen/Export/b.png")}};
    const FileGroup triple{
        "triple",
        "3 tệp giống hệt",
        {fileAt("/p/Lumen/Export/c.png"), fileAt("/p/Lumen/Export/d.png"), fileAt("/p/Lumen/Export/e.png")}};
    // Two groups are needed to show that a keeper in one does not offer removals in the other: the
    // sets expected below hold files of the triple alone.
    script->answer(0, std::vector<FileGroup>{pair, triple});
    QCoreApplication::processEvents();
    ASSERT_EQ(duplicates.groups()->count(), 2);
    EXPECT_TRUE(duplicates.removable().ids.empty()) << "no copy goes before the user picks a keeper";
    EXPECT_EQ(duplicates.notice().text, QString::fromUtf8("2 nhóm giống hệt. Chọn bản giữ trước khi bỏ bản thừa."));

    duplicates.trash("triple", "/p/Lumen/Export/d.png");
    EXPECT_EQ(script->methods(), QStringList{"duplicates"}) << "a removal without a keeper does nothing";

    duplicates.keep("triple", "/p/Lumen/Export/c.png");
    // With c.png kept, the other two copies of its group may go; the pair has no keeper and adds
    // nothing.
    EXPECT_EQ(duplicates.removable().ids, (std::set<QString>{"/p/Lumen/Export/d.png", "/p/Lumen/Export/e.png"}));
    // Another keeper replaces the first.
    duplicates.keep("triple", "/p/Lumen/Export/e.png");
    EXPECT_EQ(duplicates.removable().ids, (std::set<QString>{"/p/Lumen/Export/c.png", "/p/Lumen/Export/d.png"}));
    // The choice lives in the page's fields, keyed by group, so a later pick overwrites the
    // earlier one.
    EXPECT_EQ(page.fields().keepers.at("triple"), "/p/Lumen/Export/e.png");

    duplicates.trash("triple", "/p/Lumen/Export/e.png");
    EXPECT_EQ(script->methods(), QStringList{"duplicates"}) << "the kept copy is never removed";
    duplicates.trash("triple", "/p/Lumen/Export/c.png");
    ASSERT_EQ(script->methods(), (QStringList{"duplicates", "trashDuplicate"}));
    const auto& [removed, kept] = script->arguments<std::tuple<FileRecord, FileRecord>>(1);
    // The call names both the copy to remove and the one kept. They are the group's records c.png
    // and e.png, identity included, not bare paths.
    EXPECT_EQ(removed, triple.files[0]);
    EXPECT_EQ(kept, triple.files[2]);
}

TEST_F(StudioToolsTest, GroupCardsArePlacedByTheirSizesAndMoveWhenAKeeperIsChosen) {
    showLumen({fileAt("/p/Lumen/a.png"), fileAt("/p/Lumen/b.png"), fileAt("/p/Lumen/c.png")});
    StudioDuplicatesState duplicates;
    duplicates.setPage(&page);
    // The sizes are round numbers set by hand in place of measured ones, so the expected heights
    // can be worked out exactly.
    duplicates.setColumns(2);
    duplicates.setTitleHeight(20);
    duplicates.setSizeLineHeight(15);
    duplicates.setCopyHeight(300);
    duplicates.setRemovalHeight(40);
    PlacedRows* cards = duplicates.cards();
    // Rows are placed for a visible range. This one is far larger than the 1112 that both cards
    // take, so neither is left out.
    cards->show(0, 100'000);
    duplicates.search();
    const FileGroup triple{
        "triple", "3 tệp giống hệt", {fileAt("/p/Lumen/a.png"), fileAt("/p/Lumen/b.png"), fileAt("/p/Lumen/c.png")}};
    const FileGroup pair{"pair", "2 tệp giống hệt", {fileAt("/p/Lumen/a.png"), fileAt("/p/Lumen/b.png")}};
    script->answer(0, std::vector<FileGroup>{triple, pair});
    QCoreApplication::processEvents();
    // Both with a size line; the triple in two rows of copies.
    const double tripleHeight = 32 + 20 + 12 + 15 + 12 + 300 + 14 + 300;
    ASSERT_EQ(cards->rows()->count(), 2);
    // Cards are 16 apart: the triple takes 705, so the pair starts at 721. The total below ends
    // with the pair's 391, with no gap after the last card.
    EXPECT_EQ(cards->rows()->get(1).value("offset").toDouble(), tripleHeight + 16);
    EXPECT_EQ(cards->height(), tripleHeight + 16 + 32 + 20 + 12 + 15 + 12 + 300);

    duplicates.keep("triple", "/p/Lumen/a.png");
    EXPECT_TRUE(cards->rows()->get(0).value("keeperChosen").toBool());
    EXPECT_FALSE(cards->rows()->get(1).value("keeperChosen").toBool());
    // The pair moves from 721 to 801. Both rows grow by 40, including the one with the kept copy,
    // so that copies stay aligned across the card.
    EXPECT_EQ(cards->rows()->get(1).value("offset").toDouble(), tripleHeight + 2 * 40 + 16)
        << "both rows of the triple keep room for a removal button";

    // A narrower pane: one copy a row.
    duplicates.setColumns(1);
    // A new column count lays the cards out again at once and the keeper still counts: 91 + 3 *
    // 340 + 2 * 14 = 1139.
    EXPECT_EQ(cards->rows()->get(0).value("extent").toDouble(), 32 + 20 + 12 + 15 + 12 + 3 * 340 + 2 * 14);
}

TEST_F(StudioToolsTest, KeepersOutliveANewSearchAndMatterOnlyWhereTheKeptFileStillIs) {
    showLumen({});
    StudioDuplicatesState duplicates;
    duplicates.setPage(&page);
    duplicates.search();
    script->answer(
        0, std::vector<FileGroup>{{"g", "2 tệp giống hệt", {fileAt("/p/Lumen/a.png"), fileAt("/p/Lumen/b.png")}}});
    QCoreApplication::processEvents();
    duplicates.keep("g", "/p/Lumen/a.png");
    duplicates.search();
    // The same group id comes back without a.png, the file that was kept. This is the case that a
    // check on the id alone would get wrong.
    script->answer(
        1, std::vector<FileGroup>{{"g", "2 tệp giống hệt", {fileAt("/p/Lumen/b.png"), fileAt("/p/Lumen/c.png")}}});
    QCoreApplication::processEvents();
    // The stale choice is left in the fields but offers no removal, since b.png and c.png would
    // otherwise both lose their protection to a file no longer in the group.
    EXPECT_EQ(page.fields().keepers.at("g"), "/p/Lumen/a.png");
    EXPECT_TRUE(duplicates.removable().ids.empty());
}

TEST_F(StudioToolsTest, WithoutAProjectNothingIsSearched) {
    StudioDuplicatesState duplicates;
    duplicates.setPage(&page);
    // The fixture knows Lumen but has not selected it, so the search is refused before a call is
    // made.
    EXPECT_FALSE(duplicates.canSearch());
    duplicates.search();
    EXPECT_TRUE(script->methods().isEmpty());
}

TEST_F(StudioToolsTest, SubjobCardsGroupTheProjectsFilesAndMoveOneCardBesideItsFirstFile) {
    // "post 10" and "post 10 copy" fall under one label although folder and extension differ.
    // brief.txt has no label to read and gets no card, so four files make two cards.
    showLumen({fileAt("/p/Lumen/Export/Lumen - post 10.png"), fileAt("/p/Lumen/Draft/Lumen - post 10 copy.psd"),
               fileAt("/p/Lumen/Post2/Lumen - post 2.png"), fileAt("/p/Lumen/brief.txt")});
    StudioSubjobGroupsState groups;
    groups.setPage(&page);
    ASSERT_EQ(groups.cards()->count(), 2);
    const QVariantMap post10 = groups.cards()->get(0);
    EXPECT_EQ(post10.value("label").toString(), "Post10");
    EXPECT_EQ(post10.value("count").toInt(), 2);
    // The two files lie in Export and Draft, and neither folder is named Post10.
    EXPECT_FALSE(post10.value("inOwnFolder").toBool());
    const QVariantMap post2 = groups.cards()->get(1);
    EXPECT_EQ(post2.value("label").toString(), "Post2");
    EXPECT_EQ(post2.value("count").toInt(), 1) << "a label of one file still makes a card";
    EXPECT_TRUE(post2.value("inOwnFolder").toBool());

    // The label alone is passed in; the files, the folder name and the parent are looked up from
    // the card's group.
    groups.group("Post10");
    ASSERT_EQ(script->methods(), QStringList{"groupFilesInProject"});
    const GroupArguments& asked = script->arguments<GroupArguments>(0);
    EXPECT_EQ(ids(asked.files),
              (std::vector<QString>{"/p/Lumen/Export/Lumen - post 10.png", "/p/Lumen/Draft/Lumen - post 10 copy.psd"}));
    EXPECT_EQ(asked.folderName, "Post10");
    // The new folder goes beside the first file in inventory order, hence Export and not Draft.
    EXPECT_EQ(asked.parentFolder, FilePath::absolute("/p/Lumen/Export"));

    groups.group("Post99");
    EXPECT_EQ(script->methods(), QStringList{"groupFilesInProject"}) << "a label without a card moves nothing";
}

TEST_F(StudioToolsTest, SubjobCardsFollowTheReloadedInventory) {
    showLumen({fileAt("/p/Lumen/Lumen - post 3.png"), fileAt("/p/Lumen/Lumen - post 3 b.png")});
    StudioSubjobGroupsState groups;
    groups.setPage(&page);
    ASSERT_EQ(groups.cards()->count(), 1);
    EXPECT_FALSE(groups.cards()->get(0).value("inOwnFolder").toBool());
    groups.reload();
    ASSERT_EQ(script->methods(), QStringList{"loadInventory"});
    Snapshot moved = snapshot;
    // The same two file names, now inside a folder called Post3: the answer a reload would bring
    // after grouping them.
    moved.inventory = {fileAt("/p/Lumen/Post3/Lumen - post 3.png"), fileAt("/p/Lumen/Post3/Lumen - post 3 b.png")};
    script->answer(0, moved);
    QCoreApplication::processEvents();
    // The card is read again without setting the page a second time, so the state has to follow
    // the view model by itself.
    EXPECT_TRUE(groups.cards()->get(0).value("inOwnFolder").toBool());
}

TEST_F(StudioToolsTest, AStepSavesTheStudioOnceWithOnlyTheDaysChanged) {
    snapshot.studio.forgottenDays = 14;
    // A collection is added so the document holds something besides the days; a save that dropped
    // it would fail the comparison below.
    snapshot.studio.collections = {ReferenceCollection{newUuid(), "Moodboard", {}}};
    viewModel->apply(snapshot);
    StudioForgottenState forgotten;
    forgotten.setPage(&page);
    EXPECT_EQ(forgotten.days(), 14);
    forgotten.setDays(15);
    ASSERT_EQ(script->methods(), QStringList{"saveStudio"});
    StudioState expected = snapshot.studio;
    // The expected document is the stored one with this single number changed.
    expected.forgottenDays = 15;
    // The whole document as stored, so that any other field changed would show.
    EXPECT_EQ(json::encodeDocument(script->arguments<StudioState>(0)), json::encodeDocument(expected));
    // Until the engine answers, the stored number is the one shown.
    EXPECT_EQ(forgotten.days(), 14);
    Snapshot saved = snapshot;
    saved.studio = expected;
    script->answer(0, saved);
    QCoreApplication::processEvents();
    EXPECT_EQ(forgotten.days(), 15);

    // A step while another action runs is dropped, and the number stays as stored.
    viewModel->runner().perform(script->pendingCall());
    forgotten.setDays(16);
    // Still the one save from the first step: the second is neither sent nor queued.
    EXPECT_EQ(script->methods().count("saveStudio"), 1);
    EXPECT_EQ(forgotten.days(), 15);
}

TEST_F(StudioToolsTest, TheForgottenListStartsAtExactlyTheDaysAgoOldestFirstAndFollowsTheFilters) {
    // Fourteen days in seconds, counted back from the harness's fixed idea of now.
    const Instant cut = now - 14 * 86'400.0;
    // The files are listed out of age order and stand on both sides of the cut: exactly on it, one
    // second after, ten seconds before and a day before.
    showLumen({fileAt("/p/Lumen/exact.png", cut), fileAt("/p/Lumen/newer.png", cut + 1),
               fileAt("/p/Lumen/older.pdf", cut - 86'400), fileAt("/p/Lumen/Export/old.png", cut - 10)});
    StudioForgottenState forgotten;
    forgotten.setPage(&page);
    ASSERT_EQ(forgotten.days(), 14);
    // The limit is inclusive, so exact.png is listed and newer.png is not. It comes last as the
    // youngest of the three.
    EXPECT_EQ(ids(forgotten.records()),
              (std::vector<QString>{"/p/Lumen/older.pdf", "/p/Lumen/Export/old.png", "/p/Lumen/exact.png"}));
    // The search text matches part of a name: "old" finds older.pdf as well as old.png.
    page.files()->setSearch("old");
    EXPECT_EQ(ids(forgotten.records()), (std::vector<QString>{"/p/Lumen/older.pdf", "/p/Lumen/Export/old.png"}));
    page.selectFolder("Export");
    // The search still applies after the folder is chosen; the two filters narrow the list
    // together.
    EXPECT_EQ(ids(forgotten.records()), (std::vector<QString>{"/p/Lumen/Export/old.png"}));
}
