/*
 * Checks that LocalStore keeps one whole JSON document at its path through missing files, damaged
 * content, failed system calls and crashes. A save writes a temporary file beside the document,
 * flushes it, renames it over the document, then flushes the document and its folder. The tests
 * make a chosen call in that sequence fail, or end a child process right after it, and then load
 * to see which document survived. Loads and saves also clear temporary files left by earlier
 * saves, and must leave similarly named items alone.
 */
#include "core/persistence/local_store.h"

#include "core/base/errors.h"
#include "core/base/sys_calls.h"
#include "support/crash_child.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

using namespace kivo;
using kivo::testing::crashesAt;
using kivo::testing::listFolder;
using kivo::testing::TempDir;

namespace {

// A small document with a number, a UUID, a time, an optional text and a 64-bit counter, so a
// round trip passes through several kinds of field. The defaulted comparison covers all members,
// so a value lost on the way shows up as inequality.
struct Doc {
    int schemaVersion = 1;
    Uuid id;
    Instant when;
    std::optional<QString> note;
    std::uint64_t counter = 0;
    static auto jsonFields() {
        return std::tuple{json::field("schemaVersion", &Doc::schemaVersion), json::field("id", &Doc::id),
                          json::field("when", &Doc::when), json::field("note", &Doc::note),
                          json::field("counter", &Doc::counter)};
    }
    bool operator==(const Doc&) const = default;
};

// Documents made here differ in the counter alone, which therefore tells which save a load found.
// The time 7.125 is exactly 57/8, so binary floating point holds it without rounding.
Doc makeDoc(std::uint64_t counter) {
    return Doc{1, *parseUuid("5A0E2B0C-4E3F-4C2D-9B1A-0C1D2E3F4A5B"), Instant{7.125}, std::nullopt, counter};
}

class LocalStoreTest : public ::testing::Test {
protected:
    // Armed faults live outside the fixture, so they are cleared even when an assertion ends a
    // test early; otherwise the next test could hit them.
    void TearDown() override { sys::testing::reset(); }
    TempDir dir;
};

} // namespace

TEST_F(LocalStoreTest, MissingFileGivesTheDefaultAndCreatesNothing) {
    LocalStore<Doc> store(dir / "deep/state.json", DocumentBounds::settings);
    int made = 0;
    // The default is passed as a function here, and the count shows that it is called exactly once
    // when the file is missing.
    EXPECT_EQ(store.load([&] {
        ++made;
        return makeDoc(9);
    }),
              makeDoc(9));
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(kivo::testing::exists(dir / "deep"));
}

TEST_F(LocalStoreTest, SaveCreatesParentsAndSecondSaveLeavesOnlyTheSecondDocument) {
    LocalStore<Doc> store(dir / "a/b/state.json", DocumentBounds::settings);
    store.save(makeDoc(1));
    // The largest 64-bit value lies far above 2^53, where a double stops holding every integer, so
    // a codec going through double would change it. The digits are also looked up in the raw file
    // below.
    Doc second = makeDoc(UINT64_MAX);
    second.note = QString::fromUtf8("ghi chú");
    store.save(second);
    EXPECT_EQ(store.load(makeDoc(0)), second);
    EXPECT_EQ(kivo::testing::listFolder(dir / "a/b"), QStringList{"state.json"});
    struct stat info {};
    ASSERT_EQ(::stat((dir / "a/b/state.json").nativeBytes().c_str(), &info), 0);
    // The mask keeps the permission bits; 0600 means the owner may read and write, and nobody else
    // has access.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(kivo::testing::readFile(store.url()).contains("18446744073709551615"));
}

TEST_F(LocalStoreTest, UnreadableFilesFailRatherThanReadingAsDefault) {
    // An empty file counts as damaged, not as missing. Were it read as the default, the next save
    // would replace whatever the user could still have recovered.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", ""},
        {"truncated", "{\"schemaVersion\": 1, \"id\""},
        {"wrong shape", "[1, 2]"},
        {"missing member", "{\"schemaVersion\": 1}"},
    };
    for (const auto& [name, bytes] : cases) {
        kivo::testing::writeFile(dir / "doc.json", bytes);
        LocalStore<Doc> store(dir / "doc.json", DocumentBounds::settings);
        EXPECT_THROW(store.load(makeDoc(0)), json::DecodeError) << name;
        // A failed load must leave the bytes as they were, so the damaged document can still be
        // inspected or repaired.
        EXPECT_EQ(kivo::testing::readFile(dir / "doc.json"), bytes) << name;
    }
}

