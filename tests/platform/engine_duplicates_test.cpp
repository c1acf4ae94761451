/*
 * Exercises trashing one file of a duplicate pair through the Projects service, against real files
 * in a temporary home and Trash. The first test takes its records from the engine's own duplicate
 * search, trashes one copy, checks the Trash folder and the kept file, then undoes. The second
 * builds records directly from disk and passes pairs that must be refused, checking after each
 * refusal that both files and the Trash are as they were.
 */
#include "core/metadata/metadata.h"
#include "engine_with_trash.h"

using namespace kivo;
using kivo::testing::EngineWithTrash;
using kivo::testing::exists;
using kivo::testing::failure;
using kivo::testing::listFolder;
using kivo::testing::readFile;
using kivo::testing::setModificationTime;
using kivo::testing::writeFile;

namespace {

class EngineDuplicatesTrashTest : public EngineWithTrash {
protected:
    FilePath removed = home / "Poster/poster copy.psd";
    FilePath kept = home / "Poster/poster.psd";

    FileRecord record(const FilePath& path) const { return Metadata::record(path, path.parent()); }

    // Relies on no earlier successful trashing in the same test: it expects the Trash's "files"
    // folder not to exist at all, rather than to be empty.
    void expectNothingMoved() const {
        EXPECT_TRUE(exists(removed));
        EXPECT_TRUE(exists(kept));
        EXPECT_FALSE(exists(bin / "files"));
        EXPECT_FALSE(engine->snapshot().canUndoTrash);
    }
};

} // namespace

TEST_F(EngineDuplicatesTrashTest, OneCopyGoesToTheTrashAndTheKeptOneIsUntouched) {
    writeFile(removed, "layers and layers");
    writeFile(kept, "layers and layers");
    const std::vector<FileGroup> sets = engine->service<Projects>().duplicates(stored("Poster").id, std::nullopt);
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets.front().files.size(), 2u);
    // The order inside the set matters: index 1 must be the kept path, since index 0 is handed
    // over below as the copy to remove.
    const FileRecord keptRecord = sets.front().files[1];
    ASSERT_EQ(keptRecord.url, kept);

    const Snapshot snapshot = engine->service<Projects>().trashDuplicate(sets.front().files[0], keptRecord);
    EXPECT_FALSE(exists(removed));
    EXPECT_EQ(readFile(bin / "files/poster copy.psd"), "layers and layers");
    EXPECT_EQ(listFolder(bin / "info"), QStringList{"poster copy.psd.trashinfo"});
    EXPECT_EQ(readFile(kept), "layers and layers");
    EXPECT_EQ(Metadata::identity(kept), keptRecord.identity) << "the kept copy was touched";
    EXPECT_TRUE(snapshot.canUndoTrash);

    engine->service<Projects>().undoLastTrash();
    EXPECT_EQ(readFile(removed), "layers and layers");
}

TEST_F(EngineDuplicatesTrashTest, NothingMovesUnlessBothCopiesAreStillTheSameBytes) {
    writeFile(removed, "layers");
    writeFile(kept, "layers");
    const FileRecord remove = record(removed);
    const FileRecord keep = record(kept);

    EXPECT_EQ(failure([&] { engine->service<Projects>().trashDuplicate(keep, keep); }), "Không xóa bản đang chọn giữ.");
    expectNothingMoved();

    writeFile(kept, "edited");
    // "edited" is as long as "layers", six bytes, so the size cannot reveal the change and the
    // modification time has to.
    setModificationTime(kept, 1'000'000); // a time of its own, however coarse the file system's clock
    EXPECT_EQ(failure([&] { engine->service<Projects>().trashDuplicate(remove, keep); }),
              "Tệp đã thay đổi. Làm mới trước khi xóa.");
    expectNothingMoved();

    // Both rewritten to the same size and read again: the records are current, the bytes differ.
    writeFile(removed, "first!");
    writeFile(kept, "second");
    // Fresh records get past the check for changed files, so this refusal must come from comparing
    // the contents.
    EXPECT_EQ(failure([&] { engine->service<Projects>().trashDuplicate(record(removed), record(kept)); }),
              "Hai tệp không còn giống hệt; chưa xóa tệp nào.");
    expectNothingMoved();
}
