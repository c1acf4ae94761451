/*
 * Drives the engine's OnlineAI service through the life of a request and checks what its state
 * document keeps. A draft is made in two phases, beginPrepareAI and finishPrepareAI, and sent in
 * two, beginSendAI and finishSendAI; the tests stand in for the network by handing the outcome to
 * finishSendAI themselves. Time is the fixture's now, moved by hand to get past pauses and days,
 * and onDisk() rereads the saved file, so the checks see what a restart would find. The last tests
 * use the resulting advice to rename a file or assign it to a project.
 */
#include "ai_engine_fixture.h"
#include "core/ai/ai_notes.h"
#include "core/translation/translation.h"
#include "support/private_mounts.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <variant>

using namespace kivo;
using namespace kivo::testing;

namespace {

// The refusals are compared whole with the engine's messages, so a wording changed there must be
// changed here too.
const QString recentText = "Tệp vừa được sửa. Hãy chờ sau khi chỉnh sửa xong.";
const QString archivedText = "Mở lại dự án lưu trữ trước khi dùng AI.";
const QString changedText = "Tệp đã thay đổi. Quét lại trước khi dùng AI.";
const QString prepareAgainText = "Cài đặt AI đã thay đổi hoặc ảnh xem trước quá lớn. Hãy chuẩn bị lại.";
const QString sendAgainText = "Cài đặt đã thay đổi. Hãy chuẩn bị lại yêu cầu AI này.";
// Also used as a marker in RefusedSendsCountNothing, where a case expecting this text expects
// aiHasKey to be false.
const QString noKeyText = "Lưu khóa Gemini miễn phí trong Cài đặt trước.";
const QString keyText = "Nhập khóa API Gemini hợp lệ trong Cài đặt.";
const QString sentOnceText = "Bản lưu này của tệp đã được gửi một lần. AI không tự gửi lại.";
// Notes are recorded in English, and kivoMessageVietnamese turns them into what is shown; the
// outcome test checks both forms.
const QString quotaNote = "Provider quota exhausted. Online AI paused until tomorrow; no retry or paid fallback.";
const QString cancelNote = "Request cancelled. It may already have reached Google; reserved usage is retained.";
const QString unreachableNote =
    "Network unreachable. The request was not sent and does not count toward today's limit.";
const QString automaticNote =
    "Could not prepare/send automatically. Check settings or attach an exported PNG/JPG. No automatic retry.";
const QString unavailableText = "Gợi ý AI không còn khả dụng.";

// The status is part of the recorded note, so 401 and 403 leave different notes though both are
// shown as a refused key.
QString rejectedNote(int status) {
    return QString("Gemini rejected this request (HTTP %1). No retry. Check Free Tier key/model access in Settings.")
        .arg(status);
}

class EngineAIRequestsTest : public AIEngineTest {
protected:
    // A new picture in the inbox, an hour old.
    FilePath picturePath(const QString& name) {
        const FilePath path = inbox / name;
        fileAt(path, 3600);
        return path;
    }

    // The file's content changed while its date stayed.
    static void rewrite(const FilePath& path) {
        // The date is read before the write, which would replace it, and put back afterwards. A
        // check that looked at the modification date alone would therefore miss the change.
        const FileIdentity before = Metadata::identity(path);
        writeFile(path, "rewritten with other bytes");
        setModificationTime(path, before.modified.unixSeconds());
    }

    // Takes the time as wall-clock time in the pinned zone: midnight on 10 March 2027 there is
    // 17:00 UTC on 9 March. The result does not depend on the zone of the machine running the
    // test.
    Instant local(int year, int month, int day, int hour, int minute) const {
        return Instant::fromUnixSeconds(
            double(QDateTime(QDate(year, month, day), QTime(hour, minute), zone).toSecsSinceEpoch()));
    }

    // Changes only the status of the stored project and saves it through the service, so the
    // engine keeps running, unlike with editState.
    void archive(const QString& name) {
        Project project = stored(name);
        project.status = ProjectStatus::archived;
        engine->service<Projects>().saveProject(project);
    }
};

} // namespace

TEST_F(EngineAIRequestsTest, PreparingChecksTheFile) {
    const FilePath unlisted = dir / "Unlisted";
    // The folder is granted for watching but is not in the allowedFolders of ready(), so a grant
    // alone must not let online AI read it.
    engine->service<Folders>().addGrant(grantFor(unlisted, FolderGrant::Role::watch));
    engine->service<Projects>().newProject("Old", {});
    archive("Old");

    struct Case {
        const char* name;
        FilePath path;
        double age;
        QString refusal;
    };
    // The ages sit on both sides of the limit: 29 seconds is still refused as just edited, 30
    // seconds passes. The text file passes too, because preparing by hand does not refuse a type;
    // the automatic mode is what skips it.
    const Case cases[] = {
        {"modified 10 s ago", inbox / "fresh.png", 10, recentText},
        {"modified 29 s ago", inbox / "fresh.png", 29, recentText},
        {"modified 30 s ago", inbox / "settled.png", 30, ""},
        {"in a project home", home / "loose.png", 3600, ""},
        {"in a folder online AI may not read", unlisted / "a.png", 3600, notReadyText},
        {"in an archived project", home / "Old" / "a.png", 3600, archivedText},
        {"a file of another type", inbox / "notes.txt", 3600, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fileAt(c.path, c.age);
        // An empty string means that the call did not throw.
        EXPECT_EQ(failure([&] { draft(c.path); }), c.refusal);
    }

    // Taken while the file is there and AI is on, so the later refusal comes from the settings and
    // not from making the record.
    const FileRecord file = recordOf(picture);
    fileAt(inbox / "gone.png", 3600);
    // The record is made before the file is removed, so beginPrepareAI has to look at the disk
    // again instead of relying on the record. Only the refusal is checked, not its words.
    const FileRecord gone = recordOf(inbox / "gone.png");
    QFile::remove((inbox / "gone.png").path());
    EXPECT_FALSE(failure([&] { engine->service<OnlineAI>().beginPrepareAI(gone); }).isEmpty());
    AIConfiguration off = ready();
    off.enabled = false;
    engine->service<OnlineAI>().configureAI(off);
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().beginPrepareAI(file); }), notReadyText);
    EXPECT_EQ(onDisk().records.size(), 0u) << "preparing records nothing";
    EXPECT_EQ(onDisk().requestsToday, 0);
}

