// What Kivo keeps in its data folder survives a cut journal, a start that has nothing to change, a
// full volume and a project home that is another mount: nothing is lost or overwritten, and what the
// user reads says what happened to the files and what could not be saved.

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "core/operations/refusal_texts.h"
#include "plan_engine_fixture.h"
#include "support/private_mounts.h"

#include <QtEndian>

#include <sys/stat.h>

#include <functional>
#include <map>

using namespace kivo;
using kivo::testing::PlanEngineTest;
using kivo::testing::PrivateMounts;

namespace {

const QString notice = QStringLiteral("Nhật ký thao tác tệp có phần không đọc được (đã giữ lại trong ");
// What the read-only reason says once settings are held for the run.
const QString keptForTheRun = QStringLiteral(" Cài đặt bạn vừa chọn được giữ trong phiên này và sẽ được lưu khi ghi "
                                             "được trở lại; nếu thoát Kivo trước đó, chúng sẽ mất.");

// The notes of a snapshot that tell of journal bytes kept in `aside`; such a note is about no batch.
qsizetype journalNotices(const Snapshot& snapshot, const FilePath& aside) {
    return std::ranges::count_if(snapshot.recovery, [&](const RecoveryNote& note) {
        return !note.batch && note.text.startsWith(notice + aside.path() + QStringLiteral(")."));
    });
}

// One plan of several quick moves into the project, as the sorting tray runs them: one batch.
OperationPlan oneBatch(const std::vector<OperationPlan>& plans) {
    const Uuid id = newUuid();
    std::vector<PlannedOperation> operations;
    for (const OperationPlan& plan : plans) {
        for (PlannedOperation operation : plan.operations) {
            operation.batchID = id;
            operations.push_back(operation);
        }
    }
    return OperationPlan{id, Instant::now(), operations};
}

// The start of each record of a log's bytes: a length, two checksums, then the record.
std::vector<qsizetype> recordStarts(const QByteArray& log) {
    std::vector<qsizetype> starts;
    for (qsizetype at = 0; at + 12 <= log.size(); at += 12 + qFromLittleEndian<quint32>(log.constData() + at)) {
        starts.push_back(at);
    }
    return starts;
}

class DataFolderTest : public PlanEngineTest {
protected:
    // Stages files of these names in the inbox and plans their quick moves as one batch.
    OperationPlan stagedMoves(int count, const QString& stem) {
        std::vector<OperationPlan> plans;
        for (int i = 0; i < count; ++i) {
            put(inbox.appending(QStringLiteral("%1 %2.png").arg(stem).arg(i)), stem.toUtf8() + QByteArray::number(i));
        }
        for (int i = 0; i < count; ++i) {
            plans.push_back(quickMove(QStringLiteral("%1 %2.png").arg(stem).arg(i)));
        }
        return oneBatch(plans);
    }

    // Every file of the plan is in exactly one place with its own bytes, and the journal, once a scan
    // has reconciled it, says which.
    void expectEachFileOnceAndAsJournaled(const OperationPlan& plan, const std::string& step) {
        const std::vector<JournalEntry> history = engine->snapshot().history;
        for (const PlannedOperation& operation : plan.operations) {
            const bool moved = kivo::testing::exists(operation.destination);
            EXPECT_NE(moved, kivo::testing::exists(operation.source)) << step;
            EXPECT_EQ(kivo::testing::readFile(moved ? operation.destination : operation.source).size(),
                      operation.expected->size)
                << step;
            const auto entry =
                std::ranges::find(history, operation.id, [](const JournalEntry& entry) { return entry.operation.id; });
            if (entry != history.end()) {
                EXPECT_EQ(entry->status, moved ? OperationStatus::completed : OperationStatus::failed) << step;
            }
        }
    }
};

} // namespace

