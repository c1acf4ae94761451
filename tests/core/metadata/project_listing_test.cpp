/*
 * Builds real folders and compares what ProjectPeek and ProjectInventory return for them. The peek
 * is a sample: it examines a bounded part of the folder, returns three files in the fuller folders
 * here and passes over entries it can't use. The inventory walks the whole tree and throws instead
 * of returning a partial list when an entry is unsupported or a limit is exceeded. Helpers reduce
 * records to relative names and exceptions to text, and the last test supplies its own job runner
 * to change the tree between two depths.
 */
#include "core/base/system_error_texts.h"
#include "core/metadata/project_inventory.h"
#include "core/metadata/project_peek.h"

#include "core/base/errors.h"
#include "support/temp_dir.h"

#include <QCollator>
#include <QLocale>

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

using namespace kivo;
using kivo::testing::TempDir;
using kivo::testing::writeFile;

namespace {

// Paths relative to the project folder, for readable failures.
std::vector<std::string> names(const std::vector<FileRecord>& records, const FilePath& project) {
    std::vector<std::string> out;
    for (const FileRecord& record : records) {
        // Cuts the project path and the slash after it, so each record must lie below `project`:
        // with "/t/Job", the path "/t/Job/d1/a.txt" becomes "d1/a.txt".
        out.push_back(record.url.path().mid(project.path().size() + 1).toStdString());
    }
    return out;
}

// Runs the call and returns the text of the exception it throws, so that a refusal can be compared
// as a string. A call that succeeds gives "(no error)", which makes such a comparison fail
// readably.
template <class Call>
std::string listingError(Call call) {
    try {
        call();
    } catch (const std::exception& error) {
        return errorText(error).toStdString();
    }
    return "(no error)";
}

// The folders of `depth` levels below `project`: "d1/d2/…/dN".
QString nested(int depth) {
    QStringList parts;
    for (int i = 1; i <= depth; ++i) parts.append(QStringLiteral("d%1").arg(i));
    return parts.join(u'/');
}

// `project` is initialised from `dir`, so it must stay declared after it. It is just a path at
// first: the folder appears when a test writes a file below it.
class ProjectListing : public ::testing::Test {
protected:
    TempDir dir;
    FilePath project = dir / "Job";
};

} // namespace

TEST_F(ProjectListing, PeekPutsPreviewTypesFirstThenFileManagerNameOrder) {
    writeFile(project.appending("a.txt"));
    writeFile(project.appending("b.psd"));
    writeFile(project.appending("c.png"));
    EXPECT_EQ(names(ProjectPeek::read(project), project), (std::vector<std::string>{"b.psd", "c.png", "a.txt"}));

    TempDir other;
    const FilePath shots = other / "Shots";
    for (const char* name : {"shot 10.png", "Shot 9.PNG", "notes.txt", "shot 100.jpg"})
        writeFile(shots.appending(name));
    // Numbers compare by value and case is ignored, giving 9, 10, 100. notes.txt ranks after the
    // preview types and falls outside the three files returned.
    EXPECT_EQ(names(ProjectPeek::read(shots), shots),
              (std::vector<std::string>{"Shot 9.PNG", "shot 10.png", "shot 100.jpg"}));
}

TEST_F(ProjectListing, PeekExaminesOnlyTheFirst160EntriesOfTheListing) {
    // With many more files than the limit, the three first names overall are unlikely all to lie in
    // the first 160 entries of the listing; the expectation follows the folder's actual order.
    for (int i = 0; i < 1000; ++i) writeFile(project.appending(QStringLiteral("f%1.txt").arg(i, 4, 10, QChar(u'0'))));
    // The order of readdir is the file system's, not that of the names, so the test reads it for
    // itself. Nothing may change in the folder between this pass and the peek, or the two could
    // see different first entries.
    QStringList listed;
    DIR* folder = ::opendir(project.nativeBytes().c_str());
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.') listed.append(QString::fromUtf8(entry->d_name));
    }
    ::closedir(folder);
    QStringList examined = listed.mid(0, 160);
    // Four-digit padding, as in f0007.txt, makes this plain text sort agree with an order that
    // compares numbers by value.
    std::sort(examined.begin(), examined.end());

    const std::vector<FileRecord> peek = ProjectPeek::read(project);
    EXPECT_EQ(names(peek, project), (std::vector<std::string>{examined[0].toStdString(), examined[1].toStdString(),
                                                              examined[2].toStdString()}));
}

