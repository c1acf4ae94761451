/*
 * Checks how a project's colour follows its folder's tags and labels, using real extended
 * attributes on disk. The fixture plugs colour detection into the engine's services; the test then
 * tags folders, starts the engine, and writes further labels before a second scan. That order
 * separates three cases: a folder tagged before the start, one labelled later, and one whose
 * project already has a colour.
 */
#include "core/appearance/folder_detection.h"
#include "extended_attributes.h"
#include "platform/folder_metadata/linux_folder_metadata.h"
#include "support/engine_fixture.h"

using namespace kivo;
using kivo::testing::EngineFixture;
using kivo::testing::makeFolder;
using kivo::testing::setAttribute;

namespace {

// The engine's scan with the application's own attribute layer behind it.
class EngineFolderColorTest : public EngineFixture {
protected:
    // The lambda captures its own copy of the data path, so it does not refer back to the fixture.
    std::shared_ptr<LinuxFolderMetadata> metadata =
        std::make_shared<LinuxFolderMetadata>([data = data] { return data; });

    void SetUp() override {
        makeFolder(home);
        if (!kivo::testing::keepsUserAttributes(home)) {
            GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
        }
        // Must be set before the engine starts, which the test does itself once the first tag is
        // on disk. The shared pointer is captured by value, so the callback keeps the metadata
        // layer alive.
        services.detectFolderColor = [metadata = metadata](const FilePath& folder) {
            return detectFolderColor(*metadata, folder);
        };
    }
};

} // namespace

TEST_F(EngineFolderColorTest, ProjectsTakeTheirFoldersColourUntilTheyHaveOne) {
    makeFolder(home / "Poster");
    makeFolder(home / "Brochure");
    makeFolder(home / "Flyer");
    // The colour tag comes second in the list, after an ordinary one, so detection has to look
    // past the first entry.
    setAttribute(home / "Poster", "user.xdg.tags", "Khách hàng,Đỏ");
    startWithFolders();

    EXPECT_EQ(stored("Poster").folderColor, u"pink"_qs) << "a new project folder tagged red";
    EXPECT_EQ(stored("Brochure").folderColor, std::nullopt);
    Project flyer = stored("Flyer");
    flyer.folderColor = u"mint"_qs;
    // Saved before the label is written, so the next scan meets a project that already has a
    // colour and a folder that disagrees with it.
    engine->service<Projects>().saveProject(flyer);

    ASSERT_TRUE(metadata->writeLabel(home / "Brochure", 3));
    ASSERT_TRUE(metadata->writeLabel(home / "Flyer", 6));
    engine->service<Folders>().scan();
    EXPECT_EQ(stored("Brochure").folderColor, u"violet"_qs) << "a project without a colour takes its folder's label";
    EXPECT_EQ(stored("Flyer").folderColor, u"mint"_qs) << "a chosen colour stays";
}
