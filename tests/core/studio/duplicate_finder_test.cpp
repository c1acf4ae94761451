#include "core/studio/duplicate_finder.h"

#include "core/base/errors.h"
#include "core/base/path_safety.h"
#include "core/metadata/metadata.h"
#include "support/temp_dir.h"
#include "support/thrown_text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>

using namespace kivo;
using kivo::testing::makeFolder;
using kivo::testing::makeSymlink;
using kivo::testing::setModificationTime;
using kivo::testing::TempDir;
using kivo::testing::thrownText;
using kivo::testing::writeFile;

namespace {

// A set as its id, title and relative paths, printed readably when a case fails.
struct Set {
    QString id;
    QString title;
    QStringList files;
    bool operator==(const Set&) const = default;
    friend void PrintTo(const Set& set, std::ostream* out) {
        *out << set.id.toStdString() << " \"" << set.title.toStdString() << "\" " << set.files.join(", ").toStdString();
    }
};

class DuplicateFinderTest : public ::testing::Test {
protected:
    TempDir dir;

    FileRecord put(const QString& name, const QByteArray& bytes) {
        writeFile(dir / name, bytes);
        return record(name);
    }
    FileRecord record(const QString& name) const { return Metadata::record(dir / name, (dir / name).parent()); }

    // A file of `size` bytes that takes no room on the disk: all of it reads as zeros.
    FileRecord sparse(const QString& name, off_t size) {
        writeFile(dir / name);
        EXPECT_EQ(::truncate((dir / name).nativeBytes().c_str(), size), 0);
        return record(name);
    }

    std::vector<Set> sets(const std::vector<FileGroup>& groups) const {
        std::vector<Set> result;
        for (const FileGroup& group : groups) {
            QStringList files;
            for (const FileRecord& file : group.files) files << file.id().mid(dir.path().path().size() + 1);
            result.push_back({group.id, group.title, files});
        }
        return result;
    }
};

// A check that runs `action` on its `nth` call and never cancels.
DuplicateFinder::Cancellation onCall(int nth, std::function<void()> action) {
    auto calls = std::make_shared<int>(0);
    return [=] {
        if (++*calls == nth) action();
        return false;
    };
}

void append(const FilePath& path) {
    const int fd = ::open(path.nativeBytes().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "+", 1), 1);
    ::close(fd);
}

const QString digitsF = QString(64, u'f');
const QString digitsA = QString(64, u'a');

} // namespace

TEST_F(DuplicateFinderTest, IdenticalFilesFormOneSetUnderTheirSha256InPathOrder) {
    // Over two chunks, so the digest and the comparison both continue past the first one.
    QByteArray content(2 * int(DuplicateFinder::chunkSize) + 517, 'k');
    content[7] = 'x';
    QByteArray other = content;
    other[other.size() - 1] = 'z';
    const std::vector<FileRecord> files{put("b/x.jpg", content), put("a/y.jpg", content), put("a/z.jpg", content),
                                        put("c/w.jpg", other)};

    QProcess sha256sum;
    sha256sum.start("sha256sum", {(dir / "b/x.jpg").path()});
    ASSERT_TRUE(sha256sum.waitForFinished());
    const QString expected = QString::fromLatin1(sha256sum.readAllStandardOutput()).section(u' ', 0, 0);
    ASSERT_EQ(expected.size(), 64);

    EXPECT_EQ(sets(DuplicateFinder::groups(files)),
              std::vector<Set>({{expected + "-0", "3 tệp giống hệt", {"a/y.jpg", "a/z.jpg", "b/x.jpg"}}}));
}

