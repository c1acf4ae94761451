/*
 * Checks the Vietnamese texts and row maps that StorageFigures builds from a clean-up plan or from
 * measured storage usage. Plans and usages are filled in memory, and the paths in them serve as
 * plain values. Expected sizes are built with ByteCount::fileText, so the tests pin which amount
 * is shown and where, not how a size is spelled. The wording and the order of the lines are pinned
 * exactly, so a changed sentence must be changed here too.
 */
#include "app/view_model/storage_figures.h"

#include "core/text/byte_count.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kivo;

namespace {

// The folder is the same for every candidate, so two of them differ in nothing but their files. An
// empty list gives a candidate without files. Fields of FileRecord other than the two paths keep
// their defaults.
AppTempCandidate candidateWith(const QStringList& names) {
    AppTempCandidate candidate;
    candidate.directory = FilePath::absolute(QStringLiteral("/data/Kivo/staging/A1"));
    for (const QString& name : names) {
        FileRecord file;
        file.url = candidate.directory.appending(name);
        file.sourceFolder = candidate.directory;
        candidate.files.push_back(file);
    }
    return candidate;
}

} // namespace

TEST(StorageFigures, ACandidateIsTitledByItsFirstArchive) {
    // The first case has manifest.json in front and X.ZIP before Y.zip: a file that is no archive
    // is passed over, the extension matches in either case, and list order decides between two
    // archives. A file named just "zip" has no extension, so it gets the same fallback title as an
    // empty folder.
    const struct {
        QStringList files;
        QString expected;
    } cases[] = {
        {{QStringLiteral("manifest.json"), QStringLiteral("X.ZIP"), QStringLiteral("Y.zip")}, QStringLiteral("X.ZIP")},
        {{QStringLiteral("manifest.json"), QStringLiteral("zip")}, QStringLiteral("Thư mục tạm trống")},
        {{}, QStringLiteral("Thư mục tạm trống")},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(StorageFigures::candidateTitle(candidateWith(test.files)), test.expected)
            << test.files.join(u',').toStdString();
    }
}

TEST(StorageFigures, TheSummaryCountsFoldersAndClampsTheAmount) {
    AppTempCleanupPlan plan;
    // An empty plan still yields the whole line, with a count and a size of zero.
    EXPECT_EQ(StorageFigures::summaryLine(plan), QStringLiteral("0 thư mục tạm · ") + ByteCount::fileText(0));

    // Both candidates have the same directory and still count as two: the line counts entries, not
    // distinct paths.
    plan.candidates = {candidateWith({}), candidateWith({})};
    // 2^64 - 1 does not fit a signed 64-bit amount and would turn into -1 in a plain cast. The
    // line must equal that of a plan holding 2^63 - 1, the largest signed value.
    plan.usage.reclaimableBytes = std::numeric_limits<std::uint64_t>::max();
    AppTempCleanupPlan largest = plan;
    largest.usage.reclaimableBytes = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(StorageFigures::summaryLine(plan), StorageFigures::summaryLine(largest));
    EXPECT_TRUE(StorageFigures::summaryLine(plan).startsWith(QStringLiteral("2 thư mục tạm · ")));
}