TEST_F(EngineAIRequestsTest, AtMostFiftyProjectsAreOfferedKnownFirstThenNewest) {
    // P00 to P59 are created one second apart from here on, so by creation date alone P59 is the
    // newest.
    const Instant base = now - 100'000;
    editState([&](AppState& state) {
        for (int i = 0; i < 60; ++i) {
            Project project;
            project.id = newUuid();
            project.name = QString("P%1").arg(i, 2, 10, QChar('0'));
            project.destinationFolder = home / project.name;
            project.createdAt = base + i;
            state.projects.push_back(project);
        }
        // Activity counts before creation. P00 leads with base + 1000, and P01 and P02 tie at base
        // + 500, well above the newest creation date, base + 59. The tie leaves P01 before P02,
        // although P02 was created later.
        state.projects[0].lastActivity = base + 1000;
        state.projects[1].lastActivity = base + 500;
        state.projects[2].lastActivity = base + 500;
        Project archived = state.projects[3];
        archived.id = newUuid();
        archived.name = "Archived";
        archived.destinationFolder = home / "Archived";
        archived.status = ProjectStatus::archived;
        // The latest activity of all, which the Outside copy below inherits. Both would head the
        // list if they were not left out, one for being archived and the other for lying outside
        // the project home.
        archived.lastActivity = base + 2000;
        Project outside = archived;
        outside.id = newUuid();
        outside.name = "Outside";
        outside.destinationFolder = dir / "Elsewhere" / "Outside";
        outside.status = ProjectStatus::active;
        state.projects.push_back(archived);
        state.projects.push_back(outside);
    });
    // The file lies in P30's folder, which makes P30 the known project and puts it first, although
    // its date of base + 30 would place it mid-list.
    const FilePath file = home / "P30" / "poster.png";
    fileAt(file, 3600);

    const AIDraft prepared = draft(file);
    QStringList expected = {"P30", "P00", "P01", "P02"};
    // Fills the 46 places left after the four fixed names: from P59 down to P13, without P30,
    // which is already in. P03 to P12 are the ones that fall off the end.
    for (int i = 59; expected.size() < 50; --i) {
        if (i != 30) expected << QString("P%1").arg(i, 2, 10, QChar('0'));
    }
    QStringList offered;
    for (const AIProjectContext& project : prepared.projects) offered << project.name;
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(prepared.knownProject, stored("P30").id);
    EXPECT_EQ(prepared.file, recordOf(file));
    EXPECT_EQ(prepared.jpeg, jpeg);
    EXPECT_EQ(prepared.configurationRevision, ai().configuration.revision);
    EXPECT_TRUE(prepared.context.contains(uuidText(stored("P30").id)));
}

TEST_F(EngineAIRequestsTest, TheSecondPhaseChecksWhatChangedMeanwhile) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        // The preview handed to the second phase, with the limit tested at its edge: 1,048,576
        // bytes pass and one byte more is refused.
        QByteArray jpeg;
        QString refusal;
    };
    // The settings case saves the same ready() values again and is refused all the same, so what
    // counts is that the settings were saved, not that a value differs.
    const Case cases[] = {
        {"nothing", [] {}, jpeg, ""},
        {"a preview of exactly 1 MiB", [] {}, QByteArray(1'048'576, 'j'), ""},
        {"a preview over 1 MiB", [] {}, QByteArray(1'048'577, 'j'), prepareAgainText},
        {"the settings saved", [&] { engine->service<OnlineAI>().configureAI(ready()); }, jpeg, prepareAgainText},
        {"the file rewritten", [&] { rewrite(picture); }, jpeg, changedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the picture back with its old date each round, so that one case's rewrite does not
        // carry over into the next.
        fileAt(picture, 3600);
        // The first phase runs before the change, so a refusal can come only from finishPrepareAI.
        const AIPreparation preparation = engine->service<OnlineAI>().beginPrepareAI(recordOf(picture));
        c.meanwhile();
        EXPECT_EQ(failure([&] { engine->service<OnlineAI>().finishPrepareAI(preparation, c.jpeg); }), c.refusal);
    }
}

TEST_F(EngineAIRequestsTest, RefusedSendsCountNothing) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        QString refusal;
    };
    const Case cases[] = {
        {"settings saved after preparing", [&] { engine->service<OnlineAI>().configureAI(ready()); }, sendAgainText},
        {"no key", [&] { keys->stored.reset(); }, noKeyText},
        {"an empty stored key", [&] { keys->stored = ""; }, noKeyText},
        {"a locked keyring", [&] { keys->locked = true; }, AIKeyTexts::unavailable()},
        {"a stored key with a line break", [&] { keys->stored = key + "\r\nX-Extra: 1"; }, keyText},
        {"the file rewritten", [&] { rewrite(picture); }, changedText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fileAt(picture, 3600);
        // Drafted before the change and outside failure(), so the refusal checked below is that of
        // beginSendAI alone.
        const AIDraft prepared = draft(picture);
        c.meanwhile();
        // Read after the change, because one case rewrites the picture itself; the send must then
        // leave these bytes alone.
        const QByteArray bytes = readFile(picture);
        EXPECT_EQ(failure([&] { engine->service<OnlineAI>().beginSendAI(prepared); }), c.refusal);
        EXPECT_EQ(onDisk().requestsToday, 0);
        EXPECT_TRUE(onDisk().records.empty());
        EXPECT_EQ(readFile(picture), bytes);
        // Only a missing or empty key counts as having none. A locked keyring or a malformed key
        // still shows as a key, so the user is told the real cause instead of being asked to save
        // one.
        EXPECT_EQ(engine->snapshot().aiHasKey, c.refusal != noKeyText);
        *keys = FakeKeyStore();
        // The store is overwritten in place because the engine shares this object through
        // services.aiKeys; pointing keys at a new one would not reach the engine.
        keys->stored = key;
        // Saving through the service as well gives the engine its key back after the cases that
        // ended with aiHasKey false.
        engine->service<OnlineAI>().saveAIKey(key);
    }
}

