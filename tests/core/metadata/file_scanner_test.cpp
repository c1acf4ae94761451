/*
 * Runs FileScanner over real temporary folders and checks the three lists it returns: files,
 * errors and dangling links. The folders hold what a scan must sort out, such as hidden names,
 * links, pipes, nested folders and names that are not UTF-8. Paths are compared as raw bytes,
 * because the order of the files is part of the result. Expected orders are worked out separately
 * with standard sorts over the same bytes.
 */
#include "core/base/system_error_texts.h"
#include "core/metadata/file_scanner.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kivo;
using kivo::testing::TempDir;

namespace {

// Keeps the scanner's order, so comparing the result with a list checks the order as well as the
// content. Native bytes also avoid a round trip through QString, which could hide a difference in
// encoding.
std::vector<std::string> paths(const ScanResult& result) {
    std::vector<std::string> out;
    for (const FileRecord& file : result.files) out.push_back(file.url.nativeBytes());
    return out;
}

// Turns the list into standard strings, which gtest prints readably when a comparison fails.
std::vector<std::string> texts(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& text : list) out.push_back(text.toStdString());
    return out;
}

// Start of the error for a root reached through a link; the path of the link itself follows it.
const QString linkRefusal = QStringLiteral("Không thao tác qua liên kết tượng trưng: ");

} // namespace

TEST(FileScanner, KeepsOnlyPlainVisibleFilesDirectlyInsideAndSaysNothingAboutTheRest) {
    TempDir dir;
    const FilePath root = dir / "Downloads";
    kivo::testing::writeFile(root.appending("brief.pdf"), "pdf");
    kivo::testing::writeFile(root.appending("Ảnh bìa.png"), "png");
    // Covers names dropped for a leading dot, system files in unusual letter case, a name ending
    // in a carriage return, and a file one level down, which must stay out because the scan does
    // not descend.
    for (const char* skipped : {".hidden.png", ".DS_Store", "Thumbs.DB", "Desktop.ini", "Icon\r", "sub/deep.png"}) {
        kivo::testing::writeFile(root.appending(skipped));
    }
    kivo::testing::makeFolder(root.appending("empty folder"));
    kivo::testing::writeFile(dir / "elsewhere.png");
    // These links all have existing targets, so they must leave no trace at all: not in the files,
    // nor in the errors, nor among the dangling links.
    kivo::testing::makeSymlink((dir / "elsewhere.png").path(), root.appending("link.png"));
    kivo::testing::makeSymlink((dir / "elsewhere.png").path(), root.appending("Link 2.png"));
    kivo::testing::makeSymlink(dir.path().path(), root.appending("link-folder"));
    // A pipe is neither a file, a folder nor a link, so it shows that only regular files are kept.
    ASSERT_EQ(::mkfifo((root.appending("pipe")).nativeBytes().c_str(), 0600), 0);

    const ScanResult result = FileScanner().scan({root});
    EXPECT_EQ(paths(result), (std::vector<std::string>{(root.appending("brief.pdf")).nativeBytes(),
                                                       (root.appending("Ảnh bìa.png")).nativeBytes()}));
    // The streamed part is evaluated only when the check fails, which means the list has an entry;
    // front() is therefore not called on an empty list.
    EXPECT_TRUE(result.errors.isEmpty()) << texts(result.errors).front();
    EXPECT_TRUE(result.danglingLinks.isEmpty()) << texts(result.danglingLinks).front();
    for (const FileRecord& file : result.files) {
        EXPECT_EQ(file.sourceFolder, root);
    }
    // "Ảnh bìa.png" comes last because its first byte is above 0x7F, past the "b" of "brief.pdf".
    EXPECT_EQ(result.files.back().contentType, "image/png");
}

// A link that points at nothing (the file it pointed at moved, as a sorting run moves it) is told,
// with where it points; it is neither followed nor listed, and the root still counts as read whole.
TEST(FileScanner, TellsOfALinkThatPointsAtNothing) {
    TempDir dir;
    const FilePath root = dir / "Downloads";
    kivo::testing::writeFile(root.appending("brief.pdf"), "pdf");
    kivo::testing::writeFile(dir / "kept.png");
    kivo::testing::makeSymlink((dir / "kept.png").path(), root.appending("kept link.png"));
    kivo::testing::makeSymlink((dir / "moved.png").path(), root.appending("poster.png"));
    kivo::testing::makeSymlink("gone/away.png", root.appending("relative.png"));
    // Points at itself, so following it fails with ELOOP, not ENOENT. The next link goes through a
    // regular file and fails with ENOTDIR. Both must be told in the same words as a missing
    // target.
    kivo::testing::makeSymlink("loop", root.appending("loop"));
    kivo::testing::makeSymlink((dir / "kept.png/below").path(), root.appending("not a folder"));
    // Points at nothing too, but its name is hidden, so it is missing from the expected list
    // below.
    kivo::testing::makeSymlink((dir / "gone.png").path(), root.appending(".hidden link.png"));

    const ScanResult result = FileScanner().scan({root});
    EXPECT_EQ(paths(result), std::vector<std::string>{root.appending("brief.pdf").nativeBytes()});
    EXPECT_TRUE(result.errors.isEmpty()) << texts(result.errors).front();
    // Begins with the closing quote, so each expected text is the link's name, the target as
    // stored in the link, and this tail. A relative target stays relative: "gone/away.png".
    const QString tail = QStringLiteral("”, nơi không còn tệp nào. Kivo không đi theo và không di chuyển liên kết; "
                                        "hãy trỏ lại hoặc xóa nó.");
    QStringList expected{
        u"poster.png: Liên kết tượng trưng trỏ tới “"_qs + (dir / "moved.png").path() + tail,
        u"relative.png: Liên kết tượng trưng trỏ tới “gone/away.png"_qs + tail,
        u"loop: Liên kết tượng trưng trỏ tới “loop"_qs + tail,
        u"not a folder: Liên kết tượng trưng trỏ tới “"_qs + (dir / "kept.png/below").path() + tail,
    };
    // A directory listing has no fixed order, so both lists are sorted before they are compared.
    QStringList told = result.danglingLinks;
    told.sort();
    expected.sort();
    EXPECT_EQ(told, expected);
}

