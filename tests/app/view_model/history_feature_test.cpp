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