TEST_F(DuplicateFinderTest, FilesOfOneDigestButOtherBytesArePutInClustersNumberedInPathOrder) {
    // Equal digests over other bytes, as a collision would give: the byte comparison alone decides.
    const FileRecord a = put("a", "one!"), b = put("b", "two!"), c = put("c", "two!"), d = put("d", "one!");
    EXPECT_EQ(sets(DuplicateFinder::sets({{digitsF, {d, c, b, a}}})),
              std::vector<Set>(
                  {{digitsF + "-0", "2 tệp giống hệt", {"a", "d"}}, {digitsF + "-1", "2 tệp giống hệt", {"b", "c"}}}));

    // Sets of different digests are ordered by their digest, not by their files' paths.
    EXPECT_EQ(sets(DuplicateFinder::sets({{digitsF, {a, d}}, {digitsA, {b, c}}})),
              std::vector<Set>(
                  {{digitsA + "-0", "2 tệp giống hệt", {"b", "c"}}, {digitsF + "-0", "2 tệp giống hệt", {"a", "d"}}}));

    // Three clusters: each file that differs from the first is tried against the later clusters' first files.
    const FileRecord e = put("e", "one?"), f = put("f", "one?");
    EXPECT_EQ(sets(DuplicateFinder::sets({{digitsF, {a, b, c, d, e, f}}})),
              std::vector<Set>({{digitsF + "-0", "2 tệp giống hệt", {"a", "d"}},
                                {digitsF + "-1", "2 tệp giống hệt", {"b", "c"}},
                                {digitsF + "-2", "2 tệp giống hệt", {"e", "f"}}}));
}

TEST_F(DuplicateFinderTest, FilesSharingSizeAndFirstBlockAreToldApartByTheirLaterBytes) {
    // Edited versions keep their size and their beginning; only the whole content decides.
    const int size = int(DuplicateFinder::chunkSize) + 3 * int(DuplicateFinder::firstBlockSize);
    QByteArray original(size, 'p');
    QByteArray editedAtTheEnd = original;
    editedAtTheEnd[size - 1] = 'q';
    QByteArray editedAfterTheBlock = original;
    editedAfterTheBlock[int(DuplicateFinder::firstBlockSize)] = 'q';
    QByteArray editedInTheBlock = original;
    editedInTheBlock[int(DuplicateFinder::firstBlockSize) - 1] = 'q';
    const std::vector<FileRecord> files{
        put("v1.psd", original),         put("v2.psd", editedAtTheEnd), put("v3.psd", editedAfterTheBlock),
        put("v4.psd", editedInTheBlock), put("v1 copy.psd", original),  put("v3 copy.psd", editedAfterTheBlock)};
    const std::vector<FileGroup> found = DuplicateFinder::groups(files);
    ASSERT_EQ(found.size(), 2u);
    std::set<QStringList> contents;
    for (const Set& set : sets(found)) contents.insert(set.files);
    EXPECT_EQ(contents, std::set<QStringList>({{"v1 copy.psd", "v1.psd"}, {"v3 copy.psd", "v3.psd"}}));

    // Files no longer than the block are read once, whole, and still grouped by their content's digest.
    const QByteArray small(int(DuplicateFinder::firstBlockSize), 's');
    QByteArray smallOther = small;
    smallOther[0] = 't';
    EXPECT_EQ(sets(DuplicateFinder::groups({put("s1", small), put("s2", smallOther), put("s3", small)})),
              std::vector<Set>(
                  {{QString::fromLatin1(QCryptographicHash::hash(small, QCryptographicHash::Sha256).toHex()) + "-0",
                    "2 tệp giống hệt",
                    {"s1", "s3"}}}));
}

TEST_F(DuplicateFinderTest, EachWorkerReadsIntoTheSameBuffersFromJobToJob) {
    // Four copies over two chunks: the first blocks, the digests and three comparisons all read.
    const QByteArray content(int(DuplicateFinder::chunkSize) + 100, 'c');
    const std::vector<FileRecord> files{put("1", content), put("2", content), put("3", content), put("4", content)};
    std::set<const char*> firstBuffers;
    std::set<const char*> secondBuffers;
    int jobs = 0;
    const DuplicateFinder::JobRunner watching = [&](std::size_t count, const DuplicateFinder::Job& job,
                                                    const DuplicateFinder::Cancellation& cancellation) {
        DuplicateFinder::sequentialJobs(
            count,
            [&](std::size_t index, DuplicateFinder::Buffers& buffers, const DuplicateFinder::Cancellation& stop) {
                job(index, buffers, stop);
                ++jobs;
                firstBuffers.insert(buffers.first.data());
                if (!buffers.second.empty()) secondBuffers.insert(buffers.second.data());
            },
            cancellation);
    };
    EXPECT_EQ(DuplicateFinder::groups(files, {}, watching).size(), 1u);
    // The first blocks of the one size, the four digests, three comparisons.
    EXPECT_EQ(jobs, 1 + 4 + 3);
    // One runner call's buffers serve all its jobs; each of the three calls has its own.
    EXPECT_LE(firstBuffers.size(), 3u);
    EXPECT_EQ(secondBuffers.size(), 1u);
}

