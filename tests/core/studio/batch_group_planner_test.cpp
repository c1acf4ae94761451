/*
 * Runs the planner on in-memory records and compares the moves it returns, or the text it refuses
 * with. The first test follows one plan from unsorted, repeated input to its ordered destinations;
 * the second covers names and counts at their limits, through a helper that turns a refusal into
 * text.
 */
#include "core/base/errors.h"
#include "core/studio/batch_group_planner.h"

#include "support/refusal.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// Each record carries the same identity, so the path alone tells two of them apart.
FileRecord record(const QString& path) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, 2, 3, Instant{4}}, std::nullopt, std::nullopt};
}

const FilePath job = FilePath::absolute("/Work/Acme");
const QString noFiles = QString::fromUtf8("Chọn ít nhất 1 tệp để nhóm.");
const QString badName = QString::fromUtf8("Tên thư mục nhóm không hợp lệ.");

// The refusal of grouping the records into `name` inside the job folder.
QString refusal(const std::vector<FileRecord>& records, const QString& name) {
    return kivo::testing::refusal([&] { BatchGroupPlanner::plan(records, name, job); });
}

} // namespace

TEST(BatchGroupPlanner, MovesEachPathOnceInPathOrder) {
    // Four records give three moves, as b.png is listed twice. Order is by character code: "B"
    // (66), "E" (69), "b" (98).
    const std::vector<FileRecord> records = {record("/Work/Acme/b.png"), record("/Work/Acme/Export/a.png"),
                                             record("/Work/Acme/B.png"), record("/Work/Acme/b.png")};
    const OperationPlan plan = BatchGroupPlanner::plan(records, "  Post 3 ", job);
    // Stops the test on a wrong count, as the loop below indexes `expected` by operation.
    ASSERT_EQ(plan.operations.size(), 3u);
    const char* const expected[][2] = {
        {"/Work/Acme/B.png", "/Work/Acme/Post 3/B.png"},
        {"/Work/Acme/Export/a.png", "/Work/Acme/Post 3/a.png"},
        // "B.png" holds the place already on a disk that folds letter case.
        {"/Work/Acme/b.png", "/Work/Acme/Post 3/b 2.png"},
    };
    for (size_t i = 0; i < plan.operations.size(); ++i) {
        const PlannedOperation& move = plan.operations[i];
        EXPECT_EQ(move.source.path(), expected[i][0]);
        EXPECT_EQ(move.destination.path(), expected[i][1]);
        EXPECT_EQ(move.type, OperationType::move);
        EXPECT_EQ(move.batchID, plan.id);
    }
}

TEST(BatchGroupPlanner, ChecksTheNameBeforeTheCount) {
    EXPECT_EQ(refusal({}, "Group"), noFiles);
    // Both name and count are bad here, so the answer shows which is checked first.
    EXPECT_EQ(refusal({}, "   "), badName);
    EXPECT_EQ(refusal({record("/Work/Acme/a.png")}, "a/b"), badName);
    EXPECT_EQ(refusal({record("/Work/Acme/a.png")}, ".."), badName);

    std::vector<FileRecord> many;
    // 10001 files are refused with the same text as none; dropping one leaves 10000, which pass.
    for (int i = 0; i < 10001; ++i) {
        many.push_back(record("/Work/Acme/f" + QString::number(i) + ".png"));
    }
    EXPECT_EQ(refusal(many, "Group"), noFiles);
    many.pop_back();
    EXPECT_EQ(refusal(many, "Group"), "");
}