// A document that could not be read is named by what it holds, with its file's name so the user can
// find it; the reader's own detail follows.
TEST_F(LocalStoreTest, AnUnreadableDocumentIsNamedByWhatItHolds) {
    // The last row has a name without a description of its own and shows the fallback wording,
    // which uses the file name alone.
    const std::pair<const char*, const char*> cases[] = {
        {"state.json", "tệp cài đặt và dự án (state.json)"},
        {"journal.json", "nhật ký thao tác tệp (journal.json)"},
        {"handoff-journal.json", "nhật ký bàn giao (handoff-journal.json)"},
        {"studio.json", "dữ liệu Công cụ (studio.json)"},
        {"deferred-names.json", "danh sách gợi ý tên để sau (deferred-names.json)"},
        {"online-ai.json", "dữ liệu AI trực tuyến (online-ai.json)"},
        {"zip-cleanup.json", "sổ dọn ZIP (zip-cleanup.json)"},
        {"workspace.json", "phiên làm việc (workspace.json)"},
        {".kivo-handoff.json", "dữ liệu của .kivo-handoff.json"},
    };
    for (const auto& [name, named] : cases) {
        // A lone opening brace is JSON that stops midway, so the reader's detail is the same in
        // each row and the document's description is what varies.
        kivo::testing::writeFile(dir / name, "{");
        try {
            LocalStore<Doc>(dir / name, DocumentBounds::settings).load(makeDoc(0));
            ADD_FAILURE() << name << " was read";
        } catch (const json::DecodeError& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      QStringLiteral("Không đọc được ") + QString::fromUtf8(named) +
                          QStringLiteral(": không phải JSON hợp lệ (tệp dừng giữa chừng)."));
        }
    }
}

TEST_F(LocalStoreTest, DanglingLinkIsAReadErrorNotAMissingFile) {
    // The link itself exists, but opening it reports "no such file", just as for a path with
    // nothing there. The store has to tell the two apart, or a broken link would silently yield
    // the default.
    kivo::testing::makeSymlink("nowhere.json", dir / "doc.json");
    LocalStore<Doc> store(dir / "doc.json", DocumentBounds::settings);
    EXPECT_THROW(store.load(makeDoc(0)), SystemError);
}

TEST_F(LocalStoreTest, EveryFailureOfTheReplaceKeepsThePreviousDocument) {
    LocalStore<Doc> store(dir / "doc.json", DocumentBounds::settings);
    store.save(makeDoc(1));
    // The first call of each kind belongs to the temporary file or to the rename itself, so a
    // failure here comes before the document has been replaced.
    const std::pair<sys::Call, int> failures[] = {
        {sys::Call::open, 1}, {sys::Call::write, 1}, {sys::Call::fsync, 1}, {sys::Call::rename, 1}};
    for (const auto& [call, nth] : failures) {
        sys::testing::failNth(call, nth, EIO);
        EXPECT_THROW(store.save(makeDoc(2)), SystemError);
        // The fault is cleared before the load, so that the load's own system calls cannot run
        // into it.
        sys::testing::reset();
        EXPECT_EQ(store.load(makeDoc(0)), makeDoc(1));
        EXPECT_EQ(kivo::testing::listFolder(dir.path()), QStringList{"doc.json"}) << "no temporary file left";
    }
}