TEST_F(DuplicateFinderTest, OnlyFilesSharingTheirSizeAreReadAndEachPathCountsOnce) {
    FileRecord stale = put("stale", "three");
    stale.identity.inode += 1; // would fail the search the moment it were opened
    const FileRecord one = put("one", "1");
    const FileRecord two = put("two", "22");
    EXPECT_TRUE(DuplicateFinder::groups({stale, one, two}).empty());
    EXPECT_TRUE(DuplicateFinder::groups({one, one}).empty()) << "one path listed twice is one file";

    const FileRecord empty = put("empty", "");
    const FileRecord alsoEmpty = put("also empty", "");
    EXPECT_EQ(sets(DuplicateFinder::groups({empty, alsoEmpty, empty, one, stale})),
              std::vector<Set>({{"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855-0",
                                 "2 tệp giống hệt",
                                 {"also empty", "empty"}}}));
}

TEST_F(DuplicateFinderTest, AFileThatIsNotItsRecordedVersionEndsTheSearch) {
    const FileRecord kept = put("kept.psd", "same");
    const FileRecord rewritten = put("rewritten.psd", "same");
    writeFile(dir / "rewritten.psd", "SAME");
    setModificationTime(dir / "rewritten.psd", 1'000'000);
    EXPECT_EQ(thrownText([&] {
                  DuplicateFinder::groups({kept, rewritten});
              }),
              "Tệp đã thay đổi; làm mới trước khi tìm trùng.");

    makeFolder(dir / "real");
    makeSymlink((dir / "real").path(), dir / "via");
    const FileRecord first = put("real/a.psd", "same");
    FileRecord linked = put("real/b.psd", "same");
    linked.url = dir / "via/b.psd";
    const QString linkRefusal = thrownText([&] { PathSafety::noSymbolicComponents(linked.url); });
    ASSERT_FALSE(linkRefusal.isEmpty());
    EXPECT_EQ(thrownText([&] { DuplicateFinder::groups({first, linked}); }), linkRefusal);
}

TEST_F(DuplicateFinderTest, AFileWrittenToWhileItIsReadIsNeverCalledADuplicate) {
    const FileRecord a = put("a.psd", "same bytes");
    const FileRecord b = put("b.psd", "same bytes");
    // Calls: the start of the search, before a's first block, then after it.
    EXPECT_EQ(thrownText([&] {
                  DuplicateFinder::groups({a, b}, onCall(3, [&] { append(a.url); }));
              }),
              "Tệp đổi trong lúc so sánh; chưa kết luận trùng.");

    const FileRecord c = put("c.psd", "other bytes");
    const FileRecord d = put("d.psd", "other bytes");
    // Calls: after opening both files, then after the first equal chunk pair.
    EXPECT_EQ(thrownText([&] { DuplicateFinder::identical(c, d, onCall(2, [&] { append(d.url); })); }),
              "Tệp đã thay đổi; so sánh lại trước khi xóa bản trùng.");

    const FileRecord e = put("e.psd", "more bytes");
    EXPECT_TRUE(DuplicateFinder::identical(e, put("f.psd", "more bytes")));
    EXPECT_FALSE(DuplicateFinder::identical(e, put("g.psd", "more byteZ")));
}