TEST_F(EngineAIRequestsTest, ARequestIsCountedOnDiskBeforeItLeaves) {
    const AIRequest request = engine->service<OnlineAI>().beginSendAI(draft(picture));
    // Read before any outcome is reported, so the count and the started record must have been
    // saved by beginSendAI itself. If the program ended now, the request would still count.
    const AIState saved = onDisk();
    EXPECT_EQ(saved.requestsToday, 1);
    EXPECT_EQ(saved.usageDay, AIState::day(now, zone));
    EXPECT_EQ(saved.lastRequestAt, now);
    ASSERT_EQ(saved.records.size(), 1u);
    EXPECT_EQ(saved.records.front().id, request.recordID);
    EXPECT_EQ(saved.records.front().status, AIRecordStatus::started);
    EXPECT_EQ(saved.records.front().file, recordOf(picture));
    EXPECT_EQ(request.key, key);
    EXPECT_FALSE(request.body.isEmpty());
    EXPECT_FALSE(readFile(aiDocument()).contains(key.toUtf8())) << "the key is never stored";

    engine->service<OnlineAI>().useSessionAIKey("session_key_0123456789");
    EXPECT_EQ(engine->service<OnlineAI>().beginSendAI(draft(picturePath("second.png"))).key, "session_key_0123456789")
        << "a key held for the session comes first";
}

// A request the program ended in the middle of is failed at the next start, and says why. A start that
// cannot save that mark (its data folder a read-only mount) shows it failed all the same, with the
// online-AI data in use: not as data to restore from a backup, which would stay said for the whole
// run. The next start that can write saves the mark.
TEST_F(EngineAIRequestsTest, ARequestCutShortIsFailedAtTheNextStartEvenWhenThatCannotBeSaved) {
    engine->service<OnlineAI>().beginSendAI(draft(picture));
    engine.reset();
    // The read-only start has to come first: once the writable start has saved the failed mark,
    // there would be nothing left to show.
    for (const bool writable : {false, true}) {
        SCOPED_TRACE(writable ? "a data folder that can be written" : "a read-only data folder");
        // Declared inside the loop so that the first round's mount is gone before the second round
        // needs to write.
        PrivateMounts mounts;
        if (!writable) {
            // Binding the folder onto itself gives it a mount of its own, which can be made
            // read-only without touching the rest of the temporary folder. Where the system does
            // not allow that, the test is skipped, not failed.
            if (const std::optional<std::string> refused = mounts.bind(data, data)) {
                GTEST_SKIP() << "a read-only data folder needs a bind mount: " << *refused;
            }
            ASSERT_EQ(mounts.setReadOnly(data, true), std::nullopt);
        }
        start();
        const Snapshot shown = engine->snapshot();
        EXPECT_EQ(shown.readOnly.has_value(), !writable);
        EXPECT_EQ(shown.aiStorageIssue, std::nullopt);
        ASSERT_EQ(shown.ai.records.size(), 1u);
        EXPECT_EQ(shown.ai.records.front().status, AIRecordStatus::failed);
        EXPECT_EQ(shown.ai.records.front().note, AINotes::interrupted().recorded);
        // In the read-only round the two differ on purpose: the snapshot says failed while the
        // document still says started.
        EXPECT_EQ(onDisk().records.front().status, writable ? AIRecordStatus::failed : AIRecordStatus::started);
        // The engine is closed before the mount under its data folder goes away at the end of the
        // round.
        engine.reset();
    }
}

TEST_F(EngineAIRequestsTest, TheDailyLimitHoldsUntilTheNextLocalDay) {
    engine->service<OnlineAI>().configureAI(ready(2));
    engine->service<OnlineAI>().beginSendAI(draft(picturePath("one.png")));
    engine->service<OnlineAI>().beginSendAI(draft(picturePath("two.png")));
    // Preparing still works once the day's two requests are used up; only the sending is refused.
    const AIDraft third = draft(picturePath("three.png"));
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().beginSendAI(third); }), limitText);
    EXPECT_EQ(onDisk().requestsToday, 2);
    EXPECT_EQ(onDisk().records.size(), 2u);

    // The pinned zone has a fixed offset, so 86,400 seconds lead to the same time on the next
    // local day. The draft refused a moment ago is still good and goes through unchanged.
    now = now + 86'400;
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().beginSendAI(third); }), "");
    // The new day starts from zero and this request is its first, so the count is 1 and not 3.
    EXPECT_EQ(onDisk().requestsToday, 1);
    EXPECT_EQ(onDisk().usageDay, AIState::day(now, zone));
}

