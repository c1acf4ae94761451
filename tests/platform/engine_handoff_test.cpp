#include "archiver/zip_listing.h"
#include "core/metadata/metadata.h"
#include "core/metadata/project_inventory.h"
#include "engine_with_trash.h"
#include "platform/archiver/zip_archiver.h"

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
        return ArchiverRun{1, errors_};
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
    const FilePath stage = last.operation.source.parent();
    EXPECT_EQ(listFolder(stage), QStringList({".kivo-handoff.json"}));
    EXPECT_TRUE(AppTemporaryStorage::readMarker(stage / ".kivo-handoff.json").publicationStarted);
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

TEST_F(EngineHandoffTest, APartialArchiveOfAFailedRunIsRecordedForTheReviewedCleanup) {
    useArchiver(std::make_shared<FailingArchiver>("Write error", "PK partial"));
    EXPECT_EQ(failure([&] { handoff(project); }), "Archive creation failed: Write error");
    const QStringList stages = listFolder(data / "Handoffs");
    ASSERT_EQ(stages.size(), 1);
    const FilePath stage = data / ("Handoffs/" + stages[0]);
    EXPECT_EQ(readFile(stage / "Dự án Tết-handoff.zip"), "PK partial");
    const PrivateHandoffMarker marker = AppTemporaryStorage::readMarker(stage / ".kivo-handoff.json");
    EXPECT_EQ(marker.archiveIdentity, Metadata::identity(stage / "Dự án Tết-handoff.zip"));
    const AppTempCleanupPlan plan = engine->inspectAppStorage();
    ASSERT_EQ(plan.candidates.size(), 1u);
    EXPECT_EQ(plan.candidates[0].directory, stage);
}

TEST_F(EngineHandoffTest, AProjectTouchedWhileTheArchiverRunsIsNotPublished) {
    auto wrapping = std::make_shared<WrappingArchiver>();
    wrapping->meanwhile = [&] { fileAt(project / "Brief.pdf", 120); };
    useArchiver(wrapping);
    EXPECT_EQ(failure([&] { handoff(project); }),
              "Project changed during archiving. Archive retained privately; reload before retrying.");
    EXPECT_TRUE(listFolder(exportFolder).isEmpty());
    EXPECT_FALSE(exists(data / "handoff-journal.json"));
}