// A batch's records cut from the log at byte 1 and inside each record, the first among them (where the
// log then holds no complete record at all): the start copies the log aside and the first scan says so
// once; moves whose records survived are recovered from the disk; no file moves.
TEST_F(DataFolderTest, ALogCutAtAnyRecordIsKeptAsideAndReportedOnce) {
    const OperationPlan plan = stagedMoves(4, QStringLiteral("poster"));
    ASSERT_EQ(engine->service<Plans>().run(plan).messages.first(), "4 hoàn tất · 0 bỏ qua · 0 lỗi · Không ghi đè");
    engine.reset();
    const FilePath journal = data.appending("journal.json");
    const FilePath log = data.appending("journal.json.log");
    const FilePath aside = data.appending("journal.json.log.unread");
    const QByteArray file = kivo::testing::readFile(journal);
    const QByteArray whole = kivo::testing::readFile(log);
    const std::vector<qsizetype> starts = recordStarts(whole);
    ASSERT_GE(starts.size(), 4u);

    std::vector<qsizetype> cuts{1};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : whole.size();
        cuts.push_back(starts[i] + 1);
        cuts.push_back((starts[i] + end) / 2);
    }
    for (const qsizetype cut : cuts) {
        const std::string step = "cut at byte " + std::to_string(cut);
        ::unlink(aside.nativeBytes().c_str());
        kivo::testing::writeFile(journal, file);
        kivo::testing::writeFile(log, whole.first(cut));

        start();
        EXPECT_EQ(kivo::testing::readFile(aside), whole.first(cut)) << step << ": copied at the start";
        const Snapshot first = engine->service<Folders>().scan();
        EXPECT_EQ(journalNotices(first, aside), 1) << step;
        EXPECT_FALSE(first.issues.join(u'|').contains(notice)) << step << ": told where notices are seen";
        engine->noticesKept(first.recovery);
        const Snapshot second = engine->service<Folders>().scan();
        EXPECT_EQ(journalNotices(second, aside), 0) << step << ": told once the session keeps it";
        expectEachFileOnceAndAsJournaled(plan, step);
        for (const PlannedOperation& operation : plan.operations) {
            EXPECT_TRUE(kivo::testing::exists(operation.destination)) << step;
        }
        EXPECT_FALSE(kivo::testing::exists(data.appending("journal.json.log.unread-2"))) << step;
    }
}

// Opening a data folder whose journal already holds everything writes nothing: no file appears,
// none changes, not even its modification time.
TEST_F(DataFolderTest, AStartWithNothingToChangeWritesNothing) {
    engine->service<Plans>().run(stagedMoves(2, QStringLiteral("flyer")));
    start(); // folds the run's records into the journal's file
    engine.reset();

    struct Seen {
        QByteArray bytes;
        timespec modified;
    };
    const auto look = [&] {
        std::map<QString, Seen> seen;
        for (const QString& name : kivo::testing::listFolder(data)) {
            struct stat info {};
            ::lstat(data.appending(name).nativeBytes().c_str(), &info);
            seen[name] = Seen{kivo::testing::readFile(data.appending(name)), info.st_mtim};
        }
        struct stat folder {};
        ::stat(data.nativeBytes().c_str(), &folder);
        seen[QStringLiteral(".")] = Seen{{}, folder.st_mtim};
        return seen;
    };
    const std::map<QString, Seen> before = look();
    ASSERT_TRUE(before.contains("state.json") && before.contains("journal.json") && before.contains("studio.json"));
    start();
    engine.reset();
    const std::map<QString, Seen> after = look();
    ASSERT_EQ(QStringList(after.size(), {}).size(), QStringList(before.size(), {}).size());
    for (const auto& [name, seen] : before) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(after.contains(name));
        EXPECT_EQ(after.at(name).bytes, seen.bytes);
        EXPECT_EQ(after.at(name).modified.tv_sec, seen.modified.tv_sec);
        EXPECT_EQ(after.at(name).modified.tv_nsec, seen.modified.tv_nsec);
    }
}

namespace {

// The data folder on a small volume of its own, filled to a few pages free.
class FullDataVolumeTest : public DataFolderTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        if (const std::optional<std::string> refused = mounts.tmpfs(data, 1 << 20)) {
            GTEST_SKIP() << "a data folder on a small volume needs a tmpfs: " << *refused;
        }
        DataFolderTest::SetUp();
    }

    // A text the user reads says which of Kivo's files could not be written, and where.
    void expectNamesTheDataFolder(const QString& text, const std::string& step) const {
        EXPECT_TRUE(text.contains(QStringLiteral("thư mục dữ liệu ") + data.path()))
            << step << ": " << text.toStdString();
    }

    PrivateMounts mounts;
};

} // namespace