TEST_F(EngineAIRequestsTest, ARequestThatNeverLeftIsTakenOffOnlyTheDayItWasCountedOn) {
    // A limit of five keeps the daily limit from playing a part here.
    engine->service<OnlineAI>().configureAI(ready(5));
    const AIRequest sameDay = engine->service<OnlineAI>().beginSendAI(draft(picturePath("one.png")));
    const AIRequest lastEvening = engine->service<OnlineAI>().beginSendAI(draft(picturePath("two.png")));
    // Two requests were counted and this one never left, so the count goes from 2 to 1.
    engine->service<OnlineAI>().finishSendAI(sameDay, ModelUnreachable{"Host not found"});
    EXPECT_EQ(onDisk().requestsToday, 1);

    now = now + 86'400;
    // Starts the new day's count at 1. Taking yesterday's unreachable request off as well would
    // bring it to 0 and give away a request too many today.
    engine->service<OnlineAI>().beginSendAI(draft(picturePath("three.png")));
    engine->service<OnlineAI>().finishSendAI(lastEvening, ModelUnreachable{"Host not found"});
    EXPECT_EQ(onDisk().requestsToday, 1) << "the new day's request stays counted";
    EXPECT_EQ(onDisk().pausedUntil, std::nullopt);
}

TEST_F(EngineAIRequestsTest, ASavedVersionIsNeverSentTwice) {
    const AIRequest first = engine->service<OnlineAI>().beginSendAI(draft(picture));
    engine->service<OnlineAI>().finishSendAI(
        first, ModelTransportFailure{ModelTransportFailure::Kind::broken, "connection reset"});
    // A broken connection pauses online AI for 300 seconds; one second more makes sure that the
    // refusal below is about the version and not the pause.
    now = now + 301;
    AIDraft again = draft(picture);
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().beginSendAI(again); }), sentOnceText);
    // Naming a record that is not the failed one of this file lets nothing through.
    again.retrying = newUuid();
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().beginSendAI(again); }), sentOnceText);
    // Neither refused attempt was counted.
    EXPECT_EQ(onDisk().requestsToday, 1);
}