TEST(FileScanner, MergesRootsByPathAndReportsEachBadRootOnceWithoutStopping) {
    TempDir dir;
    const FilePath first = dir / "b";
    const FilePath second = dir / "a";
    kivo::testing::writeFile(first.appending("2.txt"));
    kivo::testing::writeFile(first.appending("10.txt"));
    kivo::testing::writeFile(second.appending("z.txt"));
    kivo::testing::writeFile(dir / "plain.txt");
    kivo::testing::makeSymlink(second.path(), dir / "linked");

    // Good roots stand before, between and after bad ones, so a scan that stopped at the first
    // error would lose "z.txt" from the last root.
    const ScanResult result =
        FileScanner().scan({first, dir / "missing", dir / "linked", dir / "linked/inner", dir / "plain.txt", second});
    // Files follow their paths, not the order of the roots: "a" precedes "b" although it was given
    // last. Within "b", "10.txt" precedes "2.txt" because bytes are compared, not numbers.
    EXPECT_EQ(paths(result), (std::vector<std::string>{(second.appending("z.txt")).nativeBytes(),
                                                       (first.appending("10.txt")).nativeBytes(),
                                                       (first.appending("2.txt")).nativeBytes()}));
    // Errors are compared unsorted, so they must follow the order of the roots. For "linked/inner"
    // the refusal names "linked", the component that is the link, even though "inner" does not
    // exist behind it.
    EXPECT_EQ(texts(result.errors),
              (std::vector<std::string>{
                  ((dir / "missing").path() + ": " + SystemErrorTexts::reason(ENOENT)).toStdString(),
                  ((dir / "linked").path() + ": " + linkRefusal + (dir / "linked").path()).toStdString(),
                  ((dir / "linked/inner").path() + ": " + linkRefusal + (dir / "linked").path()).toStdString(),
                  ((dir / "plain.txt").path() + ": " + SystemErrorTexts::reason(ENOTDIR)).toStdString(),
              }));
    EXPECT_EQ(result.files.front().sourceFolder, second);
}

TEST(FileScanner, NoRootsGiveNothing) {
    const ScanResult result = FileScanner().scan({});
    EXPECT_TRUE(result.files.empty());
    EXPECT_TRUE(result.errors.isEmpty());
}

TEST(FileScanner, ANameThatIsNotUtf8IsAnItemErrorAndTheRestIsStillScanned) {
    TempDir dir;
    kivo::testing::writeFile(dir / "good.txt");
    // The byte 0xFF never occurs in valid UTF-8. The file is created with open() on raw bytes
    // because a QString could not carry this name unchanged.
    const std::string bad = dir.path().nativeBytes() + "/bad\xFF.txt";
    const int fd = ::open(bad.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);

    const ScanResult result = FileScanner().scan({dir.path()});
    EXPECT_EQ(paths(result), std::vector<std::string>{(dir / "good.txt").nativeBytes()});
    // An item error starts with the bare file name, where a root error starts with the whole path.
    // The undecodable byte is shown as U+FFFD.
    EXPECT_EQ(
        texts(result.errors),
        std::vector<std::string>{(QStringLiteral("bad\uFFFD.txt: ") + SystemErrorTexts::reason(EILSEQ)).toStdString()});
}