TEST(StorageFigures, TheFiguresClampEachAmount) {
    AppStorageUsage usage;
    // Two amounts beyond the signed range surround an ordinary one. Each is limited on its own:
    // 1500 must come through unchanged beside the clamped values.
    usage.recordsBytes = std::numeric_limits<std::uint64_t>::max();
    usage.temporaryBytes = 1500;
    usage.reclaimableBytes = std::numeric_limits<std::uint64_t>::max();
    const StorageFigures::Figures figures = StorageFigures::figures(usage);
    const QString largest = ByteCount::fileText(std::uint64_t(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(figures.records, largest);
    EXPECT_EQ(figures.temporary, ByteCount::fileText(1500));
    EXPECT_EQ(figures.reclaimable, largest);
    // Only amounts were set, so the defaults of the other fields must give no line. A huge amount
    // alone is not reported as a problem.
    EXPECT_EQ(figures.lines, QStringList());
}

TEST(StorageFigures, UsageLinesTellWhatIsIncompleteKeptAndWrong) {
    const QString incomplete = QStringLiteral("Chưa đo được toàn bộ ZIP tạm. Tạm dừng tạo ZIP mới.");
    const QString oneKept = QStringLiteral("1 thư mục tạm được giữ lại để kiểm tra hoặc khôi phục.");
    const QStringList five{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third"),
                           QStringLiteral("fourth"), QStringLiteral("fifth")};
    // The sentence on incomplete measuring comes before the kept folders and before the problems.
    // It does not use up one of the three places for problems: five issues give four lines, the
    // sentence plus first, second and third, while fourth and fifth are dropped.
    const struct {
        const char* name;
        bool complete;
        std::int64_t retained;
        QStringList issues;
        QStringList expected;
    } cases[] = {
        {"nothing to say", true, 0, {}, {}},
        {"one folder kept", true, 1, {}, {oneKept}},
        {"incomplete first, then kept", false, 1, {}, {incomplete, oneKept}},
        {"five problems show the first three",
         false,
         0,
         five,
         {incomplete, QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}},
    };
    for (const auto& test : cases) {
        AppStorageUsage usage;
        usage.complete = test.complete;
        usage.retainedFolders = test.retained;
        usage.issues = test.issues;
        EXPECT_EQ(StorageFigures::usageLines(usage), test.expected) << test.name;
    }
}

TEST(StorageFigures, TheReviewListsWhatGoesThenWhatStaysWithItsSizeAndWhy) {
    AppTempCleanupPlan plan;
    plan.candidates = {candidateWith({QStringLiteral("Poster-handoff.zip")})};
    const FilePath staging = FilePath::absolute(QStringLiteral("/data/Kivo/Handoffs"));
    // One entry knows its archive name, one is a stray file without such a name, and one has no
    // measured size. Together they cover the ways a title and a detail are put together.
    plan.retained = {
        {staging.appending(QStringLiteral("B2")), 1500, AppTempRetained::Reason::awaitingReconciliation,
         QStringLiteral("Tết-handoff.zip")},
        {staging.appending(QStringLiteral("stray.bin")), 500, AppTempRetained::Reason::notAStage, QString()},
        {staging.appending(QStringLiteral("C3")), std::nullopt, AppTempRetained::Reason::foreignFiles, QString()},
    };
    const QList<QVariantMap> rows = StorageFigures::reviewRows(plan);
    // One candidate and three kept entries make four rows. The test stops here on another count,
    // because the rows are indexed below.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].value("title"), QStringLiteral("Poster-handoff.zip"));
    EXPECT_EQ(rows[0].value("detail"), QString());
    EXPECT_EQ(rows[0].value("heading"), QString());

    // The heading counts all three entries but adds up only the measured ones: 1500 + 500 = 2000.
    // C3 has no size and adds nothing.
    const QString heading = QStringLiteral("3 thư mục tạm được giữ lại · ") + ByteCount::fileText(2000);
    // Without an archive name, stray.bin is titled by its own name and C3 by a generic title. An
    // unknown size is said in words instead of being shown as zero.
    const struct {
        QString title;
        QString folder;
        QString detail;
        QString heading;
    } kept[] = {
        {QStringLiteral("Tết-handoff.zip"), QStringLiteral("B2"),
         ByteCount::fileText(1500) +
             QStringLiteral(" · chờ Kivo đối chiếu một lượt bàn giao dở dang: hãy cấp quyền lại thư mục xuất"),
         heading},
        {QStringLiteral("stray.bin"), QStringLiteral("stray.bin"),
         ByteCount::fileText(500) +
             QStringLiteral(" · không phải thư mục tạm của Kivo: hãy mở thư mục dữ liệu Kivo để tự kiểm tra"),
         QString()},
        {QStringLiteral("Thư mục tạm"), QStringLiteral("C3"),
         QStringLiteral("chưa đo được · có tệp không do Kivo tạo: hãy mở thư mục dữ liệu Kivo để tự kiểm tra"),
         QString()},
    };
    for (qsizetype i = 0; i < 3; ++i) {
        // Row 0 is the candidate, so kept entry i stands in row i + 1.
        const QVariantMap& row = rows[i + 1];
        EXPECT_EQ(row.value("id"), plan.retained[std::size_t(i)].entry.path());
        EXPECT_EQ(row.value("title"), kept[i].title);
        EXPECT_EQ(row.value("folder"), kept[i].folder);
        EXPECT_EQ(row.value("detail"), kept[i].detail);
        EXPECT_EQ(row.value("heading"), kept[i].heading) << "the heading stands over the first entry kept";
    }
}

TEST(StorageFigures, AReviewThatRemovesNothingSaysWhy) {
    AppTempCleanupPlan plan;
    EXPECT_EQ(StorageFigures::nothingToDelete(plan), QStringLiteral("Không có tệp tạm nào để xóa."));
    // The same plan passes through three states: empty, only kept entries, then something to
    // delete. The kept entry has a size of 0, so its presence alone must change the sentence.
    plan.retained = {{FilePath::absolute(QStringLiteral("/data/Kivo/Handoffs/B2")), 0,
                      AppTempRetained::Reason::unreadable, QString()}};
    EXPECT_EQ(StorageFigures::nothingToDelete(plan),
              QStringLiteral("Không có tệp tạm nào xóa được: mỗi mục giữ lại có ghi lý do."));
    // One candidate is enough to silence the explanation, even without files and with the kept
    // entry still in the plan.
    plan.candidates = {candidateWith({})};
    EXPECT_EQ(StorageFigures::nothingToDelete(plan), QString());
}