TEST_F(ProjectListing, DepthLinksHiddenAndLitter) {
    writeFile(project.appending("d1/d2/d3/deep.png"));  // depth 4: inventory only
    writeFile(project.appending("d1/d2/shallow.txt"));  // depth 3: both
    writeFile(project.appending(".notes.txt"));         // hidden: inventory only
    writeFile(project.appending(".hidden/inside.png")); // under a hidden folder: inventory only
    writeFile(project.appending(".DS_Store"));          // litter: neither
    writeFile(project.appending("d1/Thumbs.db"));       // litter: neither

    EXPECT_EQ(names(ProjectPeek::read(project), project), std::vector<std::string>{"d1/d2/shallow.txt"});
    const std::vector<FileRecord> inventory = ProjectInventory::read(project);
    EXPECT_EQ(names(inventory, project),
              (std::vector<std::string>{".hidden/inside.png", ".notes.txt", "d1/d2/d3/deep.png", "d1/d2/shallow.txt"}));
    for (const FileRecord& record : inventory) {
        EXPECT_EQ(record.sourceFolder, record.url.parent()) << record.url.nativeBytes();
    }
    EXPECT_EQ(ProjectPeek::read(project).front().sourceFolder, project.appending("d1/d2"));

    writeFile(dir / "outside.png");
    kivo::testing::makeSymlink((dir / "outside.png").path(), project.appending("d1/Link.png"));
    // The same link that the peek skips stops the inventory, whose message names just the last
    // component.
    EXPECT_EQ(names(ProjectPeek::read(project), project), std::vector<std::string>{"d1/d2/shallow.txt"});
    EXPECT_EQ(listingError([&] { ProjectInventory::read(project); }),
              "Hãy xem lại liên kết hoặc gói không được hỗ trợ này trước khi bàn giao: Link.png");
}

TEST_F(ProjectListing, TheProjectFolderItself) {
    writeFile(dir / "file.txt");
    EXPECT_TRUE(ProjectPeek::read(dir / "file.txt").empty());
    EXPECT_EQ(listingError([&] { ProjectInventory::read(dir / "file.txt"); }),
              "Hãy chọn một thư mục dự án thông thường, không phải gói.");

    writeFile(project.appending("a.png"));
    kivo::testing::makeSymlink(project.path(), dir / "Linked");
    // The link leads to a valid project with a file in it, yet both readers refuse it, so the
    // refusal is about the link and not its target.
    const std::string linkRefusal = "Không thao tác qua liên kết tượng trưng: " + (dir / "Linked").nativeBytes();
    EXPECT_EQ(listingError([&] { ProjectPeek::read(dir / "Linked"); }), linkRefusal);
    EXPECT_EQ(listingError([&] { ProjectInventory::read(dir / "Linked"); }), linkRefusal);

    // A missing path is an error for the peek as well, unlike the plain file above.
    EXPECT_EQ(listingError([&] { ProjectPeek::read(dir / "missing"); }),
              SystemErrorTexts::reason(ENOENT).toStdString());
    EXPECT_EQ(listingError([&] { ProjectInventory::read(dir / "missing"); }),
              SystemErrorTexts::reason(ENOENT).toStdString());
}

TEST_F(ProjectListing, InventoryRefusesEntriesItCannotHandOver) {
    writeFile(project.appending("a.txt"));
    ASSERT_EQ(::mkfifo((project.appending("pipe")).nativeBytes().c_str(), 0600), 0);
    EXPECT_EQ(listingError([&] { ProjectInventory::read(project); }), "Mục không được hỗ trợ trong dự án: pipe");
    EXPECT_EQ(names(ProjectPeek::read(project), project), std::vector<std::string>{"a.txt"});
}

TEST_F(ProjectListing, InventoryReads24LevelsAndRefuses25EvenWhenEmpty) {
    // Folders are counted, not the file: 24 folders with deepest.txt inside are still within the
    // limit.
    writeFile(project.appending(nested(24) + "/deepest.txt"));
    EXPECT_EQ(names(ProjectInventory::read(project), project),
              std::vector<std::string>{(nested(24) + "/deepest.txt").toStdString()});

    // Adds d25 inside the existing d24. It holds no file, so the refusal depends on the folder's
    // depth alone.
    kivo::testing::makeFolder(project.appending(nested(25)));
    EXPECT_EQ(listingError([&] { ProjectInventory::read(project); }), "Dự án có hơn 24 cấp thư mục, quá giới hạn.");
}

