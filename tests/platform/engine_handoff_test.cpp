#include "archiver/zip_listing.h"
#include "core/base/sys_calls.h"
#include "core/base/system_error_texts.h"
#include "core/metadata/metadata.h"
#include "core/metadata/project_inventory.h"
#include "core/operations/recovery_texts.h"
#include "core/translation/translation.h"
#include "engine_with_trash.h"
#include "platform/archiver/zip_archiver.h"
#include "support/crash_child.h"

#include <QFile>
#include <QRandomGenerator>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::exists;
using kivo::testing::failure;
using kivo::testing::grantFor;
using kivo::testing::listFolder;
using kivo::testing::makeFolder;
using kivo::testing::readFile;
using kivo::testing::writeFile;

namespace {

// Runs the real archiver and, once it has finished, lets the test act, as a person working on the
// project while the archive is written would.
class WrappingArchiver : public Archiver {
public:
    std::function<void()> meanwhile;
    ArchiverRun archive(const FilePath& projectFolder, const FilePath& stagedArchive) override {
        ArchiverRun run = ZipArchiver().archive(projectFolder, stagedArchive);
        if (meanwhile) meanwhile();
        return run;
    }
};

// A run that fails as a real one may: leaving `partial` at the stage when there is one, and reporting
// `errors`.
class FailingArchiver : public Archiver {
public:
    FailingArchiver(QByteArray errors, std::optional<QByteArray> partial = std::nullopt)
        : errors_(std::move(errors)), partial_(std::move(partial)) {}
    ArchiverRun archive(const FilePath&, const FilePath& stagedArchive) override {
        if (partial_) writeFile(stagedArchive, *partial_);
        return ArchiverRun{1, errors_, std::nullopt};
    }

private:
    QByteArray errors_;
    std::optional<QByteArray> partial_;
};

// The engine with the desktop's Trash and the real archiver; dryRun stays on, as a new user has it.
class EngineHandoffTest : public kivo::testing::EngineWithTrash {
protected:
    // Under a C locale, as some service managers start programs: the archiver must set its own.
    kivo::testing::ScopedEnvironment locale{"LC_ALL", "C"};
    FilePath project = home / "Dự án Tết";
    FilePath exportFolder = dir / "Bàn giao";
    std::shared_ptr<Archiver> archiver = std::make_shared<ZipArchiver>();

    void SetUp() override {
        fileAt(project / "Export/Bài 1/ảnh bìa.png", 3600);
        fileAt(project / "Brief.pdf", 3600);
        fileAt(project / ".ghi chú", 3600);
        makeFolder(project / "Trống");
        makeFolder(exportFolder);
        services.archiver = archiver;
        EngineWithTrash::SetUp();
    }

    Snapshot handoff(const FilePath& folder) {
        engine->service<Folders>().scan();
        return engine->service<Handoff>().createHandoff(stored(folder.name()).id, ProjectInventory::read(folder),
                                                        grantFor(exportFolder, FolderGrant::Role::projectHome));
    }

    void useArchiver(std::shared_ptr<Archiver> replacement) {
        services.archiver = std::move(replacement);
        start();
    }

    // The handoff alone, over the project as the last scan found it.
    Snapshot publish() {
        return engine->service<Handoff>().createHandoff(stored(project.name()).id, ProjectInventory::read(project),
                                                        grantFor(exportFolder, FolderGrant::Role::projectHome));
    }

    // Files under the data folder that a store's save left behind (".NAME.tmp-UUID").
    QStringList leftovers() const {
        QStringList found;
        for (const auto& item : std::filesystem::recursive_directory_iterator(data.nativeBytes())) {
            const QString name = QString::fromStdString(item.path().filename().string());
            if (name.startsWith(u'.') && name.contains(QStringLiteral(".tmp-"))) found << name;
        }
        return found;
    }

    // The notices of interrupted handoffs among those a scan tells after a start.
    static QStringList handoffNotices(const Snapshot& snapshot) {
        QStringList texts;
        for (const RecoveryNote& note : snapshot.recovery) {
            if (note.text.startsWith(RecoveryTexts::interruptedHandoff(QString()))) texts << note.text;
        }
        return texts;
    }

