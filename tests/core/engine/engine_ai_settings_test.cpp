/*
 * Runs the engine's online AI settings, its key handling and its "online-ai.json" document through
 * changes, refusals and storage failures. A typical test notes the state, makes one call through
 * OnlineAI, then compares the returned snapshot, the state in memory, the document on disk and the
 * fake keyring with what was noted. Refusals are read as text through failure(), where an empty
 * string means the call went through. Faults are set up just before the call under test: a
 * truncated document, a rename that fails, or a keyring that refuses removal. Two tests also run a
 * real file move, to see how AI records follow their files.
 */
#include "ai_engine_fixture.h"

#include "core/operations/operation_planner.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cerrno>

using namespace kivo;
using namespace kivo::testing;

namespace {

// These texts are compared whole with what the engine reports, so a change of wording there has to
// be made here too.
const QString capText = "Chọn giới hạn từ 1 đến 50 lượt/ngày.";
const QString approvedText = "Chỉ chọn thư mục đã cấp quyền cho AI.";
const QString unusableText = "Không dùng được dữ liệu AI trực tuyến. Hãy khôi phục online-ai.json từ bản sao lưu. Việc "
                             "sắp xếp tệp vẫn hoạt động.";
const QString invalidKeyText = "Nhập khóa API Gemini hợp lệ trong Cài đặt.";
const QString keyringText = "Đã bỏ khóa trong phiên và tắt AI trực tuyến. Chưa xóa được khóa khỏi kho khóa; khóa đã "
                            "lưu trước đó có thể vẫn còn. Hãy kiểm tra trình quản lý kho khóa trên máy tính.";

// Adds two starting points to the shared fixture: an engine restarted over a broken document, and
// one ready to move a file for real.
class EngineAISettingsTest : public AIEngineTest {
protected:
    // A restart over an "online-ai.json" that cannot be read.
    QByteArray startWithUnusableDocument() {
        // The running engine goes first, so the bytes are written with no engine alive and start()
        // then meets them. They stop right after a colon, which is not valid JSON. They are
        // returned so a test can check that the file was never rewritten.
        engine.reset();
        const QByteArray bytes = "{\"schemaVersion\": ";
        writeFile(aiDocument(), bytes);
        start();
        return bytes;
    }

    // A project to move the picture into, dryRun off, and the picture dated by the real clock,
    // which the file mover judges its age by.
    void prepareRealMove() {
        engine->service<Projects>().newProject("Lookbook", {});
        // Works on a copy of the current settings, so dryRun is the only value that changes.
        Settings settings = engine->state().settings;
        settings.dryRun = false;
        engine->service<Folders>().updateSettings(settings);
        now = Instant::fromUnixSeconds(double(QDateTime::currentSecsSinceEpoch()));
        fileAt(picture, 3600);
    }
};

} // namespace

TEST_F(EngineAISettingsTest, SettingsOutsideTheRulesAreRefusedAndChangeNothing) {
    const FilePath other = dir / "Other";
    makeFolder(other);
    // Granting and then removing leaves a folder that exists on disk but has lost its grant, which
    // differs from the "Nowhere" case below.
    engine->service<Folders>().addGrant(grantFor(other, FolderGrant::Role::watch));
    engine->service<Folders>().removeGrant(
        std::ranges::find(engine->state().grants, other.path(), &FolderGrant::displayPath)->id);

    struct Case {
        const char* name;
        std::function<void(AIConfiguration&)> change;
        QString refusal;
    };
    // Limits are tried on both sides of each edge: 0 and 51 are refused, 1 and 50 are accepted. An
    // empty refusal marks a case that must be saved.
    const Case cases[] = {
        {"cap 0", [](AIConfiguration& c) { c.dailyLimit = 0; }, capText},
        {"cap 51", [](AIConfiguration& c) { c.dailyLimit = 51; }, capText},
        {"cap 1", [](AIConfiguration& c) { c.dailyLimit = 1; }, ""},
        {"cap 50", [](AIConfiguration& c) { c.dailyLimit = 50; }, ""},
        {"a folder no longer granted", [&](AIConfiguration& c) { c.allowedFolders << other.path(); }, approvedText},
        {"a folder never granted", [&](AIConfiguration& c) { c.allowedFolders = {(dir / "Nowhere").path()}; },
         approvedText},
        {"no folder at all", [](AIConfiguration& c) { c.allowedFolders.clear(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a new ready() configuration, so an earlier case can't leak into it.
        // The state is noted inside the loop because accepted cases alter what is saved.
        AIConfiguration configuration = ready();
        c.change(configuration);
        const AIState before = ai();
        EXPECT_EQ(failure([&] { engine->service<OnlineAI>().configureAI(configuration); }), c.refusal);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(ai(), before);
            EXPECT_EQ(onDisk(), before);
        } else {
            EXPECT_EQ(onDisk().configuration.dailyLimit, configuration.dailyLimit);
        }
    }
}

// A save gets a new revision even when the settings are the same, so a revision identifies one
// save and not its contents.
TEST_F(EngineAISettingsTest, SavingEqualSettingsTwiceGivesTwoRevisions) {
    const Uuid first = engine->service<OnlineAI>().configureAI(ready()).ai.configuration.revision;
    const Uuid second = engine->service<OnlineAI>().configureAI(ready()).ai.configuration.revision;
    EXPECT_NE(first, second);
    EXPECT_EQ(onDisk().configuration.revision, second);
}

TEST_F(EngineAISettingsTest, AnUnusableDocumentRefusesEveryChangeAndIsNeverWritten) {
    const QByteArray bytes = startWithUnusableDocument();
    ASSERT_EQ(engine->snapshot().aiStorageIssue, unusableText);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"configure", [&] { engine->service<OnlineAI>().configureAI(ready()); }},
        {"prepare", [&] { engine->service<OnlineAI>().beginPrepareAI(recordOf(picture)); }},
        {"automatic failure", [&] { engine->service<OnlineAI>().recordAutomaticFailure(recordOf(picture)); }},
    };
    for (const auto& [name, change] : changes) {
        EXPECT_EQ(failure(change), unusableText) << name;
    }
    // Asking for a candidate is a query, so it answers with nothing where the changes above are
    // refused with a text.
    EXPECT_EQ(engine->service<OnlineAI>().automaticAICandidate(), std::nullopt);
    EXPECT_EQ(readFile(aiDocument()), bytes);
}

