#include "app/engine_link/engine_client.h"
#include "app/pages/studio/studio_page.h"
#include "core/engine/engine_worker.h"
#include "core/persistence/local_store.h"
#include "support/engine_fixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace kivo;
using namespace kivo::testing;

// The program restarted on the studio's renaming tool of a project. The window scans once the engine
// runs and makes the page when the first snapshot is here, which is the scan's, answered while the scan
// still holds the engine (it checks the open plans again before it lets go): the page asks for its
// project's files then, and they must arrive once the scan is done.
TEST(StudioPageRestored, APageShownWhileTheStartsScanRunsListsItsProjectsFiles) {
    TempDir dir;
    const FilePath data = dir / "Data";
    const FilePath home = dir / "Projects";
    Uuid atlas;
    {
        EngineWorker engine(data, EngineServices{});
        engine.service<Folders>().addGrant(grantFor(home, FolderGrant::Role::projectHome));
        engine.service<Projects>().newProject(QStringLiteral("Atlas"), {});
        atlas = engine.state().projects.front().id;
    }
    const FilePath folder = home.appending(QStringLiteral("Atlas"));
    writeFile(folder.appending(QStringLiteral("brief.txt")), "brief");
    writeFile(folder.appending(QStringLiteral("Export")).appending(QStringLiteral("cover.png")), "cover");
    WorkspaceSession session;
    session.page = QStringLiteral("Studio");
    session.projectID = atlas;
    session.section = QStringLiteral("Batch Rename");
    LocalStore<WorkspaceSession>(data.appending(QStringLiteral("workspace.json")), DocumentBounds::settings)
        .save(session);

    KivoViewModelEnvironment environment;
    environment.engine = std::make_unique<EngineClient>();
    environment.dataFolder = [data] { return data; };
    KivoViewModel viewModel(std::move(environment));
    std::unique_ptr<StudioPage> page;
    // Made as the page host makes it: once the first snapshot is there.
    QObject::connect(&viewModel, &KivoViewModel::hasSnapshotChanged, &viewModel, [&] {
        if (!viewModel.hasSnapshot() || page) return;
        EXPECT_TRUE(viewModel.busy()) << "the page must appear inside the scan's busy time";
        page = std::make_unique<StudioPage>();
        page->setViewModel(&viewModel);
        page->appear();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel.engineRunning(); }, 20000));
    ASSERT_EQ(viewModel.navigation()->page(), Page::studio);
    ASSERT_EQ(viewModel.studioSectionName(), "Batch Rename");
    viewModel.scan();

    ASSERT_TRUE(QTest::qWaitFor([&] { return page && !page->waitsForInventory() && !viewModel.busy(); }, 20000))
        << "the project's files never came";
    EXPECT_EQ(page->projectIDText(), uuidText(atlas));
    std::vector<QString> names;
    for (const FileRecord& record : page->records()) names.push_back(record.url.name());
    std::ranges::sort(names);
    EXPECT_EQ(names, (std::vector<QString>{"brief.txt", "cover.png"}));
    EXPECT_EQ(viewModel.error().value_or(""), "");
}