TEST_F(LocalStoreTest, FlushFailuresAfterTheReplaceReportTheirOwnMessages) {
    LocalStore<Doc> store(dir / "doc.json", DocumentBounds::settings);
    // Calls are counted within one save: the first open and fsync are for the temporary file, the
    // second for the renamed document, the third for its folder. These failures thus come after
    // the rename, and the save throws although the new document is already in place.
    const std::tuple<sys::Call, int, const char*> failures[] = {
        {sys::Call::open, 2, "Không mở được tệp dữ liệu để ghi xuống đĩa."},
        {sys::Call::fsync, 2, "Không ghi được tệp dữ liệu xuống đĩa."},
        {sys::Call::open, 3, "Không ghi được thư mục dữ liệu xuống đĩa."},
        {sys::Call::fsync, 3, "Không ghi được thư mục dữ liệu xuống đĩa."},
    };
    for (const auto& [call, nth, message] : failures) {
        sys::testing::failNth(call, nth, EIO);
        try {
            store.save(makeDoc(3));
            ADD_FAILURE() << message;
        } catch (const KivoError& error) {
            EXPECT_EQ(error.message(), message);
        }
        sys::testing::reset();
    }
}

TEST_F(LocalStoreTest, ParentThatIsAFileFailsTheSave) {
    // A regular file stands where the parent folder is needed, so the folder cannot be created and
    // the save must report it.
    kivo::testing::writeFile(dir / "blocker", "x");
    LocalStore<Doc> store(dir / "blocker/doc.json", DocumentBounds::settings);
    EXPECT_THROW(store.save(makeDoc(1)), SystemError);
}

TEST_F(LocalStoreTest, ACrashDuringASaveLeavesOneWholeDocumentAndTheNextSaveClearsWhatItLeft) {
    LocalStore<Doc> store(dir / "doc.json", DocumentBounds::settings);
    store.save(makeDoc(1));
    struct Step {
        const char* name;
        sys::Call call;
        int nth;
        std::uint64_t survivor; // the counter of the document left at the path
        bool leftover;          // whether a temporary file is left beside it
    };
    // The load after each crash removes what it left, so every step starts from one whole document.
    const Step steps[] = {
        {"temporary file created", sys::Call::open, 1, 1, true},
        {"temporary file written", sys::Call::write, 1, 1, true},
        {"temporary file flushed", sys::Call::fsync, 1, 1, true},
        {"renamed over the document", sys::Call::rename, 1, 3, false},
        {"document flushed", sys::Call::fsync, 2, 3, false},
        {"temporary file created again", sys::Call::open, 1, 3, true},
    };
    for (const Step& step : steps) {
        // The save runs in a forked child, so its crash and the armed exit do not touch this
        // process; only the files carry over. A false result would mean the save finished before
        // reaching the call.
        ASSERT_TRUE(crashesAt(step.call, step.nth, [&] { store.save(makeDoc(3)); })) << step.name;
        EXPECT_EQ(listFolder(dir.path()).size(), step.leftover ? 2 : 1) << step.name;
        EXPECT_EQ(store.load(makeDoc(0)), makeDoc(step.survivor)) << step.name;
        EXPECT_EQ(listFolder(dir.path()), QStringList{"doc.json"}) << step.name;
    }
}

TEST_F(LocalStoreTest, ALoadAfterACrashedSaveRemovesWhatItLeft) {
    LocalStore<Doc> store(dir / "doc.json", DocumentBounds::settings);
    store.save(makeDoc(1));
    // The child ends after flushing the temporary file but before the rename. Document 2 is then
    // complete on disk, yet the load must return 1 and delete the leftover instead of adopting it.
    ASSERT_TRUE(crashesAt(sys::Call::fsync, 1, [&] { store.save(makeDoc(2)); }));
    ASSERT_EQ(listFolder(dir.path()).size(), 2);
    EXPECT_EQ(store.load(makeDoc(0)), makeDoc(1));
    EXPECT_EQ(listFolder(dir.path()), QStringList{"doc.json"});

    // Before the first save there is no document yet, only the debris of a save that never finished.
    LocalStore<Doc> fresh(dir / "new/doc.json", DocumentBounds::settings);
    kivo::testing::writeFile(dir / "new" / (".doc.json.tmp-" + uuidText(newUuid())), "{\"partial");
    EXPECT_EQ(fresh.load(makeDoc(5)), makeDoc(5));
    EXPECT_EQ(listFolder(dir / "new"), QStringList{});
}

