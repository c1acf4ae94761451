/*
 * Exercises the client's start and its duplicate search: the lock on the data folder, other calls
 * answered during a search, stopping, refusal and destruction in mid-search. The fixture lays out
 * a project with two huge sparse files, and started() grants its home and finds the project's id.
 * Tests that need a running search start it and then await a scan, which proves that the engine's
 * thread has already handed the search on.
 */
#include "app/engine_link/engine_client.h"
#include "support/awaited.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

#include <QDateTime>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::grantFor;

namespace {

// A running engine whose project home holds "Poster" with two large files of equal size and no data
// on disk (the holes read as zeros), so that comparing them takes long enough to be caught running.
class EngineClientSearch : public ::testing::Test {
protected:
    // 64 GiB, or 68,719,476,736 bytes. The cast comes before the shift because the product does
    // not fit a 32-bit int.
    static constexpr qint64 largeFileSize = qint64(64) << 30;

    void SetUp() override {
        const FilePath project = home / "Poster";
        for (const char* name : {"a.psd", "b.psd"}) {
            const FilePath file = project / name;
            kivo::testing::writeFile(file);
            QFile sparse(file.path());
            // Growing the file writes no data, so on a file system with sparse files it takes
            // almost no space.
            ASSERT_TRUE(sparse.resize(largeFileSize));
            // Set after the resize, which would otherwise leave the current time on the file.
            kivo::testing::setModificationTime(file, double(QDateTime::currentSecsSinceEpoch() - 3600));
        }
    }

    // Starts `client` with the project home granted and answers the project's id.
    Uuid started(EngineClient& client) {
        EXPECT_TRUE(awaited(client.start(folder / "Kivo")).ok());
        const auto granted = awaited(client.call<&Folders::addGrant>(grantFor(home, FolderGrant::Role::projectHome)));
        EXPECT_TRUE(granted.ok()) << granted.error.toStdString();
        // A failed grant has no value; the empty snapshot then lets the loop find nothing and
        // reach the failure below.
        for (const Project& project : granted.value.value_or(Snapshot{}).state.projects) {
            if (project.name == QStringLiteral("Poster")) {
                return project.id;
            }
        }
        ADD_FAILURE() << "the project was not registered";
        return newUuid();
    }

    kivo::testing::TempDir folder;
    FilePath home = folder / "Projects";
};

} // namespace

TEST(EngineClient, StartsTheEngineInTheDataFolderAndOnlyOncePerFolder) {
    kivo::testing::TempDir folder;
    EngineClient client;
    EXPECT_TRUE(awaited(client.start(folder / "Kivo")).ok());
    EXPECT_TRUE(kivo::testing::exists(folder / "Kivo/session.lock"));

    // The first client is still alive here and holds the session lock, which is why the second is
    // refused.
    EngineClient second;
    EXPECT_EQ(awaited(second.start(folder / "Kivo")).error, "Một bản Kivo khác đang chạy. Hãy thoát bản đó trước.");
}

TEST_F(EngineClientSearch, OtherCallsAreAnsweredWhileASearchRunsAndAStopAnswersCancelled) {
    EngineClient client;
    const Uuid project = started(client);
    const auto stop = std::make_shared<CancellationFlag>();
    QFuture<EngineReply<std::vector<FileGroup>>> search = client.duplicates(project, std::nullopt, stop);

    // Calls run in order on the engine's thread: once the scan answers, the search has been handed on.
    EXPECT_TRUE(awaited(client.call<&Folders::scan>()).ok());
    EXPECT_FALSE(search.isFinished());

    stop->cancel();
    const EngineReply<std::vector<FileGroup>> reply = awaited(search);
    // A stop makes ok() false just as a refusal does; only this flag tells the two apart.
    EXPECT_TRUE(reply.cancelled);
    EXPECT_FALSE(reply.ok());
    EXPECT_EQ(reply.error, QString());
}

TEST_F(EngineClientSearch, ARefusedSearchAnswersTheEnginesText) {
    EngineClient client;
    started(client);
    // A fresh id matches no project, so the engine refuses the search.
    const auto reply = awaited(client.duplicates(newUuid(), std::nullopt, std::make_shared<CancellationFlag>()));
    EXPECT_EQ(reply.error, QStringLiteral("Chọn job trước khi tìm tệp trùng."));
    EXPECT_FALSE(reply.cancelled);

    EngineClient notStarted;
    EXPECT_EQ(awaited(notStarted.duplicates(newUuid(), std::nullopt, nullptr)).error,
              QStringLiteral("Kivo chưa sẵn sàng xử lý tệp."));
}

TEST_F(EngineClientSearch, DestroyingTheClientStopsARunningSearchAndWaitsForIt) {
    QFuture<EngineReply<std::vector<FileGroup>>> search;
    {
        EngineClient client;
        const Uuid project = started(client);
        search = client.duplicates(project, std::nullopt, std::make_shared<CancellationFlag>());
        EXPECT_TRUE(awaited(client.call<&Folders::scan>()).ok());
        ASSERT_FALSE(search.isFinished());
    }
    ASSERT_TRUE(search.isFinished());
    // A cancelled future would be finished too, but without a result to read. The destructor must
    // deliver a real reply marked cancelled, though nobody set the caller's flag.
    ASSERT_EQ(search.resultCount(), 1);
    EXPECT_TRUE(search.result().cancelled);
}