// Every way a request can end, as the client reports it: what the record keeps, what the card shows
// of its note (in Vietnamese, with the cause and, for the provider's refusals, the status), and what
// happens to the day's count, the pause and the switch.
TEST_F(EngineAIRequestsTest, EachOutcomeLeavesItsRecordPauseAndVietnameseCause) {
    // What pausedUntil should hold: nothing, the sending time plus 300 seconds, or the start of
    // the next local day.
    enum class Pause { none, fiveMinutes, nextMidnight };
    // The fields with defaults come last, so a row names them only when its outcome switches AI
    // off, needs the file rewritten, or gives the request back.
    struct Case {
        const char* name;
        ModelOutcome outcome;
        AIRecordStatus status;
        std::optional<QString> note;
        QString shown;
        Pause pause;
        bool disables = false;
        bool rewriteFirst = false;
        bool counted = true;
    };
    // The shown text depends on the group of the status: redirects, refused keys, other refusals,
    // failures of the service and unexpected successes such as 201. 400 and 404 have texts of
    // their own in the table.
    const auto redirect = [](int status) {
        return QString("Gemini chuyển hướng yêu cầu sang địa chỉ khác (HTTP %1). Kivo không đi theo để khóa API "
                       "không bị gửi tới nơi khác. Chưa sửa tệp, không tự thử lại.")
            .arg(status);
    };
    const auto keyRefused = [](int status) {
        return QString("Gemini từ chối khóa API (HTTP %1). Đã tắt AI trực tuyến; hãy kiểm tra hoặc thay khóa trong "
                       "Cài đặt.")
            .arg(status);
    };
    const auto refused = [](int status) {
        return QString("Gemini từ chối yêu cầu (HTTP %1). Chưa sửa tệp, không tự thử lại.").arg(status);
    };
    const auto serviceFailed = [](int status) {
        return QString("Dịch vụ Gemini đang gặp lỗi (HTTP %1), không phải do khóa API. Chưa sửa tệp, không tự thử "
                       "lại.")
            .arg(status);
    };
    const auto unusual = [](int status) {
        return QString("Gemini trả lời bất thường (HTTP %1). Chưa sửa tệp, không tự thử lại.").arg(status);
    };
    const auto rejected = [](int status) { return ModelFailure::rejected(status); };
    const QString invalidAnswer = AINotes::invalidAnswer().recorded;
    const QString invalidShown = "Câu trả lời của Gemini không phải là gợi ý hợp lệ. Chưa sửa tệp, không tự thử lại.";
    // Of the rejected statuses, 400, 401, 403 and 404 switch online AI off without a pause, since
    // waiting would not mend a key or its access. The other rejected ones pause for five minutes
    // and leave it on. Running out of quota pauses until midnight, while cancelling or never
    // reaching the service does not pause at all.
    const Case cases[] = {
        {"valid answer", answer(std::nullopt), AIRecordStatus::suggested, std::nullopt, "", Pause::none},
        {"429", ModelFailure::quota(), AIRecordStatus::failed, quotaNote,
         "Đã hết hạn mức AI. Dừng đến ngày mai, không chuyển sang dịch vụ trả phí.", Pause::nextMidnight},
        {"201", rejected(201), AIRecordStatus::failed, rejectedNote(201), unusual(201), Pause::fiveMinutes},
        {"204", rejected(204), AIRecordStatus::failed, rejectedNote(204), unusual(204), Pause::fiveMinutes},
        {"301", rejected(301), AIRecordStatus::failed, rejectedNote(301), redirect(301), Pause::fiveMinutes},
        {"302", rejected(302), AIRecordStatus::failed, rejectedNote(302), redirect(302), Pause::fiveMinutes},
        {"307", rejected(307), AIRecordStatus::failed, rejectedNote(307), redirect(307), Pause::fiveMinutes},
        {"308", rejected(308), AIRecordStatus::failed, rejectedNote(308), redirect(308), Pause::fiveMinutes},
        {"400", rejected(400), AIRecordStatus::failed, rejectedNote(400),
         "Gemini không nhận yêu cầu (HTTP 400): khóa API hoặc yêu cầu không hợp lệ. Đã tắt AI trực tuyến; hãy kiểm "
         "tra khóa trong Cài đặt.",
         Pause::none, true},
        {"401", rejected(401), AIRecordStatus::failed, rejectedNote(401), keyRefused(401), Pause::none, true},
        {"403", rejected(403), AIRecordStatus::failed, rejectedNote(403), keyRefused(403), Pause::none, true},
        {"404", rejected(404), AIRecordStatus::failed, rejectedNote(404),
         "Gemini không tìm thấy mô hình cho khóa này (HTTP 404). Đã tắt AI trực tuyến; hãy kiểm tra khóa và quyền "
         "dùng mô hình trong Cài đặt.",
         Pause::none, true},
        {"402", rejected(402), AIRecordStatus::failed, rejectedNote(402), refused(402), Pause::fiveMinutes},
        {"405", rejected(405), AIRecordStatus::failed, rejectedNote(405), refused(405), Pause::fiveMinutes},
        {"413", rejected(413), AIRecordStatus::failed, rejectedNote(413), refused(413), Pause::fiveMinutes},
        {"500", rejected(500), AIRecordStatus::failed, rejectedNote(500), serviceFailed(500), Pause::fiveMinutes},
        {"502", rejected(502), AIRecordStatus::failed, rejectedNote(502), serviceFailed(502), Pause::fiveMinutes},
        {"503", rejected(503), AIRecordStatus::failed, rejectedNote(503), serviceFailed(503), Pause::fiveMinutes},
        {"504", rejected(504), AIRecordStatus::failed, rejectedNote(504), serviceFailed(504), Pause::fiveMinutes},
        {"no HTTP answer", ModelFailure::invalidResponse(), AIRecordStatus::failed, invalidAnswer, invalidShown,
         Pause::fiveMinutes},
        {"an answer over the cap", ModelFailure::tooLarge(), AIRecordStatus::failed, AINotes::answerTooLarge().recorded,
         "Câu trả lời của Gemini lớn hơn mức Kivo nhận (256 KB). Chưa sửa tệp, không tự thử lại.", Pause::fiveMinutes},
        {"a compressed answer that does not unpack within the cap", ModelFailure::notUnpacked(), AIRecordStatus::failed,
         AINotes::answerNotUnpacked().recorded,
         "Câu trả lời nén của Gemini không giải nén được trong giới hạn 256 KB mà Kivo nhận. Chưa sửa tệp, không tự "
         "thử lại.",
         Pause::fiveMinutes},
        {"timed out", ModelTransportFailure{ModelTransportFailure::Kind::timedOut, "timed out"}, AIRecordStatus::failed,
         AINotes::timedOut().recorded,
         "Gemini không trả lời kịp trong thời gian cho phép. Chưa sửa tệp, không tự thử lại.", Pause::fiveMinutes},
        {"the connection broke", ModelTransportFailure{ModelTransportFailure::Kind::broken, "connection reset"},
         AIRecordStatus::failed, AINotes::connectionLost().recorded,
         "Mất kết nối tới Gemini trước khi nhận đủ câu trả lời. Chưa sửa tệp, không tự thử lại.", Pause::fiveMinutes},
        {"an answer the parser refuses", QByteArray("{\"candidates\": []}"), AIRecordStatus::failed, invalidAnswer,
         invalidShown, Pause::fiveMinutes},
        {"undecodable bytes", QByteArray("not json"), AIRecordStatus::failed, invalidAnswer, invalidShown,
         Pause::fiveMinutes},
        {"the file rewritten before the answer", answer(std::nullopt), AIRecordStatus::failed,
         AINotes::fileChangedAfterUpload().recorded, "Tệp đã thay đổi sau khi gửi. Đã bỏ gợi ý cũ.", Pause::fiveMinutes,
         false, true},
        {"cancelled", ModelCancelled{}, AIRecordStatus::failed, cancelNote,
         "Đã hủy. Google có thể đã nhận yêu cầu; lượt này vẫn được tính.", Pause::none},
        // Nothing reached the provider: none of its limits were touched.
        {"never reached the service", ModelUnreachable{"Connection refused"}, AIRecordStatus::failed, unreachableNote,
         "Không kết nối được mạng. Yêu cầu chưa được gửi và không tính vào lượt hôm nay.", Pause::none, false, false,
         false},
    };
    // One minute before midnight keeps the pauses apart: five minutes end at 00:04 the next day,
    // the quota pause at 00:00. A quota pause of a full 24 hours would fail as well.
    const Instant sent = local(2027, 3, 9, 23, 59);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        // Without the document the next start has no records, count or pause from the case before.
        // The engine is closed first so that it does not go on with the old state.
        QFile::remove(aiDocument().path());
        now = sent;
        start();
        // The settings went with the removed document and have to be saved again; the key is in
        // the keyring and is still there.
        engine->service<OnlineAI>().configureAI(ready());
        // Taken after the settings are saved, so a different revision later can come only from the
        // outcome.
        const Uuid revision = ai().configuration.revision;
        const FilePath file = picturePath(QString("%1.png").arg(c.name));
        const AIRequest request = engine->service<OnlineAI>().beginSendAI(draft(file));
        // The change falls between sending and answering, so even a valid answer has to be
        // dropped: it describes a picture that is no longer there.
        if (c.rewriteFirst) rewrite(file);

        const Snapshot snapshot = engine->service<OnlineAI>().finishSendAI(request, c.outcome);
        const AIState saved = onDisk();
        // What the caller gets back must be exactly what was saved, not a newer state that a
        // restart would lose.
        EXPECT_EQ(snapshot.ai, saved);
        ASSERT_EQ(saved.records.size(), 1u);
        const AIRecord& record = saved.records.front();
        EXPECT_EQ(record.id, request.recordID);
        EXPECT_EQ(record.status, c.status);
        EXPECT_EQ(record.note, c.note);
        // A suggestion has no note, and the empty text standing in for it must come out empty too.
        EXPECT_EQ(kivoMessageVietnamese(record.note.value_or("")), c.shown);
        EXPECT_EQ(record.advice.has_value(), c.status == AIRecordStatus::suggested);
        EXPECT_EQ(saved.requestsToday, c.counted ? 1 : 0) << "the request stays counted unless it never left";
        switch (c.pause) {
        case Pause::none:
            EXPECT_EQ(saved.pausedUntil, std::nullopt);
            break;
        case Pause::fiveMinutes:
            EXPECT_EQ(saved.pausedUntil, sent + 300);
            break;
        case Pause::nextMidnight:
            EXPECT_EQ(saved.pausedUntil, local(2027, 3, 10, 0, 0));
            break;
        }
        EXPECT_EQ(saved.configuration.enabled, !c.disables);
        // Switching AI off gives the settings a new revision, while other outcomes keep the old
        // one. Drafts carry the revision they were prepared under.
        EXPECT_EQ(saved.configuration.revision != revision, c.disables);
    }
}

