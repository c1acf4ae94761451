/*
 * Tests the state behind the AI workbench: its lists of files and records, and the requests it
 * hands to the view model. A test edits the shared snapshot and passes it to the view model with
 * apply; the workbench, bound to that view model in SetUp, is then read through its models and
 * counts. Requests land in a script that lists the methods asked for and their arguments. A test
 * can refuse one of them, and runs the event loop afterwards before it reads the state again.
 */
#include "app/pages/ai_workbench/ai_workbench_state.h"

#include "../../view_model/view_model_harness.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

// The other parts of the identity are fixed, so files made by this helper differ in identity only
// by inode.
FileRecord fileWithInode(const QString& path, std::uint64_t inode) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, inode, 2000, Instant{100}}, std::nullopt, std::nullopt};
}

Classification waiting(const FileRecord& file) {
    Classification classification;
    classification.file = file;
    return classification;
}

// The static counter goes up before use, so the first record gets inode 501, clear of the 1, 2 and
// 100 to 140 that the listed files use. Without that gap a record could count as the sent version
// of a listed file.
AIRecord recordOf(const QString& name, AIRecordStatus status) {
    static std::uint64_t inode = 500;
    return AIRecord::make(fileWithInode(QStringLiteral("/home/me/Desktop/") + name, ++inode), status, std::nullopt,
                          Instant{1});
}

QString idAt(const KeyedListModel& list, int row) {
    return list.get(row).value(QStringLiteral("id")).toString();
}

} // namespace

class AIWorkbenchStateTest : public ViewModelTest {
protected:
    // Both waiting files lie in the one folder that is granted and also allowed for AI, which is
    // why their cells start out enabled. Tests that need another state change the snapshot and
    // apply it again.
    void SetUp() override {
        viewModel = started();
        snapshot.state.grants = {
            FolderGrant{newUuid(), {}, QStringLiteral("/home/me/Desktop"), FolderGrant::Role::watch}};
        AIConfiguration& configuration = snapshot.ai.configuration;
        configuration.enabled = true;
        configuration.freeTierConfirmed = true;
        configuration.dataUseAcknowledged = true;
        configuration.allowedFolders = {QStringLiteral("/home/me/Desktop")};
        snapshot.aiHasKey = true;
        snapshot.files = {waiting(fileWithInode(QStringLiteral("/home/me/Desktop/a.png"), 1)),
                          waiting(fileWithInode(QStringLiteral("/home/me/Desktop/b.png"), 2))};
        viewModel->apply(snapshot);
        workbench.setViewModel(viewModel.get());
    }

    std::unique_ptr<KivoViewModel> viewModel;
    Snapshot snapshot;
    AIWorkbenchState workbench;
};

