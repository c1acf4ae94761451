#include "view_model_harness.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

// The history feature keeps the journal and its batches, replaced only when the journal changed.

TEST_F(ViewModelTest, HistoryGroupsAreRebuiltOnlyWhenTheHistoryChanged) {
    auto viewModel = started();
    const PlannedOperation move = plannedOperation(OperationType::move, QStringLiteral("/p/Working/a.png"));
    Snapshot snapshot;
    snapshot.history = {journalEntry(move, OperationStatus::started)};
    viewModel->apply(snapshot);

    QSignalSpy groups(viewModel->history(), &HistoryFeature::groupsChanged);
    QSignalSpy history(viewModel->history(), &HistoryFeature::entriesChanged);
    QSignalSpy messages(viewModel.get(), &KivoViewModel::messagesChanged);

    viewModel->apply(snapshot);
    EXPECT_EQ(groups.count(), 0);
    EXPECT_EQ(history.count(), 0);
    EXPECT_EQ(messages.count(), 1); // everything else is assigned on every snapshot

    snapshot.history.push_back(journalEntry(move, OperationStatus::completed));
    viewModel->apply(snapshot);
    EXPECT_EQ(groups.count(), 1);
    EXPECT_EQ(history.count(), 1);
    EXPECT_EQ(viewModel->history()->entries(), snapshot.history);

    // One field of one entry is enough.
    snapshot.history.back().status = OperationStatus::undone;
    viewModel->apply(snapshot);
    EXPECT_EQ(groups.count(), 2);
}

// What a start told (a recovered batch, journal bytes set aside) is kept with the session before the
// engine is told it may forget it, is told once however often the engine repeats it, survives a
// restart until the user puts it away, and then leaves the session.
TEST_F(ViewModelTest, AStartsNoticeIsKeptWithTheSessionUntilTheUserPutsItAway) {
    const Uuid batch = newUuid();
    const std::vector<RecoveryNote> told{{std::nullopt, QStringLiteral("Nhật ký thao tác tệp có phần không đọc được.")},
                                         {batch, QStringLiteral("Nhật ký đã mất lượt chạy này.")}};
    const QString joined = told[0].text + u'\n' + told[1].text;
    {
        auto viewModel = started();
        Snapshot snapshot;
        snapshot.recovery = told;
        viewModel->apply(snapshot);
        viewModel->apply(snapshot);
        EXPECT_EQ(viewModel->history()->startNotice(), joined) << "each line once";
        const std::optional<std::vector<NoticeLine>> saved =
            json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).notices;
        ASSERT_TRUE(saved);
        ASSERT_EQ(saved->size(), 2u);
        EXPECT_EQ((QStringList{saved->at(0).text, saved->at(1).text}), (QStringList{told[0].text, told[1].text}));
        ASSERT_EQ(script->methods(), (QStringList{"noticesKept", "noticesKept"}));
        EXPECT_EQ(script->arguments<std::vector<RecoveryNote>>(0), told);
        EXPECT_EQ(viewModel->history()->notes().at(batch), QStringList{told[1].text}) << "and on its batch";
    }
    auto restarted = started();
    EXPECT_EQ(restarted->history()->startNotice(), joined);
    restarted->history()->dismissStartNotice();
    EXPECT_EQ(restarted->history()->startNotice(), std::nullopt);
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(readFile(sessionFile())).notices, std::nullopt);
}

// A session saved before a line could lapse kept the start's notice as plain texts: they are told
// after the restart as lines that do not change, and saved again in the new form.
TEST_F(ViewModelTest, AStartsNoticeSavedAsPlainTextsIsStillTold) {
    const QString lines[] = {QStringLiteral("Nhật ký thao tác tệp có phần không đọc được."),
                             QStringLiteral("Nhật ký đã mất lượt chạy này.")};
    WorkspaceSession earlier;
    earlier.plainNotices = std::vector<QString>{lines[0], lines[1]};
    writeFile(sessionFile(), json::encodeDocument(earlier));
    auto restarted = started();
    EXPECT_EQ(restarted->history()->startNotice(), lines[0] + u'\n' + lines[1]);

    restarted->history()->dismissStartNotice();
    const WorkspaceSession saved = json::decodeDocument<WorkspaceSession>(readFile(sessionFile()));
    EXPECT_EQ(saved.notices, std::nullopt);
    EXPECT_EQ(saved.plainNotices, std::nullopt) << "put away for good";
}