TEST_F(EngineAIRequestsTest, OtherCallsRunWhileARequestIsOut) {
    const AIRequest request = engine->service<OnlineAI>().beginSendAI(draft(picture));
    // Saving settings makes open drafts stale, but not a request already sent: its answer is still
    // taken below.
    engine->service<OnlineAI>().configureAI(ready(5));
    const Snapshot dismissed = engine->service<OnlineAI>().dismissAI(request.recordID);
    // A request still out cannot be dismissed; its record stays so that the outcome has somewhere
    // to go.
    EXPECT_EQ(dismissed.ai.records.front().status, AIRecordStatus::started);

    engine->service<OnlineAI>().finishSendAI(request, answer(std::nullopt));
    const AIState saved = onDisk();
    // Finishing must build on the current state. Writing back a copy kept since the sending would
    // undo the new limit of 5.
    EXPECT_EQ(saved.configuration.dailyLimit, 5);
    ASSERT_EQ(saved.records.size(), 1u);
    EXPECT_EQ(saved.records.front().status, AIRecordStatus::suggested);
    // The answer gives only the stem "Suggested"; the extension comes from the picture.
    EXPECT_EQ(saved.records.front().advice->filename, "Suggested.png");
}

TEST_F(EngineAIRequestsTest, TheAutomaticModeTakesTheFirstEligibleFileOncePerVersion) {
    const FilePath unlisted = dir / "Unlisted";
    // Watched but not allowed for online AI, so its newer picture must be passed over.
    engine->service<Folders>().addGrant(grantFor(unlisted, FolderGrant::Role::watch));
    AIConfiguration automatic = ready();
    automatic.automatic = true;
    engine->service<OnlineAI>().configureAI(automatic);
    fileAt(inbox / "notes.txt", 35);   // newest, but no preview can be made of it
    fileAt(unlisted / "shot.png", 40); // not in a folder online AI may read
    fileAt(inbox / "banner.png", 60);  // the first that passes
    fileAt(inbox / "cover.png", 100);  // the next one
    fileAt(inbox / "ancient.png", 8 * 86'400);
    engine->service<Folders>().scan();

    // Sets the time of the last request, from which the automatic mode keeps its distance. It is
    // left unanswered until near the end, which shows that an open request does not block a
    // candidate.
    const AIRequest manual = engine->service<OnlineAI>().beginSendAI(draft(picture));
    EXPECT_EQ(engine->service<OnlineAI>().automaticAICandidate(), std::nullopt) << "right after a request";
    now = now + 19;
    EXPECT_EQ(engine->service<OnlineAI>().automaticAICandidate(), std::nullopt) << "19 s after a request";
    // Exactly 20 seconds after the request a candidate is offered again; at 19 there was none.
    now = now + 1;
    std::optional<FileRecord> chosen = engine->service<OnlineAI>().automaticAICandidate();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->url, inbox / "banner.png");

    engine->service<OnlineAI>().recordAutomaticFailure(*chosen);
    // The second call for the same version adds nothing: the two records are the manual request
    // and one automatic failure.
    const Snapshot again = engine->service<OnlineAI>().recordAutomaticFailure(*chosen);
    ASSERT_EQ(again.ai.records.size(), 2u) << "one record per saved version";
    const AIRecord& noted = again.ai.records.back();
    EXPECT_EQ(noted.file, *chosen);
    EXPECT_EQ(noted.status, AIRecordStatus::failed);
    EXPECT_EQ(noted.note, automaticNote);
    EXPECT_EQ(noted.date, now);
    EXPECT_EQ(onDisk(), again.ai);

    // The failure noted for banner.png bars that version, so the next newest file comes up. No new
    // wait of 20 seconds applies, because a failure to prepare is not a request.
    chosen = engine->service<OnlineAI>().automaticAICandidate();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->url, inbox / "cover.png");

    engine->service<OnlineAI>().finishSendAI(manual, answer(std::nullopt));
    keys->stored.reset();
    engine->service<OnlineAI>().forgetAIKey();
    // The settings are saved again, switched on and automatic, so that the missing key is the one
    // thing left to hold a candidate back.
    engine->service<OnlineAI>().configureAI(automatic);
    EXPECT_EQ(engine->service<OnlineAI>().automaticAICandidate(), std::nullopt) << "without a key";
    // With a key back in use, the last check depends on the automatic switch alone.
    engine->service<OnlineAI>().useSessionAIKey(key);
    automatic.automatic = false;
    engine->service<OnlineAI>().configureAI(automatic);
    EXPECT_EQ(engine->service<OnlineAI>().automaticAICandidate(), std::nullopt) << "automatic mode off";
}

