#include "app/view_model/storage_figures.h"

#include "core/text/byte_count.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kivo;

namespace {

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
    EXPECT_EQ(StorageFigures::summaryLine(plan), QStringLiteral("0 thư mục tạm · ") + ByteCount::fileText(0));

    plan.candidates = {candidateWith({}), candidateWith({})};
    plan.usage.reclaimableBytes = std::numeric_limits<std::uint64_t>::max();
    AppTempCleanupPlan largest = plan;
    largest.usage.reclaimableBytes = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(StorageFigures::summaryLine(plan), StorageFigures::summaryLine(largest));
    EXPECT_TRUE(StorageFigures::summaryLine(plan).startsWith(QStringLiteral("2 thư mục tạm · ")));
}

TEST(StorageFigures, TheFiguresClampEachAmount) {
    AppStorageUsage usage;
    usage.recordsBytes = std::numeric_limits<std::uint64_t>::max();
    usage.temporaryBytes = 1500;
    usage.reclaimableBytes = std::numeric_limits<std::uint64_t>::max();
    const StorageFigures::Figures figures = StorageFigures::figures(usage);
    const QString largest = ByteCount::fileText(std::uint64_t(std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(figures.records, largest);
    EXPECT_EQ(figures.temporary, ByteCount::fileText(1500));
    EXPECT_EQ(figures.reclaimable, largest);
    EXPECT_EQ(figures.lines, QStringList());
}

TEST(StorageFigures, UsageLinesTellWhatIsIncompleteKeptAndWrong) {
    const QString incomplete = QStringLiteral("Chưa đo được toàn bộ ZIP tạm. Tạm dừng tạo ZIP mới.");
    const QString oneKept = QStringLiteral("1 thư mục tạm được giữ lại để kiểm tra hoặc khôi phục.");
    const QStringList five{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third"),
                           QStringLiteral("fourth"), QStringLiteral("fifth")};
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