TEST_F(AIWorkbenchStateTest, CardsFollowByKeySoANewerRecordKeepsTheOthersRows) {
    // In Fatal mode the tester ends the run at the first change the model signals wrongly, so it
    // covers the row moves below as well.
    QAbstractItemModelTester tester(workbench.records(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // One record more than the list shows: 21 are counted, 20 get a row, and the hint appears.
    for (int index = 0; index < 21; ++index) {
        snapshot.ai.records.push_back(recordOf(QStringLiteral("r%1.png").arg(index), AIRecordStatus::suggested));
    }
    viewModel->apply(snapshot);
    EXPECT_EQ(workbench.records()->count(), 20);
    EXPECT_EQ(workbench.recordCount(), 21);
    EXPECT_TRUE(workbench.showsRecordsHint());

    // The card of the newest record, as a view holds it.
    const QPersistentModelIndex newest(workbench.records()->index(0));
    // The last record pushed is shown first, so row 0 is r20.png until newer.png pushes it down to
    // row 1. A model reset would have made the persistent index invalid.
    const QString newestId = idAt(*workbench.records(), 0);
    snapshot.ai.records.push_back(recordOf(QStringLiteral("newer.png"), AIRecordStatus::started));
    viewModel->apply(snapshot);
    ASSERT_TRUE(newest.isValid()) << "the row was kept, not made again";
    EXPECT_EQ(newest.row(), 1);
    EXPECT_EQ(idAt(*workbench.records(), 1), newestId);
    EXPECT_EQ(workbench.records()->get(0).value(QStringLiteral("filename")).toString(), QStringLiteral("newer.png"));

    // Dismissed records leave the count until they are asked for; then all 22 return, the 21 from
    // the loop and newer.png, still newest first.
    for (AIRecord& record : snapshot.ai.records) record.status = AIRecordStatus::dismissed;
    viewModel->apply(snapshot);
    EXPECT_EQ(workbench.recordCount(), 0);
    workbench.setShowDismissed(true);
    EXPECT_EQ(workbench.recordCount(), 22);
    EXPECT_EQ(workbench.records()->get(0).value(QStringLiteral("filename")).toString(), QStringLiteral("newer.png"));
}

TEST_F(AIWorkbenchStateTest, CellsCloseWhileARequestIsPreparedAndTheSentVersionStaysClosed) {
    QAbstractItemModelTester tester(workbench.files(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto cellEnabled = [&](int row) {
        return workbench.files()->get(row).value(QStringLiteral("cellEnabled")).toBool();
    };
    ASSERT_EQ(workbench.files()->count(), 2);
    EXPECT_TRUE(cellEnabled(0));
    EXPECT_TRUE(cellEnabled(1));

    workbench.prepare(QStringLiteral("/home/me/Desktop/nowhere.png"), false);
    EXPECT_TRUE(script->methods().isEmpty()) << "a path no longer listed asks for nothing";

    workbench.prepare(QStringLiteral("/home/me/Desktop/b.png"), false);
    ASSERT_EQ(script->methods(), QStringList{QStringLiteral("prepareAI")});
    // Row 1 of the list is b.png, and the request carries its full file record, not just the path.
    // The false passed to prepare shows up as a missing attachment.
    const auto& [file, attachment] = script->arguments<std::pair<FileRecord, std::optional<QByteArray>>>(0);
    EXPECT_EQ(file, snapshot.files[1].file);
    EXPECT_FALSE(attachment);
    EXPECT_FALSE(cellEnabled(0)) << "every cell waits while a request is prepared";
    EXPECT_FALSE(cellEnabled(1));

    // Ends the prepared request with an error; the events are processed so that the answer arrives
    // before the cells are read.
    script->refuse(0, QStringLiteral("lab"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(cellEnabled(0));

    // The record is made from the same file record as b.png, identity included, so only row 1
    // closes while a.png stays open.
    snapshot.ai.records.push_back(
        AIRecord::make(snapshot.files[1].file, AIRecordStatus::dismissed, std::nullopt, Instant{1}));
    viewModel->apply(snapshot);
    EXPECT_TRUE(cellEnabled(0));
    EXPECT_FALSE(cellEnabled(1)) << "a version that was sent once, even dismissed, is not sent again";
}

TEST_F(AIWorkbenchStateTest, SearchNarrowsTheFilesAndTheListIsCappedAtForty) {
    // 41 inventory files and the two waiting ones from SetUp give 43, of which 40 are listed.
    for (std::uint64_t index = 0; index < 41; ++index) {
        snapshot.inventory.push_back(fileWithInode(QStringLiteral("/p/Lumen/ảnh-%1.png").arg(index), 100 + index));
    }
    viewModel->apply(snapshot);
    EXPECT_EQ(workbench.files()->count(), 40);
    EXPECT_EQ(workbench.fileCount(), 43);
    EXPECT_TRUE(workbench.showsFilesHint());
    // The search ignores case and Vietnamese marks, so ANH-4 finds ảnh-4 and ảnh-40 among the
    // numbers 0 to 40.
    workbench.setSearch(QStringLiteral("ANH-4"));
    EXPECT_EQ(workbench.fileCount(), 2) << "ảnh-4 and ảnh-40";
    EXPECT_FALSE(workbench.showsFilesHint());
}

TEST_F(AIWorkbenchStateTest, StoppingTheAutomaticModeCancelsThenStoresItOffWithoutStaleFolders) {
    snapshot.ai.configuration.automatic = true;
    // Only Desktop has a grant in the snapshot; Gone is allowed but no longer granted, so it must
    // drop out of the stored configuration.
    snapshot.ai.configuration.allowedFolders = {QStringLiteral("/home/me/Gone"), QStringLiteral("/home/me/Desktop")};
    viewModel->apply(snapshot);
    workbench.prepare(QStringLiteral("/home/me/Desktop/a.png"), false);
    // A request has to be under way, or the stop would have nothing to cancel.
    ASSERT_TRUE(viewModel->onlineAI()->busy());

    workbench.stopAutomatic();
    EXPECT_EQ(script->aiCancels, 1);
    ASSERT_EQ(script->methods(), (QStringList{QStringLiteral("prepareAI"), QStringLiteral("configureAI")}));
    AIConfiguration expected = snapshot.ai.configuration;
    expected.automatic = false;
    expected.allowedFolders = {QStringLiteral("/home/me/Desktop")};
    EXPECT_EQ(script->arguments<AIConfiguration>(1), expected);
}

TEST_F(AIWorkbenchStateTest, ACardsAnswersGoByTheRecordsId) {
    // This record never enters the snapshot: the answer is sent on by the id in the text alone,
    // without looking for a card.
    const AIRecord record = recordOf(QStringLiteral("x.png"), AIRecordStatus::suggested);
    const QString id = uuidText(record.id);
    workbench.rename(id, QStringLiteral(" as typed "));
    ASSERT_EQ(script->methods(), QStringList{QStringLiteral("aiRename")});
    const auto& [renamed, name] = script->arguments<std::pair<Uuid, QString>>(0);
    EXPECT_EQ(renamed, record.id);
    EXPECT_EQ(name, QStringLiteral(" as typed ")) << "handed on untrimmed";

    // The first request is ended and its error dismissed, so neither can be the reason why the
    // second call sends nothing.
    script->refuse(0, QStringLiteral("gone"));
    QCoreApplication::processEvents();
    viewModel->dismissError();
    workbench.dismiss(QStringLiteral("not an id"));
    EXPECT_EQ(script->methods().size(), 1) << "a text that is no id does nothing";
}
