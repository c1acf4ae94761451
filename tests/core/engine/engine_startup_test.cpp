/*
 * Starts the engine on temporary data folders in different states and checks what the start
 * reports, what it leaves on disk and what still works afterwards. Documents and key stores are
 * put in place before the engine is built, because the EngineWorker constructor is what reads
 * them. Tests that expect a refusal go through startupError, which turns the constructor's
 * exception into text, while the others build an engine directly and look at its state or
 * snapshot. Refusals are compared with the folder's listing and bytes as well as with the message,
 * since a refused start must not alter the user's data.
 */
#include "core/engine/engine_worker.h"

#include "core/base/errors.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace kivo;
using kivo::testing::listFolder;
using kivo::testing::readFile;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

// A keyring that answers every read the same way.
class ReadingKeyStore final : public AIKeyStore {
public:
    explicit ReadingKeyStore(std::function<std::optional<QString>()> answer) : answer_(std::move(answer)) {}
    std::optional<QString> read() override { return answer_(); }
    void save(const QString&) override {}
    void forget() override {}

private:
    // A function rather than a fixed value, so that a case can also throw from read() as a locked
    // keyring does.
    std::function<std::optional<QString>()> answer_;
};

// Returns the refusal's text, or an empty string when the engine started. The engine lives only
// inside the try block, so a start that succeeds is already torn down, and its folder released,
// when this returns.
QString startupError(const FilePath& folder, EngineServices services = {}) {
    try {
        EngineWorker engine(folder, std::move(services));
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return {};
}

} // namespace

TEST(EngineStartup, NewDataFolderGetsOnlyTheLockAndAnEmptyJournal) {
    TempDir dir;
    const FilePath data = dir / "Kivo";
    {
        EngineWorker engine(data);
        EXPECT_EQ(engine.state().projects.size(), 0u);
        // With no state.json to read, the settings are the defaults, and a new user must begin in
        // dry run.
        EXPECT_TRUE(engine.state().settings.dryRun);
        const Snapshot snapshot = engine.snapshot();
        EXPECT_TRUE(snapshot.files.empty());
        EXPECT_TRUE(snapshot.history.empty());
        EXPECT_FALSE(snapshot.aiStorageIssue);
    }
    // The comparison is with the whole listing, so a state.json written merely by starting would
    // fail it.
    EXPECT_EQ(listFolder(data), QStringList({"journal.json", "session.lock"}));
    EXPECT_TRUE(readFile(data.appending("journal.json")).contains("\"schemaVersion\": 1"));
}

// Both engines live in one process, so the lock has to refuse a second owner within the process as
// well as one from outside. The first engine must stay in scope during the attempt, or there would
// be nothing to collide with.
TEST(EngineStartup, SecondEngineOnTheSameFolderIsRefusedAndTheFirstKeepsWorking) {
    TempDir dir;
    EngineWorker first(dir / "Kivo");
    EXPECT_EQ(startupError(dir / "Kivo"), "Một bản Kivo khác đang chạy. Hãy thoát bản đó trước.");
    EXPECT_NO_THROW(first.snapshot());
}