TEST_F(EngineAISettingsTest, AFailedSaveKeepsTheLastSavedSettings) {
    const AIState before = ai();
    AIConfiguration changed = ready(3);
    // The first rename after this line fails as if the disk were full. It is armed after the state
    // is noted and directly before the save, so that the save is what meets it.
    sys::testing::failNth(sys::Call::rename, 1, ENOSPC);
    EXPECT_FALSE(failure([&] { engine->service<OnlineAI>().configureAI(changed); }).isEmpty());
    EXPECT_EQ(ai(), before);
    EXPECT_EQ(onDisk(), before);
}

TEST_F(EngineAISettingsTest, ARunCarriesSuggestedRecordsToWhereTheirFilesWent) {
    prepareRealMove();
    const Uuid id = suggest(picture, std::nullopt);

    const OperationPlan plan = OperationPlanner().place(recordOf(picture), stored("Lookbook"), Category::exportFolder);
    const Snapshot after = engine->service<Plans>().run(plan);
    const FilePath moved = plan.operations.front().destination;
    ASSERT_TRUE(exists(moved)) << (after.messages + after.issues).join("\n").toStdString();
    // The record is looked up by id, since its path is the very thing that should have changed.
    EXPECT_EQ(recordWithID(onDisk(), id).file.url, moved);
    EXPECT_EQ(recordWithID(after.ai, id).status, AIRecordStatus::suggested);
}

TEST_F(EngineAISettingsTest, ARunWithAnUnusableDocumentSucceedsAndLeavesItAlone) {
    // The project and the dryRun setting made here have to survive the restart below, or the plan
    // could not move the picture. The suggestion also comes before the restart, because a broken
    // document refuses changes.
    prepareRealMove();
    suggest(picture, std::nullopt);
    const QByteArray bytes = startWithUnusableDocument();

    const OperationPlan plan = OperationPlanner().place(recordOf(picture), stored("Lookbook"), Category::exportFolder);
    const Snapshot after = engine->service<Plans>().run(plan);
    EXPECT_TRUE(exists(plan.operations.front().destination));
    // The move must not report trouble with the AI document among its messages, even though the
    // records could not be loaded.
    EXPECT_FALSE(after.messages.join("\n").contains("AI")) << after.messages.join("\n").toStdString();
    EXPECT_TRUE(after.ai.records.empty());
    EXPECT_EQ(readFile(aiDocument()), bytes);
}

TEST_F(EngineAISettingsTest, AnInvalidKeyIsRefusedAndTheSessionKeyStays) {
    engine->service<OnlineAI>().useSessionAIKey("session_key_0123456789");
    // One key is too short, one ends in a newline and one has a space inside. The newline case
    // shows that a key is refused and not trimmed into a valid one.
    for (const QString& bad : {QString("short"), QString(key + "\n"), QString(key + " x")}) {
        EXPECT_EQ(failure([&] { engine->service<OnlineAI>().saveAIKey(bad); }), invalidKeyText) << bad.toStdString();
        EXPECT_EQ(failure([&] { engine->service<OnlineAI>().useSessionAIKey(bad); }), invalidKeyText)
            << bad.toStdString();
    }
    const Snapshot snapshot = engine->snapshot();
    EXPECT_TRUE(snapshot.aiSessionKey);
    EXPECT_TRUE(snapshot.aiHasKey);
    // The refused saves must not have reached the keyring either.
    EXPECT_EQ(keys->stored, key);
}