    // Kivo's private staging holds nothing, and its review lists nothing.
    void expectNothingKept() {
        EXPECT_TRUE(!exists(data / "Handoffs") || listFolder(data / "Handoffs").isEmpty())
            << listFolder(data / "Handoffs").join(u' ').toStdString();
        const AppTempCleanupPlan review = engine->inspectAppStorage();
        EXPECT_TRUE(review.candidates.empty());
        EXPECT_TRUE(review.retained.empty());
        EXPECT_EQ(review.usage.temporaryBytes, 0u);
        EXPECT_EQ(review.usage.retainedFolders, 0);
        EXPECT_TRUE(review.usage.complete);
    }
};

} // namespace

TEST_F(EngineHandoffTest, AProjectIsPublishedAsOneZipWithItsFolderAtTheTop) {
    ASSERT_TRUE(engine->state().settings.dryRun);
    const std::vector<FileRecord> before = ProjectInventory::read(project);
    const Snapshot snapshot = handoff(project);

    const FilePath archive = exportFolder / "Dự án Tết-handoff.zip";
    EXPECT_EQ(snapshot.messages,
              QStringList({"Handoff created: " + archive.path() +
                           ". Original project unchanged. ZIP outputs are not included in Clean Undo."}));
    EXPECT_EQ(listFolder(exportFolder), QStringList({"Dự án Tết-handoff.zip"}));
    EXPECT_EQ(kivo::testing::unzipTest(archive), 0);
    const QStringList entries = kivo::testing::archiveEntries(archive);
    EXPECT_TRUE(entries.contains("Dự án Tết/")) << entries.join(" | ").toStdString();
    EXPECT_TRUE(entries.contains("Dự án Tết/Trống/")) << "empty folders travel too";
    for (const FileRecord& file : before) {
        const QString name = "Dự án Tết/" + file.url.path().mid(project.path().size() + 1);
        EXPECT_TRUE(entries.contains(name)) << name.toStdString();
    }
    EXPECT_TRUE(entries.contains("Dự án Tết/.ghi chú"));
    for (const QString& entry : entries) EXPECT_TRUE(entry.startsWith("Dự án Tết/")) << entry.toStdString();
    const auto central = kivo::testing::centralDirectory(readFile(archive));
    EXPECT_EQ(central.size(), std::size_t(entries.size()));
    for (const auto& entry : central) {
        EXPECT_TRUE(entry.flags & 0x0800) << "name not marked UTF-8: " << entry.name.toStdString();
    }

    ASSERT_FALSE(snapshot.handoffs.empty());
    const JournalEntry& last = snapshot.handoffs.back();
    EXPECT_EQ(last.status, OperationStatus::completed);
    EXPECT_EQ(last.operation.type, OperationType::move);
    EXPECT_EQ(last.operation.destination, archive);
    EXPECT_EQ(last.operation.source.parent().parent(), data / "Handoffs");
    expectNothingKept();
    EXPECT_EQ(ProjectInventory::read(project), before);
}

TEST_F(EngineHandoffTest, ProjectFolderNamesAreArchivedLiterallyOrRefusedBeforeAnyStage) {
    // Beside "@proj" lies a ZIP called "proj": taken as an option, "@proj" would copy its entries in.
    writeFile(dir / "Decoy/secret.txt", "not the project");
    QProcess maker;
    maker.start("/usr/bin/bsdtar",
                {"-c", "-f", (home / "proj").path(), "--format", "zip", "-C", (dir / "Decoy").path(), "secret.txt"});
    ASSERT_TRUE(maker.waitForFinished(-1) && maker.exitCode() == 0);
    for (const QString name : {"@proj", "-x"}) {
        fileAt(home / name / "Brief.pdf", 3600);
        handoff(home / name);
        const FilePath archive = exportFolder / (name + "-handoff.zip");
        EXPECT_EQ(kivo::testing::archiveEntries(archive), QStringList({name + "/", name + "/Brief.pdf"}))
            << name.toStdString();
    }

    const FilePath hidden = home / ".hidden";
    fileAt(hidden / "Brief.pdf", 3600);
    restartWith([&](AppState& state) { state.projects.push_back(Project::make(".hidden", hidden)); });
    const QStringList stagesBefore = listFolder(data / "Handoffs");
    EXPECT_EQ(failure([&] { handoff(hidden); }), "Project folder name cannot be used for a safe ZIP filename.");
    EXPECT_EQ(listFolder(data / "Handoffs"), stagesBefore);
}