TEST_F(LocalStoreTest, OnlyThisDocumentsOwnTemporaryFilesAreRemoved) {
    // Each call gives a new name of the form the store uses for its temporary files, so several
    // can lie side by side.
    const auto ownName = [] { return ".doc.json.tmp-" + uuidText(newUuid()); };
    const auto file = [](const FilePath& at) {
        kivo::testing::writeFile(at, "x");
        return true;
    };
    struct Item {
        const char* name;
        QString file;
        // Makes the item; false when it cannot be made here.
        std::function<bool(const FilePath& at)> make;
    };
    const QString id = uuidText(newUuid());
    // Most rows miss the store's own pattern in one respect: another prefix, the letter case, or
    // something added to or cut from the UUID. The last three have a fully matching name and must
    // be kept for what they are: a folder, a link, or a file owned by someone else.
    const std::vector<Item> kept = {
        {"another store's temporary file", ".other.json.tmp-" + id, file},
        {"a store whose name ends like this one's", ".my-doc.json.tmp-" + id, file},
        {"lower-case UUID", ".doc.json.tmp-" + id.toLower(), file},
        {"not a UUID", ".doc.json.tmp-notes", file},
        {"UUID in braces", ".doc.json.tmp-{" + id + "}", file},
        {"UUID and more", ".doc.json.tmp-" + id + ".bak", file},
        {"UUID cut short", ".doc.json.tmp-" + id.chopped(1), file},
        {"without the leading dot", "doc.json.tmp-" + id, file},
        {"a folder of that name", ownName(),
         [](const FilePath& at) {
             kivo::testing::makeFolder(at);
             return true;
         }},
        {"a link of that name (its target stays too)", ownName(),
         [](const FilePath& at) {
             kivo::testing::makeSymlink(at.parent().appending("target").path(), at);
             return true;
         }},
        // Only root can give a file away; elsewhere the case is left out.
        {"a file of another user", ownName(),
         [](const FilePath& at) {
             kivo::testing::writeFile(at, "x");
             // Passing -1 leaves the group unchanged. Without the right to change owners the call
             // fails, and the item is reported as not made.
             return ::chown(at.nativeBytes().c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) == 0;
         }},
    };
    for (const bool byLoad : {true, false}) {
        SCOPED_TRACE(byLoad ? "by a load" : "by a save");
        // A new folder for each pass keeps the clean-up by the load from hiding what the save
        // would have left.
        TempDir folder;
        LocalStore<Doc> store(folder / "doc.json", DocumentBounds::settings);
        store.save(makeDoc(1));
        kivo::testing::writeFile(folder / "target", "the link's target");
        QStringList expected = {"doc.json", "target"};
        for (const Item& item : kept) {
            if (item.make(folder / item.file)) {
                expected.append(item.file);
            } else {
                ::unlink((folder / item.file).nativeBytes().c_str());
            }
        }
        // Three leftovers show that clean-up goes on past the first match.
        for (int i = 0; i < 3; ++i) {
            kivo::testing::writeFile(folder / ownName(), "{\"partial");
        }

        if (byLoad) {
            EXPECT_EQ(store.load(makeDoc(0)), makeDoc(1));
        } else {
            store.save(makeDoc(2));
        }
        // The listing is compared as one joined string, so the expected names must be in the same
        // sorted order.
        expected.sort();
        EXPECT_EQ(listFolder(folder.path()).join(u' ').toStdString(), expected.join(u' ').toStdString());
        EXPECT_EQ(kivo::testing::readFile(folder / "target"), "the link's target");
    }
}

TEST_F(LocalStoreTest, DebrisThatCannotBeRemovedDoesNotStopTheSave) {
    LocalStore<Doc> store(dir / "doc.json", DocumentBounds::settings);
    const QString leftover = ".doc.json.tmp-" + uuidText(newUuid());
    kivo::testing::writeFile(dir / leftover, "{\"partial");
    // The fault hits the first unlink only, which is the save's attempt to clear the leftover; the
    // load at the end can then remove it.
    sys::testing::failNth(sys::Call::unlink, 1, EACCES);
    store.save(makeDoc(4));
    EXPECT_EQ(listFolder(dir.path()), (QStringList{leftover, "doc.json"}));
    EXPECT_EQ(store.load(makeDoc(0)), makeDoc(4));
    EXPECT_EQ(listFolder(dir.path()), QStringList{"doc.json"}) << "the next load tries again";
}