TEST(EngineStartup, RefusalsLeaveEveryFileAsFound) {
    const QByteArray goodState = json::encodeDocument(AppState{});
    AppState invalid;
    // Equal thresholds encode and decode normally. The expected message is therefore the one for
    // an invalid document, not the one that carries a decoder's text.
    invalid.settings.thresholds = Thresholds{80, 80};
    AppState version2;
    version2.schemaVersion = 2;
    StudioState badStudio;
    badStudio.forgottenDays = 0;

    struct Case {
        const char* name;
        std::vector<std::pair<const char*, QByteArray>> files;
        // The whole refusal; or, ending in ": ", how the decoder's own text begins: it names the
        // document, whatever made it unreadable.
        QString message;
    };
    // Cases about the content of state.json bring a journal along, because a state without one is
    // refused for that alone. The studio and deferred-names cases have no journal, which also
    // shows that the refusal comes before a new journal is created. 1e400 is valid JSON syntax but
    // exceeds the largest double, about 1.8e308. The damaged log record is given its length, 17,
    // because it contains zero bytes and would otherwise end after its first byte.
    const std::vector<Case> cases = {
        {"state without journal",
         {{"state.json", goodState}},
         "Không tìm thấy nhật ký thao tác tệp (journal.json) đi cùng dữ liệu này. Hãy khôi phục bản sao lưu nhật ký "
         "tương ứng."},
        {"invalid thresholds",
         {{"state.json", json::encodeDocument(invalid)}, {"journal.json", "{\"schemaVersion\": 1, \"entries\": []}"}},
         "Tệp cài đặt và dự án (state.json) không hợp lệ hoặc thuộc phiên bản không được hỗ trợ. Hãy khôi phục từ bản "
         "sao lưu hợp lệ."},
        {"state version 2",
         {{"state.json", json::encodeDocument(version2)}, {"journal.json", "{\"schemaVersion\": 1, \"entries\": []}"}},
         "Tệp cài đặt và dự án (state.json) không hợp lệ hoặc thuộc phiên bản không được hỗ trợ. Hãy khôi phục từ bản "
         "sao lưu hợp lệ."},
        {"invalid studio",
         {{"studio.json", json::encodeDocument(badStudio)}},
         "Dữ liệu Công cụ không hợp lệ hoặc không được hỗ trợ. Hãy khôi phục từ bản sao lưu hợp lệ."},
        {"journal version 2",
         {{"journal.json", "{\"schemaVersion\": 2, \"entries\": []}"}},
         "Nhật ký thao tác thuộc phiên bản không được hỗ trợ. Đã khóa thao tác tệp."},
        {"unreadable studio", {{"studio.json", "{"}}, "Không đọc được dữ liệu Công cụ (studio.json): "},
        {"unreadable deferred names",
         {{"deferred-names.json", "[]"}},
         "Không đọc được danh sách gợi ý tên để sau (deferred-names.json): "},
        {"unreadable state",
         {{"state.json", "{}"}, {"journal.json", "{\"schemaVersion\": 1, \"entries\": []}"}},
         "Không đọc được tệp cài đặt và dự án (state.json): "},
        {"state with a number beyond a double",
         {{"state.json", QByteArray(goodState).replace("\"schemaVersion\": 1", "\"schemaVersion\": 1e400")},
          {"journal.json", "{\"schemaVersion\": 1, \"entries\": []}"}},
         "Không đọc được tệp cài đặt và dự án (state.json): "},
        {"journal with a number beyond a double",
         {{"journal.json", "{\"schemaVersion\": -1e400, \"entries\": []}"}},
         "Không đọc được nhật ký thao tác tệp (journal.json): "},
        {"journal log with a damaged record",
         {{"journal.json", "{\"schemaVersion\": 1, \"entries\": []}"},
          {"journal.json.log", QByteArray("\x05\0\0\0\0\0\0\0\0\0\0\0hello", 17)}},
         "Không đọc được nhật ký thao tác tệp (journal.json): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const FilePath data = dir / "Kivo";
        // A data folder that was used before: its lock file is there.
        writeFile(data.appending("session.lock"));
        for (const auto& [name, bytes] : c.files) {
            writeFile(data.appending(name), bytes);
        }
        // Taken after the case's files and the lock are written, so any name that appears later
        // was created by the refused start.
        const QStringList names = listFolder(data);
        const QString error = startupError(data);
        if (c.message.endsWith(": ")) {
            EXPECT_TRUE(error.startsWith(c.message)) << error.toStdString();
        } else {
            EXPECT_EQ(error, c.message);
        }
        EXPECT_EQ(listFolder(data), names) << "nothing created";
        for (const auto& [name, bytes] : c.files) {
            EXPECT_EQ(readFile(data.appending(name)), bytes) << name;
        }
        // The temporary engine is built on a folder of its own and destroyed at once; it would
        // throw if the refusal had left something held beyond its own data folder.
        EXPECT_NO_THROW(EngineWorker{dir / "Other"}) << "a refused start leaves nothing locked elsewhere";
    }
}

// The reverse of a state without its journal: a journal alone is accepted and the state falls back
// to defaults. Comparing the exact bytes also catches a journal that was rewritten with the same
// meaning but other formatting.
TEST(EngineStartup, JournalWithoutStateStartsWithANewStateAndWritesNothing) {
    TempDir dir;
    writeFile(dir / "Kivo/session.lock");
    writeFile(dir / "Kivo/journal.json", "{\"schemaVersion\": 1, \"entries\": []}");
    {
        EngineWorker engine(dir / "Kivo");
        EXPECT_TRUE(engine.state().projects.empty());
    }
    EXPECT_EQ(listFolder(dir / "Kivo"), QStringList({"journal.json", "session.lock"}));
    EXPECT_EQ(readFile(dir / "Kivo/journal.json"), "{\"schemaVersion\": 1, \"entries\": []}");
}

// The two documents are damaged in different ways: one is not JSON at all, the other is JSON with
// a number as its ruleID. Neither may stop the start, and each reports through its own snapshot
// field.
TEST(EngineStartup, DamagedSideDocumentsOnlyDisableTheirFeature) {
    TempDir dir;
    writeFile(dir / "Kivo/online-ai.json", "not json");
    writeFile(dir / "Kivo/zip-cleanup.json", "{\"ruleID\": 5}");
    writeFile(dir / "Kivo/journal.json", "{\"schemaVersion\": 1, \"entries\": []}");
    writeFile(dir / "Kivo/session.lock");
    EngineWorker engine(dir / "Kivo");
    EXPECT_EQ(listFolder(dir / "Kivo"),
              QStringList({"journal.json", "online-ai.json", "session.lock", "zip-cleanup.json"}))
        << "the damaged documents stay as found, and nothing is added";
    const Snapshot snapshot = engine.snapshot();
    EXPECT_EQ(snapshot.aiStorageIssue, "Không dùng được dữ liệu AI trực tuyến. Hãy khôi phục online-ai.json từ bản sao "
                                       "lưu. Việc sắp xếp tệp vẫn hoạt động.");
    EXPECT_EQ(snapshot.zipCleanupStatus, "Không đọc được sổ dọn ZIP. Chưa dọn tệp nào; tắt rồi bật lại quy tắc để "
                                         "khởi tạo lại.");
    EXPECT_TRUE(snapshot.zipCleanupEvents.empty());
    EXPECT_EQ(readFile(dir / "Kivo/online-ai.json"), "not json");
}

TEST(EngineStartup, InterruptedAIRequestsAreFailedAndSavedOnce) {
    TempDir dir;
    AIState ai;
    AIRecord started;
    started.status = AIRecordStatus::started;
    AIRecord done;
    done.status = AIRecordStatus::suggested;
    ai.records = {done, started};
    writeFile(dir / "Kivo/online-ai.json", json::encodeDocument(ai));

    // Building the engine must be enough to settle and save the interrupted record. The file is
    // read while the engine is still alive, so the change cannot be waiting for shutdown.
    EngineWorker engine(dir / "Kivo");
    const AIState stored = json::decodeDocument<AIState>(readFile(dir / "Kivo/online-ai.json"));
    ASSERT_EQ(stored.records.size(), 2u);
    EXPECT_EQ(stored.records[0].status, AIRecordStatus::suggested);
    EXPECT_EQ(stored.records[1].status, AIRecordStatus::failed);
    EXPECT_EQ(stored.records[1].note, "Interrupted request. No automatic retry; its reserved usage is retained.");
}

TEST(EngineStartup, KeyPresenceAndAFailingKeyring) {
    TempDir dir;
    // The third case throws from read(): a keyring that fails must count as having no key and must
    // not refuse the start.
    const std::tuple<const char*, std::function<std::optional<QString>()>, bool> cases[] = {
        {"a stored key", [] { return std::optional<QString>("key"); }, true},
        {"no stored key", [] { return std::optional<QString>(); }, false},
        {"a locked keyring", []() -> std::optional<QString> { throw KivoError("locked"); }, false},
    };
    for (const auto& [name, answer, hasKey] : cases) {
        EngineServices services;
        services.aiKeys = std::make_shared<ReadingKeyStore>(answer);
        // The case name doubles as the data folder's name, so no case sees what an earlier one
        // left behind.
        EngineWorker engine(dir / name, services);
        EXPECT_EQ(engine.snapshot().aiHasKey, hasKey) << name;
    }
    // Without a keyring there is no key to find.
    EngineWorker engine(dir / "Without", {});
    EXPECT_FALSE(engine.snapshot().aiHasKey);
}