TEST_F(EngineAIRequestsTest, AutomaticFailuresKeepTheNewestFiveHundredRecords) {
    engine.reset();
    AIState full = onDisk();
    for (int i = 0; i < 500; ++i) {
        // The notes number the records from 0 to 499, so the one that is dropped can be told by
        // its note.
        full.records.push_back(AIRecord::make(recordOf(picture), AIRecordStatus::failed, QString::number(i), now));
    }
    // Written while no engine is running, so the next start reads the full list.
    writeFile(aiDocument(), json::encodeDocument(full));
    start();
    // It has to be a file without a record, since a version already noted gets no second one.
    const FilePath other = picturePath("other.png");
    const AIState saved = engine->service<OnlineAI>().recordAutomaticFailure(recordOf(other)).ai;
    ASSERT_EQ(saved.records.size(), 500u);
    // The 501st record pushes out the oldest, noted "0", so the list now begins with "1".
    EXPECT_EQ(saved.records.front().note, "1");
    EXPECT_EQ(saved.records.back().file, recordOf(other));
}

TEST_F(EngineAIRequestsTest, DismissAndRetryTouchOnlyWhatTheyMayTouch) {
    const AIRequest request = engine->service<OnlineAI>().beginSendAI(draft(picture));
    // Dismissing a request that is still out changes nothing.
    EXPECT_EQ(engine->service<OnlineAI>().dismissAI(request.recordID).ai.records.front().status,
              AIRecordStatus::started);
    engine->service<OnlineAI>().finishSendAI(request, answer(std::nullopt));
    ASSERT_EQ(onDisk().records.front().status, AIRecordStatus::suggested);

    // A suggestion is no failure: another attempt never takes its place, and its version stays sent.
    now = now + 301;
    AIDraft overSuggestion = draft(picture);
    overSuggestion.retrying = request.recordID;
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().beginSendAI(overSuggestion); }), sentOnceText);
    EXPECT_EQ(onDisk().records.size(), 1u);

    // Only now, with a suggestion in place, does dismissing take effect, both in the snapshot and
    // on disk.
    EXPECT_EQ(engine->service<OnlineAI>().dismissAI(request.recordID).ai.records.front().status,
              AIRecordStatus::dismissed);
    EXPECT_EQ(onDisk().records.front().status, AIRecordStatus::dismissed);

    const FilePath other = picturePath("failed.png");
    const AIRequest failed = engine->service<OnlineAI>().beginSendAI(draft(other));
    engine->service<OnlineAI>().finishSendAI(failed, ModelFailure::invalidResponse());
    // Gets past the five-minute pause that the invalid answer set.
    now = now + 301;
    AIDraft again = draft(other);
    again.retrying = failed.recordID;
    // Kept to compare with after the failed save, and to count the retry from.
    const AIState before = onDisk();

    // The failed record goes in the same save that counts the new attempt: a save that fails keeps it.
    sys::testing::failNth(sys::Call::rename, 1, ENOSPC);
    EXPECT_FALSE(failure([&] { engine->service<OnlineAI>().beginSendAI(again); }).isEmpty());
    sys::testing::reset();
    EXPECT_EQ(onDisk(), before);

    // The same draft can be sent once saving works again, so the failed attempt has not used it
    // up.
    const AIRequest retried = engine->service<OnlineAI>().beginSendAI(again);
    const AIState after = onDisk();
    // The two are the dismissed suggestion and the new attempt.
    ASSERT_EQ(after.records.size(), 2u) << "the failed record makes way for the new one";
    EXPECT_EQ(after.records.back().id, retried.recordID);
    EXPECT_EQ(after.records.back().status, AIRecordStatus::started);
    EXPECT_EQ(after.requestsToday, before.requestsToday + 1) << "another attempt is another request";
}

// A request the provider refused switched online AI off: the document names that request, so that
// what the interface says of it is its cause, until the user saves the settings or forgets the key.
TEST_F(EngineAIRequestsTest, TheRefusalThatSwitchedOnlineAIOffIsKeptUntilTheSettingsAreSaved) {
    const AIRequest refused = engine->service<OnlineAI>().beginSendAI(draft(picture));
    engine->service<OnlineAI>().finishSendAI(refused, ModelFailure::rejected(401));
    EXPECT_FALSE(onDisk().configuration.enabled);
    EXPECT_EQ(onDisk().switchedOffBy, refused.recordID);

    // Also switches online AI back on, without which the next request would be refused.
    engine->service<OnlineAI>().configureAI(ready());
    EXPECT_EQ(onDisk().switchedOffBy, std::nullopt) << "saved by the user";

    const AIRequest failing = engine->service<OnlineAI>().beginSendAI(draft(picturePath("other.png")));
    engine->service<OnlineAI>().finishSendAI(failing, ModelFailure::rejected(500));
    EXPECT_EQ(onDisk().switchedOffBy, std::nullopt) << "a failing service switches nothing off";

    // The 500 set a pause of 300 seconds, which has to pass before the next send.
    now = now + 301;
    const AIRequest forbidden = engine->service<OnlineAI>().beginSendAI(draft(picturePath("third.png")));
    engine->service<OnlineAI>().finishSendAI(forbidden, ModelFailure::rejected(403));
    EXPECT_EQ(onDisk().switchedOffBy, forbidden.recordID);
    // The other way to clear the mark: forgetting the key, here without saving any settings.
    engine->service<OnlineAI>().forgetAIKey();
    EXPECT_EQ(onDisk().switchedOffBy, std::nullopt);
}

