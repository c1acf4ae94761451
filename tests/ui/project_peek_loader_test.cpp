#include "ui/support/project_peek_loader.h"

#include "app/engine_link/engine_client.h"
#include "app/view_model/kivo_view_model.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

const Uuid project = *parseUuid(QStringLiteral("2E0C5D0A-7B2B-4A53-8B2C-2F1B7C1D0E11"));
const Uuid epoch = *parseUuid(QStringLiteral("9A1B2C3D-4E5F-4061-8273-948596A7B8C9"));

FolderGrant grantWith(QByteArray bookmark) {
    return FolderGrant{newUuid(), std::move(bookmark), QStringLiteral("/home/me/Projects"),
                       FolderGrant::Role::projectHome};
}

} // namespace

TEST(ProjectPeekLoader, TheLoadKeyNamesTheProjectTheEpochAndEachGrantsBookmark) {
    const QString prefix = QStringLiteral("2E0C5D0A-7B2B-4A53-8B2C-2F1B7C1D0E11|9A1B2C3D-4E5F-4061-8273-948596A7B8C9|");
    EXPECT_EQ(ProjectPeekLoader::loadKey(project, epoch, {}), prefix + "[]");

    const std::vector<FolderGrant> two{grantWith("first"), grantWith("second")};
    const QString key = ProjectPeekLoader::loadKey(project, epoch, two);
    const QString expected = prefix + "[" + QString::number(qint64(qHash(QByteArray("first")))) + ", " +
                             QString::number(qint64(qHash(QByteArray("second")))) + "]";
    EXPECT_EQ(key, expected);

    // A reconnected grant (new bookmark bytes) changes the key; the grant's id alone does not.
    std::vector<FolderGrant> reconnected = two;
    reconnected[1].bookmark = "second, again";
    EXPECT_NE(ProjectPeekLoader::loadKey(project, epoch, reconnected), key);
    std::vector<FolderGrant> renamed = two;
    renamed[0].id = newUuid();
    EXPECT_EQ(ProjectPeekLoader::loadKey(project, epoch, renamed), key);
}

// Tiles over the real engine: one project home granted with a project in it, and a project left
// behind in the home it replaced.
class ProjectPeekOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(home.appending("Cafe/brief.txt"), "brief");
        writeFile(home.appending("Cafe/cover.psd"), "not really a document");
        writeFile(home.appending("Cafe/photo.png"), "not really a picture");
        writeFile(elsewhere.appending("Lost/photo.png"), "not really a picture");
        {
            EngineWorker engine(data);
            // There is one project home: the second takes the first one's place, and the project
            // found in the first stays listed.
            engine.service<Folders>().addGrant(grantFor(elsewhere, FolderGrant::Role::projectHome));
            engine.service<Folders>().addGrant(grantFor(home, FolderGrant::Role::projectHome));
            for (const Project& stored : engine.state().projects) {
                (stored.name == QStringLiteral("Cafe") ? cafe : lost) = stored.id;
            }
        }
        KivoViewModelEnvironment environment;
        environment.engine = std::make_unique<EngineClient>();
        environment.dataFolder = [this] { return data; };
        viewModel = std::make_unique<KivoViewModel>(std::move(environment));
        ASSERT_TRUE(waitFor([&] { return viewModel->engineRunning(); }));
        // As the application does once it runs: the stored projects and grants come with a scan.
        viewModel->scan();
        ASSERT_TRUE(waitFor([&] { return !viewModel->busy(); }));
        ASSERT_EQ(viewModel->state().projects.size(), 2u);
    }

    // A tile's loader as the view makes it.
    std::unique_ptr<ProjectPeekLoader> tileFor(const Uuid& id) {
        auto loader = std::make_unique<ProjectPeekLoader>();
        loader->classBegin();
        loader->setViewModel(viewModel.get());
        loader->setProjectId(uuidText(id));
        loader->componentComplete();
        return loader;
    }

    TempDir dir;
    FilePath data = dir / "Data";
    FilePath home = dir / "Projects";
    FilePath elsewhere = dir / "Elsewhere";
    Uuid cafe;
    Uuid lost;
    std::unique_ptr<KivoViewModel> viewModel;
};

TEST_F(ProjectPeekOnDisk, AGrantedProjectShowsItsPreviewableFilesFirst) {
    const auto tile = tileFor(cafe);
    ASSERT_TRUE(waitFor([&] { return !tile->files().isEmpty(); }));
    const QVariantList files = tile->files();
    ASSERT_EQ(files.size(), 3);
    QStringList kinds;
    for (const QVariant& file : files) {
        kinds << file.toMap().value(QStringLiteral("fileExtension")).toString();
    }
    EXPECT_EQ(kinds.mid(0, 2), (QStringList{"psd", "png"})) << kinds.join(u' ').toStdString();
    EXPECT_EQ(kinds[2], QStringLiteral("txt"));
}

TEST_F(ProjectPeekOnDisk, AProjectOutsideEveryGrantShowsNoFiles) {
    ASSERT_NE(lost, Uuid{}) << "the project of the removed home is still listed";
    const auto lostTile = tileFor(lost);
    // The granted project's answer comes after the other's, from the same engine thread.
    const auto cafeTile = tileFor(cafe);
    ASSERT_TRUE(waitFor([&] { return !cafeTile->files().isEmpty(); }));
    EXPECT_TRUE(lostTile->files().isEmpty());
    EXPECT_FALSE(viewModel->error().has_value());
}