TEST_F(DuplicateFinderTest, ALinkOrAChangeMetAtAnyStepOfTheSearchEndsItWithoutSets) {
    // What happens to real/a.psd or to its folder at the nth check of a search over copies in real/.
    enum class Change { linkForFolder, append, replace, rewrite };
    struct Case {
        const char* what;
        int copies; // two are compared side by side, three are digested each
        int call;
        Change change;
        QString refusal; // empty: the refusal of the link at real
    };
    const QString before = QStringLiteral("Tệp đã thay đổi; làm mới trước khi tìm trùng.");
    const QString during = QStringLiteral("Tệp đổi trong lúc so sánh; chưa kết luận trùng.");
    // Checks: the search's start, then before and after each first block, then the whole reads.
    const std::vector<Case> cases{
        {"a link before any file is opened", 2, 1, Change::linkForFolder, {}},
        {"a link once a's block is read, before b is opened", 2, 3, Change::linkForFolder, {}},
        {"a link while both files are held open for the comparison", 2, 6, Change::linkForFolder, {}},
        {"a link while the three files are held open for their digests", 3, 7, Change::linkForFolder, {}},
        {"a link while two copies are compared after their digests", 3, 17, Change::linkForFolder, {}},
        {"written to before it is opened", 2, 1, Change::rewrite, before},
        {"written to after its block was read", 2, 3, Change::append, during},
        {"written to while compared", 2, 8, Change::append, during},
        {"written to while digested", 3, 9, Change::append, during},
        {"replaced before it is opened", 2, 1, Change::replace, before},
        {"replaced while held open", 2, 6, Change::replace, during},
        {"replaced while held open for its digest", 3, 7, Change::replace, during},
    };
    const QByteArray bytes(3000, 'd');
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TempDir fresh;
        const FilePath folder = fresh / "real";
        std::vector<FileRecord> files;
        for (const char* name : {"a.psd", "b.psd", "c.psd"}) {
            if (int(files.size()) == test.copies) break;
            writeFile(folder / name, bytes);
            files.push_back(Metadata::record(folder / name, folder));
        }
        const FilePath a = folder / "a.psd";
        const auto change = [&] {
            switch (test.change) {
            case Change::linkForFolder:
                ASSERT_EQ(::rename(folder.nativeBytes().c_str(), (fresh / "moved").nativeBytes().c_str()), 0);
                makeSymlink((fresh / "moved").path(), folder);
                return;
            case Change::append:
                append(a);
                return;
            case Change::replace:
                writeFile(folder / "a.new", bytes);
                ASSERT_EQ(::rename((folder / "a.new").nativeBytes().c_str(), a.nativeBytes().c_str()), 0);
                return;
            case Change::rewrite:
                writeFile(a, QByteArray(3000, 'D'));
                setModificationTime(a, 1'000'000);
                return;
            }
        };
        const QString refusal = test.refusal.isEmpty() ? PathSafety::linkRefusal(folder.path()) : test.refusal;
        EXPECT_EQ(thrownText([&] { DuplicateFinder::groups(files, onCall(test.call, change)); }), refusal);
    }
}

TEST_F(DuplicateFinderTest, FilesHeldOpenBetweenTheirReadsStayWithinAQuarterOfTheDescriptorLimit) {
    // A hundred pairs of copies, each pair of its own size: every file shares its size and its block.
    std::vector<FileRecord> files;
    for (int pair = 0; pair < 100; ++pair) {
        const QByteArray bytes(100 + pair, char('a' + pair % 26));
        files.push_back(put(QStringLiteral("%1 a").arg(pair), bytes));
        files.push_back(put(QStringLiteral("%1 b").arg(pair), bytes));
    }
    const auto openNow = [] { return int(QDir(QStringLiteral("/proc/self/fd")).count()); };
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int atStart = openNow();
    rlimit lowered = saved;
    lowered.rlim_cur = rlim_t(atStart + 256);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    int most = 0;
    const std::vector<FileGroup> found = DuplicateFinder::groups(files, [&] {
        most = std::max(most, openNow());
        return false;
    });
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(found.size(), 100u);
    // The quarter of the limit, the two files of a comparison and the listing of /proc/self/fd.
    EXPECT_LE(most - atStart, int(lowered.rlim_cur / 4) + 2 + 1);
    EXPECT_GT(most - atStart, 3) << "no file was held open from its first block to its whole read";
    EXPECT_EQ(openNow(), atStart) << "a descriptor was left open";
}

TEST_F(DuplicateFinderTest, ACancelledSearchEndsWithCancelledAndNoSets) {
    const std::vector<FileRecord> files{sparse("large.psd", off_t(64) << 20),
                                        sparse("large copy.psd", off_t(64) << 20)};
    int calls = 0;
    const auto cancelOnThird = [&] { return ++calls >= 3; };
    try {
        DuplicateFinder::groups(files, cancelOnThird);
        ADD_FAILURE() << "the search went on";
    } catch (const KivoError& error) {
        ADD_FAILURE() << "a cancellation is no user-facing error: " << error.what();
    } catch (const Cancelled&) {
    }
    EXPECT_EQ(calls, 3) << "the search stops at the check that answers true";
    EXPECT_EQ(DuplicateFinder::groups(files).size(), 1u);
}