// Keeping a file as it is after a request that never left does not bar its version: it was never
// sent. After any other failure the version stays sent.
TEST_F(EngineAIRequestsTest, DismissingARequestThatNeverLeftLetsItsVersionBeSentStill) {
    const AIRequest unreachable = engine->service<OnlineAI>().beginSendAI(draft(picture));
    engine->service<OnlineAI>().finishSendAI(unreachable, ModelUnreachable{"Connection refused"});
    const FilePath other = picturePath("other.png");
    // Can be sent straight away, because the unreachable request before it set no pause.
    const AIRequest timedOut = engine->service<OnlineAI>().beginSendAI(draft(other));
    engine->service<OnlineAI>().finishSendAI(timedOut,
                                             ModelTransportFailure{ModelTransportFailure::Kind::timedOut, "timed out"});
    // The timeout did set a pause of five minutes; it has to be over so that the refusal at the
    // end is about the version.
    now = now + 301;

    engine->service<OnlineAI>().dismissAI(unreachable.recordID);
    engine->service<OnlineAI>().dismissAI(timedOut.recordID);
    const AIState saved = onDisk();
    // Dismissing the unreachable request removes its record altogether, while the timed-out one
    // stays as dismissed and goes on holding its version.
    ASSERT_EQ(saved.records.size(), 1u);
    EXPECT_EQ(saved.records.front().id, timedOut.recordID);
    EXPECT_EQ(saved.records.front().status, AIRecordStatus::dismissed);
    EXPECT_FALSE(saved.holdsVersion(recordOf(picture)));
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().beginSendAI(draft(picture)); }), "");
    // Drafted outside failure(), so the refusal is known to come from the sending.
    const AIDraft again = draft(other);
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().beginSendAI(again); }), sentOnceText);
}

TEST_F(EngineAIRequestsTest, RenamingFromAdviceNeedsASuggestion) {
    const AIRequest request = engine->service<OnlineAI>().beginSendAI(draft(picture));
    // The record exists but is still waiting for its answer; it is refused with the same words as
    // the unknown id below.
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().aiRename(request.recordID, "Suggested.png"); }),
              unavailableText);
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().aiRename(newUuid(), "Suggested.png"); }), unavailableText);
    engine->service<OnlineAI>().finishSendAI(request, answer(std::nullopt));

    const OperationPlan plan = engine->service<OnlineAI>().aiRename(request.recordID, "Suggested.png");
    ASSERT_EQ(plan.operations.size(), 1u);
    EXPECT_EQ(plan.operations.front().source, picture);
    EXPECT_EQ(plan.operations.front().destination, inbox / "Suggested.png");
    // A slash would make the name a path into another folder, so it is refused even though the
    // suggestion is good.
    EXPECT_FALSE(failure([&] { engine->service<OnlineAI>().aiRename(request.recordID, "a/b.png"); }).isEmpty());
    EXPECT_TRUE(exists(picture)) << "nothing runs";
}

TEST_F(EngineAIRequestsTest, AcceptingAdviceRecordsTheChoiceWithoutMovingTheFile) {
    engine->service<Projects>().newProject("Lookbook", {});
    const Uuid lookbook = stored("Lookbook").id;
    const FilePath inside = home / "Lookbook" / "inside.png";
    fileAt(inside, 3600);

    const Uuid noProject = suggest(picturePath("none.png"), std::nullopt);
    const Uuid insideProject = suggest(inside, lookbook);
    const Uuid changed = suggest(picturePath("changed.png"), lookbook);
    // Rewritten after the advice came in, so the advice no longer fits the file although its
    // record still says suggested.
    rewrite(inbox / "changed.png");
    // Each of the three has a suggestion and still cannot be accepted: no project was named, the
    // file is already in the project, or the file has changed.
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().acceptAIProject(noProject); }),
              "AI chưa xác định được dự án. Hãy chọn thủ công.");
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().acceptAIProject(insideProject); }),
              "Tệp đã nằm trong dự án. Bạn có thể duyệt đổi tên.");
    EXPECT_EQ(failure([&] { engine->service<OnlineAI>().acceptAIProject(changed); }),
              "Tệp đã thay đổi. Quét lại trước khi chọn dự án.");

    const Uuid accepted = suggest(picture, lookbook);
    const FileRecord file = recordOf(picture);
    const Snapshot snapshot = engine->service<OnlineAI>().acceptAIProject(accepted);
    // Assignments are keyed by the file's fingerprint. at() throws when there is none, so a
    // missing assignment fails the test here.
    const Assignment& assignment = snapshot.state.assignments.at(file.fingerprint());
    EXPECT_EQ(assignment.projectID, lookbook);
    // The answer's "Export" has become the matching category value.
    EXPECT_EQ(assignment.category, Category::exportFolder);
    ASSERT_FALSE(snapshot.state.learning.feedback.empty());
    EXPECT_EQ(stored("Lookbook").lastActivity, now);
    EXPECT_TRUE(exists(picture)) << "the file stays where it is";
    // Accepting the project does not use the advice up: the record stays suggested, which is the
    // state that aiRename asks for.
    EXPECT_EQ(recordWithID(snapshot.ai, accepted).status, AIRecordStatus::suggested);
}

TEST_F(EngineAIRequestsTest, AcceptingForAProjectNoLongerOpenIsRefused) {
    engine->service<Projects>().newProject("Lookbook", {});
    engine->service<Projects>().newProject("Gone", {});
    // Both pieces of advice are given while the projects are open, so the refusal has to come from
    // looking at the projects again on accepting.
    const Uuid archivedAdvice = suggest(picturePath("a.png"), stored("Lookbook").id);
    const Uuid removedAdvice = suggest(picturePath("b.png"), stored("Gone").id);
    archive("Lookbook");
    // The id is looked up first, because the name can no longer be found once the project is
    // removed.
    const Uuid gone = stored("Gone").id;
    // This also restarts the engine, so both suggestions have to come back from disk before they
    // can be refused.
    editState([&](AppState& state) { std::erase_if(state.projects, [&](const Project& p) { return p.id == gone; }); });

    for (const Uuid& id : {archivedAdvice, removedAdvice}) {
        // An archived project and one that no longer exists are refused with the same words.
        EXPECT_EQ(failure([&] { engine->service<OnlineAI>().acceptAIProject(id); }),
                  "Mở lại dự án lưu trữ trước khi gán tệp.");
    }
    EXPECT_TRUE(engine->state().assignments.empty());
}