// Files come out in code-point order of their whole paths, whatever the listing order: Vietnamese
// marks (precomposed and as combining marks), letter case, characters beyond U+FFFF and U+E000..U+FFFF
// (where UTF-16 order differs), digits; across roots that nest, share a prefix ("b" and "b c", whose
// files interleave with a space sorting before "/"), or appear twice (each path once per listing,
// the earlier root's record first).
TEST(FileScanner, OrdersFilesByWholePathInCodePointOrderAcrossRoots) {
    TempDir dir;
    const FilePath outer = dir / "b";
    const FilePath prefixed = dir / "b c";
    // Lies inside outer, yet scanning outer does not descend into it. Its files land among
    // outer's: "b/a b.txt", "b/a-b.txt" and "b/a.txt" sort before "b/a/", since space, "-" and "."
    // are below "/", while "b/do an.png" sorts after.
    const FilePath inner = dir / "b/a";
    // U+1F600 and U+FF21 tell the two orders apart. In UTF-16 the first begins with 0xD83D and
    // would sort before 0xFF21; in UTF-8 it begins with 0xF0 and sorts after 0xEF.
    const QStringList names{u"Đồ án.png"_qs,
                            u"Do an.png"_qs,
                            u"do an.png"_qs,
                            u"Ảnh.png"_qs,
                            u"A\u0309nh.png"_qs,
                            u"ảnh.png"_qs,
                            u"Zeta.png"_qs,
                            u"z.png"_qs,
                            u"\U0001F600 vui.png"_qs,
                            u"\uFF21 rộng.png"_qs,
                            u"10.txt"_qs,
                            u"9.txt"_qs,
                            u"a b.txt"_qs,
                            u"a.txt"_qs,
                            u"a-b.txt"_qs,
                            u"ă.txt"_qs};
    for (const QString& name : names) {
        kivo::testing::writeFile(outer.appending(name));
        kivo::testing::writeFile(prefixed.appending(name));
        kivo::testing::writeFile(inner.appending(name));
    }

    const std::vector<FilePath> roots{inner, prefixed, outer, inner};
    const ScanResult result = FileScanner().scan(roots);
    ASSERT_TRUE(result.errors.isEmpty()) << texts(result.errors).front();
    // 16 names in 4 roots make 64 records: inner is given twice and its files are not merged.
    ASSERT_EQ(result.files.size(), std::size_t(names.size()) * roots.size());

    // What the order must be: every path compared as UTF-8 bytes, equal paths in root order.
    std::vector<std::pair<std::string, std::size_t>> expected;
    for (std::size_t root = 0; root < roots.size(); ++root) {
        for (const QString& name : names) expected.push_back({roots[root].appending(name).nativeBytes(), root});
    }
    // The comparison looks at the path alone, so the sort must be stable: the two records of an
    // inner file keep the order of their roots, 0 before 3.
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.files[i].url.nativeBytes(), expected[i].first) << i;
        EXPECT_EQ(result.files[i].sourceFolder, roots[expected[i].second]) << expected[i].first;
    }
}

// Names of one folder that share a long beginning and differ within the next eight bytes, only after
// them, or by ending there, still come out in byte order.
TEST(FileScanner, OrdersNamesThatShareALongBeginning) {
    TempDir dir;
    const QString shared = u"Tài liệu bản cuối "_qs;
    const QStringList endings{u""_qs,          u"1"_qs,         u"10"_qs,        u"1 a"_qs,        u"1234567"_qs,
                              u"12345678"_qs,  u"123456789"_qs, u"12345678a"_qs, u"12345678 b"_qs, u"12345678 a"_qs,
                              u"ả"_qs,         u"A"_qs,         u"~"_qs,         u"\U0001F600"_qs, u"1234567\u1EA3"_qs,
                              u"12345677z"_qs, u"2"_qs};
    std::vector<std::string> expected;
    for (const QString& ending : endings) {
        kivo::testing::writeFile(dir / (shared + ending));
        expected.push_back((dir / (shared + ending)).nativeBytes());
    }
    // std::string compares its characters as unsigned bytes, so non-ASCII letters sort after "~",
    // as the scanner must place them.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(paths(FileScanner().scan({dir.path()})), expected);
}

// A folder larger than one batch of the listing: every file, every name that is not UTF-8 and every
// link that points at nothing is taken once, in whichever batch the listing hands it over.
TEST(FileScanner, ListsAFolderOfManyBatchesWhole) {
    TempDir dir;
    const std::string folder = dir.path().nativeBytes();
    std::vector<std::string> expected;
    for (int i = 0; i < 9000; ++i) {
        const std::string path = folder + "/file " + std::to_string(i) + ".png";
        // Each descriptor is closed before the next file is made; thousands held open could exceed
        // the limit of the process.
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
        expected.push_back(path);
    }
    std::sort(expected.begin(), expected.end());
    QStringList bad;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "bad" + std::to_string(i) + "\xFF";
        const int fd = ::open((folder + "/" + name).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ::close(fd);
        // Built in ascending order, so this list needs no sorting; only the scanner's errors do,
        // as they arrive in listing order.
        bad << QString::fromUtf8(name) + u": "_qs + SystemErrorTexts::reason(EILSEQ);
        kivo::testing::makeSymlink(u"gone"_qs + QString::number(i), dir / (u"link "_qs + QString::number(i)));
        // Folders are mixed in as entries that must add nothing to any of the three lists.
        kivo::testing::makeFolder(dir / (u"folder "_qs + QString::number(i)));
    }

    const ScanResult result = FileScanner().scan({dir.path()});
    EXPECT_EQ(paths(result), expected);
    QStringList errors = result.errors;
    errors.sort();
    EXPECT_EQ(errors, bad);
    EXPECT_EQ(result.danglingLinks.size(), 3);
}