TEST_F(EngineAISettingsTest, KeyStatesMoveBetweenStoredSessionAndNone) {
    // The key is removed before a new start, so the engine begins with neither a stored nor a
    // session key.
    keys->stored.reset();
    start();
    EXPECT_FALSE(engine->snapshot().aiHasKey);

    Snapshot snapshot = engine->service<OnlineAI>().useSessionAIKey("session_key_0123456789");
    EXPECT_TRUE(snapshot.aiHasKey);
    EXPECT_TRUE(snapshot.aiSessionKey);
    EXPECT_EQ(keys->stored, std::nullopt) << "the keyring is left alone";

    // Saving a key ends the session key, so the stored one is then in use.
    snapshot = engine->service<OnlineAI>().saveAIKey(key);
    EXPECT_TRUE(snapshot.aiHasKey);
    EXPECT_FALSE(snapshot.aiSessionKey);
    EXPECT_EQ(keys->stored, key);

    // A session key is laid over the stored one, so that forgetting has both to clear.
    engine->service<OnlineAI>().useSessionAIKey("session_key_0123456789");
    snapshot = engine->service<OnlineAI>().forgetAIKey();
    EXPECT_FALSE(snapshot.aiHasKey);
    EXPECT_FALSE(snapshot.aiSessionKey);
    EXPECT_TRUE(snapshot.issues.isEmpty());
    EXPECT_EQ(keys->stored, std::nullopt);
    EXPECT_FALSE(snapshot.ai.configuration.enabled);
    EXPECT_EQ(onDisk(), snapshot.ai);
}

TEST_F(EngineAISettingsTest, ForgettingReportsAKeyringThatKeepsTheKey) {
    engine->service<OnlineAI>().useSessionAIKey("session_key_0123456789");
    keys->refusesRemoval = true;
    // Noted beforehand to show that switching off is saved as a new revision, even when the
    // keyring fails.
    const Uuid revision = ai().configuration.revision;
    const Snapshot snapshot = engine->service<OnlineAI>().forgetAIKey();
    EXPECT_EQ(snapshot.issues, QStringList{keyringText});
    EXPECT_TRUE(snapshot.messages.isEmpty());
    EXPECT_FALSE(snapshot.aiHasKey);
    EXPECT_FALSE(snapshot.aiSessionKey);
    EXPECT_FALSE(onDisk().configuration.enabled);
    EXPECT_NE(onDisk().configuration.revision, revision);
}

TEST_F(EngineAISettingsTest, ForgettingWithAnUnusableDocumentSwitchesOffForThisRunOnly) {
    const QByteArray bytes = startWithUnusableDocument();
    AIState before = ai();
    const Snapshot snapshot = engine->service<OnlineAI>().forgetAIKey();
    EXPECT_TRUE(snapshot.issues.isEmpty());
    EXPECT_FALSE(snapshot.ai.configuration.enabled);
    // The change gets a new revision in memory although nothing can be written.
    EXPECT_NE(snapshot.ai.configuration.revision, before.configuration.revision);
    EXPECT_FALSE(snapshot.aiHasKey);
    EXPECT_EQ(keys->stored, std::nullopt);
    EXPECT_EQ(readFile(aiDocument()), bytes);
}

TEST_F(EngineAISettingsTest, ForgettingStillRemovesTheKeyWhenTheDocumentCannotBeSaved) {
    engine->service<OnlineAI>().useSessionAIKey("session_key_0123456789");
    const AIState saved = onDisk();
    sys::testing::failNth(sys::Call::rename, 1, ENOSPC);
    const Snapshot snapshot = engine->service<OnlineAI>().forgetAIKey();
    // Only the save fails here, so there is one issue. The key is still removed from the keyring,
    // which shows that a failed save does not stop the removal.
    ASSERT_EQ(snapshot.issues.size(), 1);
    EXPECT_NE(snapshot.issues.front(), keyringText) << "the save error's own text";
    EXPECT_FALSE(snapshot.aiHasKey);
    EXPECT_FALSE(snapshot.aiSessionKey);
    EXPECT_FALSE(snapshot.ai.configuration.enabled);
    EXPECT_EQ(keys->stored, std::nullopt);
    EXPECT_EQ(keys->removals, 1);
    EXPECT_EQ(onDisk(), saved) << "the document on disk is as before";
    // Still switched on on disk, but off for the rest of this run.
    fileAt(picture, 3600);
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().beginPrepareAI(recordOf(picture)); }), notReadyText);

    // Now both steps fail, the removal and the save, and each adds its own issue, which makes two.
    // The rename failure is armed again for this second call.
    keys->refusesRemoval = true;
    sys::testing::failNth(sys::Call::rename, 1, ENOSPC);
    EXPECT_EQ(engine->service<OnlineAI>().forgetAIKey().issues.size(), 2);
}
