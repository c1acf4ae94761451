/*
 * Checks the duplicate search on real files: what it finds, what it refuses and how large a folder
 * it accepts. The tests write files, then call duplicates() with a project id and an optional
 * subfolder, and names() turns the groups into short text so that title, order and paths are
 * compared together. One test splits the work into gatherDuplicates() and run(), so that the
 * comparison can happen on another thread. Refusals are compared as the text of the error that was
 * thrown.
 */
#include "core/base/errors.h"
#include "core/metadata/project_inventory.h"
#include "plan_engine_fixture.h"

#include <thread>

using namespace kivo;
using kivo::testing::failure;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::writeFile;

namespace {

class EngineDuplicatesTest : public kivo::testing::PlanEngineTest {
protected:
    QStringList names(const std::vector<FileGroup>& sets) const {
        QStringList result;
        for (const FileGroup& set : sets) {
            QStringList files;
            // The id starts with the file's absolute path; the extra 1 drops the slash after the
            // project folder, leaving for example "Working/poster.psd".
            for (const FileRecord& file : set.files) files << file.id().mid(projectFolder.path().size() + 1);
            result << set.title + ": " + files.join(", ");
        }
        return result;
    }
};

} // namespace

TEST_F(EngineDuplicatesTest, SearchesTheWholeProjectOrOneOfItsFoldersReadAfresh) {
    put(projectFolder / "Working/poster.psd", "layers");
    // The inventory is loaded while one file exists and the other two are written afterwards, so
    // finding the pair shows that the search reads the disk and not this listing.
    engine->service<Studio>().loadInventory(project().id);
    put(projectFolder / "Export/poster copy.psd", "layers");
    // Six bytes, as long as "layers" but with other contents, so an equal size alone must not make
    // a pair.
    put(projectFolder / "Export/flyer.psd", "flyer!");

    EXPECT_EQ(names(engine->service<Projects>().duplicates(project().id, std::nullopt)),
              QStringList{"2 tệp giống hệt: Export/poster copy.psd, Working/poster.psd"});
    EXPECT_EQ(engine->snapshot().inventory.size(), 1u) << "the page's listing is left as it was";
    EXPECT_TRUE(engine->service<Projects>().duplicates(project().id, projectFolder / "Export").empty());

    // Gathered here, run on another thread, as the application does it.
    const DuplicateSearch search = engine->service<Projects>().gatherDuplicates(project().id, std::nullopt);
    EXPECT_EQ(search.records().size(), 3u);
    std::vector<FileGroup> found;
    // The thread writes to found by reference, so it has to be joined before found is read.
    std::thread([&] { found = search.run(); }).join();
    EXPECT_EQ(names(found), QStringList{"2 tệp giống hệt: Export/poster copy.psd, Working/poster.psd"});
}

TEST_F(EngineDuplicatesTest, RefusesUnknownProjectsFoldersOutsideTheProjectAndLinksBeforeReadingAFile) {
    put(projectFolder / "a.psd", "same");
    put(projectFolder / "b.psd", "same");
    // A link in the watched inbox: the inventory would refuse it, so reading it would show another text.
    makeSymlink((projectFolder / "a.psd").path(), inbox / "link.psd");
    const FilePath otherProject = home / "Other Job";
    writeFile(otherProject / "c.psd", "same");
    engine->service<Folders>().scan();

    const QString grantFirst = QStringLiteral("Cấp quyền cho thư mục job trước khi so sánh.");
    EXPECT_EQ(failure([&] { engine->service<Projects>().duplicates(newUuid(), std::nullopt); }),
              "Chọn job trước khi tìm tệp trùng.");
    EXPECT_EQ(failure([&] { engine->service<Projects>().duplicates(project().id, inbox); }), grantFirst);
    EXPECT_EQ(failure([&] { engine->service<Projects>().duplicates(project().id, otherProject); }), grantFirst);
    EXPECT_EQ(failure([&] { engine->service<Projects>().duplicates(project().id, home); }), grantFirst);

    makeFolder(projectFolder / "Working");
    makeSymlink((projectFolder / "a.psd").path(), projectFolder / "Working/shortcut.psd");
    // Taking the text from the inventory itself ties the search to the same refusal without a
    // second copy of its wording.
    const QString linkRefusal = failure([&] { ProjectInventory::read(projectFolder); });
    ASSERT_FALSE(linkRefusal.isEmpty());
    // A check that fails the test the moment the finder starts: the refusal must come before it.
    EXPECT_EQ(failure([&] {
                  engine->service<Projects>().duplicates(project().id, std::nullopt, [] {
                      ADD_FAILURE() << "the search started";
                      return true;
                  });
              }),
              linkRefusal);
}

TEST_F(EngineDuplicatesTest, AFolderOverTheEntryLimitIsRefusedInTheToolsOwnWords) {
    // 10,001 entries: the folder and its 10,000 files.
    makeFolder(projectFolder / "Many");
    // Each file holds its own number, so no two are alike and the empty result at the end means
    // that nothing matched. Files 1000 to 9999 are all four bytes long, so size does not tell them
    // apart.
    for (int i = 0; i < 10'000; ++i)
        writeFile(projectFolder / QStringLiteral("Many/%1.txt").arg(i), QByteArray::number(i));
    const QString refusal =
        QStringLiteral(u"Thư mục có hơn 10.000 mục, quá giới hạn tìm tệp trùng. Chưa so sánh tệp nào.");
    EXPECT_EQ(failure([&] { engine->service<Projects>().duplicates(project().id, std::nullopt); }), refusal);
    // One entry fewer is searched.
    EXPECT_TRUE(engine->service<Projects>().duplicates(project().id, projectFolder / "Many").empty());
}