TEST_F(EngineHandoffTest, AFailingToolIsReportedWithTheBeginningOfItsErrors) {
    // 2,047 letters, then "ă" cut in half by the 2,048-byte boundary, then more.
    QByteArray errors(2047, 'x');
    errors += "ă";
    errors += QByteArray(5000 - errors.size(), 'y');
    useArchiver(std::make_shared<FailingArchiver>(errors));
    EXPECT_EQ(failure([&] { handoff(project); }), "Archive creation failed: " + QString(2047, u'x') + QChar(0xFFFD));

    QByteArray flood(200 * 1024, 'z');
    useArchiver(std::make_shared<FailingArchiver>(flood));
    EXPECT_EQ(failure([&] { handoff(project); }), "Archive creation failed: " + QString(2048, u'z'));
    EXPECT_TRUE(listFolder(exportFolder).isEmpty());
}

TEST_F(EngineHandoffTest, APartialArchiveOfAFailedRunGoesWithTheRefusal) {
    useArchiver(std::make_shared<FailingArchiver>("Write error", "PK partial"));
    EXPECT_EQ(failure([&] { handoff(project); }), "Archive creation failed: Write error");
    expectNothingKept();
}

TEST_F(EngineHandoffTest, AProjectTouchedWhileTheArchiverRunsIsNotPublished) {
    auto wrapping = std::make_shared<WrappingArchiver>();
    wrapping->meanwhile = [&] { fileAt(project / "Brief.pdf", 120); };
    useArchiver(wrapping);
    EXPECT_EQ(failure([&] { handoff(project); }),
              "Project changed during archiving. Nothing was exported; reload before retrying.");
    EXPECT_TRUE(listFolder(exportFolder).isEmpty());
    EXPECT_FALSE(exists(data / "handoff-journal.json"));
    expectNothingKept();
}

// A handoff ended by a crash right after any call that reaches the disk, at any step of it: the next
// start keeps nothing in the staging area, lists nothing in the review, leaves no temporary file, and
// tells once what the user must know. An archive in the export folder is whole.
TEST_F(EngineHandoffTest, AHandoffKilledAtAnyStepLeavesNothingOnceKivoStartsAgain) {
    const QString name = QStringLiteral("Dự án Tết-handoff.zip");
    const FilePath published = exportFolder / name;
    // Enough to write the archive in several of the archiver's 1 MiB blocks, each a step where the crash
    // may come.
    writeFile(project / "Export/Phim.mov", QByteArray(3 * 1024 * 1024 + 100, 'x'));
    setModificationTime(project / "Export/Phim.mov", (now - 3600).unixSeconds());
    engine->service<Folders>().scan();
    int kills = 0;
    int writeKills = 0;
    for (const sys::Call call :
         {sys::Call::open, sys::Call::write, sys::Call::fsync, sys::Call::rename, sys::Call::mkdir, sys::Call::unlink,
          sys::Call::append, sys::Call::datasync, sys::Call::truncate}) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE("killed after call " + std::to_string(int(call)) + " #" + std::to_string(nth));
            ASSERT_LT(nth, 1000) << "the handoff never ended";
            const bool killed = kivo::testing::crashesAt(call, nth, [&] { publish(); });
            // What the crash left, before Kivo starts again: a marked stage is a handoff the user asked
            // for.
            bool marked = false;
            if (exists(data / "Handoffs")) {
                for (const QString& stage : listFolder(data / "Handoffs")) {
                    marked = marked || exists(data / "Handoffs" / stage / ".kivo-handoff.json");
                }
            }
            const bool exported = exists(published);

            start();
            const Snapshot first = engine->service<Folders>().scan();
            const QStringList told = handoffNotices(first);
            if (exported) {
                EXPECT_EQ(kivo::testing::unzipTest(published), 0);
                EXPECT_TRUE(told.isEmpty() ||
                            told == QStringList({RecoveryTexts::interruptedHandoff(RunReport::recovered({name}))}))
                    << told.join(u'\n').toStdString();
            } else if (marked) {
                EXPECT_EQ(told, QStringList({RecoveryTexts::unpublishedHandoff({name})}));
            } else {
                EXPECT_TRUE(told.isEmpty()) << told.join(u'\n').toStdString();
            }
            expectNothingKept();
            EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(u' ').toStdString();

            engine->noticesKept(first.recovery);
            start();
            EXPECT_TRUE(handoffNotices(engine->service<Folders>().scan()).isEmpty()) << "told once";
            if (!killed) {
                EXPECT_TRUE(exported) << "the handoff ran to its end";
                std::filesystem::remove(published.nativeBytes());
                break;
            }
            ++kills;
            writeKills += call == sys::Call::write;
            if (exported) std::filesystem::remove(published.nativeBytes());
        }
    }
    EXPECT_GT(kills, 60);
    EXPECT_GE(writeKills, 4) << "the archive's blocks were each a step";
}

