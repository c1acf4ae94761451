/*
 * Checks that a folder peek delivers its files through a QFuture of its own, touching neither the
 * busy flag nor the error, and that a refusal or an engine that fails to start ends in an empty
 * list.
 */
#include "view_model_harness.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

// The projects feature's folder peek, which runs beside the view model's actions.

TEST_F(ViewModelTest, AFolderPeekRunsBesideOtherActionsAndAnswersNoFilesOnAnError) {
    auto viewModel = started();
    const Uuid project = newUuid();
    // The unanswered inventory call takes index 0 and keeps the view model busy, so the two peeks
    // have indices 1 and 2.
    viewModel->loadInventory(project);
    ASSERT_TRUE(viewModel->busy());

    QFuture<std::vector<FileRecord>> peek = viewModel->projects()->folderPeek(project);
    QFuture<std::vector<FileRecord>> refused = viewModel->projects()->folderPeek(project);
    ASSERT_EQ(script->methods(), (QStringList{"loadInventory", "folderPeek", "folderPeek"}));
    EXPECT_EQ(script->arguments<Uuid>(1), project);
    script->answer(1, std::vector<FileRecord>{fileRecordAt("/Cafe/a.png")});
    script->refuse(2, QStringLiteral("Hãy cấp quyền lại thư mục chứa dự án trước."));
    // The wait keeps the event loop running until both futures finish; calling result() on an
    // unfinished one would block this thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peek.isFinished() && refused.isFinished(); }, 20000));
    ASSERT_EQ(peek.result().size(), 1u);
    EXPECT_EQ(peek.result().front().url.path(), QStringLiteral("/Cafe/a.png"));
    EXPECT_TRUE(refused.result().empty());
    EXPECT_FALSE(viewModel->error().has_value()); // a folder without previews is no news
    EXPECT_TRUE(viewModel->busy());               // the inventory is still loading
}

TEST_F(ViewModelTest, AFolderPeekWithoutAnEngineAnswersNoFiles) {
    auto viewModel = make();
    script->startFails(QStringLiteral("locked"));
    QFuture<std::vector<FileRecord>> peek = viewModel->projects()->folderPeek(newUuid());
    // No wait is needed: without an engine the future is already finished when it is returned.
    ASSERT_TRUE(peek.isFinished());
    EXPECT_TRUE(peek.result().empty());
    EXPECT_TRUE(script->methods().isEmpty());
}