TEST_F(ProjectListing, InventoryReads10000EntriesAndRefusesOneMore) {
    // 10 folders holding 999 files each: 10,000 entries at two levels.
    for (int folder = 0; folder < 10; ++folder) {
        for (int file = 0; file < 999; ++file) {
            writeFile(project.appending(QStringLiteral("f%1/%2.txt").arg(folder).arg(file)));
        }
    }
    // The folders use up part of the limit but yield no records: 10 + 10 × 999 = 10,000 entries,
    // of which 9,990 are files.
    EXPECT_EQ(ProjectInventory::read(project).size(), 9990u);

    writeFile(project.appending("f0/one more.txt"));
    EXPECT_EQ(listingError([&] { ProjectInventory::read(project); }),
              "Dự án có hơn 10.000 mục, quá giới hạn. Chưa tạo bản bàn giao nào.");
}

TEST_F(ProjectListing, InventoryListsTheFoldersOfOneDepthInAnyOrderAndRefusesOneSwappedForALink) {
    for (const char* file : {"a/x.txt", "a/b/y.txt", "a/b/c/w.txt", "c/z.txt", "e.txt"}) {
        writeFile(project.appending(QString::fromLatin1(file)));
    }
    const std::vector<std::string> expected{"a/b/c/w.txt", "a/b/y.txt", "a/x.txt", "c/z.txt", "e.txt"};
    // The folders of a depth listed last to first, as a pool may happen to finish them.
    std::vector<std::size_t> depths;
    const ProjectInventory::FolderJobs backwards = [&](std::size_t count, const std::function<void(std::size_t)>& job) {
        depths.push_back(count);
        // Counting from `count` down to 1 and passing index - 1 keeps the unsigned index from
        // wrapping below zero: a count of 2 runs job 1, then job 0.
        for (std::size_t index = count; index > 0; --index) job(index - 1);
    };
    EXPECT_EQ(names(ProjectInventory::read(project, backwards), project), expected);
    // One call per depth: the project, then a and c, then a/b, then a/b/c.
    EXPECT_EQ(depths, (std::vector<std::size_t>{1, 2, 1, 1}));
    EXPECT_EQ(names(ProjectInventory::read(project), project), expected);

    // "a" made a link to where it was moved once its entry was read as a folder: refused when it is
    // to be listed itself (the open refuses anything but a folder) or when a folder below it is
    // (the walk of the path refuses the link).
    const auto swappingAt = [&](std::size_t call) {
        // The counter lives in the returned runner, so every read needs a fresh one from
        // `swappingAt`. `call` is copied because the parameter is gone by the time the runner is
        // used.
        return ProjectInventory::FolderJobs(
            [&, call, calls = std::size_t(0)](std::size_t count, const std::function<void(std::size_t)>& job) mutable {
                // Call 1 lists the project, call 2 lists a and c, call 3 lists a/b. The swap comes
                // before this call's jobs, when a has already been read as a folder.
                if (++calls == call) {
                    ASSERT_EQ(
                        ::rename(project.appending("a").nativeBytes().c_str(), (dir / "moved").nativeBytes().c_str()),
                        0);
                    kivo::testing::makeSymlink((dir / "moved").path(), project.appending("a"));
                }
                for (std::size_t index = 0; index < count; ++index) job(index);
            });
    };
    for (const auto& [call, refusal] : {std::pair{2u, ENOTDIR}, std::pair{3u, ELOOP}}) {
        EXPECT_EQ(listingError([&] { ProjectInventory::read(project, swappingAt(call)); }),
                  SystemErrorTexts::reason(refusal).toStdString())
            << call;
        // The link has to go first, since a folder can't be renamed onto a link. Putting a back
        // gives the second round the tree it expects.
        ASSERT_EQ(::unlink(project.appending("a").nativeBytes().c_str()), 0);
        ASSERT_EQ(::rename((dir / "moved").nativeBytes().c_str(), project.appending("a").nativeBytes().c_str()), 0);
    }
}