// With 0 to 4 pages free: a run either completes and says what could not be saved, or stops and says
// how many files moved; a restart shows everything read-only, with the reason, when the journal cannot
// be folded; once room is made, everything is settled and no file was lost or overwritten.
TEST_P(FullDataVolumeTest, EveryMessageSaysWhatMovedAndWhatCouldNotBeSaved) {
    const int pages = GetParam();
    // The log holds records when the volume fills up, so that the next start has them to fold.
    const OperationPlan earlier = stagedMoves(1, QStringLiteral("earlier"));
    engine->service<Plans>().run(earlier);
    const OperationPlan plan = stagedMoves(10, QStringLiteral("banner"));
    ASSERT_TRUE(kivo::testing::fillLeaving(data, pages));

    std::string outcome;
    try {
        const Snapshot ran = engine->service<Plans>().run(plan);
        outcome = (QStringList{ran.messages.first()} + ran.issues).join(u' ').toStdString();
        for (const QString& issue : ran.issues) {
            expectNamesTheDataFolder(issue, "the run's issue");
            EXPECT_TRUE(issue.startsWith(QStringLiteral("Đã chuyển "))) << issue.toStdString();
        }
    } catch (const std::exception& error) {
        const QString text = errorText(error);
        outcome = text.toStdString();
        expectNamesTheDataFolder(text, "the stopped run");
        EXPECT_TRUE(text.startsWith(QStringLiteral("Đã chuyển ")) || text.startsWith(QStringLiteral("Chưa chuyển ")))
            << outcome;
    }
    // A restart on the full volume: the engine starts whatever it cannot write.
    ASSERT_NO_THROW(start());
    const Snapshot shown = engine->service<Folders>().scan();
    EXPECT_FALSE(shown.state.projects.empty());
    // What each amount of room gave, for whoever reads the test's output.
    std::cout << pages << " pages free: " << outcome << (shown.readOnly ? " Restarted read-only." : " Restarted.")
              << '\n';
    if (shown.readOnly) {
        expectNamesTheDataFolder(*shown.readOnly, "read-only");
        EXPECT_TRUE(shown.readOnly->startsWith(QStringLiteral("Kivo đang chỉ đọc: không ghi được journal.json")));
        const OperationPlan refused = stagedMoves(1, QStringLiteral("later"));
        EXPECT_EQ(kivo::testing::failure([&] { engine->service<Plans>().run(refused); }), *shown.readOnly);
        EXPECT_TRUE(kivo::testing::exists(refused.operations.front().source));
    }

    // Room again: the next scan leaves read-only, settles the journal, and every file is in one place.
    ::unlink(data.appending("filler").nativeBytes().c_str());
    const Snapshot settled = engine->service<Folders>().scan();
    EXPECT_EQ(settled.readOnly, std::nullopt);
    expectEachFileOnceAndAsJournaled(earlier, "earlier");
    expectEachFileOnceAndAsJournaled(plan, "after room was made");
    start();
    EXPECT_EQ(engine->snapshot().readOnly, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(PagesFree, FullDataVolumeTest, ::testing::Range(0, 5));

// With no page free and records in the log, Kivo starts, says why it only shows, and shows the data.
TEST_F(DataFolderTest, AFullVolumeStartsReadOnlyWithTheReason) {
    PrivateMounts mounts;
    const FilePath small = dir / "Small";
    if (const std::optional<std::string> refused = mounts.tmpfs(small, 1 << 20)) {
        GTEST_SKIP() << "a data folder on a small volume needs a tmpfs: " << *refused;
    }
    engine.reset();
    data = small.appending("Kivo");
    startWithFolders();
    const OperationPlan plan = stagedMoves(2, QStringLiteral("card"));
    Settings settings = engine->state().settings;
    settings.dryRun = false;
    engine->service<Folders>().updateSettings(settings);
    engine->service<Plans>().run(plan);
    engine.reset();
    ASSERT_TRUE(kivo::testing::fillLeaving(small, 0));

    const QStringList files = kivo::testing::listFolder(data);
    const QByteArray log = kivo::testing::readFile(data.appending("journal.json.log"));
    ASSERT_NO_THROW(start());
    const Snapshot shown = engine->service<Folders>().scan();
    ASSERT_TRUE(shown.readOnly);
    EXPECT_EQ(*shown.readOnly, QStringLiteral("Kivo đang chỉ đọc: không ghi được journal.json trong thư mục dữ liệu ") +
                                   data.path() +
                                   QStringLiteral(" (Ổ đĩa đã hết chỗ trống). Kivo không chuyển tệp nào và không lưu "
                                                  "thay đổi nào cho đến khi ghi được trở lại; hãy giải phóng dung "
                                                  "lượng trên ổ đĩa này rồi quét lại."));
    EXPECT_EQ(shown.history.size(), engine->snapshot().history.size());
    EXPECT_FALSE(shown.history.empty());
    EXPECT_EQ(kivo::testing::failure([&] { engine->service<Projects>().newProject("Mới", {}); }), *shown.readOnly);
    EXPECT_EQ(kivo::testing::listFolder(data), files) << "read-only changes nothing";
    EXPECT_EQ(kivo::testing::readFile(data.appending("journal.json.log")), log);

    // The minute's refresh finds room again: the journal is folded and nothing is read-only any more.
    ::unlink(small.appending("filler").nativeBytes().c_str());
    EXPECT_EQ(engine->service<Folders>().refreshForAI().readOnly, std::nullopt);
    EXPECT_EQ(kivo::testing::readFile(data.appending("journal.json.log")), QByteArray());
    engine.reset();
}

// A data folder on a read-only mount, with its lock file and without one: Kivo starts, shows its data and
// says in Vietnamese which folder it cannot write and why; it writes nothing. Once the mount is writable
// again the next refresh takes the lock for writing and folds the journal.
TEST_F(DataFolderTest, ADataFolderOnAReadOnlyMountStartsReadOnlyWithTheReason) {
    for (const bool lockFile : {true, false}) {
        SCOPED_TRACE(lockFile ? "with session.lock" : "without session.lock");
        engine.reset();
        data = dir / (lockFile ? "Kept" : "Bare");
        startWithFolders();
        Settings settings = engine->state().settings;
        settings.dryRun = false;
        engine->service<Folders>().updateSettings(settings);
        const OperationPlan plan = stagedMoves(2, lockFile ? QStringLiteral("card") : QStringLiteral("tag"));
        engine->service<Plans>().run(plan);
        const std::size_t entries = engine->snapshot().history.size();
        ASSERT_GE(entries, 2u);
        engine.reset();
        if (!lockFile) {
            ::unlink(data.appending("session.lock").nativeBytes().c_str());
        }
        PrivateMounts mounts;
        if (const std::optional<std::string> refused = mounts.bind(data, data)) {
            GTEST_SKIP() << "a read-only data folder needs a bind mount: " << *refused;
        }
        ASSERT_EQ(mounts.setReadOnly(data, true), std::nullopt);

        const QStringList files = kivo::testing::listFolder(data);
        const QByteArray log = kivo::testing::readFile(data.appending("journal.json.log"));
        ASSERT_FALSE(log.isEmpty());
        ASSERT_NO_THROW(start());
        const Snapshot shown = engine->service<Folders>().scan();
        ASSERT_TRUE(shown.readOnly);
        EXPECT_EQ(*shown.readOnly,
                  QStringLiteral("Kivo đang chỉ đọc: không ghi được session.lock trong thư mục dữ liệu ") +
                      data.path() +
                      QStringLiteral(" (Ổ đĩa chỉ cho phép đọc). Kivo không chuyển tệp nào và không lưu thay đổi nào "
                                     "cho đến khi ghi được trở lại; khi thư mục ghi được trở lại, hãy quét lại."));
        EXPECT_EQ(shown.history.size(), entries);
        EXPECT_FALSE(shown.state.projects.empty());
        EXPECT_EQ(kivo::testing::failure([&] { engine->service<Projects>().newProject("Mới", {}); }), *shown.readOnly);
        const OperationPlan refused = stagedMoves(1, lockFile ? QStringLiteral("later") : QStringLiteral("after"));
        EXPECT_EQ(kivo::testing::failure([&] { engine->service<Plans>().run(refused); }), *shown.readOnly);
        EXPECT_TRUE(kivo::testing::exists(refused.operations.front().source));
        EXPECT_EQ(kivo::testing::listFolder(data), files);

        // A second instance meanwhile is refused: the folder is locked even though it cannot be written.
        EXPECT_EQ(kivo::testing::failure([&] { EngineWorker second(data, services); }),
                  QStringLiteral("Một bản Kivo khác đang chạy. Hãy thoát bản đó trước."));

        ASSERT_EQ(mounts.setReadOnly(data, false), std::nullopt);
        EXPECT_EQ(engine->service<Folders>().refreshForAI().readOnly, std::nullopt);
        EXPECT_EQ(kivo::testing::readFile(data.appending("journal.json.log")), QByteArray());
        EXPECT_TRUE(kivo::testing::exists(data.appending("session.lock")));
        EXPECT_EQ(kivo::testing::failure([&] { EngineWorker second(data, services); }),
                  QStringLiteral("Một bản Kivo khác đang chạy. Hãy thoát bản đó trước."));
        engine.reset();
    }
}

// A first start on a read-only mount: the settings the onboarding stores, put off or finished, and any
// changed after, hold for the run instead of being refused, and the reason says so once; nothing is
// written and nothing that must be recorded begins. Once the mount can be written, the refresh that
// leaves read-only saves them, beside a journal, so the next start has them.
TEST_F(DataFolderTest, SettingsChosenOnAReadOnlyFirstStartHoldForTheRunAndAreSavedOnceItCanWrite) {
    engine.reset();
    data = dir / "First";
    PrivateMounts mounts;
    if (const std::optional<std::string> refused = mounts.bind(data, data)) {
        GTEST_SKIP() << "a read-only data folder needs a bind mount: " << *refused;
    }
    ASSERT_EQ(mounts.setReadOnly(data, true), std::nullopt);
    start();
    const std::optional<QString> reason = engine->snapshot().readOnly;
    ASSERT_TRUE(reason);
    EXPECT_FALSE(engine->state().settings.onboardingCompleted.value_or(false));

    Settings settings = engine->state().settings;
    settings.onboardingCompleted = true;
    settings.displayName = QStringLiteral("Lan");
    const Snapshot held = engine->service<Folders>().updateSettings(settings);
    EXPECT_EQ(held.state.settings.onboardingCompleted, true);
    EXPECT_EQ(held.state.settings.displayName, QStringLiteral("Lan"));
    EXPECT_EQ(held.readOnly, *reason + keptForTheRun);
    settings.dryRun = false;
    const Snapshot again = engine->service<Folders>().updateSettings(settings);
    EXPECT_FALSE(again.state.settings.dryRun);
    EXPECT_EQ(again.readOnly, held.readOnly) << "said once";
    EXPECT_EQ(engine->service<Folders>().scan().readOnly, held.readOnly);
    EXPECT_EQ(kivo::testing::failure([&] {
                  engine->service<Folders>().addGrant(kivo::testing::grantFor(inbox, FolderGrant::Role::watch));
              }),
              *reason)
        << "only the settings are held";
    EXPECT_EQ(kivo::testing::listFolder(data), QStringList()) << "nothing is written";

    ASSERT_EQ(mounts.setReadOnly(data, false), std::nullopt);
    EXPECT_EQ(engine->service<Folders>().refreshForAI().readOnly, std::nullopt);
    start();
    EXPECT_EQ(engine->snapshot().readOnly, std::nullopt);
    EXPECT_EQ(engine->state().settings.onboardingCompleted, true);
    EXPECT_EQ(engine->state().settings.displayName, QStringLiteral("Lan"));
    EXPECT_FALSE(engine->state().settings.dryRun);
    engine.reset();
}

// Settings whose save fails on a data folder that could be written (a disk error, a volume out of
// inodes) hold for the run as well: the engine goes read-only with the reason, naming the document and
// what to do, and the scan that finds the folder writable again saves them.
TEST_F(DataFolderTest, SettingsWhoseSaveFailsHoldForTheRunUntilTheyCanBeSaved) {
    const QString advice = QStringLiteral(". Kivo không chuyển tệp nào và không lưu thay đổi nào cho đến khi ghi được "
                                          "trở lại; ");
    struct Case {
        const char* name;
        // Where the data folder lies (a volume of its own is mounted there); the reason when it cannot.
        std::function<std::optional<std::string>(PrivateMounts&, const FilePath&)> prepare;
        // Makes the next save fail; false when it cannot.
        std::function<bool(const FilePath&)> refuse;
        std::function<void(const FilePath&)> free;
        QString said;
    };
    for (const Case& c : {
             Case{"a disk error", [](PrivateMounts&, const FilePath&) { return std::optional<std::string>(); },
                  [](const FilePath&) {
                      sys::testing::failNth(sys::Call::fsync, 1, EIO);
                      return true;
                  },
                  [](const FilePath&) {},
                  QStringLiteral(" (Lỗi đọc ghi trên ổ đĩa)") + advice +
                      QStringLiteral("khi thư mục ghi được trở lại, hãy quét lại.")},
             Case{"a volume with room but no inode left",
                  [](PrivateMounts&mounts, const FilePath&volume) { return mounts.tmpfs(volume, 8 << 20, 64); },
                  [](const FilePath&volume) {
                      return kivo::testing::fillInodes(volume) > 0 && kivo::testing::pagesFree(volume) > 1024;
                  },
                  [](const FilePath&volume) { ::unlink(volume.appending("inode-0").nativeBytes().c_str()); },
                  QStringLiteral(" (Ổ đĩa không tạo thêm được tệp mới dù vẫn còn dung lượng)") + advice +
                      QStringLiteral("hãy xóa bớt tệp trên ổ đĩa này rồi quét lại.")},
         }) {
        SCOPED_TRACE(c.name);
        PrivateMounts mounts;
        const FilePath volume = dir / QString::fromUtf8(c.name);
        if (const std::optional<std::string> refused = c.prepare(mounts, volume)) {
            GTEST_SKIP() << "a volume without inodes needs a tmpfs: " << *refused;
        }
        engine.reset();
        data = volume.appending("Kivo");
        startWithFolders();
        const QByteArray before = kivo::testing::readFile(data.appending("state.json"));
        ASSERT_TRUE(c.refuse(volume));
        Settings settings = engine->state().settings;
        settings.displayName = QStringLiteral("Lan");
        const Snapshot held = engine->service<Folders>().updateSettings(settings);
        sys::testing::reset();
        EXPECT_EQ(held.state.settings.displayName, QStringLiteral("Lan"));
        EXPECT_EQ(held.readOnly, QStringLiteral("Kivo đang chỉ đọc: không ghi được state.json trong thư mục dữ liệu ") +
                                     data.path() + c.said + keptForTheRun);
        EXPECT_EQ(kivo::testing::readFile(data.appending("state.json")), before);

        c.free(volume);
        EXPECT_EQ(engine->service<Folders>().scan().readOnly, std::nullopt);
        start();
        EXPECT_EQ(engine->state().settings.displayName, QStringLiteral("Lan"));
        engine.reset();
    }
}

// A project home reached through a bind mount is the same file system under another mount, which a
// rename cannot cross: the review refuses the move as it refuses another volume, and nothing moves.
TEST_F(DataFolderTest, AProjectHomeOnAnotherMountIsRefusedAtTheReview) {
    PrivateMounts mounts;
    engine.reset();
    const FilePath real = dir / "Elsewhere";
    const FilePath mounted = dir / "Mounted";
    if (const std::optional<std::string> refused = mounts.bind(real, mounted)) {
        GTEST_SKIP() << "a project home behind a bind mount needs one: " << *refused;
    }
    home = mounted;
    kivo::testing::makeFolder(home.appending("Summer Sale"));
    data = dir / "Data2";
    startWithFolders();
    const OperationPlan plan = stagedMoves(1, QStringLiteral("photo"));
    ASSERT_EQ(plan.operations.size(), 1u);
    const std::vector<ValidationResult> checks = engine->service<Plans>().preview(plan);
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks.front().issue, RefusalTexts::crossVolume().shown);
    EXPECT_TRUE(kivo::testing::exists(plan.operations.front().source));
    engine.reset();
}