// The disk full from any write of a handoff on (a file's or the journal's): the handoff is refused
// with the system's own words for a full disk, and whatever it staged goes at once, except what an
// unsettled publication still needs, which the next start settles and takes.
TEST_F(EngineHandoffTest, ADiskThatFillsAtAnyStepRefusesTheHandoffAsAFullDisk) {
    const FilePath published = exportFolder / "Dự án Tết-handoff.zip";
    const QString full = SystemErrorTexts::reason(ENOSPC);
    engine->service<Folders>().scan();
    int refusals = 0;
    for (const sys::Call call : {sys::Call::write, sys::Call::append}) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE("full from call " + std::to_string(int(call)) + " #" + std::to_string(nth));
            ASSERT_LT(nth, 1000) << "the handoff never ended";
            sys::testing::failFrom(call, nth, ENOSPC);
            const QString outcome = failure([&] { publish(); });
            sys::testing::reset();
            if (outcome.isEmpty()) {
                EXPECT_TRUE(exists(published));
                expectNothingKept();
                std::filesystem::remove(published.nativeBytes());
                break;
            }
            ++refusals;
            EXPECT_TRUE(kivoMessageVietnamese(outcome).contains(full)) << outcome.toStdString();
            EXPECT_FALSE(kivoMessageVietnamese(outcome).contains(QStringLiteral("Write error")));
            const AppTempCleanupPlan review = engine->inspectAppStorage();
            for (const AppTempRetained& kept : review.retained) {
                EXPECT_EQ(kept.reason, AppTempRetained::Reason::awaitingReconciliation);
            }
            EXPECT_TRUE(review.candidates.empty())
                << "left for a review: " << outcome.toStdString() << " "
                << (review.candidates.empty() ? ""
                                              : listFolder(review.candidates[0].directory).join(u' ').toStdString());

            start();
            engine->service<Folders>().scan();
            expectNothingKept();
            if (exists(published)) {
                EXPECT_EQ(kivo::testing::unzipTest(published), 0);
                std::filesystem::remove(published.nativeBytes());
            }
        }
    }
    EXPECT_GE(refusals, 5);
}

// A volume that really fills: the data folder and the export folder on a small tmpfs of their own,
// mounted in a private mount namespace of a child process where the whole handoff runs, over a
// project larger than the volume.
TEST_F(EngineHandoffTest, AFullVolumeRefusesTheHandoffAsAFullDiskAndKeepsNothing) {
    QByteArray noise(2 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator(126).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    writeFile(project / "Export/Phim.mov", noise);
    setModificationTime(project / "Export/Phim.mov", (now - 3600).unixSeconds());
    const FilePath volume = dir / "Volume";
    makeFolder(volume);
    const FilePath report = dir / "report.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string target = volume.nativeBytes();
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", target.c_str(), "tmpfs", 0, "size=512k,mode=0700") != 0) {
            ::_exit(77);
        }
        engine.reset();
        data = volume / "Data";
        exportFolder = volume / "Out";
        makeFolder(exportFolder);
        startWithFolders();
        engine->service<Folders>().scan();
        QStringList lines;
        lines << kivoMessageVietnamese(failure([&] { publish(); }));
        const auto review = [&] {
            const AppTempCleanupPlan plan = engine->inspectAppStorage();
            return QStringLiteral("%1 staged, %2 candidates, %3 retained, %4 bytes, %5 exported")
                .arg(exists(data / "Handoffs") ? listFolder(data / "Handoffs").size() : 0)
                .arg(plan.candidates.size())
                .arg(plan.retained.size())
                .arg(plan.usage.temporaryBytes)
                .arg(listFolder(exportFolder).size());
        };
        lines << review();
        start();
        const Snapshot next = engine->service<Folders>().scan();
        lines << QString::number(handoffNotices(next).size()) + " notices" << review();
        QFile out(report.path());
        const bool written = out.open(QIODevice::WriteOnly) && out.write(lines.join(u'\n').toUtf8()) > 0;
        out.close();
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) {
        GTEST_SKIP() << "no permission for a private mount namespace here";
    }
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const QString nothing = QStringLiteral("0 staged, 0 candidates, 0 retained, 0 bytes, 0 exported");
    EXPECT_EQ(QString::fromUtf8(readFile(report)).split(u'\n'),
              QStringList({QStringLiteral("Không tạo được tệp ZIP: ") + SystemErrorTexts::reason(ENOSPC), nothing,
                           QStringLiteral("0 notices"), nothing}));
}
